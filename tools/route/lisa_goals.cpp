// The routes of the first possession and of Lisa's back room, played as a person plays them.

#include "tools/route/lisa_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/elevator_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/seals_goals.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/lisa/lisa.hpp"

#include "kit/player.hpp"

#include "shell/line_file.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/lisa.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/hub/rooms.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace route {

namespace {

using engine::RoomId;
using engine::Type;
using kit::Side;

const Type walls = chapter3Walls();

/// The building after the lights came back, with the seal awake and both its halves broken,
/// saved where the route begins.
chapter3::CH3Save lightsBack(RoomId room, double x, double y) {
    chapter3::CH3Save save = withTheSealAwake();
    save.room = std::string(room.name);
    save.playerX = x;
    save.playerY = y;
    return save;
}

/// The same with both halves of the seal broken and the stairs' spirit met: the way to Lisa's
/// back room is open.
chapter3::CH3Save sealsBroken(RoomId room, double x, double y) {
    chapter3::CH3Save save = lightsBack(room, x, y);
    save.SEAL_a = 2;
    save.SEAL_b = 3;
    save.FIRSTPOSSESSION = save.FINAL1FSAVE = 1;
    return save;
}

/// The pictures of the first possession, any of which is on the screen.
bool aPictureOfIt(const Run& run) {
    for (const auto picture : {spr_CINE_possession, spr_CINE_johnOpenEyes, spr_CINE_1stPoss_Malph01,
                               spr_CINE_1stPoss_John01, spr_CINE_1stPoss_Malph01a,
                               spr_CINE_1stPoss_John02, spr_CINE_1stPoss_Malph02})
        if (run.sight.shows(picture)) return true;
    return false;
}

} // namespace

/// On the stairs down he walks on toward the flight, past where the thing waits; once it has
/// him he watches, or holds the skip control through each of its pictures, letting it go
/// between them; his body is not his for a while, and then he stands free again.
Goal takenOnTheStairs(bool skip) {
    return {.name = skip ? "taken on the stairs, the pictures skipped" : "taken on the stairs",
            .limit = 1200,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && chapter3JohnFree(run, rm_stairsToB1) &&
                           !run.sight.shows(spr_possessedJohn);
                },
            .act =
                [skip](Run& run) {
                    auto& m = run.memory;
                    if (aPictureOfIt(run) || run.sight.shows(spr_possessedJohn)) m.linger = 1;
                    if (aPictureOfIt(run)) {
                        // A fresh hold for each picture that asks for one.
                        if (skip && !(run.hands.heldBefore(Control::skip) && ++m.pushing > 12)) {
                            run.hands.hold(Control::skip);
                        } else {
                            m.pushing = 0;
                        }
                        return;
                    }
                    if (m.linger == 1) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    // Toward the head of the flight down, past the middle of the landing.
                    constexpr double flightX = 648, flightY = 860;
                    walkTo(run, j, walls, flightX, flightY, 12);
                }};
}

namespace {

std::string theFirstPossessionPassed(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.FIRSTPOSSESSION != 1) return "the spirit never took him";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_stairsToB1.name)
        return "the stairs did not save as he came back to himself";
    return {};
}

// ---- The back room ----------------------------------------------------------------------------

/// Lisa as the picture shows her, standing or running.
std::optional<Sight::Sprite> lisaSeen(const Run& run) {
    if (auto running = run.sight.first(spr_LisaRunning)) return running;
    return run.sight.first(spr_Lisa);
}

/// Up past the line of the room where she stops him, and held there through her greeting.
Goal heldForTheGreeting() {
    return {.name = "Lisa's greeting heard",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && run.sight.texts.empty() &&
                           chapter3JohnFree(run, rm_boss) && lisaSeen(run);
                },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j) return;
                    // Her last words are the thing's, in its dark red.
                    for (const auto& text : run.sight.texts)
                        if (text.colour == chapter3::garyColour) run.memory.linger = 1;
                    if (!run.sight.texts.empty()) return;
                    if (run.memory.linger == 0) {
                        constexpr double pastTheLineY = 700;
                        walkTo(run, j, walls, j.x, pastTheLineY, 10);
                    }
                }};
}

