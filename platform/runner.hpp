#pragma once
// The main loop of the game.

namespace platform {

/// Opens the window, the speakers and the user folder, loads the pack and runs the world until
/// the game quits or its window is closed. Returns the process's exit code; a missing display,
/// OpenGL 3.3 or baked data ends it at once with one clear message and a non-zero code.
int run();

} // namespace platform
