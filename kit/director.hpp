#pragma once
// The hand behind a conversation: it runs the scene's timeline, whose moments bring on each
// line, a fade or the next room, and the timeline is the one of the voice language, since the
// two languages' voices run to different lengths. Held, the skip control ends the scene: its
// lines are gone with their voices and the scene goes straight on to where it ends.

#include "kit/cinematic.hpp"

#include "engine/timeline.hpp"

namespace kit {

struct conversationDirector : engine::Object<conversationDirector, skippable> {
    /// The scene's timeline in the voice language; one scene may give the same for both.
    virtual const engine::TimelineBase& timeline(bool japaneseVoice) const = 0;
    /// The parent of the scene's lines, which a skip ends; none where the lines are its own.
    virtual engine::Type lines() const { return {}; }
    /// What a skip does after the lines are gone: the scene's sounds stopped, its flags, the
    /// room where it ends.
    virtual void skipped() = 0;

    void created() override;
    void step() override;
};

} // namespace kit
