#include "chapter3/core/john.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/state.hpp"

#include "assets/chapter3/sprites.hpp"
#include "assets/shell/rooms.hpp"

#include <algorithm>
#include <vector>

namespace chapter3 {

namespace {

std::vector<PaceRule>& paceRules() {
    static std::vector<PaceRule> rules;
    return rules;
}
std::vector<double (*)(const john&)>& slopes() {
    static std::vector<double (*)(const john&)> list;
    return list;
}
std::vector<bool (*)(const engine::World&)>& blinkRooms() {
    // The boot room keeps the blinking of the game this chapter came from.
    static std::vector<bool (*)(const engine::World&)> list{
        [](const engine::World& w) { return w.room() == rm_TEST; }};
    return list;
}
std::vector<bool (*)(const engine::World&)>& tintHolds() {
    static std::vector<bool (*)(const engine::World&)> list;
    return list;
}

} // namespace

PaceFill::PaceFill(PaceRule rule) {
    auto& rules = paceRules();
    rules.push_back(rule);
    std::stable_sort(rules.begin(), rules.end(),
                     [](const PaceRule& a, const PaceRule& b) { return a.rank < b.rank; });
}
SlopeFill::SlopeFill(double (*push)(const john&)) { slopes().push_back(push); }
BlinkRoomFill::BlinkRoomFill(bool (*here)(const engine::World&)) { blinkRooms().push_back(here); }
TintHoldFill::TintHoldFill(bool (*holds)(const engine::World&)) { tintHolds().push_back(holds); }

const kit::Facings& johnFacings() {
    static const kit::Facings f{spr_johnDOWN, spr_johnUP, spr_johnRIGHT, spr_johnLEFT,
                                spr_johnCROSS};
    return f;
}

const kit::PlayerRules& johnRules() {
    static const kit::PlayerRules rules{.facings = johnFacings(),
                                        .walls = engine::Type::of<COLL>(),
                                        .blocked = &coldircheck,
                                        .killRoad = &killRoad()};
    return rules;
}

void coldircheck(engine::Instance&) {}

double john::paceNow() const {
    for (const PaceRule& rule : paceRules())
        if (const auto pace = rule.pace(*this)) return *pace;
    return ownPace;
}

void john::created() {
    lastdir = spr_johnDOWN;
    sprite = spr_johnDOWN;
    frameSpeed = 0;
    setDirection(270);
    walkspeed = ownPace;
}

void john::step() {
    auto& w = world();
    // Whatever another object wrote, he walks at his pace while he can move.
    if (canmove == 1) walkspeed = paceNow();
    // The pose and the stop need the cross in hand; without it he walks on with the button held.
    walkOn(ch3(w).HASCROSS == 1);
    depth = -y;
    stopAtWalls();
    // The ground's push comes after the walls, and lasts the step: a frozen John on a bank is
    // carried every step.
    for (const auto push : slopes())
        if (const double px = push(*this); px != 0) {
            setHspeed(hspeed() + px);
            break;
        }
    blink();
    const bool tintHeld = std::any_of(tintHolds().begin(), tintHolds().end(),
                                      [&](const auto& holds) { return holds(w); });
    if (!tintHeld) colour = engine::white;
}

void john::blink() {
    const auto& rooms = blinkRooms();
    if (!std::any_of(rooms.begin(), rooms.end(), [&](const auto& here) { return here(world()); }))
        return;
    if (invincible != 1) {
        iframes = spareSteps;
        alpha = 1;
        return;
    }
    alpha = alpha > 0 ? 0 : 1;
    if (--iframes > 0) return;
    iframes = spareSteps;
    alpha = 1;
    invincible = 0;
}

void holy::created() {
    sprite = spr_actualHolyDOWN;
    frameSpeed = 0;
    lit = 0;
}

void holy::step() {
    // The kit's cross stands on John and turns to his facing; the light is chapter 3's own.
    const int before = lit;
    kit::Cross::step();
    lit = before;
    auto& w = world();
    const john* j = w.first<john>();
    const bool held = kit::crossHeld(w);
    if (j && j->canmove == 1 && held && ch3(w).HASCROSS == 1) lit = 1;
    lit = whenUp(lit, held, kit::crossReleased(w));
}

void holy::draw() {
    if (lit == 1) drawSelf();
}

const kit::FacingSprites* holy::facingSprites() const {
    static const kit::FacingSprites reach{spr_actualHolyDOWN, spr_actualHolyUP, spr_actualHolyRIGHT,
                                          spr_actualHolyLEFT};
    return &reach;
}

void ZQ_freezeJohn(engine::World& world, bool hide) {
    if (john* j = world.first<john>()) {
        j->canmove = 0;
        if (hide) j->alpha = 0;
    }
}

void ZQ_unfreezeJohn(engine::World& world) {
    if (john* j = world.first<john>()) {
        j->canmove = 1;
        j->alpha = 1;
    }
}

VORSA_OBJECT(COLL);
VORSA_OBJECT(john);
VORSA_OBJECT(holy);

} // namespace chapter3
