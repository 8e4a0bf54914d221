#include "chapter3/apartments/flats.hpp"

#include "chapter3/apartments/dark.hpp"

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/notes.hpp"

#include "kit/languages.hpp"

#include "shell/hooks.hpp"
#include "shell/overlays.hpp"
#include "shell/state.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/apartments.hpp"

#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int soundPriority = 1;

/// The lights are out and have not come back: the dark of the lights-out chain.
bool inTheDark(const CH3State& s) { return s.SACRIFICE == 1 && s.LIGHTSON == 0; }

} // namespace

// ---- Doors and furniture ---------------------------------------------------------------------

namespace {
/// The barrier over a flat's way in: its door's whole recess, threshold to the hall's floor.
constexpr double doorBarrierTop = 172, doorBarrierBottom = 246;
} // namespace

void obj_2B::created() {
    auto& w = world();
    if (ch3(w).SACRIFICE == 1) {
        destroy();
        return;
    }
    lay(*this, spr_2Bdoor);
    depth = 0;
    auto& shut = w.create<barrierUP>(flatDoorLeft, doorBarrierTop);
    shut.xscale = flatDoorRight - flatDoorLeft;
    shut.yscale = doorBarrierBottom - doorBarrierTop;
}

void obj_3Adoor::created() {
    if (ch3(world()).SACRIFICE == 1) {
        destroy();
        return;
    }
    lay(*this, spr_3Adoor);
    depth = 0;
}

void obj_2Atable::created() {
    lay(*this, spr_2Atable);
    if (ch3(world()).SACRIFICE == 1) {
        // Dragged aside over the lino, off the trap.
        constexpr double asideX = 952, asideY = 665;
        x = asideX;
        y = asideY;
    }
    depth = -y;
}

void INT2AsecretStair::created() {
    lay(*this, spr_INT2AsecretStair);
    depth = 0;
}

void INT2AsecretStair::touch(kit::Player& player) {
    auto& w = world();
    if (ch3(w).SACRIFICE != 1) return;
    // Down under 2A's table he comes out at the hidden room's left; up out of 2B's floor, at its
    // right.
    constexpr double underTheTableX = 209, outOf2BX = 1084, stairFootY = 264;
    if (w.room() == rm_INT2A) {
        w.goTo(rm_INT2Aa);
        player.x = underTheTableX;
    } else if (w.room() == rm_INT2B) {
        w.goTo(rm_INT2Aa);
        player.x = outOf2BX;
    } else {
        return;
    }
    player.y = stairFootY;
}

// ---- The Mercers' television -----------------------------------------------------------------

void tvStatic::created() {
    auto& w = world();
    if (inTheDark(ch3(w))) {
        destroy();
        return;
    }
    lay(*this, spr_tvStatic);
    frameSpeed = 1;
    // In the Mercers' room it shows through the set's glass, just behind their room's picture;
    // elsewhere it lies on the picture.
    constexpr double behindTheGlass = 5;
    const auto* room = w.first<BEAUT_INT3B>();
    depth = w.room() == rm_INT3B && room ? room->depth + behindTheGlass
                                         : roomArt::roomDepth - behindTheGlass;
}

engine::SpriteId BEAUT_INT3B::picture() const { return spr_BEAUT_INT3B; }
engine::SpriteId BEAUT_INT3Bc::picture() const { return spr_BEAUT_INT3Bc; }
engine::SpriteId WALL_INT3Bc::picture() const { return spr_WALL_INT3Bc; }

void WALL_INT3Bc::created() {
    roomArt::created();
    depth = roomDepth - overTheFloor;
}

void tvStatic::step() {
    auto& w = world();
    auto& s = ch3(w);
    const kit::Player* j = w.first<kit::Player>();
    if (s.INT3BTV == 0) {
        const bool there = j && s.HASKEY == 1 && j->x < shownLeftOf && j->y > shownBelow;
        if (there && sprite != spr_imageOfTiffany) {
            w.sound().stopAll();
            sprite = spr_imageOfTiffany;
        } else if (!there && sprite == spr_imageOfTiffany) {
            sprite = spr_tvStatic;
            s.INT3BTV = 1;
        }
    } else {
        sprite = spr_tvStatic;
    }
    // Stem b, the key's, comes up while he carries it.
    constexpr double stemRiseMs = 10000;
    if (s.HASKEY == 1 && w.sound().gain(bgm_apartments_b) < 1)
        w.sound().setGain(bgm_apartments_b, 1, stemRiseMs);
    if (sprite == spr_tvStatic && !w.sound().playing(sfx_TVstatic))
        w.sound().play(sfx_TVstatic, true, soundPriority);
}

// ---- The cursed things that drop notes -------------------------------------------------------

