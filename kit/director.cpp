#include "kit/director.hpp"

#include "kit/spoken_line.hpp"

#include "shell/state.hpp"
#include "shell/voices.hpp"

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

void countedConversation::created() { armSkip(); }

void countedConversation::step() {
    ++t;
    // At most one thing a step: a line due on the step a skip completes comes first, and the
    // skip takes effect on the next.
    for (const Moment& m : moments())
        if (m.step == t) {
            m.run(*this);
            return;
        }
    if (const Portrait face = portrait(); face.table) {
        auto& w = world();
        bool speaking = false;
        for (const int slot : face.slots)
            speaking = speaking || w.sound().playing(shell::voiceOf(w, *face.table, slot));
        frameSpeed = speaking ? face.talking : face.idle;
    }
    if (t < lastStep() && !skipHeld()) return;
    endLineGroup(world(), lines());
    ended();
    destroy();
}

VORSA_OBJECT(conversationDirector);
VORSA_OBJECT(countedConversation);

} // namespace kit
