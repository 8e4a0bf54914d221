// Miriam's three battles played by what the picture shows: her figure among her decoys (she
// alone moves as they wait), the sign she hangs over her head before each attack, and the light
// of the cross on the screen. The player keeps out of her way, turns the cross on her where it
// drives her off, and steps out of the star she traces round him. Garcia he keeps by him: he
// turns the light on each thrall that comes for the praying priest, and when her chamber goes
// dark in the last battle he goes to his side and meets her return. Should Garcia fall all the
// same, the save made as John came into her chamber still holds him alive, and John goes back
// to it by her hand.
#include "tools/route/chapter2_witch_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunnels.hpp"
#include "assets/chapter2/tutorial.hpp"
#include "assets/chapter2/witch.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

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
    int sign = none;    ///< the last sign seen over her
    int signAt = -1000; ///< the step it was last seen
    double starX = 0, starY = 0;
    int starAt = -1000; ///< the step the star was first seen under him
    int lastFrameChange = -1000;
    double prevVy = 0;
    /// For her surround: by side of him (above, right, below, left), the last step a figure
    /// there showed a frame other than the first.
    int movedAt[4] = {-1000, -1000, -1000, -1000};
    int herSide = -1, herSideAt = -1000; ///< the side of him her sign last showed her on
    /// Her thralls as he follows them from picture to picture (a fleeing one flickers).
    struct Thrall {
        double x = 0, y = 0, vx = 0, vy = 0;
        int frame = 0;
        int firstAt = 0, at = 0;
        bool fled = false; ///< it has flickered: lit, it runs for its door
    };
    std::vector<Thrall> thralls;
    /// Garcia as last seen standing, and in which room and which life of John's; his body once
    /// it lies on the floor.
    bool garciaSeen = false;
    double gx = 0, gy = 0;
    bool garciaPraying = false; ///< he stands with his cross up
    int garciaAt = -1000;
    std::string garciaRoom;
    int garciaLife = -1;
    bool garciaFell = false; ///< his body showed after he was seen standing in this room and life
    /// Her special in the last battle: the light went out with Garcia there, and she has not
    /// been seen driven off since.
    bool special = false;
};
std::map<const Run*, Watched>& watched() {
    static std::map<const Run*, Watched> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// The side of him a figure stands on: 0 above, 1 right, 2 below, 3 left.
int sideOf(const Body& me, double x, double y) {
    const double dx = x - me.x, dy = (y - 60) - (me.y - 10);
    if (std::abs(dy) >= std::abs(dx)) return dy < 0 ? 0 : 2;
    return dx > 0 ? 1 : 3;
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
    const Body me = chapter2John(run);
    if (all.size() > 1) {
        const auto shown = run.sight.first(spr_CH2_witchTell);
        int best = -1000000;
        double nearest = 1e9;
        for (const auto& f : all) {
            const int side = sideOf(me, f.x, f.y);
            if (f.frame != 0) w.movedAt[side] = run.step;
            if (shown) {
                // Her sign hangs over her own head.
                constexpr double signOverFeet = 168;
                const double d = std::hypot(f.x - shown->x, f.y - (shown->y + signOverFeet));
                if (d < nearest) {
                    nearest = d;
                    her = &f;
                }
            } else if (run.step - w.herSideAt < 60) {
                if (side == w.herSide) her = &f;
            } else if (w.movedAt[side] > best) {
                best = w.movedAt[side];
                her = &f;
            }
        }
        if (shown) {
            w.herSide = sideOf(me, her->x, her->y);
            w.herSideAt = run.step;
        }
    }
    if (w.seen && run.step - w.at <= 2) {
        w.prevVy = w.vy;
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

/// How far into her rooms he has come: 0 her chamber, 1 the dark, 2 the last battle, 3 past
/// her; -1 elsewhere. A continue after a death takes him back only as far as its save.
int reached(const Run& run) {
    constexpr std::array<engine::RoomId, 6> rooms{rm_CH2_sanct_final,  rm_CH2_sanct_final2,
                                                  rm_CH2_sanct_final3, rm_CH2_witchDefeated,
                                                  rm_CH2_MM,           rm_CH2_johnRoom};
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (inRoom(run, rooms[i])) return std::min(static_cast<int>(i), 3);
    return -1;
}

/// In the death room: continue from the save.
bool continueAfterDeath(Run& run) {
    if (!inRoom(run, rm_CH2_mortem)) return false;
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

/// The light round him by facing, as he has seen it fall, from his feet: left, top, right,
/// bottom.
struct Reach {
    Facing facing;
    double l, t, r, b;
};
constexpr std::array<Reach, 4> reaches{{{Facing::down, -67, -61, 74, 196},
                                        {Facing::up, -67, -189, 74, 67},
                                        {Facing::left, -189, -67, 67, 74},
                                        {Facing::right, -61, -67, 196, 74}}};

/// Boxes as the picture shows them round a figure's feet: hers (the tallest of her shapes), his,
/// and a thrall's.
struct Box {
    double l, t, r, b;
};
Box herBox(double x, double y) { return {x - 34, y - 135, x + 41, y + 7}; }
Box hisBox(double x, double y) { return {x - 14, y - 27, x + 27, y + 7}; }
Box thrallBox(double x, double y) { return {x - 20, y - 40, x + 21, y + 1}; }
double apart(const Box& a, const Box& b) {
    return std::max(std::max(a.l - b.r, b.l - a.r), std::max(a.t - b.b, b.t - a.b));
}

/// How much of a box the light of a facing covers, standing where he stands.
double litOver(const Body& me, const Reach& r, const Box& box) {
    const double w = std::min(box.r, me.x + r.r) - std::max(box.l, me.x + r.l);
    const double h = std::min(box.b, me.y + r.b) - std::max(box.t, me.y + r.t);
    return w > 0 && h > 0 ? w * h : 0;
}

/// Some way of his light would fall on her where she stands (her feet at x, y).
bool lightReaches(const Body& me, double x, double y) {
    return std::ranges::any_of(reaches,
                               [&](const Reach& r) { return litOver(me, r, herBox(x, y)) > 0; });
}

/// Raises the cross at her where she stands now (her feet at x, y + 40): the way whose light
/// covers most of her; with none that reaches her, the way she lies.
void crossAt(Run& run, const Body& me, double x, double y) {
    const double feetY = y + 40;
    Facing want = facingToward(me.x, me.y, x, feetY - 60);
    double most = 0;
    for (const Reach& r : reaches) {
        // A little more for the way he already faces, so that he does not turn for nothing.
        const double worth = litOver(me, r, herBox(x, feetY)) * (r.facing == me.facing ? 1.2 : 1.0);
        if (worth > most) {
            most = worth;
            want = r.facing;
        }
    }
    crossToward(run, me, facings(), want, lightShows(run));
}

/// Where to stand to hold the cross on her, on the side of her he is on (below her, above, or
/// beside), and the way to face her from there.
struct Stand {
    double x, y;
    Facing facing;
};
Stand besideHer(const Body& me, double x, double y) {
    constexpr double below = 140, above = 250, aside = 125;
    const double dx = me.x - x, dy = me.y - (y - 60);
    Stand s{x, y, Facing::up};
    if (std::abs(dy) >= std::abs(dx)) {
        s.y = dy > 0 ? y + below : y - above;
        s.facing = dy > 0 ? Facing::up : Facing::down;
    } else {
        s.x = dx > 0 ? x + aside : x - aside;
        s.facing = dx > 0 ? Facing::left : Facing::right;
    }
    // Near a wall the side he is on may leave no room: then the other way round.
    if (s.x < 230 || s.x > 1066) {
        s.x = x;
        s.y = y + below;
        s.facing = Facing::up;
    }
    s.y = std::clamp(s.y, 380.0, 940.0);
    return s;
}

double gapTo(const Body& me, double x, double y) { return std::hypot(x - me.x, (y - 60) - me.y); }

// ---- Garcia and her thralls ----------------------------------------------------------------

bool isGarcia(engine::SpriteId s) {
    constexpr std::array pictures{spr_CH2_garcia,     spr_CH2_garciaUP,    spr_CH2_garciaDOWN,
                                  spr_CH2_garciaLEFT, spr_CH2_garciaRIGHT, spr_CH2_garciaCROSS};
    return std::ranges::find(pictures, s) != pictures.end();
}

/// Where Garcia stands on the picture; and whether his body has fallen since John saw him stand
/// in this room, in this life of his.
void lookAtGarcia(Run& run) {
    auto& w = watched()[&run];
    const std::string room(run.map.roomName());
    if (w.garciaRoom != room || w.garciaLife != run.deaths) {
        w.garciaSeen = w.garciaFell = w.special = false;
        w.thralls.clear();
        w.garciaRoom = room;
        w.garciaLife = run.deaths;
    }
    for (const auto& f : run.sight.sprites)
        if (isGarcia(f.sprite) && f.alpha > 0) {
            w.garciaSeen = true;
            w.gx = f.x;
            w.gy = f.y;
            w.garciaPraying = f.sprite == spr_CH2_garciaCROSS;
            w.garciaAt = run.step;
            return;
        }
    if (w.garciaSeen && run.sight.shows(spr_CH2_deadGarcia)) w.garciaFell = true;
}

/// Garcia stands by him now.
bool garciaBy(const Run& run) {
    const auto& w = watched()[&run];
    return w.garciaSeen && !w.garciaFell && run.step - w.garciaAt <= 2;
}

/// Follows her thralls from picture to picture: where each is, how it runs, and whether it has
/// turned for home (a fleeing thrall flickers out of the picture now and then).
void lookAtThralls(Run& run) {
    auto& w = watched()[&run];
    constexpr double sameWithin = 80; // two steps of a running thrall, and some
    constexpr int forgetAfter = 4;
    std::vector<Watched::Thrall> now;
    std::vector<bool> matched(w.thralls.size(), false);
    for (const auto& f : run.sight.all(spr_CH2_thrall)) {
        if (f.alpha <= 0) continue;
        Watched::Thrall t{
            .x = f.x, .y = f.y, .frame = f.frame, .firstAt = run.step, .at = run.step};
        double best = sameWithin;
        std::size_t was = matched.size();
        for (std::size_t i = 0; i < w.thralls.size(); ++i) {
            const double d = std::hypot(w.thralls[i].x - f.x, w.thralls[i].y - f.y);
            if (!matched[i] && d < best) {
                best = d;
                was = i;
            }
        }
        // One standing where a fled one went home is a new one, called through the same door.
        if (was < matched.size() && f.frame == 0 && w.thralls[was].fled) was = matched.size();
        if (was < matched.size()) {
            const auto& old = w.thralls[was];
            matched[was] = true;
            const int dt = std::max(1, run.step - old.at);
            t.vx = (f.x - old.x) / dt;
            t.vy = (f.y - old.y) / dt;
            t.firstAt = old.firstAt;
            // Lit, it runs for its door, flickering: gone from a picture, or away from Garcia.
            const double before = std::hypot(old.x - w.gx, old.y - w.gy);
            const double after = std::hypot(f.x - w.gx, f.y - w.gy);
            t.fled = t.frame == 1 && (old.fled || dt > 1 || after > before + 10 * dt);
        }
        now.push_back(t);
    }
    for (std::size_t i = 0; i < w.thralls.size(); ++i)
        if (!matched[i] && run.step - w.thralls[i].at < forgetAfter) now.push_back(w.thralls[i]);
    w.thralls = std::move(now);
}

/// The thrall that will be on Garcia (at gx, gy) first, and in how many steps: one waiting at
/// its door sets off after a moment; one that has turned for home comes no more.
struct Threat {
    double x, y, eta;
};
std::optional<Threat> firstThrallOn(const Run& run, double gx, double gy) {
    constexpr double pace = 25;
    constexpr int waitsAtDoor = 15;
    std::optional<Threat> first;
    for (const auto& t : watched()[&run].thralls) {
        if (t.fled) continue;
        const double d = std::hypot(gx - t.x, gy - t.y);
        const double waiting = t.frame == 0 ? std::max(0, waitsAtDoor - (run.step - t.firstAt)) : 0;
        const double eta = waiting + d / pace;
        if (!first || eta < first->eta) first = Threat{t.x, t.y, eta};
    }
    return first;
}

/// The way to face to meet a thrall running from (tx, ty) at Garcia (gx, gy): the one whose
/// light lies across most of the last of its run, where it must pass.
Facing facingAcross(const Body& me, double tx, double ty, double gx, double gy) {
    constexpr double lastOfRun = 220, sampleEvery = 10;
    const double d = std::max(1.0, std::hypot(tx - gx, ty - gy));
    Facing want = facingToward(me.x, me.y, tx, ty);
    double most = 0;
    for (const Reach& r : reaches) {
        double covered = 0;
        for (double k = 0; k <= std::min(d, lastOfRun); k += sampleEvery) {
            const double px = gx + (tx - gx) * k / d, py = gy + (ty - gy) * k / d;
            if (litOver(me, r, thrallBox(px, py)) > 0) covered += 1;
        }
        const double worth = covered * (r.facing == me.facing ? 1.1 : 1.0);
        if (worth > most) {
            most = worth;
            want = r.facing;
        }
    }
    return want;
}

/// Walks to a point without walking into her (her feet at wx, wy): round her, on the side he is,
/// where the straight way would take him too near.
void walkRoundHer(Run& run, const Body& me, double tx, double ty, double wx, double wy,
                  double near = 8) {
    constexpr double keepOff = 130;
    const double cx = wx + 3, cy = wy - 60; // the middle of her figure
    const double ex = (me.x + 6) - cx, ey = (me.y - 10) - cy;
    const double dist = std::max(1.0, std::hypot(ex, ey));
    const double dx = tx - me.x, dy = ty - me.y;
    const bool towardHer = dx * ex + dy * ey < 0;
    if (dist < keepOff && towardHer) {
        // Along her, the way round that leads on, and a little out.
        double ux = -ey / dist, uy = ex / dist;
        if (ux * dx + uy * dy < 0) ux = -ux, uy = -uy;
        const double out = (keepOff - dist) / keepOff;
        return holdToward(run, (ux + out * ex / dist) * 100, (uy + out * ey / dist) * 100);
    }
    // Garcia walks on as John follows: over open floor, straight at him, since a way searched
    // afresh each step toward a moving point may start behind him.
    const double d = std::hypot(dx, dy);
    if (d <= near) return;
    for (double k = 0; k <= d; k += 10)
        if (run.map.blocked(me.box, me.x + dx * k / d, me.y + dy * k / d, walls()))
            return void(walkTo(run, me, walls(), tx, ty, near));
    holdToward(run, dx, dy);
}

/// John's place in battle 1: beside Garcia while he walks; once he prays, between him and her
/// on his side of her, where the light reaches her feet or her hem and she cannot reach John.
std::pair<double, double> placeBy(const Watched& w) {
    if (!w.seen || !w.garciaPraying) return {w.gx, w.gy};
    constexpr double below = 160, above = 200, leftOf = 170, rightOf = 160;
    const double dx = w.gx - w.x, dy = w.gy - w.y;
    if (std::abs(dy) >= std::abs(dx)) return {w.gx, dy > 0 ? w.y + below : w.y - above};
    return {dx > 0 ? w.x + rightOf : w.x - leftOf, w.gy};
}

/// Battle 1 with Garcia: at his side, the cross turned on each thrall that comes for either of
/// them, so that it runs into the light; with none coming, the light on her, holding back her
/// change. A thrall waiting at its door is met before it sets off.
void guardGarcia(Run& run, const Body& me) {
    const auto& w = watched()[&run];
    constexpr double atHisSide = 28, meetWithin = 10;
    if (w.seen && apart(herBox(w.x, w.y), hisBox(me.x, me.y)) < 30)
        return stepAway(run, me, w.x, w.y - 60);
    const auto [px, py] = placeBy(w);
    const double fromHim = std::hypot(me.x - px, me.y - py);
    const auto threat = firstThrallOn(run, w.gx, w.gy);
    if (threat && threat->eta < meetWithin) {
        const Facing want = facingAcross(me, threat->x, threat->y, w.gx, w.gy);
        return crossToward(run, me, facings(), want, lightShows(run));
    }
    // A turn is a step: he is at his place while within a step of it, and walks back to it
    // when farther.
    const bool reaching = w.seen && w.garciaPraying && lightReaches(me, w.x, w.y);
    if (fromHim > atHisSide || (w.garciaPraying && !reaching && fromHim > 8)) {
        constexpr double arrive = 6;
        if (w.seen) return walkRoundHer(run, me, px, py, w.x, w.y, arrive);
        return void(walkTo(run, me, walls(), px, py, arrive));
    }
    if (reaching) crossAt(run, me, w.x, w.y - 40);
}

/// He has seen Garcia fall: her save at the door brings him back, and John goes to it the only
/// way there is, into her arms.
void backToHerSave(Run& run, const Body& me) {
    const auto& w = watched()[&run];
    if (w.seen) holdToward(run, w.x - me.x, (w.y - 30) - me.y);
}

// ---- The goals ------------------------------------------------------------------------------

Goal wakeHer() {
    return {.name = "walk up to the woman at the altar",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.sight.shows(spr_CH2_cine_demoEnding02) || reached(run) >= 1;
                },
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

/// Battle 1: with Garcia praying, guard him from her thralls; alone, stand before her with the
/// cross until she breaks.
Goal firstBattle() {
    return {.name = "live through her first battle",
            .limit = 4000,
            .arrived = [](Run& run) { return reached(run) >= 1; },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    if (run.sight.shows(spr_CH2_cine_demoEnding02)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    lookAtGarcia(run);
                    lookAtThralls(run);
                    const auto& w = watched()[&run];
                    if (!me || !w.seen) return;
                    if (w.garciaFell) return backToHerSave(run, me);
                    if (garciaBy(run)) return guardGarcia(run, me);
                    // Stand off her on the side he is on, near enough for the light to reach.
                    const Stand spot = besideHer(me, w.x, w.y);
                    const double far = std::hypot(me.x - spot.x, me.y - spot.y);
                    if (gapTo(me, w.x, w.y) < 90) return stepAway(run, me, w.x, w.y);
                    if (far > 30 && !(far < 70 && lightShows(run)))
                        return void(walkTo(run, me, walls(), spot.x, spot.y, 10));
                    crossToward(run, me, facings(), spot.facing, lightShows(run));
                },
            .inPlay = true};
}

/// Battle 2, in the dark: he sees her only where his light falls, so he turns it about from
/// the middle of the room, a while each way, until she shows. The cross on her as she comes at
/// him or lurks there; raised as she streaks across in front of him, so that she runs through
/// its light.
void sweepTheDark(Run& run, const Body& me) {
    constexpr double middleX = 648, middleY = 620;
    const auto& look = run.memory.look;
    if (look.held == 0 && std::hypot(me.x - middleX, me.y - middleY) > 80)
        return void(walkTo(run, me, walls(), middleX, middleY, 20));
    turnTheLight(run, me);
}

Goal secondBattle() {
    return {.name = "drive her off in the dark",
            .limit = 14000,
            .arrived = [](Run& run) { return reached(run) >= 2; },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    auto& w = watched()[&run];
                    if (!me) return;
                    const bool fresh = w.seen && run.step - w.at <= 2;
                    const int sign = run.step - w.signAt < 20 ? w.sign : none;
                    const bool streaking = fresh && std::hypot(w.vx, w.vy) > 25;
                    if (fresh && (sign == across || streaking))
                        return run.hands.hold(Control::confirm);
                    if (fresh) return crossAt(run, me, w.x, w.y - 40);
                    // Just lost from the light: she may be on him, so the cross stays up a
                    // moment the way he saw her last.
                    constexpr int lostFor = 8;
                    if (w.seen && run.step - w.at < lostFor) return crossAt(run, me, w.x, w.y - 40);
                    sweepTheDark(run, me);
                },
            .inPlay = true};
}

/// How she will move, as he reads it from what he has seen: on her wave in a swoop, straight
/// on when she is fast, at him when she walks.
struct Forecast {
    double x, y, vx, vy;
    bool wave = false, homing = false;
    double phase = 0;
    void step(double px, double py) {
        if (wave) {
            phase += 0.25;
            vy = 30 * std::sin(phase);
        } else if (homing) {
            const double d = std::max(1.0, std::hypot(px - x, py - y));
            vx = 8 * (px - x) / d;
            vy = 8 * (py - y) / d;
        }
        x += vx;
        y += vy;
    }
};

Forecast forecast(const Watched& w) {
    Forecast f{w.x, w.y, w.vx, w.vy};
    const double speed = std::hypot(w.vx, w.vy);
    if (w.sign == swoop && std::abs(std::abs(w.vx) - 20) < 3) {
        const double s1 = std::clamp(w.prevVy / 30, -1.0, 1.0),
                     s2 = std::clamp(w.vy / 30, -1.0, 1.0);
        const double c1 = (s2 - s1 * std::cos(0.25)) / std::sin(0.25);
        f.wave = true;
        f.phase = std::atan2(s1, c1) + 0.25;
    } else if (speed > 4 && speed < 12) {
        f.homing = true;
    }
    return f;
}

/// The way to hold for the next steps that keeps him farthest from her: none, or one of the
/// eight. Answers how far apart they stay at the closest.
std::pair<double, int> safestWay(const Body& me, const Watched& w, int horizon) {
    constexpr double left = 230, right = 1066, top = 380, bottom = 960;
    constexpr std::array<std::pair<int, int>, 9> ways{
        {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    double best = -1e9;
    int bestWay = 0;
    for (int i = 0; i < static_cast<int>(ways.size()); ++i) {
        const auto [dx, dy] = ways[static_cast<std::size_t>(i)];
        const double len = (dx != 0 && dy != 0) ? std::sqrt(2.0) : 1;
        Forecast f = forecast(w);
        double px = me.x, py = me.y, closest = 1e9;
        for (int k = 0; k < horizon; ++k) {
            px = std::clamp(px + dx * 10 / len, left, right);
            py = std::clamp(py + dy * 10 / len, top, bottom);
            f.step(px, py);
            closest = std::min(closest, apart(herBox(f.x, f.y), hisBox(px, py)));
        }
        // Standing still is worth a little: it keeps the cross ready.
        const double score = std::min(closest, 80.0) + (i == 0 ? 5 : 0);
        if (score > best) {
            best = score;
            bestWay = i;
        }
    }
    return {best, bestWay};
}

void holdWay(Run& run, int way) {
    constexpr std::array<std::pair<int, int>, 9> ways{
        {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    const auto [dx, dy] = ways[static_cast<std::size_t>(way)];
    if (dx != 0 || dy != 0) holdToward(run, dx * 100, dy * 100);
}

/// The room's art shows: the light is back in her chamber.
bool chamberLit(const Run& run) {
    const auto art = run.sight.first(spr_CH2_BEAUT_sanct_final);
    return art && art->alpha > 0;
}

/// Battle 3's special while Garcia stands: when her chamber goes dark in the midst of the fight
/// she is coming back for him. John goes to his side in the dark; she shows herself again near
/// him, flickering, and before she can dash John has the cross on her. Her next sign, once she
/// is driven off, ends it. False when there is no special to meet.
bool meetHerSpecial(Run& run, const Body& me) {
    auto& w = watched()[&run];
    if (signSeen(run) != none) w.special = false;
    if (garciaBy(run) && !chamberLit(run)) w.special = true;
    if (!w.special) return false;
    if (!chamberLit(run)) {
        if (w.seen)
            walkRoundHer(run, me, w.gx, w.gy, w.x, w.y, 10);
        else
            walkTo(run, me, walls(), w.gx, w.gy, 10);
        return true;
    }
    const bool fresh = w.seen && run.step - w.at <= 2;
    if (!fresh) return true;
    if (lightReaches(me, w.x, w.y)) {
        crossAt(run, me, w.x, w.y - 40);
        return true;
    }
    // Out of the light's reach: on toward her, between her and him.
    const double hx = w.gx - w.x, hy = w.gy - w.y;
    const double apartFromHim = std::max(1.0, std::hypot(hx, hy));
    constexpr double aheadOfHer = 130;
    walkRoundHer(run, me, w.x + hx / apartFromHim * aheadOfHer,
                 w.y + hy / apartFromHim * aheadOfHer, w.x, w.y, 10);
    return true;
}

/// Battle 3: read her sign and meet each attack as it asks.
void meetAttack(Run& run, const Body& me) {
    auto& w = watched()[&run];
    const bool fresh = w.seen && run.step - w.at <= 2;
    const int sign = run.step - w.signAt < 40 ? w.sign : none;
    const double d = fresh ? gapTo(me, w.x, w.y) : 1e9;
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
    // Whatever comes at him, out of its way first.
    // Round him she is met with the cross alone: her charge runs into its light.
    const bool surrounded = w.sign == surround && run.step - w.signAt < 70;
    if (surrounded) return crossAt(run, me, w.x, w.y - 40);
    {
        const auto [room, way] = safestWay(me, w, 18);
        if (room < 30 && way != 0) return holdWay(run, way);
    }
    // Between her dashes she rests, and springs off again without warning: keep clear of her.
    if (sign == dashes && d < 160) return stepAway(run, me, w.x, w.y);
    // Close and walking at him: back off, then turn the cross on her again.
    if (d < 95) return stepAway(run, me, w.x, w.y);
    if (d < 300 || sign == surround) return crossAt(run, me, w.x, w.y - 40);
    if (std::hypot(me.x - 648, me.y - 560) > 120) walkTo(run, me, walls(), 648, 560, 30);
}

Goal thirdBattle() {
    return {.name = "outlast her five attacks",
            .limit = 32000,
            .arrived =
                [](Run& run) {
                    return reached(run) >= 3 || run.sight.shows(spr_CH2_cine_witchDefeated);
                },
            .act =
                [](Run& run) {
                    if (continueAfterDeath(run)) return;
                    const Body me = chapter2John(run);
                    lookAtHer(run);
                    lookAtGarcia(run);
                    if (!me) return;
                    if (watched()[&run].garciaFell) return backToHerSave(run, me);
                    if (meetHerSpecial(run, me)) return;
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

Goal upTheHall() {
    return {.name = "walk up her hall until she shows herself",
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2_cine_witchEncounter); },
            .act =
                [](Run& run) {
                    if (const Body me = chapter2John(run)) walkTo(run, me, walls(), 648, 420, 10);
                }};
}

Goal watchHerTurn() {
    return {.name = "watch her turn to him",
            .limit = 300,
            .arrived =
                [](Run& run) {
                    // Garcia, come round to him with the cross, once her picture has gone.
                    return !run.sight.shows(spr_CH2_cine_witchEncounter) &&
                           (run.sight.shows(spr_CH2_garciaCROSS) ||
                            run.sight.shows(spr_CH2_garcia));
                },
            .act = [](Run&) {}};
}

} // namespace

std::vector<Goal> throughHerHall() {
    return {upTheHall(), watchHerTurn(),
            crossInto("hear Garcia out and go on up to the coop", rm_CH2_sanct_MiriamEncounter,
                      {{648, 300}, {648, 60}}, Side::up, rm_CH2_sanct_coop, 1500),
            crossInto("walk up the coop, hear him again, and go through her arch",
                      rm_CH2_sanct_coop, {{648, 700}, {648, 300}, {648, 60}}, Side::up,
                      rm_CH2_sanct_final, 1500)};
}

std::string savedInHerHall() {
    chapter2::CH2Save save;
    save.room = "rm_CH2_sanct_MiriamEncounter";
    save.playerX = 648;
    save.playerY = 864;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = 4;
    save.CH2_LASTROOM = "rm_CH2_tunn_pipe06";
    save.CH2_HASLIGHT = 1;
    return chapter2::saveText(save);
}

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
    return {wakeHer(),      watchHerWake(), firstBattle(),
            secondBattle(), thirdBattle(),  homeAfterHer()};
}

std::vector<Goal> deathByTheWitch() {
    return {wakeHer(), watchHerWake(), dieByHer(), continueToHer()};
}

} // namespace route
