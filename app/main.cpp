// VORSA. The game takes no arguments.
#include "platform/runner.hpp"

int main() { return platform::run(); }