/// The room's floor as John walks it.
constexpr double floorLeft = 170, floorRight = 1130, floorTop = 320, floorBottom = 990;

/// How near he lets a thing come that kills at a touch, and how far the raised cross reaches
/// it: px between him and it along the way it comes, and across it.
struct Spacing {
    double tooClose, reach, inLine;
};
/// Lisa, a grown woman's size.
constexpr Spacing lisaSpacing{95, 190, 45};
/// The thing out of her: smaller, but its wings and the long drop of its body reach further,
/// and it jitters.
constexpr Spacing aluSpacing{135, 230, 60};

/// The places on her floor he may fall back to: a grid over the open middle of the floor, clear
/// of the walls and her mattress as the map shows them and of the row of pots. Its corners are
/// left out: backed into one, he has nowhere to go.
std::vector<std::pair<double, double>> fallBackPlaces(const Run& run, const Body& j) {
    constexpr double left = 330, right = 970, top = 480, bottom = 900, across = 80, down = 70;
    std::vector<std::pair<double, double>> places;
    for (double y = top; y <= bottom; y += down)
        for (double x = left; x <= right; x += across)
            if (!run.map.blocked(j.box, x, y, walls)) places.emplace_back(x, y);
    return places;
}

/// Of his eight ways of walking, the one nearest the line to a point, as a step of one px on
/// each axis it moves along: the way across is taken too only where the point lies nearer the
/// diagonal than the straight way.
std::pair<int, int> wayToward(double dx, double dy) {
    constexpr double offTheLine = 0.4142; // tan 22.5 degrees, halfway to the diagonal
    const double major = std::max(std::abs(dx), std::abs(dy));
    const auto along = [&](double d) {
        return std::abs(d) > offTheLine * major ? (d > 0 ? 1 : -1) : 0;
    };
    return {along(dx), along(dy)};
}

/// The place to fall back to from her: he sees her come on at a walk, well under his pace, and
/// picks, of the places a walk away with no wall across the way, the one whose walk never lets
/// her nearer than she stands as she follows him, that leaves him farthest from her and with the
/// floor open round him to fall back from again.
std::pair<double, double> placeAwayFrom(const Run& run, const Body& j, const Sight::Sprite& her) {
    constexpr double herPace = 4, keepFar = 0.5, arrived = 20, slack = 0.9, tooNear = 10,
                     openFloor = 0.5, roomEnough = 250, belowThePots = 400, aWalk = 150;
    const double now = std::hypot(j.x - her.x, j.y - her.y);
    constexpr int longestWalk = 120;
    double bestScore = -1e18;
    std::pair<double, double> best = {j.x, j.y};
    for (const auto& [x, y] : fallBackPlaces(run, j)) {
        if (std::hypot(x - j.x, y - j.y) < aWalk) continue;
        double hx = her.x, hy = her.y, wx = j.x, wy = j.y;
        double widest = std::hypot(wx - hx, wy - hy);
        bool open = true;
        for (int n = 0; n < longestWalk && open && std::hypot(x - wx, y - wy) >= arrived; ++n) {
            const auto [ux, uy] = wayToward(x - wx, y - wy);
            const double stride = j.pace / std::hypot(ux, uy);
            wx += ux * stride;
            wy += uy * stride;
            const double apart = std::hypot(wx - hx, wy - hy);
            if (apart > 0) {
                hx += (wx - hx) / apart * herPace;
                hy += (wy - hy) / apart * herPace;
            }
            widest = std::min(widest, std::hypot(wx - hx, wy - hy));
            open = !run.map.blocked(j.box, wx, wy, walls);
        }
        if (!open) continue;
        // A walk that lets her near him is worth less than any that does not; a place with the
        // floor open round it, to fall back from again, more than one against a wall.
        const double room =
            std::min({x - floorLeft, floorRight - x, y - belowThePots, floorBottom - y});
        const double nearer = std::max(0.0, slack * now - widest);
        const double score = keepFar * std::hypot(wx - hx, wy - hy) +
                             openFloor * std::min(room, roomEnough) - tooNear * nearer;
        if (score > bestScore) {
            bestScore = score;
            best = {x, y};
        }
    }
    return best;
}