namespace {

/// The eye is worn only once the lights are back.
bool inTheDark(const engine::World& w) { return ch3(w).LIGHTSON != 1; }

/// The eye and the altar: their notes' flags hold them, and out from under the cross they show
/// their first frame with their frames running on.
const std::array<CleansableRow, 2>& rows() {
    using engine::Type;
    using S = CH3State;
    static const std::array<CleansableRow, 2> list{{
        {.type = Type::of<INT2Beye>(),
         .picture = spr_INT2Beye,
         .gate = &S::LORE_EYE,
         .ax = 436,
         .ay = 359,
         .bx = 632,
         .by = 378,
         .note = Type::of<lore_eye>(),
         .sorted = false,
         .heldBack = &inTheDark,
         .stirsWhileHeld = true,
         .keepsPace = true,
         .spookFromMiddle = true},
        {.type = Type::of<unholyAltar>(),
         .picture = spr_unholyAltar,
         .gate = &S::LORE_ALTAR,
         .ax = 539,
         .ay = 436,
         .bx = 734,
         .by = 520,
         .note = Type::of<lore_altar>(),
         .keepsPace = true},
    }};
    return list;
}
const shell::Fill flatsRows{cleansables().areas(), std::span<const CleansableRow>(rows())};

} // namespace

void altarThrall::created() {
    if (ch3(world()).LIGHTSON == 1) {
        destroy();
        return;
    }
    lay(*this, spr_altarThrall);
    depth = -y;
}

void altarThrall::step() {
    auto& w = world();
    depth = -y;
    const kit::Player* j = w.first<kit::Player>();
    if (!j) {
        frame = 0;
        frameSpeed = 0;
        setSpeed(0);
        return;
    }
    if (w.exists<thrallAttack>()) aggro = 0;
    if (aggro == 0) {
        // Knelt at the altar, rocking between its two frames.
        setSpeed(0);
        if (frame < 1) frameSpeed = 1;
        if (frame >= 1) frameSpeed = -1;
        return;
    }
    frameSpeed = 0;
    frame = 2;
    if (++i % flipEvery == 0) xscale = -xscale;
    moveToward(j->x, j->y, pace);
}

void altarThrall::touch(kit::Player&) {
    auto& w = world();
    if (w.exists<thrallAttack>()) return;
    aggro = 0;
    setSpeed(0);
    w.sound().stopAll();
    kit::lowerCross(w);
    if (kit::Player* j = w.first<kit::Player>()) j->canmove = 0;
    // The camera's dark goes with him: the blade is seen.
    w.destroy<cameraFlash>();
    w.destroy<camJohn>();
    // Tiffany's room goes black behind the blade.
    if (w.room() == rm_INT3Bc) {
        w.each<BEAUT_INT3Bc>([](BEAUT_INT3Bc& art) { art.alpha = 0; });
        w.each<WALL_INT3Bc>([](WALL_INT3Bc& art) { art.alpha = 0; });
    }
    w.create<thrallAttack>(0, 0);
    // Its cry at the leap comes after the blade's scene has hushed the rest, so that it is heard.
    w.sound().play(sfx_thrall_attack, false, soundPriority);
}

// ---- The dripping ceilings -------------------------------------------------------------------

void aptsDripper::created() {
    constexpr int periods[] = {39, 45, 67};
    dripcount = periods[world().random().range(0, 2)];
    drip = dripcount + 1;
}

void aptsDripper::step() {
    if (--drip > 0) return;
    world().create<aptsDrip>(x, y);
    drip = dripcount;
}

void aptsDrip::created() {
    lay(*this, spr_aptsDrip);
    depth = -1000;
    initX = x;
    initY = y;
    setVspeed(fall);
}

void aptsDrip::step() {
    auto& w = world();
    constexpr double bedroomFloor = 360, basementFall = 150;
    if (w.room() == rm_INT5Ab && y >= bedroomFloor) destroy();
    if ((w.room() == rm_B1b || w.room() == rm_B1c) && y - initY >= basementFall) destroy();
}

// ---- Close looks --------------------------------------------------------------------------------

void buildingLook::created() {
    show(picture(), scale, shell::scanlineDepthNow(world()) + behind());
    if (runs()) frameSpeed = 1;
    if (worded() && kit::japaneseText(world())) frame = 1;
}

engine::SpriteId CL_mailboxes::picture() const { return spr_CL_mailboxes; }
engine::SpriteId CL_mailboxes2::picture() const { return spr_CL_mailboxes2; }
engine::SpriteId CL_mailboxes3::picture() const { return spr_CL_mailboxes3; }
engine::SpriteId CL_mailboxes4::picture() const { return spr_CL_mailboxes4; }
engine::SpriteId CL_notSeven::picture() const { return spr_CL_notSeven; }
engine::SpriteId CL_seventyTimesSeven::picture() const { return spr_CL_seventyTimesSeven; }
engine::SpriteId CL_priestCop::picture() const { return spr_CL_priestCop; }

