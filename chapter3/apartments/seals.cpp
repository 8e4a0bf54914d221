#include "chapter3/apartments/seals.hpp"

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/hooks.hpp"
#include "shell/overlays.hpp"
#include "shell/pad.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/sprites.hpp"

#include <array>
#include <span>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int soundPriority = 10;

double behindScanlines(const engine::World& w, double behind) {
    return shell::scanlineDepthNow(w) + behind;
}

/// The seal's halves and its breakers hold John still while he speaks of them, and let him go
/// otherwise: every step, so that they also end any other hold in their room.
void holdWhileSpeaking(engine::World& w) {
    if (kit::Player* j = w.first<kit::Player>()) j->canmove = w.exists<john_seal>() ? 0 : 1;
}

/// Stem c, the seal's, comes up over ten seconds as it wakes.
constexpr double stemRiseMs = 10000;

} // namespace

// ---- The seal on the door -----------------------------------------------------------------

const kit::LineRules& john_seal::rules() const {
    static constexpr kit::LineRules seal =
        voiceGated(chapter3::spokenLine(54, johnColour, kit::LineEnd::removedAfterVoice));
    return seal;
}

void sealHalf::step() { holdWhileSpeaking(world()); }

void sealHalf::touch(kit::Player&) {
    if (itslocked != 0 || !speaks()) return;
    world().create<john_seal>(0, 0);
    itslocked = 1;
}

void sealOfALU_a::created() {
    if (ch3(world()).SEAL_a >= 1) {
        destroy();
        return;
    }
    lay(*this, spr_sealOfALU_a);
    depth = -1;
    itslocked = 0;
}

void sealOfALU_a::endStep() {
    // The two halves are one drawing: the left moves with the right under the cross.
    if (const auto* b = world().first<sealOfALU_b>()) {
        frameSpeed = b->frameSpeed;
        frame = b->frame;
    }
}

bool sealOfALU_a::speaks() const { return ch3(world()).SEAL_a == 0; }

void sealOfALU_b::created() {
    if (ch3(world()).SEAL_b >= 1) {
        destroy();
        return;
    }
    lay(*this, spr_sealOfALU_b);
    depth = -1;
    itslocked = 0;
    startCleansable(*this, startHp);
}

bool sealOfALU_b::speaks() const {
    return ch3(world()).SEAL_b == 0 && !world().exists<sealOfALU_a>();
}

void sealOfALU_b::step() {
    if (cleansed == 1) rest(*this);
    sealHalf::step();
}

void sealOfALU_b::endStep() { restUnlessCrossed(*this); }

void sealOfALU_b::touch(kit::Cross& cross) {
    auto& w = world();
    auto& s = ch3(w);
    crossIsOn();
    const bool lit = cross.shines();
    if (lit && (s.SEALACTIVATED != 0 || cleansed != 0)) return;
    if (crossContact(*this, w.first<kit::Player>(), lit, true) != Contact::cleansedNow) return;
    s.SEALACTIVATED = 1;
    w.sound().play(sfx_creepyReveal, false, soundPriority);
    if (w.sound().gain(bgm_apartments_c) < 1) w.sound().setGain(bgm_apartments_c, 1, stemRiseMs);
}

void sealClue::created() {
    lay(*this, spr_sealClue);
    depth = 5;
    alpha = ch3(world()).SEALACTIVATED == 1 ? 1 : 0;
}

void sealClue::step() {
    if (ch3(world()).SEALACTIVATED != 1 || alpha == 1) return;
    // It comes through the plaster in two steps: faint, then whole.
    alpha = i < halfLit ? 0.5 : 1;
    ++i;
}

void CL_sealBreakers::created() { show(spr_CL_sealBreakers, scale, behindScanlines(world(), 10)); }

void CLsealBreakersTrig::step() {
    if (ch3(world()).SEALACTIVATED != 1) return;
    inspectable::step();
}

const kit::LineRules& john_5AweirdSeal::rules() const {
    static constexpr kit::LineRules weird = tallLine(thought(306));
    return weird;
}

