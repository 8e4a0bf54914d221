/*
 * Plays one picture through, reporting its frames in order, then finishes and destroys itself.
 * beginStep feeds the skip control before step asks whether it is done. Natural, timed and skipped
 * endings share end(), whose ended_ flag lets finish run only once.
 */
#include "kit/cinematic.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

namespace kit {

VORSA_OBJECT(skippable);

void skippable::armSkip() { skipper.emplace(world()); }

void skippable::beginStep() {
    if (skipper) skipper->step(world());
}

void cineObject::begin(engine::SpriteId picture, double scale, double atDepth, Skip skip) {
    sprite = picture;
    frame = 0;
    xscale = yscale = scale;
    depth = atDepth;
    if (skip == Skip::allowed) armSkip();
}

int cineObject::cue(std::string_view name) const {
    const auto* info = world().sprite(sprite);
    if (!info) return -1;
    const auto it = info->cues.find(std::string(name));
    return it == info->cues.end() ? -1 : it->second;
}

int cineObject::frames() const {
    const auto* info = world().sprite(sprite);
    return info ? info->frames : 1;
}

void cineObject::end() {
    if (ended_) return;
    // Set before finish runs, so an end() called from inside finish returns at once.
    ended_ = true;
    finish();
    destroy();
}

void cineObject::step() {
    if (ended_) return;
    ++stepsRun;
    if (skipHeld()) {
        skipped = true;
        end();
        return;
    }
    // With 8 frames, going from 6 to 1 is a wrap: upTo becomes 7, frame 7 is reported and the
    // scene ends in this step.
    const int shown = shownFrame();
    // A picture that wrapped past its end within one step still reached the frames it skipped.
    const int upTo = shown < lastReached_ ? frames() - 1 : shown;
    while (lastReached_ < upTo && !ended_) reached(++lastReached_);
    if (ended_) return;
    if (upTo >= frames() - 1 || (endsInStep > 0 && stepsRun >= endsInStep)) end();
}

} // namespace kit