void CL_monitor::created() {
    auto& w = world();
    show(spr_CL_monitor, scale, shell::scanlineDepthNow(w) + 25);
    if (!w.exists<CL_securityFootage>())
        w.create<CL_securityFootage>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    if (!w.exists<CL_vidRefresh>())
        w.create<CL_vidRefresh>(w.roomWidth() / 2.0, CL_vidRefresh::from);
}

void CL_securityFootage::created() {
    auto& w = world();
    const auto& s = ch3(w);
    // After the sacrifice, while the basement's thing is loose, the lobby's camera sees it.
    const bool itsThere = s.SACRIFICE == 1 && s.B1bPEEKABOO == 0;
    show(itsThere ? spr_CL_securityFootage2 : spr_CL_securityFootage, scale,
         shell::scanlineDepthNow(w) + 30);
    // The camera's own lettering is in the language the game is read in.
    if (kit::japaneseText(w)) frame = 1;
}

void CL_securityFootage::step() {
    closeLook::step();
    if (!world().exists<CL_monitor>()) destroy();
}

void CL_vidRefresh::created() {
    lay(*this, spr_CL_vidRefresh);
    depth = shell::scanlineDepthNow(world()) + 27;
    alpha = 0.3;
    y = from;
    setVspeed(-climb);
}

void CL_vidRefresh::step() {
    if (!world().exists<CL_monitor>()) {
        destroy();
        return;
    }
    if (y <= to) y = from;
    // It flickers between two faint shades.
    constexpr double brighter = 0.2, fainter = 0.1;
    alpha = std::abs(alpha - brighter) < fainter / 2 ? fainter : brighter;
}

// ---- The sign ----------------------------------------------------------------------------------

void JP_joinUs::created() {
    if (!kit::japaneseText(world())) {
        destroy();
        return;
    }
    lay(*this, spr_JP_joinUs);
    depth = 0;
    step();
}

void JP_joinUs::step() { alpha = ch3(world()).COPRIOT == 1 ? 1 : 0; }

// ---- The flats as they start -----------------------------------------------------------------

namespace {

/// What the flats do as they start is the building's (2A's, 3B's and Lisa's saves and stems among
/// its rules).
constexpr engine::RoomId flatRooms[] = {rm_INT2A,  rm_INT2Aa, rm_INT2B,  rm_INT3B,
                                        rm_INT3Bb, rm_INT3Bc, rm_INT3Bd, rm_INT3Be,
                                        rm_INT5Aa, rm_INT5Ab, rm_INT7A,  rm_INT8A};
template <std::size_t... I> auto startsOf(std::index_sequence<I...>) {
    return std::array<engine::RoomStart, sizeof...(I)>{
        engine::RoomStart{flatRooms[I], &buildingRoomRules}...};
}
const auto flatStarts = startsOf(std::make_index_sequence<std::size(flatRooms)>{});

/// John's words in the flats.
constexpr shell::VoiceLine flatRecordings[] = {{54, vo_CH3_54, vo_JP_CH3_54}};
const VoiceFill flatVoices{flatRecordings};

} // namespace

VORSA_OBJECT_NAMED(obj_2B, "2B");
VORSA_OBJECT_NAMED(obj_3Adoor, "3Adoor");
VORSA_OBJECT_NAMED(obj_2Atable, "2Atable");
VORSA_OBJECT(INT2AsecretStair);
VORSA_OBJECT(BEAUT_INT3B);
VORSA_OBJECT(BEAUT_INT3Bc);
VORSA_OBJECT(WALL_INT3Bc);
VORSA_OBJECT(tvStatic);
VORSA_OBJECT(INT2Beye);
VORSA_OBJECT(unholyAltar);
VORSA_OBJECT(altarThrall);
VORSA_OBJECT(aptsDripper);
VORSA_OBJECT(aptsDrip);
VORSA_OBJECT(buildingLook);
VORSA_OBJECT(CL_mailboxes);
VORSA_OBJECT(CL_mailboxes2);
VORSA_OBJECT(CL_mailboxes3);
VORSA_OBJECT(CL_mailboxes4);
VORSA_OBJECT(CL_notSeven);
VORSA_OBJECT(CL_seventyTimesSeven);
VORSA_OBJECT(CL_priestCop);
VORSA_OBJECT(mailboxes);
VORSA_OBJECT(mailboxes2);
VORSA_OBJECT(mailboxes3);
VORSA_OBJECT(mailboxes4);
VORSA_OBJECT(CL_notSevenTRIG);
VORSA_OBJECT(CL_seventyTimesSevenTRIG);
VORSA_OBJECT(priestCopTrig);
VORSA_OBJECT(CL_monitor);
VORSA_OBJECT(CL_securityFootage);
VORSA_OBJECT(CL_vidRefresh);
VORSA_OBJECT(JP_joinUs);

} // namespace chapter3
