/*
 * Plays the talk on the road at dawn and then the walk in front of the house. FB5_HANDLER runs a
 * timeline that creates the spoken lines one after another and wakes the entrance picture, which
 * replaces itself with the speaking one when its animation ends. From then on the white thing's
 * face and the pad's rumble follow its sounds, not the lines. The timeline's last moment, or a
 * skip, leads to the house, where FB5_cineJohn walks, fades the screen and goes on to
 * rm_October31.
 */
#include "chapter3/trip/angel.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"
#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter3/trip.hpp"

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75, pictureDepth = -5000;

/// The road at dawn: John stays held out of sight, also when a save brings him back here.
const engine::RoomStart angelRoom{rm_FB5_angel, [](engine::World& w) {
                                      shell::views(w);
                                      ZQ_freezeJohn(w, true);
                                      w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                  }};

/// In front of the house: the fade in lets him walk, though he is never seen.
const engine::RoomStart houseRoom{rm_FB5_houseEXT, [](engine::World& w) {
                                      shell::views(w);
                                      w.create<shell::fadeFromBlack>(0, 0);
                                  }};

// A template, so that every line type yields a plain function of the one signature the timeline's
// entries take.
template <class Line> void say(FB5_HANDLER& h) { h.world().create<Line>(0, 0); }
void angelComes(FB5_HANDLER& h) {
    if (auto* angel = h.world().first<CINE_FB5_AngelEntrance>()) angel->comeOn();
}
void fade(FB5_HANDLER& h) { h.world().create<shell::fadeToBlack>(0, 0); }
void walkOut(FB5_HANDLER& h) { h.world().goTo(rm_FB5_houseEXT); }

// The talk's moments. Each line has its whole length (15 steps a second of its measure) and a
// breath before the next begins; the white thing's coming takes its 40 frames before it first
// speaks, so that its light moves with its first sound; the fade has its 45 steps.
const engine::Timeline<FB5_HANDLER> tl_CH3_FB5{"tl_CH3_FB5",
                                               {{30, &say<FB5_John1>},
                                                {65, &say<FB5_John2>},
                                                {115, &angelComes},
                                                {160, &say<FB5_Angel1>},
                                                {210, &say<FB5_Angel2>},
                                                {305, &say<FB5_John3>},
                                                {355, &say<FB5_John4>},
                                                {435, &say<FB5_Angel3>},
                                                {485, &say<FB5_John5>},
                                                {535, &say<FB5_Angel4>},
                                                {615, &say<FB5_Angel5>},
                                                {725, &say<FB5_John6>},
                                                {805, &say<FB5_Angel6>},
                                                {855, &say<FB5_John7>},
                                                {905, &fade},
                                                {950, &walkOut}}};

/// The talk's lines: John in his colour from his slot, the white thing in white with its sound
/// in place of a voice, each for `seconds` of 15 steps.
constexpr kit::LineRules johnSays(int n, double seconds) {
    // The seconds here and the timeline's moments must agree. FB5_John1 has 2 seconds, which is 30
    // steps: begun at 30 it ends at 60, five steps before FB5_John2 at 65. Lengthening a line
    // means moving every later moment by as much.
    return spokenLine(n, johnColour, kit::LineEnd::waited, kit::lineSeconds(seconds));
}
constexpr kit::LineRules angelSays(int n, double seconds, engine::SoundId sound) {
    kit::LineRules r = spokenLine(n, angelColour, kit::LineEnd::waited, kit::lineSeconds(seconds));
    // The sound is set on the line itself, since the white thing's numbers have no entry in
    // roadRecordings.
    r.fixedVoice = sound;
    return r;
}

/// The white thing's sounds, which its face and the pad follow.
bool angelSpeaks(const engine::World& w) {
    // Asks the sound player, not the lines, so the answer turns false when the sound ends even if
    // the text is still up.
    return w.sound().playing(sfx_FB5_AngelLong) || w.sound().playing(sfx_FB5_AngelShort);
}
const shell::Fill angelScares{areaScares(), &angelSpeaks};

} // namespace

