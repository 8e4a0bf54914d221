// After Alu: Lisa on her sofa in her front room, smoking, her own self again. The first time John
// comes near her she talks to him over a picture of her face, and then the dark; while the
// Mercers' girl is still behind the lift's game John says so at the door. And his words after
// Lisa's last letter.

#include "chapter3/lisa/lisa.hpp"

#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/lisa.hpp"

#include <array>
#include <cmath>

namespace chapter3 {

namespace {

// Plays out what follows the fight, keyed to flags in the chapter's state. An instance on the sofa
// measures John's distance each step and, once, freezes him and creates the picture, whose counted
// table of moments speaks the lines and darkens the screen; when that conversation ends, John gets
// his movement back. Beside it stand a trigger that stays only under two flags and a line tied to
// the closing of a note. The line rules and the table of recordings share their numbers, which
// must agree.
constexpr double scale = 6.75;

/// Her face: the picture's own slow breath, not tied to the voices.
constexpr double pictureSpeed = 0.0625, smokeSpeed = 0.125;
// The smoke sits 100 lower in depth than the picture; elsewhere depth is -y, so a lower value is
// nearer the viewer and the smoke lies over her face.
constexpr double pictureDepth = -3000, smokeDepth = -3100;
constexpr double smokeX = 599, smokeY = 466;

template <class Line> void say(kit::countedConversation& c) { c.world().create<Line>(0, 0); }
void darkens(kit::countedConversation& c) { c.world().create<shell::fadeToBlack>(0, 0); }

// The count at which each moment comes, in rising order. The dark begins at 435, 30 counts after
// her last line starts at 405, and ended() later removes that same fade.
constexpr std::array<kit::countedConversation::Moment, 7> herTalk{
    {{60, &say<lisa_thanksJohn>},
     {135, &say<lisa_listen>},
     {225, &say<lisa_hesTrying>},
     {300, &say<lisa_youHaveToStopHim>},
     {345, &say<john_needAPlace>},
     {405, &say<lisa_illBeFine>},
     {435, &darkens}}};

constexpr kit::LineRules herLine(int n, engine::Colour colour, kit::LineCount count,
                                 bool japaneseTaller = false) {
    return tallLine(spokenLine(n, colour, kit::LineEnd::waited, count), japaneseTaller);
}

} // namespace

// ---- Lisa on her sofa ---------------------------------------------------------------------------

void LisaAftermath::created() {
    if (ch3(world()).ALU != 1) {
        destroy();
        return;
    }
    sprite = spr_LisaAftermath;
    xscale = yscale = scale;
    frameSpeed = 0.25;
    depth = -y;
}

void LisaAftermath::step() {
    auto& w = world();
    const kit::Player* j = w.first<kit::Player>();
    if (!j) {
        destroy();
        return;
    }
    auto& s = ch3(w);
    // Distance from John to the nearest edge of her box, 0 on an axis where he is within it. With
    // edges at 100 and 200 and John at 230, dx is max(-130, 0, 30) = 30; with dy at 40 the
    // distance is 50.
    const auto box = bounds();
    const double dx = std::max({box.left - j->x, 0.0, j->x - box.right});
    const double dy = std::max({box.top - j->y, 0.0, j->y - box.bottom});
    // The flag lives in the chapter's state and not in this instance, so a fresh one does not
    // start the talk again.
    if (s.LISAAFTERMATH == 0 && std::hypot(dx, dy) < talksWithin) {
        ZQ_freezeJohn(w, false);
        w.create<CINE_LisaAftermath>(0, 0);
        s.LISAAFTERMATH = 1;
    }
}

// ---- Her talk -----------------------------------------------------------------------------------

void CINE_LisaAftermath::created() {
    auto& w = world();
    sprite = spr_CINE_LisaAftermath;
    xscale = yscale = scale;
    depth = pictureDepth;
    frameSpeed = pictureSpeed;
    // With unfreeze at 0 the fade in leaves John held; ended() is what lets him go.
    w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
    w.create<CINE_LisaSmoke>(smokeX, smokeY);
    // An override replaces the base's setup, so it is called here by hand.
    kit::countedConversation::created();
}

std::span<const kit::countedConversation::Moment> CINE_LisaAftermath::moments() const {
    return herTalk;
}

void CINE_LisaAftermath::ended() {
    auto& w = world();
    if (kit::Player* j = w.first<kit::Player>()) j->canmove = 1;
    // The black screen is put up as the fade is taken away, so the dark holds on past the end of
    // the talk.
    w.create<shell::blackScrn>(0, 0);
    w.destroy<shell::fadeToBlack>();
    w.destroy<CINE_LisaSmoke>();
}

void CINE_LisaSmoke::created() {
    sprite = spr_CINE_LisaSmoke;
    xscale = yscale = scale;
    depth = smokeDepth;
    frameSpeed = smokeSpeed;
}

const kit::LineRules& lisa_thanksJohn::rules() const {
    static constexpr auto r = herLine(66, lisaColour, kit::lineSeconds(4));
    return r;
}
const kit::LineRules& lisa_listen::rules() const {
    static constexpr auto r = herLine(67, lisaColour, kit::lineSeconds(5.5), true);
    return r;
}
const kit::LineRules& lisa_hesTrying::rules() const {
    static constexpr auto r = herLine(68, lisaColour, kit::voicePlus(0.5));
    return r;
}
const kit::LineRules& lisa_youHaveToStopHim::rules() const {
    static constexpr auto r = herLine(69, lisaColour, kit::lineSeconds(2));
    return r;
}
const kit::LineRules& john_needAPlace::rules() const {
    static constexpr auto r = herLine(70, johnColour, kit::lineSeconds(3));
    return r;
}
const kit::LineRules& lisa_illBeFine::rules() const {
    static constexpr auto r = herLine(71, lisaColour, kit::lineSeconds(3));
    return r;
}

// ---- The call ---------------------------------------------------------------------------------

void TRIG_callToOW::created() {
    // Stays only while ALU is 1 and TIFFANYDEFEATED is still 0; otherwise it is gone on creation.
    const auto& s = ch3(world());
    if (s.ALU != 1 || s.TIFFANYDEFEATED != 0) destroy();
}
engine::Type TRIG_callToOW::text() const { return engine::Type::of<john_callToOW>(); }

const kit::LineRules& john_callToOW::rules() const {
    static constexpr auto r = tallLine(thought(72), false);
    return r;
}

// ---- Her last letter ----------------------------------------------------------------------------

const kit::LineRules& john_checkLisasNotes::rules() const {
    // The rules are built in a constant lambda so that waitsFor can be emptied on top of what
    // spokenLine gives.
    static constexpr auto r = [] {
        kit::LineRules rules =
            chapter3::spokenLine(53, johnColour, kit::LineEnd::removedAfterVoice);
        rules.waitsFor = {};
        return rules;
    }();
    return r;
}
void john_checkLisasNotes::began() { ZQ_freezeJohn(world(), false); }
void john_checkLisasNotes::ended() {
    if (kit::Player* j = world().first<kit::Player>()) j->canmove = 1;
}

namespace {

const NoteClosingFill afterHerLastLetter{engine::Type::of<lore_Lisa03>(), [](engine::World& w) {
                                             w.create<john_checkLisasNotes>(0, 0);
                                         }};

/// The recordings of the back room and of Lisa's talk after it.
constexpr shell::VoiceLine lisaRecordings[] = {
    {53, vo_CH3_53, vo_JP_CH3_53}, {57, vo_CH3_57, vo_JP_CH3_57}, {58, vo_CH3_58, vo_JP_CH3_58},
    {59, vo_CH3_59, vo_JP_CH3_59}, {60, vo_CH3_60, vo_JP_CH3_60}, {61, vo_CH3_61, vo_JP_CH3_61},
    {62, vo_CH3_62, vo_JP_CH3_62}, {64, vo_CH3_64, vo_JP_CH3_64}, {65, vo_CH3_65, vo_JP_CH3_65},
    {66, vo_CH3_66, vo_JP_CH3_66}, {67, vo_CH3_67, vo_JP_CH3_67}, {68, vo_CH3_68, vo_JP_CH3_68},
    {69, vo_CH3_69, vo_JP_CH3_69}, {70, vo_CH3_70, vo_JP_CH3_70}, {71, vo_CH3_71, vo_JP_CH3_71},
};
// Keyed by the number each line passes to its rules, 66 being lisa_thanksJohn; 57 to 62, 64 and 65
// belong to the lines of the back room.
const VoiceFill lisaVoices{lisaRecordings};

} // namespace

VORSA_OBJECT(CH3_LISASMOKINDIALOGUE);
VORSA_OBJECT(LisaAftermath);
VORSA_OBJECT(CINE_LisaAftermath);
VORSA_OBJECT(CINE_LisaSmoke);
VORSA_OBJECT(lisa_thanksJohn);
VORSA_OBJECT(lisa_listen);
VORSA_OBJECT(lisa_hesTrying);
VORSA_OBJECT(lisa_youHaveToStopHim);
VORSA_OBJECT(john_needAPlace);
VORSA_OBJECT(lisa_illBeFine);
VORSA_OBJECT(TRIG_callToOW);
VORSA_OBJECT(john_callToOW);
VORSA_OBJECT(john_checkLisasNotes);

} // namespace chapter3
