// Miriam's three battles played by what the picture shows: her figure among her decoys (she
// alone moves as they wait), the sign she hangs over her head before each attack, and the light
// of the cross on the screen. The player keeps out of her way, turns the cross on her where it
// drives her off, and steps out of the star she traces round him.
#include "tools/route/chapter2_witch_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/witch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace route {

namespace {

using Point = std::pair<double, double>;

engine::Type walls() { return engine::Type::of<chapter2::CH2_COLL>(); }
const kit::Facings& facings() { return chapter2::johnFacings(); }

/// The light of the cross, as it shows round him.
bool lightShows(const Run& run) {
    for (engine::SpriteId s : {spr_CH2_actualHolyDOWN, spr_CH2_actualHolyUP,
                               spr_CH2_actualHolyRIGHT, spr_CH2_actualHolyLEFT})
        if (run.sight.shows(s)) return true;
    return false;
}

/// Her signs, by the frame the picture shows: the three of the dark, then the five of the last
/// battle.
enum Sign { chase, lurk, across, swoop, surround, dashes, teleports, star, none = -1 };

int signSeen(const Run& run) {
    const auto s = run.sight.first(spr_CH2_witchTell);
    return s ? s->frame : none;
}

/// Every figure of hers on the picture: the real one and her decoys look alike.
std::vector<Sight::Sprite> figures(const Run& run) {
    std::vector<Sight::Sprite> all;
    for (engine::SpriteId s : {spr_CH2_witch, spr_CH2_witch2, spr_CH2_witch3})
        for (const auto& f : run.sight.all(s))
            if (f.alpha > 0) all.push_back(f);
    return all;
}

/// What the player has watched of her in this room.
struct Watched {
    bool seen = false;
    double x = 0, y = 0, vx = 0, vy = 0;
    int at = -1000;
    int frame = -1;
    int sign = none;     ///< the last sign seen over her
    int signAt = -1000;  ///< the step it was last seen
    double starX = 0, starY = 0;
    int starAt = -1000;  ///< the step the star was first seen under him
    int lastFrameChange = -1000;
};
std::map<const Run*, Watched>& watched() {
    static std::map<const Run*, Watched> all;
    return all;
}

/// Finds her: the one figure, or among several the one that moves (her decoys stand still on
/// their first frame).
void lookAtHer(Run& run) {
    auto& w = watched()[&run];
    const int sign = signSeen(run);
    if (sign != none) {
        w.sign = sign;
        w.signAt = run.step;
    }
    const auto all = figures(run);
    if (all.empty()) return;
    const Sight::Sprite* her = &all.front();
    if (all.size() > 1) {
        // The one nearest where she was, unless one shows a frame other than the first.
        double best = 1e9;
        for (const auto& f : all) {
            const double d = std::hypot(f.x - w.x, f.y - w.y) - (f.frame != 0 ? 1000 : 0);
            if (d < best) {
                best = d;
                her = &f;
            }
        }
    }
    if (w.seen && run.step - w.at <= 2) {
        w.vx = (her->x - w.x) / std::max(1, run.step - w.at);
        w.vy = (her->y - w.y) / std::max(1, run.step - w.at);
    } else {
        w.vx = w.vy = 0;
    }
    if (her->frame != w.frame) w.lastFrameChange = run.step;
    w.seen = true;
    w.x = her->x;
    w.y = her->y;
    w.frame = her->frame;
    w.at = run.step;
}

bool inRoom(const Run& run, engine::RoomId room) { return run.inRoom(room.name); }

/// In the death room: continue from the save.
bool continueAfterDeath(Run& run) {
    if (!inRoom(run, rm_CH2_mortem)) return false;
    if (std::getenv("WITCH_DEBUG") && run.step - watched()[&run].signAt < 400 && watched()[&run].at > 0) {
        std::fprintf(stderr, "died step %d sign %d\n", run.step, watched()[&run].sign);
        watched()[&run].at = -5000;
        watched()[&run].signAt = -5000;
    }
    if (run.step % 2 == 0) run.hands.tap(Control::confirm);
    return true;
}

/// Steps away from a point, keeping inside her chamber's floor.
void stepAway(Run& run, const Body& me, double fromX, double fromY) {
    constexpr double left = 220, right = 1076, top = 360, bottom = 960;
    double dx = me.x - fromX, dy = me.y - fromY;
    if (me.x < left + 40 && dx < 0) dx = 0, dy = dy >= 0 ? 1 : -1;
    if (me.x > right - 40 && dx > 0) dx = 0, dy = dy >= 0 ? 1 : -1;
    if (me.y < top + 40 && dy < 0) dy = 0, dx = dx >= 0 ? 1 : -1;
    if (me.y > bottom - 40 && dy > 0) dy = 0, dx = dx >= 0 ? 1 : -1;
    if (dx == 0 && dy == 0) dx = 1;
    holdToward(run, dx * 100, dy * 100);
}

/// Raises the cross at her where she stands now.
void crossAt(Run& run, const Body& me, double x, double y) {
    crossToward(run, me, facings(), facingAt(me, facings(), x, y), lightShows(run));
}

/// Where to stand to hold the cross on her, on the side of her he is on: below her, above,
/// or beside.
Point besideHer(const Body& me, double x, double y) {
    constexpr double below = 140, above = 250, aside = 125;
    const double dx = me.x - x, dy = me.y - (y - 60);
    Point p = std::abs(dy) >= std::abs(dx) ? Point{x, dy > 0 ? y + below : y - above}
                                           : Point{dx > 0 ? x + aside : x - aside, y};
    p.first = std::clamp(p.first, 230.0, 1066.0);
    p.second = std::clamp(p.second, 380.0, 940.0);
    return p;
}

double gapTo(const Body& me, double x, double y) { return std::hypot(x - me.x, (y - 60) - me.y); }

// ---- The goals ------------------------------------------------------------------------------

Goal wakeHer() {
    return {.name = "walk up to the woman at the altar",
            .limit = 900,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2_cine_demoEnding02); },
            .act =
                [](Run& run) {
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    const auto& w = watched()[&run];
                    if (!me || !w.seen) return;
                    walkTo(run, me, walls(), w.x, w.y + 60, 6);
                },
            .inPlay = true};
}

