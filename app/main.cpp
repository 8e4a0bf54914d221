// VORSA. The game takes no arguments.
#include "chapter1/mode.hpp"
#include "platform/runner.hpp"

#include <array>

int main() {
    static const std::array modes{chapter1::chapter1Mode()};
    shell::setModes(modes);
    return platform::run();
}
