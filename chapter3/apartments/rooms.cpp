// The Harrow Building's rooms as they start: the screen laid out and the pause menu made, the
// building's music of four stems brought in as the day's puzzles open them, the saves of the
// rooms that keep one, the lift shut in the dark, and the street with John's car.

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/building.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/town.hpp"

#include <array>
#include <utility>
#include <vector>

namespace chapter3 {

namespace {

constinit shell::Hook<BuildingDarkness> darkness{"the building's darkness"};
constinit shell::Hook<LiftDoors> lift{"the building's lift doors"};

// ---- The stems ----------------------------------------------------------------------------

constexpr int musicPriority = 1;

/// A stem and the flag that opens it (none for stem a, always heard).
struct Stem {
    engine::SoundId sound;
    int CH3State::*opens = nullptr;
};
const std::array<Stem, 4> stems{{{bgm_apartments_a},
                                 {bgm_apartments_b, &CH3State::KEYSAVE},
                                 {bgm_apartments_c, &CH3State::SEALACTIVATED},
                                 {bgm_apartments_d, &CH3State::MAINTDOOR}}};

/// An open stem comes up to full over five seconds in Lisa's flat.
constexpr double fadeUpMs = 5000;

enum class StemStart { plain, silencingLocked, fadingIn };

void startStems(engine::World& w, StemStart how) {
    auto& snd = w.sound();
    const auto& s = ch3(w);
    for (const Stem& stem : stems) {
        if (how != StemStart::plain && stem.opens) {
            if (s.*stem.opens == 0)
                snd.setGain(stem.sound, 0);
            else if (how == StemStart::fadingIn)
                snd.setGain(stem.sound, 1, fadeUpMs);
        }
        if (!snd.playing(stem.sound)) snd.play(stem.sound, true, musicPriority);
    }
}

bool johnHere(const engine::World& w) { return w.exists<kit::Player>(); }
bool lightsOut(const engine::World& w) { return ch3(w).LIGHTSOUT == 1; }

/// Stems G where John is, the lights are on and the sad theme is silent.
void stemsWhereJohnIs(engine::World& w) {
    if (johnHere(w) && !lightsOut(w) && !sadThemePlays(w)) stemsSilencingLocked(w);
}

void save(engine::World& w) { CH3_writeSave(w, true); }

/// In the dark with the camera and without the cross, the camera's darkness is ready to shoot.
void cameraRule(engine::World& w) {
    const auto& s = ch3(w);
    if (s.HASCAM == 1 && s.HASCROSS == 0 && s.LIGHTSOUT == 1)
        if (const auto ready = darkness->cameraReady) ready(w);
}

/// Every way up out of the room is shut: in the dark the lift's doors do not open.
void shutTheLift(engine::World& w) {
    std::vector<engine::Instance*> doors;
    w.each<scrnwarpUP>([&](engine::Instance& zone) { doors.push_back(&zone); });
    for (auto* zone : doors) w.changeType<barrierUP>(*zone);
}

void crawlerBehind(engine::World& w, double x) {
    if (ch3(w).NOTSOFAST != 1) return;
    if (const auto behind = darkness->crawlerBehind)
        if (const kit::Player* j = w.first<kit::Player>()) behind(w, x, j->y);
}

// ---- Each room's row ----------------------------------------------------------------------

struct RoomRule {
    engine::RoomId room;
    void (*start)(engine::World&);
    /// The two dark rooms of the first way in have no pause menu.
    bool pauses = true;
};

/// The crawler comes in this close behind John from the middle basement room.
constexpr double crawlerInB1a = 1182, crawlerInB1c = 109;

const RoomRule roomRules[] = {
    {rm_start,
     [](engine::World& w) {
         auto& snd = w.sound();
         for (const Stem& stem : stems) {
             snd.setGain(stem.sound, stem.opens ? 0 : 1);
             snd.setPitch(stem.sound, 1);
             snd.play(stem.sound, true, musicPriority);
         }
         if (const auto rest = lift->atRest) rest(w);
         w.create<shell::blackScrn>(0, 0).persistent = true;
         w.goTo(rm_initSave);
     },
     false},
    {rm_initSave,
     [](engine::World& w) {
         // The change waits for the step's end, so the save names this room: a game continued
         // from it comes through here again, on to the lobby.
         w.goTo(rm_1F);
         save(w);
         w.each<shell::saving>([](engine::Instance& icon) { icon.persistent = true; });
     },
     false},
    {rm_APText,
     [](engine::World& w) {
         auto& s = ch3(w);
         s.DAY = 2;
         if (!sadThemePlays(w)) {
             w.sound().setGain(bgm_CHIII_overworld, 1);
             w.sound().play(bgm_CHIII_overworld, true, musicPriority);
         }
         if (s.PARKOUTSIDEAPTS != 1) save(w);
     }},
    {rm_1F,
     [](engine::World& w) {
         stemsWhereJohnIs(w);
         if (lightsOut(w)) shutTheLift(w);
     }},
    {rm_4F,
     [](engine::World& w) {
         if (lightsOut(w)) shutTheLift(w);
     }},
    {rm_1A,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (s.FINAL1FSAVE == 0 && s.FIRSTPOSSESSION == 1) {
             s.FINAL1FSAVE = 1;
             save(w);
         }
         if (s.LIGHTSON == 1 && !sadThemePlays(w)) stemsSilencingLocked(w);
     }},
    {rm_stairsToB1,
     [](engine::World& w) {
         if (ch3(w).LIGHTSON == 1 && !sadThemePlays(w)) stemsPlain(w);
     }},
    {rm_2B,
     [](engine::World& w) {
         constexpr double saveFrom = 520, saveTo = 760;
         const kit::Player* j = w.first<kit::Player>();
         const auto& s = ch3(w);
         if (j && j->x > saveFrom && j->x < saveTo && j->y < w.roomHeight() / 2.0 &&
             s.LIGHTSOUT == 1 && s.HASCROSS == 0)
             save(w);
         cameraRule(w);
     }},
    {rm_3B,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (!lightsOut(w) && !sadThemePlays(w)) {
             stemsSilencingLocked(w);
             if (w.sound().playing(sfx_TVstatic)) w.sound().stop(sfx_TVstatic);
         }
         if (s.KEYSAVE == 0 && s.HASKEY == 1) {
             s.KEYSAVE = 1;
             save(w);
         }
     }},
    {rm_10A,
     [](engine::World& w) {
         const auto& s = ch3(w);
         constexpr double doorOpensMs = 10000;
         if (s.MAINTKEY == 1 && !sadThemePlays(w) && s.LISADEAD == 0 &&
             w.sound().gain(bgm_apartments_d) < 1)
             w.sound().setGain(bgm_apartments_d, 1, doorOpensMs);
     }},
    {rm_maint,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (!lightsOut(w) && !sadThemePlays(w)) stemsPlain(w);
         if (s.MAINTSAVE == 0) {
             s.MAINTSAVE = 1;
             save(w);
         }
     }},
    {rm_7F,
     [](engine::World& w) {
         if (ch3(w).TIFFANYDEFEATED == 1) save(w);
     }},
    {rm_B1a,
     [](engine::World& w) {
         const auto& s = ch3(w);
         if (s.LIGHTSON == 0 && s.HASCAM == 0)
             if (const auto death = darkness->deathInTheDark) death(w);
         if (johnHere(w) && !lightsOut(w) && !sadThemePlays(w)) stemsPlain(w);
         crawlerBehind(w, crawlerInB1a);
         constexpr double savesLeftOf = 805;
         const kit::Player* j = w.first<kit::Player>();
         if (j && j->y < w.roomHeight() / 2.0 && j->x < savesLeftOf && s.LIGHTSOUT == 1 &&
             s.HASCROSS == 0)
             save(w);
         cameraRule(w);
     }},
    {rm_B1c,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (johnHere(w) && !lightsOut(w) && !sadThemePlays(w)) stemsPlain(w);
         crawlerBehind(w, crawlerInB1c);
         if (s.SEAL_a == 2 && s.B1bPEEKABOO != 1) {
             s.SEAL_a = 3;
             save(w);
         }
     }},
    // The flats' and the lift's rooms, whose own start code calls for these first.
    {engine::RoomId{"rm_INTelevator"},
     [](engine::World& w) {
         if (sadThemePlays(w)) w.sound().stop(bgm_CHIII_sad);
     }},
    {engine::RoomId{"rm_elevatorScrn"},
     [](engine::World& w) {
         // The panel holds John still and out of sight when its fade has cleared.
         w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
         ZQ_freezeJohn(w, true);
         if (w.sound().playing(sfx_carSwerve)) w.sound().stop(sfx_carSwerve);
     }},
    {rm_INT7A,
     [](engine::World& w) {
         // A new beat on every entry, laid over any still going, until the boy is freed.
         if (ch3(w).TIMMY != 1) w.sound().play(bgm_heartbeat, true, musicPriority);
     }},
    {rm_INT2A,
     [](engine::World& w) {
         auto& s = ch3(w);
         stemsWhereJohnIs(w);
         if (s.TWOALIGHTSOUTSAVE == 0 && s.LIGHTSOUT == 1) {
             s.TWOALIGHTSOUTSAVE = 1;
             save(w);
         }
         cameraRule(w);
         if (s.SEAL_b == 2) {
             s.SEAL_b = 3;
             save(w);
         }
     }},
    {rm_INT3B,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (s.THREEBLIGHTSOUTSAVE == 0 && s.LIGHTSOUT == 1) {
             s.THREEBLIGHTSOUTSAVE = 1;
             CH3_writeSave(w, false);
         }
         cameraRule(w);
     }},
    {rm_INT5Aa,
     [](engine::World& w) {
         auto& s = ch3(w);
         if (!lightsOut(w) && !sadThemePlays(w)) stemsFadingIn(w);
         if (s.ALU == 1 || s.LISADEAD == 1) save(w);
         if (s.LISAAPTSAVE == 0) {
             s.LISAAPTSAVE = 1;
             save(w);
         }
     }},
};