Goal watchHerWake() {
    return {.name = "watch her wake",
            .limit = 300,
            .arrived =
                [](Run& run) {
                    return !run.sight.shows(spr_CH2_cine_demoEnding02) && chapter2John(run);
                },
            .act = [](Run&) {},
            .inPlay = true};
}

/// Battle 1: with Garcia praying, keep away from her and her change of shape held back with the
/// cross from a safe way off; alone, stand before her with the cross until she breaks.
Goal firstBattle() {
    return {.name = "live through her first battle",
            .limit = 4000,
            .arrived = [](Run& run) { return inRoom(run, rm_CH2_sanct_final2); },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    if (run.sight.shows(spr_CH2_cine_demoEnding02)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    const auto& w = watched()[&run];
                    if (!me || !w.seen) return;
                    // Stand off her on the side he is on, near enough for the light to reach.
                    const auto [wantX, wantY] = besideHer(me, w.x, w.y);
                    const double far = std::hypot(me.x - wantX, me.y - wantY);
                    if (gapTo(me, w.x, w.y) < 90) return stepAway(run, me, w.x, w.y);
                    if (far > 30 && !(far < 70 && lightShows(run)))
                        return void(walkTo(run, me, walls(), wantX, wantY, 10));
                    crossAt(run, me, w.x, w.y - 40);
                },
            .inPlay = true};
}

/// Battle 2, in the dark: the cross on her as she comes; away from her sideways dashes.
Goal secondBattle() {
    return {.name = "drive her off in the dark",
            .limit = 6000,
            .arrived = [](Run& run) { return inRoom(run, rm_CH2_sanct_final3); },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    auto& w = watched()[&run];
                    if (!me) return;
                    const bool fresh = w.seen && run.step - w.at <= 2;
                    const double d = fresh ? gapTo(me, w.x, w.y) : 1e9;
                    const bool dashing = std::hypot(w.vx, w.vy) > 25;
                    if (fresh && d < 330 && !dashing) return crossAt(run, me, w.x, w.y - 40);
                    if (fresh && dashing && d < 200) return stepAway(run, me, w.x, w.y);
                    // Wait for her in the middle of the room.
                    if (std::hypot(me.x - 648, me.y - 640) > 60) walkTo(run, me, walls(), 648, 640, 20);
                },
            .inPlay = true};
}

