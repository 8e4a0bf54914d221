#pragma once
// How the baked sounds play, heard as a player hears them: a looping tune or effect that clicks
// or jumps where it comes round, a tune played once that begins on a thump or ends in silence, a
// voice drowned by the effects of the places it is heard in, a sound that clips.

#include "tools/devtool/hearing.hpp"
#include "tools/devtool/pack.hpp"

#include <string>
#include <vector>

namespace devtool {

struct SoundFault {
    std::string sound;
    std::string reason;
};

std::vector<SoundFault> checkSounds(const Pack& pack);

} // namespace devtool
