// The building in the dark: the camera's sheet over the rooms and John's copy over it, the shots
// and what they call up, the whispers, the camera in 4B and the cross in the basement.

#include "chapter3/apartments/dark.hpp"

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/flats.hpp"

#include "chapter3/apartments/peekaboo.hpp"
#include "chapter3/apartments/seals.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/john.hpp"

#include "kit/voice_tables.hpp"

#include "shell/state.hpp"
#include "shell/voices.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/hub/sfx.hpp"

#include <algorithm>
#include <array>

namespace chapter3 {

namespace {

constexpr double roomScale = 6.75;
constexpr int loud = 10;

/// The rooms the dark's rules name. The ritual room is no room of the building: the camera
/// takes John there once and brings him back.
constexpr engine::RoomId hiddenRoom = rm_INT2Aa, twoB = rm_INT2B, twoA = rm_INT2A;
constexpr engine::RoomId ritualRoom = rm_VORSAritualRoom;

bool in(const engine::World& w, engine::RoomId room) { return w.room() == room; }

// ---- The effects of a shot ---------------------------------------------------------------

/// Where a row of the table holds.
enum class Where { everywhere, outsideRitualRoom, outsideTheWayDown, outsideStairwells };

struct EffectRow {
    int from, to;
    ShotEffect effect;
    Where where;
};
/// A roll of a hundred, all equally likely; what is not in the table does nothing.
constexpr EffectRow effectTable[] = {
    {1, 5, ShotEffect::bleedAndMalphas, Where::outsideRitualRoom},
    {6, 29, ShotEffect::symbols, Where::everywhere},
    {40, 50, ShotEffect::bleedingTurns, Where::everywhere},
    {68, 73, ShotEffect::ritualRoom, Where::outsideTheWayDown},
    {74, 94, ShotEffect::thrall, Where::outsideStairwells},
};

bool stairwell(engine::RoomId room) { return room == rm_stairsL || room == rm_stairsR; }

bool holds(Where where, engine::RoomId room) {
    switch (where) {
    case Where::everywhere:
        return true;
    case Where::outsideRitualRoom:
        return room != ritualRoom;
    case Where::outsideTheWayDown:
        // Not on the stairs, in 2A or in the two basement rooms past the laundry, where the
        // cross must be found with nothing else in the way.
        return !stairwell(room) && room != twoA && room != rm_B1b && room != rm_B1c;
    case Where::outsideStairwells:
        return !stairwell(room);
    }
    return false;
}

/// Back from the ritual room to where the camera took him from.
void goBack(engine::World& w, kit::Player& j) {
    const auto* room = w.assets().roomNamed(ch3(w).LASTROOM);
    if (!room) {
        w.log("camera: no room to come back to from the ritual room: " + ch3(w).LASTROOM);
        return;
    }
    j.x = ch3(w).LASTX;
    j.y = ch3(w).LASTY;
    w.goTo(engine::RoomId(room->name));
}
void maybeGoBack(engine::World& w, kit::Player& j, bool always) {
    if (!in(w, ritualRoom)) return;
    if (always || j.randomInt(0, 1) == 1) goBack(w, j);
}

/// The ritual room keeps him this far from its sides, and between these heights.
constexpr double ritualMargin = 370, ritualTop = 390, ritualBottom = 600;

void toRitualRoom(engine::World& w, kit::Player& j) {
    auto& s = ch3(w);
    if (s.CAM_RITUALROOM != 0 || in(w, ritualRoom)) return;
    s.LASTX = j.x;
    s.LASTY = j.y;
    s.LASTROOM = std::string(w.room().name);
    w.goTo(ritualRoom);
    // Placed by the size of the room he leaves, as the change is made at the step's end.
    j.x =
        j.randomInt(static_cast<int>(ritualMargin), w.roomWidth() - static_cast<int>(ritualMargin));
    j.y = j.randomInt(static_cast<int>(ritualTop), static_cast<int>(ritualBottom));
    s.CAM_RITUALROOM = 1;
}

/// The marks a shot shows this far round John, on all four sides.
constexpr double symbolsOut = 108;
/// A thrall of a shot comes from this far off on each axis.
constexpr double thrallOff = 200;

void apply(engine::World& w, kit::Player& j, ShotEffect effect) {
    switch (effect) {
    case ShotEffect::nothing:
        return;
    case ShotEffect::bleedAndMalphas:
        startBleeding(w);
        if (ch3(w).CAM_MALPHAS == 0) w.create<CINE_camMalphas>(0, 0);
        return;
    case ShotEffect::symbols:
        for (const auto& [dx, dy] : std::array<std::pair<double, double>, 4>{
                 {{-symbolsOut, 0}, {0, symbolsOut}, {symbolsOut, 0}, {0, -symbolsOut}}})
            w.create<camSymbols>(j.x + dx, j.y + dy);
        if (bleeding(w)) stopBleeding(w);
        maybeGoBack(w, j, false);
        return;
    case ShotEffect::bleedingTurns:
        if (bleeding(w))
            stopBleeding(w);
        else
            startBleeding(w);
        maybeGoBack(w, j, true);
        return;
    case ShotEffect::ritualRoom:
        toRitualRoom(w, j);
        return;
    case ShotEffect::thrall:
        if (!w.exists<camThrall>())
            w.create<camThrall>(j.x + j.choose({-thrallOff, thrallOff}),
                                j.y + j.choose({-thrallOff, thrallOff}));
        maybeGoBack(w, j, false);
        return;
    }
}

// ---- What tears at the picture in the building ---------------------------------------------

/// The crash at Lisa's door, the seventh floor's chime on the panel, the countdown in the dark,
/// a peekaboo's kill or the basement one's laugh, the boss door close by, and the camera's
/// things.
bool buildingTearsAtThePicture(const engine::World& w) {
    const auto& snd = w.sound();
    constexpr int basementLaugh = 84;
    constexpr double bossDoorNear = 100;
    if (w.exists<cine_AluDoor>() && snd.playing(sfx_carCrash)) return true;
    if (w.room() == rm_elevatorScrn && snd.playing(sfx_elevator7F)) return true;
    if (snd.playing(tunes_B3countDown) || w.exists<CINE_peekabooKill>()) return true;
    if (w.exists<B1b_peekaboo>())
        if (const auto laugh = shell::voiceOf(w, kit::secondChapterVoices, basementLaugh);
            laugh.valid() && snd.playing(laugh))
            return true;
    if (const auto* j = w.first<kit::Player>())
        if (const auto* door = w.nearest<INT5Aa_bossDoor>(j->x, j->y);
            door && engine::World::boxDistance(*door, *j) < bossDoorNear)
            return true;
    return w.exists<CINE_camMalphas>() || w.exists<camThrall>();
}

const shell::Fill buildingSplits{splitMoments(), SplitMoment{&buildingTearsAtThePicture}};

// ---- The dark in the building's rooms and in the death road -------------------------------

const shell::Fill darkInTheBuilding{
    buildingDarkness(),
    BuildingDarkness{
        .cameraReady = &darkPhaseResumes,
        .cameraDarkness = [](const engine::World& w) { return w.exists<cameraFlash>(); },
        .deathInTheDark = [](engine::World& w) { w.create<deathDark>(0, 0); },
        .leavingTheDark = [](engine::World& w) { w.sound().stop(tunes_B3countDown); },
        .crawlerBehind = [](engine::World& w, double x, double y) { w.create<B1b_peekaboo>(x, y); },
        .crawlerChasing = &basementPeekabooChasing}};

/// The death room takes the dark and the copy away; a body lies over the sheet.
const DeathFillIn sheetCleared{{.clearedFromDeathRoom = engine::Type::of<cameraFlash>(),
                                .bodyDepth = [](const engine::World& w) -> std::optional<double> {
                                    if (const auto* sheet = w.first<cameraFlash>())
                                        return sheet->depth - kit::DarknessCopy::overSheet;
                                    return std::nullopt;
                                }}};
const DeathFillIn copyCleared{{.clearedFromDeathRoom = engine::Type::of<camJohn>()}};

constexpr int cameraLine = 56;

/// The recordings of the lines of the dark.
constexpr shell::VoiceLine darkRecordings[] = {
    {55, vo_CH3_55, vo_JP_CH3_55},    {56, vo_CH3_56, vo_JP_CH3_56},
    {285, vo_CH3_285, vo_JP_CH3_285}, {286, vo_CH3_286, vo_JP_CH3_286},
    {287, vo_CH3_287, vo_JP_CH3_287}, {288, vo_CH3_288, vo_JP_CH3_288},
    {289, vo_CH3_289, vo_JP_CH3_289}, {290, vo_CH3_290, vo_JP_CH3_290},
};
const VoiceFill darkVoices{darkRecordings};
constexpr int crossPickupPriority = 1;

} // namespace

// ---- The sheet ---------------------------------------------------------------------------

engine::SpriteId cameraFlash::sheet() const { return spr_cameraFlash; }
engine::Type cameraFlash::copy() const { return engine::Type::of<camJohn>(); }
engine::SoundId cameraFlash::shutter() const { return sfx_camera; }

bool cameraFlash::lightsReturn() const {
    const auto& w = world();
    const kit::Player* j = w.first<kit::Player>();
    if (!j || j->x <= lightsBackPast) return false;
    const auto& s = ch3(w);
    if (in(w, rm_B1c)) return s.LIGHTSOUT == 1 && s.HASCROSS == 1;
    // In the room where the cross lay, once its pickup has sounded out.
    if (in(w, rm_B1b)) return s.HASCROSS == 1 && !w.sound().playing(sfx_itempickup);
    return false;
}

void cameraFlash::lightsBack() {
    auto& w = world();
    auto& s = ch3(w);
    if (kit::Player* j = w.first<kit::Player>()) j->canmove = 1;
    w.sound().play(sfx_lightsOn, false, loud);
    stopBleeding(w);
    w.destroy<symbols>();
    s.LIGHTSOUT = 0;
    s.LIGHTSON = 1;
    lampsAsTheLightsAre(w);
    if (s.LIGHTSONSAVE == 0) {
        s.LIGHTSONSAVE = 1;
        CH3_writeSave(w, true);
    }
}

void cameraFlash::scenes() {
    auto& w = world();
    kit::Player* j = w.first<kit::Player>();
    auto& s = ch3(w);
    // The hidden room between the two flats: past its middle, in the full dark, it begins.
    constexpr double hiddenRoomFrom = 400, twoBFrom = 380;
    if (in(w, hiddenRoom) && alpha == 1 && j->x > hiddenRoomFrom && s.INT2AaPEEKABOO == 0) {
        s.INT2AaPEEKABOO = 1;
        ZQ_freezeJohn(w, true);
        w.destroy<camJohn>();
        w.create<CINE_INT2AaPeekaboo_01>(0, 0);
    }
    if (in(w, twoB) && s.INT2BPEEKABOO == 0 && !w.exists<INT2b_peekaboo>() && j->x > twoBFrom)
        w.create<INT2b_peekaboo>(0, 0);
}

void cameraFlash::shot() {
    // The flash finds the thrall kneeling at 3B's altar from anywhere before it.
    auto& w = world();
    constexpr double altarFrom = 500, altarTo = 800;
    const kit::Player* j = w.first<kit::Player>();
    if (!in(w, rm_INT3Bc) || !j || j->x <= altarFrom || j->x >= altarTo) return;
    if (auto* thrall = w.first<altarThrall>(); thrall && thrall->aggro == 0) thrall->aggro = 1;
}

void cameraFlash::effects() { cameraEffects(world()); }

void cameraFlash::stillTooLong() {
    auto& w = world();
    if (ch3(w).DARKNESS == 0 && !w.exists<finders>()) w.create<finders>(0, 0);
}

void cameraFlash::movedAgain() {
    world().each<finders>([](finders& f) {
        f.hush();
        f.destroy();
    });
}

engine::Type camJohn::body() const { return engine::Type::of<johnkill>(); }
engine::SpriteId camJohn::bodyPicture() const { return spr_johnkill; }
bool camJohn::hidden() const { return world().exists<CINE_camMalphas>(); }

void darkPhaseResumes(engine::World& world) {
    const auto& s = ch3(world);
    if (s.HASCAM != 1 || s.HASCROSS != 0 || s.LIGHTSOUT != 1) return;
    auto* sheet = world.first<cameraFlash>();
    if (!sheet) sheet = &world.create<cameraFlash>(0, 0);
    sheet->i = kit::CameraDarkness::effectsAfter;
}

ShotEffect shotEffect(engine::RoomId room, int roll) {
    for (const EffectRow& row : effectTable)
        if (roll >= row.from && roll <= row.to)
            return holds(row.where, room) ? row.effect : ShotEffect::nothing;
    return ShotEffect::nothing;
}

void cameraEffects(engine::World& world) {
    kit::Player* j = world.first<kit::Player>();
    if (!j) return;
    if (in(world, hiddenRoom)) {
        peekabooShot(world);
        return;
    }
    if (in(world, twoB)) {
        patrolShot(world);
        return;
    }
    apply(world, *j, shotEffect(world.room(), j->randomInt(1, 100)));
}

void shotCallsUp(engine::World& world, ShotEffect effect) {
    if (kit::Player* j = world.first<kit::Player>()) apply(world, *j, effect);
}

// ---- The camera and the cross -----------------------------------------------------------

constexpr kit::ItemRow<CH3State> cameraRow{
    .awayWhile = {&CH3State::HASCAM, &CH3State::HASCROSS, &CH3State::LIGHTSON},
    // In 4B it waits for the cross to have gone down the dumbwaiter.
    .alsoAway = [](const engine::World& w) { return w.room() == rm_4B && ch3(w).SACRIFICE == 0; },
    .carried = &CH3State::HASCAM,
    .givesUp = {&CH3State::HASCROSS},
    .lowersCross = true,
    .stops = true,
    .depth = kit::ItemDepth::floor,
    .picture = spr_camera,
    .scale = roomScale};

void camera::taken(kit::Player&) { world().create<john_camera>(0, 0); }

constexpr kit::ItemRow<CH3State> cruzRow{.awayWhile = {&CH3State::HASCROSS},
                                         .carried = &CH3State::HASCROSS,
                                         .givesUp = {&CH3State::HASCAM},
                                         .sound = sfx_itempickup,
                                         .priority = crossPickupPriority,
                                         .stops = true,
                                         .depth = kit::ItemDepth::floor,
                                         .picture = spr_cruz,
                                         .scale = roomScale};

void cruz::created() {
    Item::created();
    if (!alive()) return;
    // Between the dark and John's copy, so that it shines through.
    if (const auto* copy = world().first<camJohn>()) depth = copy->depth + 1;
}

void cruz::taken(kit::Player&) {}

const kit::LineRules& john_camera::rules() const {
    static constexpr kit::LineRules said = voiceGated(
        chapter3::spokenLine(cameraLine, johnColour, kit::LineEnd::immediate, kit::lineSteps(45)));
    return said;
}

void john_camera::began() {
    // The building's music sinks away under his words, as the lights are about to; what
    // plays of it now goes with them, and the stems' own levels stay as they are.
    constexpr double underHisWords = 0.05, sinksMs = 200;
    constexpr std::array stems{bgm_apartments_a, bgm_apartments_b, bgm_apartments_c,
                               bgm_apartments_d};
    auto& w = world();
    for (const auto& v : w.audio().voices)
        if (std::find(stems.begin(), stems.end(), v.sound) != stems.end())
            w.sound().setGain(v.id, underHisWords, sinksMs);
}

void john_camera::ended() {
    auto& w = world();
    ch3(w).LIGHTSOUT = 1;
    lampsAsTheLightsAre(w);
    w.sound().stopAll();
    w.sound().play(sfx_lightsOut, false, loud);
    w.create<cameraFlash>(0, 0);
    if (kit::Player* j = w.first<kit::Player>()) j->canmove = 1;
}

// ---- What a shot calls up ----------------------------------------------------------------

void camSymbols::created() {
    symbols::created();
    depth = -y;
    dieout = lasts;
}

void camThrall::created() {
    sprite = spr_alleyThrall;
    xscale = yscale = roomScale;
    frame = 1;
    frameSpeed = 0;
    depth = -y;
    if (placeMeeting<COLL>(x, y)) destroy();
}

void camThrall::step() {
    depth = -y;
    const kit::Player* j = world().first<kit::Player>();
    if (!j) return;
    constexpr int mirrorEvery = 2;
    moveToward(j->x, j->y, rush);
    if (++i % mirrorEvery == 0) xscale = -xscale;
    if (--lifespan <= 0) destroy();
}

void camTree::created() {
    sprite = spr_camTree;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    depth = -y;
    // Every other tree was made before it.
    if (placeMeeting<COLL>(x, y) || placeMeeting<camTree>(x, y)) destroy();
}

void CINE_camMalphas::created() {
    auto& w = world();
    ch3(w).CAM_MALPHAS = 1;
    w.sound().play(sfx_camMalphas, false, loud);
    sprite = spr_CINE_camMalphas;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    // Under the dark: he is seen only in the shot's light.
    depth = -9775;
}

void CINE_camMalphas::step() {
    if (++t < shownFor) return;
    if (kit::Player* j = world().first<kit::Player>()) j->alpha = 1;
    destroy();
}

// ---- The whispers ------------------------------------------------------------------------

namespace {

/// Sixteen voices from nowhere, each in both voice languages.
constexpr std::array<std::pair<engine::SoundId, engine::SoundId>, 16> whispers{{
    {vo_whisper01, vo_JP_whisper01},
    {vo_whisper02, vo_JP_whisper02},
    {vo_whisper03, vo_JP_whisper03},
    {vo_whisper04, vo_JP_whisper04},
    {vo_whisper05, vo_JP_whisper05},
    {vo_whisper06, vo_JP_whisper06},
    {vo_whisper07, vo_JP_whisper07},
    {vo_whisper08, vo_JP_whisper08},
    {vo_whisper09, vo_JP_whisper09},
    {vo_whisper10, vo_JP_whisper10},
    {vo_whisper11, vo_JP_whisper11},
    {vo_whisper12, vo_JP_whisper12},
    {vo_whisper13, vo_JP_whisper13},
    {vo_whisper14, vo_JP_whisper14},
    {vo_whisper15, vo_JP_whisper15},
    {vo_whisper16, vo_JP_whisper16},
}};

} // namespace

void finders::created() { whisper(); }

void finders::whisper() {
    const auto& [english, japanese] = whispers[randomInt(0, whispers.size() - 1)];
    clip = shell::globals(world()).languages.ZQ_VOICELANGUAGE == 1 ? japanese : english;
    world().sound().play(clip, false, loud);
}

void finders::hush() {
    if (clip.valid()) world().sound().stop(clip);
}

void finders::step() {
    if (!world().exists<kit::Player>()) {
        hush();
        destroy();
        return;
    }
    if (!world().sound().playing(clip)) whisper();
}

VORSA_OBJECT(cameraFlash);
VORSA_OBJECT(camJohn);
VORSA_OBJECT(camera);
VORSA_OBJECT(cruz);
VORSA_OBJECT(john_camera);
VORSA_OBJECT(camSymbols);
VORSA_OBJECT(camThrall);
VORSA_OBJECT(camTree);
VORSA_OBJECT(CINE_camMalphas);
VORSA_OBJECT(finders);

} // namespace chapter3
