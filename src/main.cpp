// dozeline: the game's entry point and its command-line tools.
#include <iostream>
#include <string>
#include <vector>

#include "tools/balance_command.h"
#include "tools/tables_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "tables") {
        return Game::Model::RunTablesCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "balance") {
        return Game::Model::RunBalanceCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    std::cerr << "usage: dozeline tables [--dir DIR]\n"
                 "       dozeline balance [--hours-between-visits H] [--days D] [--seed S] [--json]\n";
    return 2;
}