const RoomRule* ruleOf(engine::RoomId room) {
    for (const RoomRule& rule : roomRules)
        if (rule.room == room) return &rule;
    return nullptr;
}

/// The building's common rooms, each with its start code; the flats' and the lift's rooms
/// bring their own.
constexpr engine::RoomId commonRooms[] = {rm_APText,   rm_start,      rm_initSave,
                                          rm_1F,       rm_2F,         rm_3F,
                                          rm_4F,       rm_5F,         rm_6F,
                                          rm_7F,       rm_8F,         rm_9F,
                                          rm_10F,      rm_1A,         rm_2A,
                                          rm_3A,       rm_4A,         rm_5A,
                                          rm_6A,       rm_7A,         rm_8A,
                                          rm_9A,       rm_10A,        rm_1B,
                                          rm_2B,       rm_3B,         rm_4B,
                                          rm_5B,       rm_6B,         rm_7B,
                                          rm_8B,       rm_9B,         rm_10B,
                                          rm_stairsL,  rm_stairsR,    rm_6Fstairs,
                                          rm_8Fstairs, rm_stairsToB1, rm_moreStairsToB1,
                                          rm_B1a,      rm_B1b,        rm_B1c,
                                          rm_maint};

template <std::size_t... I> auto startsOf(std::index_sequence<I...>) {
    return std::array<engine::RoomStart, sizeof...(I)>{
        engine::RoomStart{commonRooms[I], &buildingRoomRules}...};
}
const auto commonStarts = startsOf(std::make_index_sequence<std::size(commonRooms)>{});

} // namespace

shell::Hook<BuildingDarkness>& buildingDarkness() { return darkness; }
shell::Hook<LiftDoors>& liftDoors() { return lift; }

void stemsPlain(engine::World& world) { startStems(world, StemStart::plain); }
void stemsSilencingLocked(engine::World& world) { startStems(world, StemStart::silencingLocked); }
void stemsFadingIn(engine::World& world) { startStems(world, StemStart::fadingIn); }
void stemsStop(engine::World& world) {
    for (const Stem& stem : stems) world.sound().stop(stem.sound);
}
bool sadThemePlays(const engine::World& world) { return world.sound().playing(bgm_CHIII_sad); }

void buildingRoomRules(engine::World& world) {
    shell::views(world);
    screenLayers(world);
    lampsAsTheLightsAre(world);
    const RoomRule* rule = ruleOf(world.room());
    if (!rule || rule->pauses) addPauseMenu(world);
    if (rule) rule->start(world);
}

} // namespace chapter3