bool obj_5AweirdSealTrig::stands() {
    const auto& s = ch3(world());
    if (s.MAINTKEY == 1 && s.SEALACTIVATED == 0) return true;
    world().destroy<john_5AweirdSeal>();
    destroy();
    return false;
}

void obj_5AweirdSealTrig::created() { stands(); }

void obj_5AweirdSealTrig::step() {
    if (stands()) proximityText::step();
}

// ---- What breaks it ---------------------------------------------------------------------------

namespace {

bool sealAsleep(const engine::World& w) { return ch3(w).SEALACTIVATED != 1; }

/// The mask and the knife: each holds until the seal wakes, and its half's stage is its gate.
/// Neither is marked as cursed: the clue on the wall is what points to them.
const std::array<CleansableRow, 2>& rows() {
    using engine::Type;
    using S = CH3State;
    constexpr double maskSpiritDX = 6;
    static const std::array<CleansableRow, 2> list{{
        {.type = Type::of<ritualMask>(),
         .picture = spr_ritualMask,
         .gate = &S::SEAL_a,
         .sets = &S::SEAL_a,
         .spookDX = maskSpiritDX,
         .sorted = false,
         .heldBack = &sealAsleep,
         .stirsWhileHeld = true,
         .marked = false},
        {.type = Type::of<knife>(),
         .picture = spr_knife,
         .gate = &S::SEAL_b,
         .sets = &S::SEAL_b,
         .heldBack = &sealAsleep,
         .stirsWhileHeld = true,
         .spookFromMiddle = true,
         .marked = false},
    }};
    return list;
}
const shell::Fill breakerRows{cleansables().areas(), std::span<const CleansableRow>(rows())};

} // namespace

void knife::created() {
    cleansable::created();
    if (ch3(world()).SEALACTIVATED == 1) sprite = spr_knifeBloody;
}

namespace {
/// A close look stands aside while the cross works on the thing it shows.
template <class Thing> void asideWhileCleansing(engine::Instance& look) {
    const auto* thing = look.world().first<Thing>();
    look.visible = !(thing && thing->frameSpeed != 0);
}
} // namespace

void CL_mask::created() { show(spr_CL_mask, scale, behindScanlines(world(), 10)); }
void CL_mask::step() {
    closeLook::step();
    asideWhileCleansing<ritualMask>(*this);
}

void CL_knife::created() {
    constexpr double knifeLookDepth = -9750;
    show(spr_CL_knife, scale, knifeLookDepth);
    frame = ch3(world()).SEALACTIVATED == 1 ? 1 : 0;
}
void CL_knife::step() {
    closeLook::step();
    asideWhileCleansing<knife>(*this);
}

// ---- The door scene ---------------------------------------------------------------------------

namespace {

bool inTheBreakersRooms(const engine::World& w) {
    return w.room() == rm_INT2A || w.room() == rm_B1c;
}

/// The spirit's last step: where John stands is kept, and the door is shown.
void toAluDoor(engine::World& w) {
    auto& s = ch3(w);
    s.LASTROOM = std::string(w.room().name);
    if (const kit::Player* j = w.first<kit::Player>()) {
        s.LASTX = j->x;
        s.LASTY = j->y;
    }
    w.goTo(rm_cine_AluDoor);
}

const shell::Fill breakersSpirits{
    spookRooms(), SpookRoom{.here = &inTheBreakersRooms, .holdsJohn = true, .ended = &toAluDoor}};

const engine::RoomStart aluDoor{rm_cine_AluDoor, [](engine::World& w) {
                                    buildingRoomRules(w);
                                    w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                    if (kit::Player* j = w.first<kit::Player>()) j->canmove = 0;
                                }};

} // namespace

void cine_AluDoor::created() {
    depth = 0;
    i = 0;
    ZQ_freezeJohn(world(), true);
}

void cine_AluDoor::step() {
    auto& w = world();
    if (i == lasts) {
        w.create<shell::blackScrn>(0, 0);
        ZQ_unfreezeJohn(w);
        stemsPlain(w);
        const auto& s = ch3(w);
        if (const auto* back = w.assets().roomNamed(s.LASTROOM)) {
            w.goTo(engine::RoomId(back->name));
            if (kit::Player* j = w.first<kit::Player>()) {
                j->x = s.LASTX;
                j->y = s.LASTY;
            }
        } else {
            w.log("the seal's door: no room to go back to, " + s.LASTROOM);
        }
    }
    ++i;
}