/// Keeps her in front of him along one axis and burns her with the raised cross while she comes
/// on, stepping back out of her reach when she is close: along the axis where there is room,
/// else across to the far side of the room.
void burnHer(Run& run, const Body& j, const Sight::Sprite& her,
             const Spacing& spacing = lisaSpacing) {
    const double dx = her.x - j.x, dy = her.y - j.y;
    const bool vertical = std::abs(dy) >= std::abs(dx);
    const double along = vertical ? std::abs(dy) : std::abs(dx);
    const double across = vertical ? std::abs(dx) : std::abs(dy);
    const auto [tooClose, reach, inLine] = spacing;
    // Once he falls back he keeps going to where he fell back to.
    auto& backing = run.memory.dodge;
    const Facing toHer =
        vertical ? (dy < 0 ? Facing::up : Facing::down) : (dx < 0 ? Facing::left : Facing::right);
    auto& away = run.memory.pots;
    if ((along < tooClose && backing == 0) || (backing == 1 && away.fleeX == 0)) {
        backing = 1;
        std::tie(away.fleeX, away.fleeY) = placeAwayFrom(run, j, her);
    }
    if (backing == 1) {
        // Out of her reach to a place well away from her, then let her come again.
        constexpr double there = 20;
        if (std::hypot(away.fleeX - j.x, away.fleeY - j.y) < there) {
            backing = 0;
        } else {
            const auto [ux, uy] = wayToward(away.fleeX - j.x, away.fleeY - j.y);
            holdToward(run, ux, uy, 0);
        }
        return;
    }
    if (across > inLine) {
        // Into line with her, across the way she comes.
        holdToward(run, vertical ? dx : 0, vertical ? 0 : dy);
        return;
    }
    if (along > reach) return; // let her come
    if (j.facing != toHer && !run.hands.heldBefore(Control::confirm)) {
        run.hands.tap(toHer == Facing::up     ? Control::up
                      : toHer == Facing::down ? Control::down
                      : toHer == Facing::left ? Control::left
                                              : Control::right);
        return;
    }
    run.hands.hold(Control::confirm);
}

/// The thing out in the open, jittering where it was thrown out: he keeps it in front of him
/// within the cross's reach and burns it, a step back when it drifts near, a step on when it
/// drifts off, since it does not come for him.
void burnIt(Run& run, const Body& j, const Sight::Sprite& it) {
    const double dx = it.x - j.x, dy = it.y - j.y;
    const bool vertical = std::abs(dy) >= std::abs(dx);
    const double along = vertical ? std::abs(dy) : std::abs(dx);
    const double across = vertical ? std::abs(dx) : std::abs(dy);
    // The band he burns it in: near enough for the cross, not so near that it touches him. Once
    // the cross is up he keeps it up while it jitters about inside the wider band.
    const bool lit = run.hands.heldBefore(Control::confirm);
    constexpr double nearest = 125, farthest = 235, widest = 95;
    constexpr double settle = 15;
    const double near = lit ? nearest : nearest + settle, far = lit ? farthest : farthest - settle;
    const double wide = lit ? widest : widest - 2 * settle;
    if (along < near) {
        holdToward(run, vertical ? 0 : -dx, vertical ? -dy : 0);
        return;
    }
    if (across > wide) {
        holdToward(run, vertical ? dx : 0, vertical ? 0 : dy);
        return;
    }
    if (along > far) {
        holdToward(run, vertical ? 0 : dx, vertical ? dy : 0);
        return;
    }
    const Facing toIt =
        vertical ? (dy < 0 ? Facing::up : Facing::down) : (dx < 0 ? Facing::left : Facing::right);
    if (j.facing != toIt && !lit) {
        run.hands.tap(controlOf(toIt));
        return;
    }
    run.hands.hold(Control::confirm);
}