// ---- The talk --------------------------------------------------------------------------------

const engine::TimelineBase& FB5_HANDLER::timeline(bool) const { return tl_CH3_FB5; }

engine::Type FB5_HANDLER::lines() const { return engine::Type::of<CH3_FB5_DIALOGUE>(); }

// A skip can come before or after the entrance has given way to the speaking picture, so both are
// destroyed. The rumble is stopped by hand because the step that would set it back to 0 no longer
// runs.
void FB5_HANDLER::skipped() {
    auto& w = world();
    w.destroy<CINE_FB5_AngelEntrance>();
    w.destroy<CINE_FB5_AngelIdleSpeak>();
    shell::ZQ_rumble(w, 0);
    w.goTo(rm_FB5_houseEXT);
}

void CINE_FB5_AngelEntrance::created() {
    sprite = spr_CINE_FB5_AngelEntrance;
    xscale = yscale = fullScale;
    depth = pictureDepth;
    alpha = 0;
    frameSpeed = 0;
}

void CINE_FB5_AngelEntrance::comeOn() {
    alpha = 1;
    frameSpeed = 1;
}

// Until comeOn() the animation stands still at its first frame, so this returns on every step.
// After that it advances one frame a step, and with 40 frames the change comes when frame reaches
// 39. Without sprite information the count is taken as 1 and the change comes at once.
void CINE_FB5_AngelEntrance::step() {
    const auto* info = world().sprite(sprite);
    if (frame < (info ? info->frames : 1) - 1) return;
    world().create<CINE_FB5_AngelIdleSpeak>(0, 0);
    destroy();
}

void CINE_FB5_AngelIdleSpeak::created() {
    sprite = spr_CINE_FB5_AngelIdleSpeak;
    xscale = yscale = fullScale;
    depth = pictureDepth;
    frameSpeed = idle;
}

// The rumble is written on every step, with 0 in silence, so it ends together with the sound.
void CINE_FB5_AngelIdleSpeak::step() {
    const bool speaks = angelSpeaks(world());
    frameSpeed = speaks ? speaking : idle;
    shell::ZQ_rumble(world(), speaks ? rumble : 0);
}

// rules() returns a reference, so the rules have to outlive the call; static constexpr also has
// them built at compile time. The same holds for the lines below.
const kit::LineRules& FB5_John1::rules() const {
    static constexpr auto r = johnSays(123, 2);
    return r;
}
const kit::LineRules& FB5_John2::rules() const {
    static constexpr auto r = johnSays(124, 3);
    return r;
}
const kit::LineRules& FB5_Angel1::rules() const {
    static constexpr auto r = angelSays(125, 3, sfx_FB5_AngelShort);
    return r;
}
const kit::LineRules& FB5_Angel2::rules() const {
    static constexpr auto r = tallLine(angelSays(126, 6, sfx_FB5_AngelLong));
    return r;
}
const kit::LineRules& FB5_John3::rules() const {
    static constexpr auto r = tallLine(johnSays(127, 3));
    return r;
}
const kit::LineRules& FB5_John4::rules() const {
    static constexpr auto r = tallLine(johnSays(128, 5));
    return r;
}
const kit::LineRules& FB5_Angel3::rules() const {
    static constexpr auto r = angelSays(129, 3, sfx_FB5_AngelShort);
    return r;
}
const kit::LineRules& FB5_John5::rules() const {
    static constexpr auto r = tallLine(johnSays(130, 3));
    return r;
}
const kit::LineRules& FB5_Angel4::rules() const {
    static constexpr auto r = tallLine(angelSays(131, 5, sfx_FB5_AngelLong));
    return r;
}
const kit::LineRules& FB5_Angel5::rules() const {
    // The number 292 lies outside the run of its neighbours. The timeline sets the order of the
    // lines, not their numbers.
    static constexpr auto r = tallLine(angelSays(292, 7, sfx_FB5_AngelLong));
    return r;
}
const kit::LineRules& FB5_John6::rules() const {
    static constexpr auto r = tallLine(johnSays(132, 5));
    return r;
}
const kit::LineRules& FB5_Angel6::rules() const {
    static constexpr auto r = angelSays(133, 3, sfx_FB5_AngelShort);
    return r;
}
const kit::LineRules& FB5_John7::rules() const {
    static constexpr auto r = johnSays(134, 3);
    return r;
}

