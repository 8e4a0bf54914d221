// devtool: the game's code without a window, for the people who make it.
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "check") return 0;
    std::puts("usage: devtool list|shot|sheet|check|route|monkey");
    return 2;
}
