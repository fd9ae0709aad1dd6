// dozeline: the game's entry point and its command-line tools.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "tables") {
        return Game::Model::RunTablesCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    std::cerr << "usage: dozeline tables [--dir DIR]\n";
    return 2;
}
