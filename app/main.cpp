// VORSA. The game takes no arguments.
#include "app/modes.hpp"
#include "platform/runner.hpp"

int main() {
    shell::setModes(app::gameModes());
    return platform::run();
}
