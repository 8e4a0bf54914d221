#pragma once
// The hand behind a conversation. One kind runs the scene's timeline, whose moments bring on
// each line, a fade or the next room, and the timeline is the one of the voice language, since
// the two languages' voices run to different lengths. The other counts its own steps and brings
// on each line at a step of its table, and while the one whose face it shows is speaking, the
// face talks. Held, the skip control ends either: the lines are gone with their voices and the
// scene goes straight on to where it ends.

#include "kit/cinematic.hpp"

#include "shell/mode.hpp"

#include "engine/timeline.hpp"

#include <span>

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

/// A conversation counted in steps: a table of the steps at which its lines (and fades) come on,
/// the step at which it is over, and the face it shows, which talks while any voice slot of its
/// speaker sounds and idles between. At its last step, or on a skip, its line group's voices stop
/// and its lines go, what follows it is made, and it is gone.
struct countedConversation : engine::Object<countedConversation, skippable> {
    struct Moment {
        int step;
        void (*run)(countedConversation&);
    };
    /// The speaker whose face the picture is: the slots of the voice table that are theirs.
    struct Portrait {
        const shell::VoiceTableShape* table = nullptr;
        std::span<const int> slots{};
        double talking = 1, idle = 0.125;
    };
    /// Steps since it began.
    int t = 0;

    virtual std::span<const Moment> moments() const = 0;
    virtual int lastStep() const = 0;
    /// The parent type of the scene's lines.
    virtual engine::Type lines() const = 0;
    /// The face kept in time with the voices; none where the picture keeps its own pace.
    virtual Portrait portrait() const { return {}; }
    /// What follows the scene, once its lines are gone.
    virtual void ended() = 0;

    void created() override;
    void step() override;
};

} // namespace kit