void cineSeal::created() {
    if (half() >= 2) {
        destroy();
        return;
    }
    lay(*this, picture());
    depth = -5;
}

void cineSeal::step() {
    auto& w = world();
    if (half() != 1) return;
    const auto* fade = w.first<shell::fadeFromBlack>();
    if (fade && fade->alpha > 0) return;
    if (i < blinks) {
        alpha = -alpha;
        ++i;
        return;
    }
    w.create<shell::ZQ_rumbleFade>(0, 0);
    w.sound().play(sfx_carCrash, false, soundPriority);
    half() = 2;
    destroy();
}

int& cine_SealA::half() { return ch3(world()).SEAL_a; }
int& cine_SealB::half() { return ch3(world()).SEAL_b; }
engine::SpriteId cine_SealA::picture() const { return spr_cine_SealA; }
engine::SpriteId cine_SealB::picture() const { return spr_cine_SealB; }

// ---- The doors ----------------------------------------------------------------------------------

void INT5Aa_bossDoor::created() {
    const auto& s = ch3(world());
    if (s.SEAL_a >= 1 && s.SEAL_b >= 1 && s.HASCROSS == 1) {
        destroy();
        return;
    }
    lay(*this, spr_INT5Aa_bossDoor);
    depth = 0;
}

namespace {

/// The barrier over the way into 5A: the whole recess of the door, from its threshold to where
/// the hall's floor begins.
constexpr double doorBarrierTop = 172, doorBarrierBottom = 246;

const kit::LockedDoorRow lisasDoor{
    .line = engine::Type::of<john_itslocked>(),
    .lineDepth = lineDepth,
    .hasKey = [](const engine::World& w) { return ch3(w).HASKEY == 1; },
    .open =
        [](engine::World& w) {
            auto& s = ch3(w);
            s.HASKEY = 0;
            s.LISAAPTDOOR = 1;
            w.destroy<barrierUP>();
        },
    .sound = sfx_curtain,
    // The door's foot stands a little above its barrier's, and John, who walks a whole step at
    // a time, stops as much as a step short of the barrier: the lock reaches down past both.
    .reach = 20};

} // namespace

const kit::LockedDoorRow& obj_5Adoor::row() const { return lisasDoor; }

void obj_5Adoor::created() {
    auto& w = world();
    if (ch3(w).LISAAPTDOOR == 1) {
        destroy();
        return;
    }
    lay(*this, spr_5Adoor);
    depth = -y;
    auto& shut = w.create<barrierUP>(flatDoorLeft, doorBarrierTop);
    shut.xscale = flatDoorRight - flatDoorLeft;
    shut.yscale = doorBarrierBottom - doorBarrierTop;
    lockedDoor::created();
}

void obj_5Adoor::step() {
    depth = -y;
    lockedDoor::step();
}

VORSA_OBJECT(john_seal);
VORSA_OBJECT(sealHalf);
VORSA_OBJECT(sealOfALU_a);
VORSA_OBJECT(sealOfALU_b);
VORSA_OBJECT(sealClue);
VORSA_OBJECT(CL_sealBreakers);
VORSA_OBJECT(CLsealBreakersTrig);
VORSA_OBJECT(john_5AweirdSeal);
VORSA_OBJECT_NAMED(obj_5AweirdSealTrig, "5AweirdSealTrig");
VORSA_OBJECT(ritualMask);
VORSA_OBJECT(knife);
VORSA_OBJECT(CL_mask);
VORSA_OBJECT(CL_knife);
VORSA_OBJECT(CLmaskTrig);
VORSA_OBJECT(CLknifeTrig);
VORSA_OBJECT(cine_AluDoor);
VORSA_OBJECT(cineSeal);
VORSA_OBJECT(cine_SealA);
VORSA_OBJECT(cine_SealB);
VORSA_OBJECT(INT5Aa_bossDoor);
VORSA_OBJECT_NAMED(obj_5Adoor, "5Adoor");

} // namespace chapter3
