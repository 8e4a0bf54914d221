// The girl of the house, as the player meets her on the screen: unseen while she waits and
// stalks, but for the marks she leaves; seen in her stun, in her grip and in her ring of four,
// where nothing shows which one is she, so he tries them one after another.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/moves.hpp"

#include "chapter1/john.hpp"

#include "assets/chapter1.hpp"

#include <algorithm>
#include <cmath>

namespace route {

namespace {

/// The four posts of a ring round him, in the order of the facings toward them.
constexpr double ringGap = 150;
constexpr Facing postWays[4] = {Facing::up, Facing::right, Facing::down, Facing::left};
std::pair<double, double> postOffset(Facing f) {
    switch (f) {
    case Facing::up:
        return {0, -ringGap};
    case Facing::right:
        return {ringGap, 0};
    case Facing::down:
        return {0, ringGap};
    case Facing::left:
        return {-ringGap, 0};
    }
    return {0, 0};
}

bool near(const Sight::Sprite& s, double x, double y, double within) {
    return std::hypot(s.x - x, s.y - y) <= within;
}

/// Figures standing on the posts round (x, y).
int postsFilled(const std::vector<Sight::Sprite>& figures, double x, double y) {
    int filled = 0;
    for (Facing f : postWays) {
        const auto [dx, dy] = postOffset(f);
        if (std::any_of(figures.begin(), figures.end(),
                        [&](const Sight::Sprite& s) { return near(s, x + dx, y + dy, 12); }))
            ++filled;
    }
    return filled;
}

/// The figures blink a step at a time: what was seen this many steps ago still stands.
constexpr int blinkGap = 3;
/// In the dark he sees a post of her ring only as his light turns to it, and the ring stands
/// that long while he turns from one post to the next.
constexpr int darkRingGap = 10;

int ringStands(const Run& run) { return run.sight.dark() ? darkRingGap : blinkGap; }

} // namespace

void watchMarks(Run& run) {
    auto& w = run.watch;
    std::vector<std::pair<double, double>> now;
    for (const auto& s : run.sight.all(spr_CH1_symbols)) now.emplace_back(s.x, s.y);
    for (const auto& m : now)
        if (std::find(w.marks.begin(), w.marks.end(), m) == w.marks.end()) {
            w.markAt = run.sight.step;
            w.markX = m.first;
            w.markY = m.second;
        }
    w.marks = std::move(now);
}

std::pair<double, double> stalkerNear(const Run& run, const Body& j, double pace) {
    const auto& w = run.watch;
    const double dx = j.x - w.markX, dy = j.y - w.markY;
    const double d = std::hypot(dx, dy);
    if (d < 1) return {w.markX, w.markY};
    const double come = std::min(d * 0.8, pace * (run.sight.step - w.markAt));
    return {w.markX + dx / d * come, w.markY + dy / d * come};
}

void watchRing(Run& run, const Body& j, const std::vector<Sight::Sprite>& figures) {
    auto& w = run.watch;
    const int step = run.sight.step;
    // In the light he sees the ring whole; in the dark one post in his light is enough.
    const int seen = run.sight.dark() ? 1 : 2;
    if (postsFilled(figures, j.x, j.y) < seen || w.ringAt == step) return;
    if (step - w.ringAt > ringStands(run) + 1) {
        w.ringBegan = step;
        std::shuffle(std::begin(w.ringOrder), std::end(w.ringOrder), run.whim);
        w.ringTry = 0;
        w.ringLit = 0;
    }
    w.ringAt = step;
}

bool answerRing(Run& run, const Body& j, const std::vector<Sight::Sprite>& figures,
                const kit::Facings& facings, bool lit, bool hurtTells) {
    auto& w = run.watch;
    const int step = run.sight.step;
    watchRing(run, j, figures);
    if (step - w.ringAt > ringStands(run)) return false;
    const Facing want = postWays[w.ringOrder[w.ringTry % 4]];
    crossToward(run, j, facings, want, lit);
    // Two steps of light on a look-alike are enough to know it for one; where her hurt cry
    // answers the light, it is she, and he stays on her.
    const bool hurt = hurtTells && step - w.hurtAt <= 1;
    if (lit && facingOf(j, facings) == want && !hurt && ++w.ringLit >= 2) {
        ++w.ringTry;
        w.ringLit = 0;
    }
    return true;
}

bool fightGirl(Run& run, const Body& j) {
    // The attic is the place of her last form, fought on its own.
    if (run.map.room() == rm_CH1_ATTIC_boss) return false;
    auto& w = run.watch;
    const auto& sight = run.sight;
    const int step = sight.step;
    watchMarks(run);
    const auto figures = sight.all(spr_CH1_girlNME);
    const auto& facings = chapter1::johnFacings();
    const bool lit = chapter1CrossLit(run);
    if (!j) return !figures.empty();

    watchRing(run, j, figures);
    // Her ring or her grip, answered: then she flies off, fast and away from him, or is simply
    // gone (on the landing she makes straight for the attic door). Either is a repel; her lunge
    // ends in her kill, which is no repel.
    const bool engaged = step - w.ringAt <= ringStands(run) || step - w.gripAt <= 1;
    if (!figures.empty()) w.girl = {true, figures[0].x, figures[0].y, step};
    const bool grip = figures.size() == 1 && std::abs(figures[0].x - j.x) < 12 &&
                      std::abs(std::abs(figures[0].y - j.y) - 50) < 45 &&
                      !sight.shows(spr_CH1_girlKILL);
    if (grip) w.gripAt = step; // the step she was last seen holding him
    // In the dark what flies off is seldom in his light, but the game puts his cross down as it
    // drives her off (in the very step he raises it, if she is there), and nothing else does in
    // the house: held up and showing no light, it has been put down once.
    // She comes back no sooner than this after a flight, so one put down sooner is no new one.
    constexpr int engagedWithin = 40, flightAtLeast = 60;
    for (const auto& v : sight.sounds)
        if (v.sound == tunes_spookyhouse && v.pitch != 1) w.stalkHeardAt = step;
    const bool out = !lit && run.hands.heldBefore(Control::confirm);
    const bool dropped =
        out && w.crossOutAt != step - 1 && step - w.droppedAt > flightAtLeast &&
        (step - w.ringAt <= engagedWithin || step - w.gripAt <= engagedWithin ||
         step - w.girl.at <= engagedWithin || step - w.stalkHeardAt <= engagedWithin);
    if (out) w.crossOutAt = step;
    if (sight.dark()) {
        if (dropped) {
            ++run.repels;
            w.droppedAt = step;
        }
    } else if (!w.repelCounted && (step - w.ringAt <= 40 || step - w.gripAt <= 40) && !engaged &&
               !grip) {
        const bool gone = step - w.girl.at >= blinkGap && !sight.shows(spr_CH1_girlKILL);
        const bool away =
            figures.size() == 1 && std::hypot(figures[0].x - j.x, figures[0].y - j.y) > 170;
        if (gone || away) {
            w.repelCounted = true;
            ++run.repels;
        }
    }
    if (engaged || grip) w.repelCounted = false;
    if (!j.canMove) return !figures.empty();

    if (answerRing(run, j, figures, facings, lit, false)) return true;
    if (grip) {
        crossToward(run, j, facings, facingToward(j.x, j.y, figures[0].x, figures[0].y), lit);
        return true;
    }
    // Her scream out of the dark with no ring about him: she has him from above.
    if (sight.dark() && figures.empty() && sight.hears(sfx_CH1_aaaa)) {
        w.gripAt = step;
        crossToward(run, j, facings, Facing::up, lit);
        return true;
    }
    // Seen where the cross caught her, blinking: keep it on her.
    if (step - w.girl.at <= 2 && !w.repelCounted) {
        crossToward(run, j, facings, facingAt(j, facings, w.girl.x, w.girl.y), lit);
        return true;
    }
    // Unseen, but leaving marks as she comes: meet her where she must be.
    constexpr int markGap = 16; ///< marks come at most this many steps apart while she stalks
    if (step - w.markAt <= markGap) {
        constexpr double stalkPace = 10;
        const auto [gx, gy] = stalkerNear(run, j, stalkPace);
        crossToward(run, j, facings, facingAt(j, facings, gx, gy), lit);
        return true;
    }
    return false;
}

} // namespace route
