/*
 * Moves the girl through entry, five strokes, the whole star and back to the strokes. On a path
 * she flickers and whooshes; off it `wait` counts down to the next run, while she throws shots or,
 * after the whole star, sends a shadow. A shot touching the player sets her phase to lunge from
 * outside, and nothing here leads back out of it. The star on the floor times its fade by her
 * `blink`, so the two must keep matching numbers.
 */
#include "chapter1/attic/true_girl.hpp"

#include "chapter1/attic/fight.hpp"
#include "chapter1/house/girl.hpp"
#include "chapter1/john.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/paths.hpp"
#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <array>
#include <cmath>

namespace chapter1 {

VORSA_OBJECT(CH1_trueGirl);
VORSA_OBJECT(CH1_trueGirlShot);
VORSA_OBJECT(CH1_shadow2);
VORSA_OBJECT(CH1_shadow2Attic);
VORSA_OBJECT(CH1_bossPath);
VORSA_OBJECT(CH1_bossSymbols);

namespace {

constexpr engine::Colour red = 255;
constexpr double shotDepth = -2, markDepth = -1, starDepth = -1;
constexpr int symbolFrames = 21;

/// Stretches of a run in which she whooshes, as path positions.
struct Window {
    double from, to;
};
/// Near one third and two thirds of each stroke, where it bends.
constexpr std::array<Window, 2> strokeWhooshes{{{0.32, 0.36}, {0.65, 0.69}}};
/// Just before each point of the whole star.
constexpr std::array<Window, 4> starWhooshes{
    {{0.16, 0.22}, {0.36, 0.42}, {0.56, 0.62}, {0.76, 0.82}}};

template <std::size_t N> bool within(const std::array<Window, N>& windows, double at) {
    for (const Window& w : windows)
        if (at >= w.from && at <= w.to) return true;
    return false;
}

constexpr double degrees = M_PI / 180;

} // namespace

engine::PathId CH1_trueGirl::strokePath(int n) {
    // The index is not checked: `n` must be 0 to 4, and `strokeCount` must equal the number of
    // paths listed here.
    static constexpr std::array strokes{path_CH1_star01, path_CH1_star02, path_CH1_star03,
                                        path_CH1_star04, path_CH1_star05};
    return strokes[static_cast<std::size_t>(n)];
}

void CH1_trueGirl::created() {
    sprite = spr_CH1_trueGirl;
    frameSpeed = 0.3;
    each<kit::Player>([](kit::Player& john) { john.canmove = 1; });
    // The notes are counted once, as she comes; later runs reuse this pace.
    pathSpeed = fastestPace - noteBonus(ch1(world()));
    create<CH1_bossPath>(0, 0, starDepth);
}

void CH1_trueGirl::run(engine::PathId path) {
    pathStart(path, pathSpeed, engine::PathEnd::stop, true);
    play(sfx_CH1_whoosh);
}

void CH1_trueGirl::step() {
    x = std::round(x);
    y = std::round(y);
    depth = -y;
    // The look-alikes of the stage before have no place beside her.
    world().destroy<CH1_surroundClone>();
    // `hurt` falls only when no cross touches her, so the red flicker outlasts her open spell
    // while the cross stays on her.
    if (!touching<kit::Cross>()) hurt = false;
    const bool open = (phase != Phase::entry && exists<CH1_trueGirlShot>()) || vulnerable;
    if (litCrossOn(*this) && open) {
        if (auto* fight = first<CH1_BOSSgirlHANDLER>()) fight->hurt(*this);
        hurt = true;
    }

    if (phase == Phase::entry) {
        // `blink` falls from 22, showing her on odd values and hiding her on even ones. At 0 she
        // is put at the star's start and the first stroke begins in the same step.
        --blink;
        visible = blink % 2 != 0;
        if (blink <= 0) {
            visible = true;
            blink = entrySteps;
            x = startX;
            y = startY;
            stroke = 0;
            run(strokePath(stroke));
            phase = Phase::strokes;
        }
    } else if (phase == Phase::lunge) {
        // The shot may hit while she is still on a path; it is stopped so that path and chase do
        // not both move her. John's place is read anew each step, so she follows him.
        if (onPath()) pathStop();
        visible = true;
        if (const kit::Player* john = first<kit::Player>()) moveToward(john->x, john->y, lungePace);
        if (!playing(sfx_CH1_aaaa)) play(sfx_CH1_aaaa);
    } else if (phase == Phase::fullStar) {
        starStep();
    } else {
        strokeStep();
    }

    if (hurt) flash = !flash;
    colour = hurt && flash ? red : engine::white;
}

void CH1_trueGirl::strokeStep() {
    if (onPath()) {
        visible = !visible;
        if (within(strokeWhooshes, pathPosition()) && !playing(sfx_CH1_whoosh))
            play(sfx_CH1_whoosh);
        return;
    }
    visible = true;
    // She stands for 45 steps. A shot goes out on the first unless one is still flying, and
    // another follows if it ends before the pause does.
    if (wait > 0) {
        --wait;
        if (!exists<CH1_trueGirlShot>()) create<CH1_trueGirlShot>(x, y, shotDepth);
        return;
    }
    // Refilled before the run so that the next pause has its full length. After stroke 4 (4 + 1 is
    // not below 5) the whole star follows, and `wait` becomes 100 instead.
    wait = strokeWait;
    if (stroke + 1 < strokeCount) {
        ++stroke;
        run(strokePath(stroke));
    } else {
        run(path_CH1_star);
        phase = Phase::fullStar;
        // She is open from the start of this run, not just once she stands.
        vulnerable = 1;
        wait = starWait;
    }
}

void CH1_trueGirl::starStep() {
    vulnerable = 1;
    if (onPath()) {
        visible = !visible;
        if (within(starWhooshes, pathPosition()) && !playing(sfx_CH1_whoosh)) play(sfx_CH1_whoosh);
        return;
    }
    visible = true;
    // `wait` is 100 on the first standing step alone, as it is lowered just below, so each star
    // sends one shadow.
    if (wait == starWait) create<CH1_shadow2Attic>(x, y);
    if (wait > 0) {
        --wait;
        return;
    }
    vulnerable = 0;
    stroke = 0;
    run(strokePath(stroke));
    phase = Phase::strokes;
    wait = strokeWait;
}

void CH1_trueGirl::touch(kit::Player& john) {
    if (phase == Phase::entry || john.spared()) return;
    create<CH1_girlKILL>(x, y, john.depth);
    destroy();
}

// ---- Her shots and their marks ----------------------------------------------------------------

void CH1_trueGirlShot::created() {
    if (!exists<kit::Player>()) {
        destroy();
        return;
    }
    sprite = spr_CH1_trueGirlShot;
    depth = shotDepth;
    play(sfx_CH1_castSymbols);
    const engine::PathInfo* info = world().assets().find(path_CH1_trueGirlShot);
    if (!info) return;
    // The same curl each time, thrown a different way.
    engine::Path curl(*info);
    // Each point turns about the first, with y growing downwards: at 90 degrees an offset of (10,
    // 0) becomes (0, -10). The first point has no offset and stays put.
    const double turn = randomInt(0, 360) * degrees;
    const auto& first = info->points.front();
    for (std::size_t i = 0; i < info->points.size(); ++i) {
        const auto& p = info->points[i];
        const double dx = p.x - first.x, dy = p.y - first.y;
        curl.change(i, first.x + dx * std::cos(turn) + dy * std::sin(turn),
                    first.y - dx * std::sin(turn) + dy * std::cos(turn), p.speed);
    }
    pathStart(curl, pace, engine::PathEnd::stop, false);
}

void CH1_trueGirlShot::step() {
    depth = shotDepth;
    blink = !blink;
    visible = blink;
    // With `markEvery` at 2, marks drop on steps 2, 4, 6 and so on; each lasts 30 steps, so about
    // fifteen trail a shot.
    if (--symbol <= 0) {
        create<CH1_bossSymbols>(std::round(x), std::round(y), markDepth);
        symbol = markEvery;
    }
}

void CH1_trueGirlShot::touch(kit::Player&) {
    if (auto* girl = first<CH1_trueGirl>(); girl && girl->phase != CH1_trueGirl::Phase::lunge)
        girl->phase = CH1_trueGirl::Phase::lunge;
}

void CH1_bossSymbols::created() {
    sprite = spr_CH1_symbols;
    frameSpeed = 0;
    frame = randomInt(0, symbolFrames - 1);
    depth = markDepth;
}

void CH1_bossSymbols::step() {
    if (++age >= lasts) destroy();
}

// ---- The dash ---------------------------------------------------------------------------------

void CH1_shadow2::created() {
    const kit::Player* john = first<kit::Player>();
    if (!john) {
        destroy();
        return;
    }
    sprite = spr_CH1_shadow2;
    depth = -y;
    const engine::PathInfo* info = world().assets().find(path_CH1_shadow2);
    if (!info || info->points.size() < 2) return;
    // The dash is drawn from its start through the strike; it is laid from here through where
    // John stands, and what it does past him turns with it.
    const auto& a = info->points[0];
    const auto& b = info->points[1];
    // The angle from the drawn strike to the real one, with y negated because it grows downwards.
    // If the strike is drawn to the right and John stands straight above, the turn is 90 degrees,
    // and a point drawn 50 px past the strike lands 50 px above him. Only the first leg is
    // stretched to reach him.
    const double turn =
        std::atan2(-(john->y - y), john->x - x) - std::atan2(-(b.y - a.y), b.x - a.x);
    engine::Path dash(*info);
    dash.change(0, x, y, a.speed);
    dash.change(1, john->x, john->y, b.speed);
    for (std::size_t i = 2; i < info->points.size(); ++i) {
        const auto& p = info->points[i];
        const double dx = p.x - b.x, dy = p.y - b.y;
        dash.change(i, john->x + dx * std::cos(turn) + dy * std::sin(turn),
                    john->y - dx * std::sin(turn) + dy * std::cos(turn), p.speed);
    }
    pathStart(dash, pace, engine::PathEnd::stop, true);
}

void CH1_shadow2::touch(kit::Player& john) { shadowTouch(*this, *binding, john); }

void CH1_shadow2Attic::created() {
    binding = &atticShadows();
    CH1_shadow2::created();
}

// ---- The star on the floor --------------------------------------------------------------------

void CH1_bossPath::created() {
    sprite = spr_CH1_bossPath;
    frameSpeed = 0;
    alpha = 0;
}

void CH1_bossPath::step() {
    const CH1_trueGirl* girl = first<CH1_trueGirl>();
    if (!girl) {
        destroy();
        return;
    }
    if (alpha >= 1) return;
    // The steps are five counts apart, so the star is whole at 2, before her first stroke starts
    // at 0. A change to `entrySteps` has to move these numbers too.
    switch (girl->blink) {
    case 17:
        alpha = 0.25;
        break;
    case 12:
        alpha = 0.5;
        break;
    case 7:
        alpha = 0.75;
        break;
    case 2:
        alpha = 1;
        break;
    default:
        break;
    }
}

namespace {
/// Her true form's lunge after her shot, and the shadows she leaves.
const shell::Fill trueGirlScares[] = {
    {areaMoments(), Moment{[](const engine::World& w) {
         bool strikes = false;
         w.each<CH1_trueGirl>([&](const CH1_trueGirl& g) {
             strikes = strikes || g.phase == CH1_trueGirl::Phase::lunge;
         });
         return strikes;
     }}},
    {areaMoments(), Moment{[](const engine::World& w) { return w.exists<CH1_shadow2>(); }}}};
} // namespace

} // namespace chapter1
