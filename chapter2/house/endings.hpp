#pragma once
// The three ways the night ends. In the first two John drives away from the valley at first
// light, talking to himself, and in the second the black truck falls in behind him; in the third
// he walks out of his back door into the yard where they are waiting, and what they serve comes
// down out of the sky. Holding the skip control cuts any of them short.

#include "chapter2/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/roadside.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter2 {

/// The lines of the first ending's drive, and of the second's: a group each, so that the skip
/// can take them all.
struct CH2_ENDING01DIAL : engine::Object<CH2_ENDING01DIAL, CH2_spokenLine> {};
struct CH2_ENDING02DIAL : engine::Object<CH2_ENDING02DIAL, CH2_spokenLine> {};

/// John's words over the drive: line `Line` of the dialogue file, on screen until the drive's
/// timeline takes them away.
template <int Line> const kit::LineRules& endingLineRules() {
    static constexpr kit::LineRules rules =
        spokenLine(Line, johnColour, kit::LineEnd::untilRemoved, false);
    return rules;
}

struct CH2_johnEnding01_01 : engine::Object<CH2_johnEnding01_01, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<55>(); }
};
struct CH2_johnEnding01_02 : engine::Object<CH2_johnEnding01_02, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<56>(); }
};
struct CH2_johnEnding01_03 : engine::Object<CH2_johnEnding01_03, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<57>(); }
};
struct CH2_johnEnding01_04 : engine::Object<CH2_johnEnding01_04, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<58>(); }
};
struct CH2_johnEnding01_05 : engine::Object<CH2_johnEnding01_05, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<59>(); }
};
struct CH2_johnEnding01_06 : engine::Object<CH2_johnEnding01_06, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<60>(); }
};
struct CH2_johnEnding01_07 : engine::Object<CH2_johnEnding01_07, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<61>(); }
};
struct CH2_johnEnding01_08 : engine::Object<CH2_johnEnding01_08, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<62>(); }
};
struct CH2_johnEnding01_09 : engine::Object<CH2_johnEnding01_09, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<63>(); }
};
struct CH2_johnEnding01_10 : engine::Object<CH2_johnEnding01_10, CH2_ENDING01DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<64>(); }
};
struct CH2_johnEnding02_01 : engine::Object<CH2_johnEnding02_01, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<65>(); }
};
struct CH2_johnEnding02_02 : engine::Object<CH2_johnEnding02_02, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<66>(); }
};
struct CH2_johnEnding02_03 : engine::Object<CH2_johnEnding02_03, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<67>(); }
};
struct CH2_johnEnding02_04 : engine::Object<CH2_johnEnding02_04, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<68>(); }
};
struct CH2_johnEnding02_05 : engine::Object<CH2_johnEnding02_05, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<69>(); }
};
struct CH2_johnEnding02_06 : engine::Object<CH2_johnEnding02_06, CH2_ENDING02DIAL> {
    const kit::LineRules& rules() const override { return endingLineRules<70>(); }
};

/// Runs a drive: once the room has faded in, the drive's timeline in the voice language, and
/// once the road has faded out, the end of the chapter.
struct CH2_endingHANDLER : engine::Object<CH2_endingHANDLER> {
    int tlTrig = 0;
    virtual const engine::TimelineBase& drive(bool japaneseVoices) const = 0;
    void step() override;
    void draw() override {}
};
struct CH2_ending01HANDLER : engine::Object<CH2_ending01HANDLER, CH2_endingHANDLER> {
    const engine::TimelineBase& drive(bool japaneseVoices) const override;
};
struct CH2_ending02HANDLER : engine::Object<CH2_ending02HANDLER, CH2_endingHANDLER> {
    const engine::TimelineBase& drive(bool japaneseVoices) const override;
};

extern const engine::Timeline<CH2_ending01HANDLER> tl_CH2_ending01, tl_JP_CH2_ending01;
extern const engine::Timeline<CH2_ending02HANDLER> tl_CH2_ending02, tl_JP_CH2_ending02;

/// John's car on the valley road, standing until the drive sets it off.
struct CH2_endingCar : engine::Object<CH2_endingCar> {
    static constexpr double drivePace = -20, goneLeftOf = -305;
    void created() override;
    void step() override;
    void start() { setHspeed(drivePace); }
};

/// The black truck that follows John out of the valley.
struct CH2_bronco : engine::Object<CH2_bronco> {
    void created() override;
    void step() override;
    bool started = false;
};

/// Sends the roadside trees of the valley road past the car: the same trees as chapter 1's
/// roads, swept past as they are there.
struct CH2_treeSpawn : engine::Object<CH2_treeSpawn, kit::CH1_treeSpawn> {
    void alarm(int n) override;
};

/// John walking out into his yard.
struct CH2_ending03John : engine::Object<CH2_ending03John> {
    static constexpr double walkPace = 8, stopsAtY = 771;
    void created() override;
    void step() override;
    bool stopped = false;
};

/// What the congregation serves, coming down out of the night over John's yard.
struct CH2_unspeakable : engine::Object<CH2_unspeakable> {
    static constexpr double descentPace = 3, stopsAtY = 329;
    int countdown = 45;
    void created() override;
    void step() override;
    bool moving() const { return vspeed() != 0; }
};

/// John taken.
struct CH2_cine_ending03 : engine::Object<CH2_cine_ending03, kit::cineObject> {
    static constexpr double ownDepth = -8000, pictureScale = 6.75;
    void created() override;
    void step() override;
    void finish() override;
};

/// The hold that cuts any ending short, from the first room of the ending to the end screen.
struct CH2_endingSkipper : engine::Object<CH2_endingSkipper, kit::skippable> {
    static constexpr bool persistentByDefault = true;
    void created() override { armSkip(); }
    void step() override;
    void draw() override {}
};

/// Every ending, watched or cut short, marks the prologue open before the end screen.
void CH2_openPrologue(engine::World& world);

/// A scare of the close of the chapter, which has no player: the descent over the yard.
bool endingScare(const engine::World& world);

} // namespace chapter2
