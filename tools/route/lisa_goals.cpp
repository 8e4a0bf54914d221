// The routes of the first possession and of Lisa's back room, played as a person plays them.

#include "tools/route/lisa_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/seals_goals.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/lisa.hpp"
#include "assets/hub/rooms.hpp"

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

/// The pictures of the first possession, any of which is on the screen.
bool aPictureOfIt(const Run& run) {
    for (const auto picture : {spr_CINE_possession, spr_CINE_johnOpenEyes, spr_CINE_1stPoss_Malph01,
                               spr_CINE_1stPoss_John01, spr_CINE_1stPoss_Malph01a,
                               spr_CINE_1stPoss_John02, spr_CINE_1stPoss_Malph02})
        if (run.sight.shows(picture)) return true;
    return false;
}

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

/// Keeps her in front of him along one axis and burns her with the raised cross while she comes
/// on, stepping back out of her reach when she is close: along the axis where there is room,
/// else across to the far side of the room.
void burnHer(Run& run, const Body& j, const Sight::Sprite& her) {
    const double dx = her.x - j.x, dy = her.y - j.y;
    const bool vertical = std::abs(dy) >= std::abs(dx);
    const double along = vertical ? std::abs(dy) : std::abs(dx);
    const double across = vertical ? std::abs(dx) : std::abs(dy);
    constexpr double tooClose = 80, clearAgain = 165, reach = 175, inLine = 45;
    // Once he steps back he keeps going until she is well out of reach again.
    auto& backing = run.memory.dodge;
    if (along < tooClose) backing = 1;
    if (along > clearAgain) backing = 0;
    const Facing toHer =
        vertical ? (dy < 0 ? Facing::up : Facing::down) : (dx < 0 ? Facing::left : Facing::right);
    if (backing == 1) {
        // Away from her, where the floor goes on; or across, to the far side.
        double awayX = j.x - (dx == 0 ? 1 : dx) / std::max(1.0, std::abs(dx)) * 200;
        double awayY = j.y - (dy == 0 ? 1 : dy) / std::max(1.0, std::abs(dy)) * 200;
        awayX = std::clamp(awayX, floorLeft, floorRight);
        awayY = std::clamp(awayY, floorTop, floorBottom);
        if (vertical && std::abs(awayY - j.y) < 40) awayX = j.x < 648 ? floorRight : floorLeft;
        if (!vertical && std::abs(awayX - j.x) < 40) awayY = j.y < 650 ? floorBottom : floorTop;
        holdToward(run, awayX - j.x, awayY - j.y);
        return;
    }
    if (across > inLine) {
        // Into line with her, across the way she comes.
        walkTo(run, j, walls, vertical ? her.x : j.x, vertical ? j.y : her.y, 10);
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
        auto save = lightsBack(rm_INT5Aa, 648, 700);
        save.SEAL_a = 2;
        save.SEAL_b = 3;
        save.FIRSTPOSSESSION = save.FINAL1FSAVE = 1;
        routes.push_back(
            {.name = "ch3-lisa-dies",
             .goals = std::move(goals),
             .finalCheck = lisaKilled,
             .startsWith = {{std::string(chapter3::saveFile), chapter3::saveText(save)}}});
    }
    return routes;
}

} // namespace route