/// While the thing is out in the open Lisa wanders, harmless, and comes for him the moment it is
/// back in her: when she is near he steps the way that takes him farthest from her and from it
/// at once, keeping out of the walls. False while she is far enough to turn and fall back from.
bool keepFromHer(Run& run, const Body& j, const Sight::Sprite& her, const Sight::Sprite& it) {
    constexpr double roomToTurn = 110, clearOfIt = 150;
    const auto room = [&](double x, double y) {
        return std::min(std::hypot(her.x - x, her.y - y) - roomToTurn,
                        std::hypot(it.x - x, it.y - y) - clearOfIt);
    };
    if (std::hypot(her.x - j.x, her.y - j.y) >= roomToTurn) return false;
    double best = room(j.x, j.y), bestDx = 0, bestDy = 0;
    for (int way = 0; way < 8; ++way) {
        const double a = way * std::numbers::pi / 4;
        const double dx = std::cos(a) * j.pace, dy = std::sin(a) * j.pace;
        if (run.map.blocked(j.box, j.x + dx, j.y + dy, walls)) continue;
        if (const double r = room(j.x + dx, j.y + dy); r > best) {
            best = r;
            bestDx = dx;
            bestDy = dy;
        }
    }
    if (bestDx == 0 && bestDy == 0) return false;
    holdToward(run, bestDx, bestDy, 1);
    return true;
}

/// Lisa burnt until the thing in her comes out; then John lets it find him, and once it rides
/// him he pushes his own body into her.
Goal killedByHisHands() {
    return {.name = "Alu rides John and his hands find Lisa",
            .limit = 3000,
            .arrived = [](Run& run) { return run.sight.shows(spr_deadLisa); },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    const auto alu = run.sight.first(spr_alu);
                    if (alu && alu->alpha > 0) m.searchAt = 1; // it is out of her
                    if (const auto body = run.sight.first(spr_possessedJohn)) {
                        if (const auto her = run.sight.first(spr_Lisa))
                            holdToward(run, her.value().x - body->x, her.value().y - body->y);
                        return;
                    }
                    const Body j = chapter3John(run);
                    const auto her = lisaSeen(run);
                    if (!j || !her) return;
                    if (m.searchAt == 1) return; // it comes for him; he waits
                    burnHer(run, j, *her);
                }};
}

// ---- The fight won ------------------------------------------------------------------------------

/// The thing out of her, as the picture shows it: blinking, it is away half the time.
std::vector<Sight::Sprite> aluSeen(const Run& run) {
    std::vector<Sight::Sprite> seen;
    for (const auto& a : run.sight.all(spr_alu))
        if (a.alpha > 0) seen.push_back(a);
    return seen;
}

/// The turns of the fight as he follows them on the picture and by ear.
enum Turn : int {
    lisaHunts, // she comes for him: burn her
    itRises,   // it has come out of her: stand ready under the pots
    itFlies,   // it and its false ones fly to the pots: follow the fast one
    itHides,   // it is in a pot: burn the pot it went into
    itIsOut,   // found, it jitters in the open: burn it, out of its reach
    itHunts,   // not found in time, it comes for him
    itIsBeaten
};

/// Where he waits while it rises: under the middle of the row of pots, none of them far.
constexpr double readyX = 648, readyY = 470;
/// Below a pot, turned up to it, the raised cross on it.
constexpr double belowAPot = 150;

/// The fastest of the flight, followed from picture to picture: the one that flies at twice the
/// pace of the others is the thing itself; where it goes out of sight is its pot.
void followTheFlight(Run& run, const std::vector<Sight::Sprite>& flight) {
    auto& p = run.memory.pots;
    if (!p.started) {
        // They all set off from where it rose to.
        p.started = true;
        p.fromX = flight.front().x;
        p.fromY = flight.front().y;
        return;
    }
    if (!p.tracking) {
        const Sight::Sprite* fastest = nullptr;
        double farthest = 0;
        for (const auto& a : flight)
            if (const double d = std::hypot(a.x - p.fromX, a.y - p.fromY); d > farthest) {
                farthest = d;
                fastest = &a;
            }
        constexpr double twiceTheirPace = 24;
        if (fastest && farthest >= twiceTheirPace) {
            p.tracking = true;
            p.vx = fastest->x - p.fromX;
            p.vy = fastest->y - p.fromY;
            p.x = fastest->x;
            p.y = fastest->y;
        } else if (farthest > 0 && flight.size() < 5) {
            // It was gone into a pot at its first wingbeat: the one beside where it rose.
            p.x = p.fromX;
            p.y = p.fromY;
            p.tracking = true;
        }
        return;
    }
    // Where it should be now, and the nearest of the flight to that.
    const double px = p.x + p.vx, py = p.y + p.vy;
    const Sight::Sprite* next = nullptr;
    double nearest = 1e9;
    for (const auto& a : flight)
        if (const double d = std::hypot(a.x - px, a.y - py); d < nearest) {
            nearest = d;
            next = &a;
        }
    constexpr double closeEnough = 20;
    if (next && nearest < closeEnough) {
        p.vx = next->x - p.x;
        p.vy = next->y - p.y;
        p.x = next->x;
        p.y = next->y;
    }
}

