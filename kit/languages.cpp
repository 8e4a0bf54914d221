/*
 * Text and voice languages are separate settings, so the two answers can differ; any value but
 * japanese gives false.
 */
#include "kit/languages.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"

namespace kit {

bool japaneseText(const engine::World& world) {
    return shell::globals(world).languages.ZQ_TEXTLANGUAGE == shell::japanese;
}

bool japaneseVoice(const engine::World& world) {
    return shell::globals(world).languages.ZQ_VOICELANGUAGE == shell::japanese;
}

} // namespace kit
