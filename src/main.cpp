// dozeline: the game's entry point and its command-line tools.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::fprintf(stderr, "usage: dozeline tables [--dir DIR]\n");
    return 2;
}