/// The pot nearest where the fast one went out of sight.
void reckonThePot(Run& run) {
    auto& p = run.memory.pots;
    double nearest = 1e9;
    for (const auto& pot : run.sight.all(spr_bossPota))
        if (const double d = std::hypot(pot.x - p.x, pot.y - p.y); d < nearest) {
            nearest = d;
            p.potX = pot.x;
            p.potY = pot.y;
            p.chosen = true;
        }
}

/// A new cry of the thing thrown out of its pot.
bool heardItThrownOut(Run& run) {
    for (const auto& v : run.sight.sounds)
        if (v.sound == sfx_alu && v.id != run.memory.pots.cry) {
            run.memory.pots.cry = v.id;
            return true;
        }
    return false;
}

/// The fight from its first step to the thing beaten and Lisa out of the room: she is burnt
/// till it comes out of her, its flight followed to the right pot, the pot burnt till it throws
/// it out, and it burnt in the open out of its reach, turn after turn. If it rides him, he
/// pushes his body away from her.
Goal driveItOutOfHer() {
    return {
        .name = "burn the thing out of Lisa, find its pot in time and burn it till it falls",
        .limit = 15000,
        .arrived =
            [](Run& run) {
                return run.memory.pots.turn == itIsBeaten && !lisaSeen(run) &&
                       chapter3JohnFree(run, rm_boss);
            },
        .act =
            [](Run& run) {
                auto& p = run.memory.pots;
                if (run.inRoom(rm_mortem.name)) {
                    // Killed: the screen read, and back to the save of the greeting.
                    p = {};
                    run.memory.dodge = 0;
                    constexpr int readsTheScreen = 30;
                    if (run.step % readsTheScreen == 0) run.hands.tap(Control::confirm);
                    return;
                }
                if (run.sight.hears(sfx_aluDefeated)) p.turn = itIsBeaten;
                if (p.turn == itIsBeaten) return;
                if (const auto body = run.sight.first(spr_possessedJohn)) {
                    // Away from her, with what little he has of his body.
                    if (const auto her = run.sight.first(spr_Lisa))
                        holdToward(run, body->x - her->x, body->y - her->y);
                    p.turn = itHunts;
                    return;
                }
                if (run.sight.shows(spr_CINE_possession)) return;
                const Body j = chapter3John(run);
                if (!j) return;
                const auto flight = aluSeen(run);
                p.unseen = flight.empty() ? p.unseen + 1 : 0;
                p.seenRun = flight.empty() ? 0 : p.seenRun + 1;
                switch (p.turn) {
                case lisaHunts:
                    // Rising out of her it is seen steadily; going back into her it blinks.
                    if (constexpr int steadily = 3; p.seenRun >= steadily) {
                        p = {};
                        p.turn = itRises;
                        return;
                    }
                    if (const auto her = lisaSeen(run)) burnHer(run, j, *her);
                    return;
                case itRises:
                    if (flight.size() > 1) {
                        p.turn = itFlies;
                        followTheFlight(run, flight);
                        return;
                    }
                    walkTo(run, j, walls, readyX, readyY, 12);
                    return;
                case itFlies:
                    if (!flight.empty()) followTheFlight(run, flight);
                    if (p.tracking &&
                        (flight.empty() || p.unseen > 0 ||
                         std::none_of(flight.begin(), flight.end(), [&](const Sight::Sprite& a) {
                             return std::hypot(a.x - p.x, a.y - p.y) < 1;
                         }))) {
                        reckonThePot(run);
                        p.turn = itHides;
                    } else {
                        walkTo(run, j, walls, readyX, readyY, 12);
                        return;
                    }
                    [[fallthrough]];
                case itHides: {
                    ++p.hidden;
                    if (heardItThrownOut(run)) {
                        p.turn = itIsOut;
                        return;
                    }
                    // Its false ones are all in their pots long before it would come out by
                    // itself: one seen then, with no cry, is the thing coming for him.
                    constexpr int aWhileHidden = 75;
                    if (p.hidden > aWhileHidden && !flight.empty()) {
                        p.turn = itHunts;
                        p.chosen = false;
                        return;
                    }
                    if (!p.chosen) return;
                    // Once below it he stays, turning up to it and burning it: the turn is a
                    // step of its own, which must not send him walking back to the spot.
                    const double spotX = p.potX, spotY = p.potY + belowAPot;
                    constexpr double atTheSpot = 12, stillBelowIt = 40;
                    if (p.belowIt && std::hypot(j.x - spotX, j.y - spotY) > stillBelowIt)
                        p.belowIt = false;
                    if (!p.belowIt) {
                        if (!walkTo(run, j, walls, spotX, spotY, atTheSpot)) return;
                        p.belowIt = true;
                    }
                    if (j.facing != Facing::up && !run.hands.heldBefore(Control::confirm)) {
                        run.hands.tap(Control::up);
                        return;
                    }
                    run.hands.hold(Control::confirm);
                    return;
                }
                case itIsOut:
                    if (p.unseen > 0) {
                        // It blinks on its way back into her: away from her before she comes.
                        p = {};
                        p.turn = lisaHunts;
                        return;
                    }
                    if (flight.empty()) return;
                    // Lisa wanders while it is out, and comes for him the moment it is back in
                    // her: he keeps her at a distance he can turn and fall back from.
                    if (const auto her = lisaSeen(run);
                        her && keepFromHer(run, j, *her, flight.front()))
                        return;
                    burnIt(run, j, flight.front());
                    return;
                case itHunts:
                    if (p.unseen > 3 && !run.sight.shows(spr_possessedJohn)) {
                        p = {};
                        p.turn = lisaHunts;
                        return;
                    }
                    // It will ride him: as far from her as he can get first, so that his body
                    // has far to drift before it finds her.
                    if (const auto her = lisaSeen(run)) {
                        if (!p.chosen) {
                            std::tie(p.potX, p.potY) = placeAwayFrom(run, j, *her);
                            p.chosen = true;
                        }
                        walkTo(run, j, walls, p.potX, p.potY, 20);
                    }
                    return;
                default:
                    return;
                }
            }};
}

