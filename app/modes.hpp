#pragma once
// The one list of the modes in the game, in the order the shell asks them (see shell/mode.hpp).
// The game and the developer's tool both play with it.

#include "chapter1/mode.hpp"
#include "chapter2/mode.hpp"
#include "chapter2/prologue/mode.hpp"
#include "chapter3/mode.hpp"

#include <array>
#include <span>

namespace app {

inline std::span<const shell::Mode> gameModes() {
    static const std::array modes{chapter1::chapter1Mode(), chapter2::prologue::prologueMode(),
                                  chapter2::chapter2Mode(), chapter3::chapter3Mode(),
                                  chapter3::walkMode()};
    return modes;
}

} // namespace app