// ---- The walk out ----------------------------------------------------------------------------

void FB5_copCar::created() {
    sprite = spr_FB5_copCar;
    xscale = yscale = fullScale;
    frameSpeed = 0.5;
    depth = -y;
}

// He walks down the screen at 1 px a step, while 0.0625 frames a step changes his picture every 16
// steps, that is every 16 px.
void FB5_cineJohn::created() {
    sprite = spr_FB5_cineJohn;
    xscale = yscale = fullScale;
    frameSpeed = 0.0625;
    setVspeed(1);
    t = 0;
    armSkip();
}

// The skip is tested before anything else, so it also works during the fade. Otherwise he walks
// until y is greater than fadesBelow, starts the fade unless one is already there, and counts
// cardAfter steps from the next step on.
void FB5_cineJohn::step() {
    auto& w = world();
    depth = -y;
    if (skipHeld()) {
        toTheCard();
        return;
    }
    if (!fading_) {
        if (y <= fadesBelow) return;
        fading_ = true;
        if (!w.exists<shell::fadeToBlack>()) w.create<shell::fadeToBlack>(0, 0);
        return;
    }
    if (++t >= cardAfter) toTheCard();
}

// The skip and the finished fade both end here. John is frozen again because the fade in at the
// house had let him walk.
void FB5_cineJohn::toTheCard() {
    auto& w = world();
    ZQ_freezeJohn(w, true);
    w.goTo(rm_October31);
    destroy();
}

// ---- The voices ------------------------------------------------------------------------------

/// John's lines on the road at dawn.
constexpr shell::VoiceLine roadRecordings[] = {
    {123, vo_CH3_123, vo_JP_CH3_123}, {124, vo_CH3_124, vo_JP_CH3_124},
    {127, vo_CH3_127, vo_JP_CH3_127}, {128, vo_CH3_128, vo_JP_CH3_128},
    {130, vo_CH3_130, vo_JP_CH3_130}, {132, vo_CH3_132, vo_JP_CH3_132},
    {134, vo_CH3_134, vo_JP_CH3_134},
};
// Registers the recordings, in both languages, under the same numbers that johnSays() is given; a
// line whose number changes there needs its entry changed here too.
const VoiceFill roadVoices{roadRecordings};

VORSA_OBJECT(FB5_HANDLER);
VORSA_OBJECT(CINE_FB5_AngelEntrance);
VORSA_OBJECT(CINE_FB5_AngelIdleSpeak);
VORSA_OBJECT(CH3_FB5_DIALOGUE);
VORSA_OBJECT(FB5_John1);
VORSA_OBJECT(FB5_John2);
VORSA_OBJECT(FB5_John3);
VORSA_OBJECT(FB5_John4);
VORSA_OBJECT(FB5_John5);
VORSA_OBJECT(FB5_John6);
VORSA_OBJECT(FB5_John7);
VORSA_OBJECT(FB5_Angel1);
VORSA_OBJECT(FB5_Angel2);
VORSA_OBJECT(FB5_Angel3);
VORSA_OBJECT(FB5_Angel4);
VORSA_OBJECT(FB5_Angel5);
VORSA_OBJECT(FB5_Angel6);
VORSA_OBJECT(FB5_copCar);
VORSA_OBJECT(FB5_cineJohn);

} // namespace chapter3