std::string lisaKilled(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.LISADEAD != 1 || s.ALU != 0 || s.DEMOENDING != 2)
        return "Lisa did not die by John's hands alone";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_INT5Aa.name) return "her front room did not save";
    return {};
}

// ---- After the fight -------------------------------------------------------------------------

/// Lisa on her sofa in her front room: up to her, her talk heard out over her face, and John
/// his own again in the room.
Goal hearLisaOut() {
    return {.name = "up to Lisa on her sofa, and her talk heard out",
            .limit = 1200,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && !run.sight.shows(spr_CINE_LisaAftermath) &&
                           chapter3JohnFree(run, rm_INT5Aa);
                },
            .act =
                [](Run& run) {
                    if (run.sight.shows(spr_CINE_LisaAftermath)) run.memory.linger = 1;
                    if (run.memory.linger == 1) return;
                    const Body j = chapter3John(run);
                    if (j) walkInto(run, j, walls, spr_LisaAftermath);
                }};
}

/// The drive home and the building's lift going down, and the dream begins.
Goal homeIntoTheDream() {
    return {.name = "watch the drive home and the lift going down, into the dream",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_FB3_ritualroom.name) && run.sight.shows(spr_johnDOWN);
                },
            .act = [](Run&) {}};
}

/// Alu beaten and Lisa alive, the building left for the day's achievement and the third
/// filter, the drive home and the lift, and the dream to the October 30 card and his bedroom.
std::string aluBeatenAndHome(const Judge& judge) {
    const auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (s.ALU != 1 || s.LISADEAD != 0 || s.DEMOENDING != 1)
        return "Alu was not beaten with Lisa alive";
    if (s.LISAAFTERMATH != 1) return "Lisa's talk was not heard";
    if (!judge.store().achieved("CHEEV_CH3_apts")) return "CHEEV_CH3_apts was not granted";
    if (shell::globals(w).unlocks.UNLOCK_SHADER3 != 1) return "the third filter was not won";
    if (judge.run.timesIn(rm_roadOutro.name) != 1) return "the drive home was not taken once";
    if (judge.run.timesIn(rm_outroElevator.name) != 1) return "the lift did not go down";
    if (const auto problem = dreamtTheHouse(judge); !problem.empty()) return problem;
    const kit::Player* j = kit::player(w);
    if (!j || j->canmove != 1 || j->alpha <= 0) return "John is not free in his bedroom";
    return {};
}

} // namespace

