#include "kit/director.hpp"

#include "kit/spoken_line.hpp"

#include "shell/state.hpp"

#include "engine/world.hpp"

namespace kit {

void conversationDirector::created() {
    armSkip();
    startTimeline(timeline(shell::globals(world()).languages.ZQ_VOICELANGUAGE == 1), 0);
}

void conversationDirector::step() {
    if (!skipHeld()) return;
    stopTimeline();
    if (const engine::Type group = lines(); group.valid()) endLineGroup(world(), group);
    skipped();
    destroy();
}

VORSA_OBJECT(conversationDirector);

} // namespace kit
