// devtool: the game's code without a window, for the people who make it.
#include "tools/devtool/compare.hpp"
#include "tools/devtool/pack.hpp"

#include "app/modes.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Returns 2, which `main` passes on, so a script can tell a wrong call from a pack that did not
// open, which gives 1.
int usage() {
    std::fputs("usage: devtool list rooms\n"
               "       devtool sheet FOLDER OUT.png\n"
               "       devtool check\n"
               "       devtool shot ROOM OUT.png [--jp] [--steps N] [--walls] [--fitted WxH]\n"
               "       devtool frame SPRITE OUT.png [--frame N] [--zoom Z]\n"
               "       devtool list routes\n"
               "       devtool route NAME [--seed N] [--jp] [--frames DIR] [--every K] [--from "
               "STEP] [--keep DIR]\n"
               "                    [--fitted WxH]\n"
               "       devtool monkey --from START [--seed N] [--steps M] [--runs K]\n"
               "                      [--folder DIR [--limit BYTES]]\n"
               "       devtool compare A.png B.png [DIFF.png]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // Set ahead of the pack and of every command, so whatever a command runs finds the modes in
    // place.
    shell::setModes(app::gameModes());
    const std::string command = argv[1];
    // With a command and nothing after it both ends are equal and the list is empty; the check of
    // `argc` above keeps the start from passing the end.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Two pictures need no pack.
    if (command == "compare") return devtool::compareCommand(args);
    using Command = int (*)(const devtool::Pack&, const std::vector<std::string>&);
    // Settled before the pack is opened, so a mistyped command gets the usage text even where
    // there is no pack. A new command needs the same signature, a row here and its lines in
    // `usage`.
    Command run = command == "list"     ? devtool::listCommand
                  : command == "sheet"  ? devtool::sheetCommand
                  : command == "check"  ? devtool::checkCommand
                  : command == "shot"   ? devtool::shotCommand
                  : command == "frame"  ? devtool::frameCommand
                  : command == "route"  ? devtool::routeCommand
                  : command == "monkey" ? devtool::monkeyCommand
                                        : nullptr;
    if (!run) return usage();
    std::string error;
    auto pack = devtool::openPack(error);
    if (!pack) {
        std::fprintf(stderr, "devtool: %s\n", error.c_str());
        return 1;
    }
    // The pack stays owned here until the command returns, and the command's result is the exit
    // code.
    return run(*pack, args);
}