/// Battle 3: read her sign and meet each attack as it asks.
void meetAttack(Run& run, const Body& me) {
    auto& w = watched()[&run];
    const bool fresh = w.seen && run.step - w.at <= 2;
    const int sign = run.step - w.signAt < 40 ? w.sign : none;
    const double d = fresh ? gapTo(me, w.x, w.y) : 1e9;
    const double speed = std::hypot(w.vx, w.vy);
    // The star: once it lies under him, out of it, downward or up, where there is room.
    if (run.sight.shows(spr_CH2_witchPentagram)) {
        if (w.starAt < 0 || run.step - w.starAt > 200) {
            const auto s = run.sight.first(spr_CH2_witchPentagram);
            w.starX = s->x;
            w.starY = s->y;
            w.starAt = run.step;
        }
        const double outY = w.starY < 640 ? w.starY + 240 : w.starY - 300;
        if (std::abs(me.y - outY) > 12) return holdToward(run, 0, outY - me.y);
        if (fresh && d < 200) return crossAt(run, me, w.x, w.y - 40);
        return;
    }
    w.starAt = -1000;
    if (!fresh) {
        if (std::hypot(me.x - 648, me.y - 560) > 60) walkTo(run, me, walls(), 648, 560, 20);
        return;
    }
    // Fast and coming his way: out of her line.
    if (speed > 15) {
        const double ahead = ((me.x - w.x) * w.vx + (me.y - w.y) * w.vy) / speed;
        const double aside =
            std::abs((me.x - w.x) * w.vy - (me.y - w.y) * w.vx) / speed;
        if (ahead > -40 && ahead < 520 && aside < 140) {
            const double sx = -w.vy / speed, sy = w.vx / speed;
            const double side = ((me.x - w.x) * sx + (me.y - w.y) * sy) >= 0 ? 1 : -1;
            holdToward(run, side * sx * 100, side * sy * 100);
            return;
        }
        return;
    }
    // Close and walking at him: back off, then turn the cross on her again.
    if (d < 95) return stepAway(run, me, w.x, w.y);
    if (d < 300 || sign == surround) return crossAt(run, me, w.x, w.y - 40);
    if (std::hypot(me.x - 648, me.y - 560) > 120) walkTo(run, me, walls(), 648, 560, 30);
}

Goal thirdBattle() {
    return {.name = "outlast her five attacks",
            .limit = 12000,
            .arrived =
                [](Run& run) {
                    return inRoom(run, rm_CH2_witchDefeated) ||
                           run.sight.shows(spr_CH2_cine_witchDefeated);
                },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    if (!me) return;
                    meetAttack(run, me);
                },
            .inPlay = true};
}

Goal homeAfterHer() {
    return {.name = "watch her end and wake at home",
            .limit = 1500,
            .arrived = [](Run& run) { return inRoom(run, rm_CH2_johnRoom) && chapter2John(run); },
            .act = [](Run&) {}};
}

Goal dieByHer() {
    return {.name = "walk into her in her first battle",
            .limit = 1500,
            .arrived = [](Run& run) { return inRoom(run, rm_CH2_mortem); },
            .act =
                [](Run& run) {
                    if (run.sight.shows(spr_CH2_cine_demoEnding02)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    const auto& w = watched()[&run];
                    if (!me || !w.seen) return;
                    holdToward(run, w.x - me.x, (w.y - 30) - me.y);
                }};
}

Goal continueToHer() {
    return {.name = "continue from the save before her",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    if (!inRoom(run, rm_CH2_sanct_final) || !chapter2John(run)) return false;
                    const auto all = figures(run);
                    return !all.empty() && all.front().frame == 1;
                },
            .act = [](Run& run) { continueAfterDeath(run); }};
}

} // namespace

std::string savedBeforeTheWitch(bool garciaLives) {
    chapter2::CH2Save save;
    save.room = "rm_CH2_sanct_final";
    save.playerX = 648;
    save.playerY = 864;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = 4;
    save.CH2_LASTROOM = "rm_CH2_tunn_pipe06";
    save.CH2_HASLIGHT = 1;
    save.CH2_MIRIAMENCOUNTER = 1;
    save.CH2_GARCIAISALIVE = garciaLives ? 1 : 0;
    return chapter2::saveText(save);
}

std::vector<Goal> witchBattles() {
    return {wakeHer(), watchHerWake(), firstBattle(), secondBattle(), thirdBattle(),
            homeAfterHer()};
}

std::vector<Goal> deathByTheWitch() { return {wakeHer(), watchHerWake(), dieByHer(), continueToHer()}; }

} // namespace route
