#include "chapter2/sanctum/scares.hpp"

#include "chapter2/church/scarecrow.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/garcia/garcia.hpp"
#include "chapter2/sanctum/blind_one.hpp"
#include "chapter2/tunnels/demon.hpp"
#include "chapter2/tunnels/thrall.hpp"

#include "kit/player.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sanctum.hpp"
#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

constexpr double figureLeft = 230, figureTop = 372, figureRight = 1066, figureBottom = 924;
constexpr double childLeft = 158, childTop = 283, childRight = 1120, childBottom = 870;

/// The tunnel demon's room lends the figures its demon in place of the blind ones.
const engine::Instance* tunnelDemon(const engine::World& w) {
    if (w.room() != rm_CH2_tunn_demon) return nullptr;
    return w.first<CH2_basementDemon>();
}

/// Whether a figure stands too near what haunts its room to be seen: a blind one, or there the
/// tunnel demon.
bool crowded(const engine::Instance& figure, double reach) {
    const auto& w = figure.world();
    if (const engine::Instance* demon = tunnelDemon(w))
        return engine::World::boxDistance(figure, *demon) < reach;
    if (w.room() == rm_CH2_tunn_demon) return false;
    bool near = false;
    w.each<CH2_blindOne>([&](const CH2_blindOne& blind) {
        near = near || engine::World::boxDistance(figure, blind) < reach;
    });
    return near;
}

/// How near John, or what haunts the room, may come to a pair before it is gone.
constexpr double tooNear = 75;

} // namespace

bool garciaWalksWithJohn(const engine::World& world) { return world.exists<CH2_coopGarcia>(); }

bool figureMayStand(double x, double y) {
    return x > figureLeft && x <= figureRight && y > figureTop && y <= figureBottom;
}
bool childMayStart(double x, double y) {
    return x > childLeft && x < childRight && y > childTop && y < childBottom;
}
bool childStillRuns(double x, double y) {
    return x >= childLeft && x <= childRight && y >= childTop && y <= childBottom;
}

void CH2_spawnBoisHANDLER::created() {
    if (garciaWalksWithJohn(world())) {
        destroy();
        return;
    }
    using engine::Type;
    // Two chances in five of the pair; the thrall, the child and the face one each.
    spawnBois = {Type{},
                 Type::of<CH2_scarePair>(),
                 Type::of<CH2_sittingThrall>(),
                 Type::of<CH2_runningChild>(),
                 Type::of<CH2_scarePair>(),
                 Type::of<CH2_potaThingy>()};
    spookTimer = firstDrop;
}

void CH2_spawnBoisHANDLER::step() {
    if (!kit::player(world())) {
        destroy();
        return;
    }
    if (spookTimer <= 0) drop();
    spookTimer -= 1;
}

void CH2_spawnBoisHANDLER::drop() {
    auto& w = world();
    const kit::Player& john = *kit::player(w);
    // Behind him, where he has just been; the child ahead of him and off to one side.
    if (const auto way = john.way()) {
        const double sideways = randomInt(0, 1) == 0 ? -aside : aside;
        spawnx = john.x - behind * way->dx;
        spawny = john.y - behind * way->dy;
        runChildx = john.x + (way->dx != 0 ? ahead * way->dx : sideways);
        runChildy = john.y + (way->dy != 0 ? ahead * way->dy : sideways);
    }
    spawn = randomInt(1, static_cast<int>(spawnBois.size()) - 1);
    const engine::Type figure = spawnBois[static_cast<std::size_t>(spawn)];
    if (!w.exists(figure)) {
        if (figure == engine::Type::of<CH2_runningChild>()) {
            if (childMayStart(runChildx, runChildy)) w.create(figure, runChildx, runChildy);
        } else if (figureMayStand(spawnx, spawny)) {
            w.create(figure, spawnx, spawny);
        }
    }
    spookTimer = nextDrops[static_cast<std::size_t>(randomInt(0, nextDrops.size() - 1))];
}

void CH2_scarePair::created() {
    sprite = spr_CH2_scarePair;
    frameSpeed = 0;
    depth = -y;
    lifeSpan = life;
    if (crowded(*this, tooNear)) destroy();
}

void CH2_scarePair::step() {
    const kit::Player* john = kit::player(world());
    if (!john || lifeSpan <= 0 || engine::World::boxDistance(*this, *john) < tooNear ||
        crowded(*this, tooNear)) {
        destroy();
        return;
    }
    lifeSpan -= 1;
}

void CH2_runningChild::created() {
    auto& w = world();
    const kit::Player* john = kit::player(w);
    if (!john || (tunnelDemon(w) && crowded(*this, tooNearDemon))) {
        destroy();
        return;
    }
    sprite = spr_CH2_sanctChild;
    frameSpeed = 0;
    depth = -y;
    hp = life;
    // Across his path: sideways while he faces up or down, up or down the hall while he faces
    // along it; away from him when he is on the near side, a little faster toward.
    const auto way = john->way();
    const bool across = !way || way->dx == 0;
    if (across)
        setHspeed(john->x < x ? awaySpeed : onSpeed);
    else
        setVspeed(john->y < y ? awaySpeed : onSpeed);
}

void CH2_runningChild::step() {
    const auto& w = world();
    if (!kit::player(w) || !childStillRuns(x, y) || hp <= 0 ||
        (tunnelDemon(w) && crowded(*this, tooNearDemon))) {
        destroy();
        return;
    }
    xscale = -xscale;
    depth = -y;
    hp -= 1;
}

void CH2_sittingThrall::created() {
    sprite = spr_CH2_sittingThrall;
    frameSpeed = 0;
    frame = 0;
    depth = -y;
    mobTimer = 0;
    mobTimerOffset = randomInt(0, latestOffset);
}

void CH2_sittingThrall::step() {
    if (!playing(sfx_CH2_inNomine)) return;
    frame = randomInt(0, poses - 1);
    mobTimer += 1;
    if (mobTimer < risesAfter + mobTimerOffset) return;
    // The thrall that gets up is the tunnels' own.
    world().create<CH2_thrall>(x, y);
    destroy();
}

VORSA_OBJECT(CH2_spawnBoisHANDLER);
VORSA_OBJECT(CH2_scarePair);
VORSA_OBJECT(CH2_runningChild);
VORSA_OBJECT(CH2_sittingThrall);

namespace {
/// The tunnel demon's room borrows three of them.
const shell::Fill dropped[] = {
    {demonRoomFigure(DemonRoomFigure::scarePair), engine::Type::of<CH2_scarePair>()},
    {demonRoomFigure(DemonRoomFigure::sittingThrall), engine::Type::of<CH2_sittingThrall>()},
    {demonRoomFigure(DemonRoomFigure::runningChild), engine::Type::of<CH2_runningChild>()}};
} // namespace

} // namespace chapter2