std::vector<Route> lisaRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> routes;
    for (const bool skip : {false, true}) {
        auto goals = fromPowerOn;
        goals.push_back(continueChapter3At("continue chapter 3 in 1A", rm_1A));
        walkTheBuilding(goals, {{By::side, Side::left, rm_stairsToB1}});
        goals.push_back(takenOnTheStairs(skip));
        constexpr double in1AX = 900, in1AY = 660;
        routes.push_back({.name = skip ? "ch3-possession-skipped" : "ch3-possession",
                          .goals = std::move(goals),
                          .finalCheck = theFirstPossessionPassed,
                          .startsWith = {{std::string(chapter3::saveFile),
                                          chapter3::saveText(lightsBack(rm_1A, in1AX, in1AY))}}});
    }
    {
        auto goals = fromPowerOn;
        goals.push_back(continueChapter3At("continue chapter 3 in Lisa's front room", rm_INT5Aa));
        walkTheBuilding(goals, {{By::door, Side::up, rm_boss}});
        goals.push_back(heldForTheGreeting());
        goals.push_back(killedByHisHands());
        goals.push_back({.name = "John's own again, and the way out open",
                         .limit = 400,
                         .arrived =
                             [](Run& run) {
                                 return chapter3JohnFree(run, rm_boss) && run.sight.drawn &&
                                        run.sight.texts.empty();
                             },
                         .act = [](Run&) {}});
        walkTheBuilding(goals, {{By::side, Side::down, rm_INT5Aa}});
        routes.push_back({.name = "ch3-lisa-dies",
                          .goals = std::move(goals),
                          .finalCheck = lisaKilled,
                          .startsWith = {{std::string(chapter3::saveFile),
                                          chapter3::saveText(sealsBroken(rm_INT5Aa, 648, 700))}}});
    }
    {
        auto goals = fromPowerOn;
        goals.push_back(continueChapter3At("continue chapter 3 in Lisa's front room", rm_INT5Aa));
        walkTheBuilding(goals, {{By::door, Side::up, rm_boss}});
        goals.push_back(heldForTheGreeting());
        goals.push_back(driveItOutOfHer());
        walkTheBuilding(goals, {{By::side, Side::down, rm_INT5Aa}});
        goals.push_back(hearLisaOut());
        walkTheBuilding(goals, {{By::side, Side::down, rm_5A}, {By::side, Side::right, rm_5F}});
        for (auto& g : byTheLift(1, rm_1F)) goals.push_back(std::move(g));
        walkTheBuilding(goals, {{By::side, Side::down, rm_APText}});
        goals.push_back(leaveByCar(rm_APText, spr_aptCar, toTheDriversDoor(), rm_roadOutro, 900));
        goals.push_back(homeIntoTheDream());
        for (auto& g : theThirdDream(false)) goals.push_back(std::move(g));
        routes.push_back({.name = "ch3-alu",
                          .goals = std::move(goals),
                          .finalCheck = aluBeatenAndHome,
                          .startsWith = {{std::string(chapter3::saveFile),
                                          chapter3::saveText(sealsBroken(rm_INT5Aa, 648, 700))}}});
    }
    return routes;
}

} // namespace route
