// dozeline: the game's entry point and its command-line tools.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/process_memory.h"
#include "program/commands/dozeline_command.h"

int main(int argc, char** argv) {
    Engine::ProcessMemory::KeepLargeBlocksApart();
    Engine::ProcessMemory::ShareOneHeapAcrossThreads();
    // Skips argv[0], the program name: `dozeline notifications` gives one argument,
    // "notifications". The two process-wide memory calls come before this first allocation in
    // main.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Game::Commands::RunDozeline(args, Game::Commands::HasDisplay(), std::cout, std::cerr);
}
