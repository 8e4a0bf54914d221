#include "tools/route/seals_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/elevator_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/lisa_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/apartments/seals.hpp"
#include "chapter3/core/items.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

namespace route {

namespace {

using engine::RoomId;
using engine::Type;
using kit::Side;

const Type walls = chapter3Walls();

/// The same by way of a point first, round what he would not step into.
Goal offBy(Side side, RoomId to, double x, double y, std::string_view by = "round the trap") {
    return {.name = std::string(by) + " and on to " + std::string(to.name),
            .limit = 600,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [side, x, y](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto& m = run.memory;
                    if (m.searchAt == 0) {
                        if (walkTo(run, j, walls, x, y, 20)) m.searchAt = 1;
                        return;
                    }
                    walkOff(run, j, walls, side);
                }};
}

/// The thing of the seal he has come for, as the picture shows it.
std::optional<Sight::Sprite> breakerSeen(const Run& run) {
    for (const auto s : {spr_knifeBloody, spr_knife, spr_ritualMask})
        if (auto t = run.sight.first(s)) return t;
    return std::nullopt;
}

/// Under the thing, turned up to it, the cross held up until its spirit has carried him off to
/// the door of Alu's room. On the way he keeps to the side of what he would not step into (the
/// open trap in 2A's floor): first to `byX`, `byY` where one is given.
Goal cleanseTheBreaker(std::string name, RoomId room, double byX = -1, double byY = -1) {
    return {.name = std::move(name),
            .limit = 900,
            .arrived = [](Run& run) { return run.inRoom(rm_cine_AluDoor.name); },
            .act =
                [room, byX, byY](Run& run) {
                    if (!run.inRoom(room.name)) return;
                    const Body j = chapter3John(run);
                    const auto thing = breakerSeen(run);
                    if (!j || !thing) return;
                    constexpr double below = 150, beside = 30;
                    auto& m = run.memory;
                    if (byX >= 0 && m.searchAt == 0) {
                        if (walkTo(run, j, walls, byX, byY, 20)) m.searchAt = 1;
                        return;
                    }
                    if (m.linger == 0 &&
                        !walkTo(run, j, walls, thing->x + beside, thing->y + below, 12))
                        return;
                    m.linger = 1;
                    // Turned up to it, then the cross held up.
                    if (j.facing != Facing::up && !run.hands.heldBefore(Control::confirm)) {
                        run.hands.tap(Control::up);
                        return;
                    }
                    run.hands.hold(Control::confirm);
                }};
}

/// The scene at the door plays, and he is back where he stood.
Goal backFromTheDoor(RoomId room) {
    return {.name = "the half breaks at the door, and back in " + std::string(room.name),
            .limit = 400,
            .arrived = [room](Run& run) { return chapter3JohnFree(run, room); },
            .act = [](Run&) {}};
}

/// What the game writes in Lisa's front room once the lights are back with the cross in John's
/// hands and the seal awake: the day's doors open behind him.
std::string savedWithTheSealAwake() { return chapter3::saveText(withTheSealAwake()); }

} // namespace

chapter3::CH3Save withTheSealAwake() {
    chapter3::CH3Save save;
    save.room = std::string(rm_INT5Aa.name);
    save.playerX = 648;
    save.playerY = 760;
    save.CH3_TURBO = 1;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 1;
    save.HASCROSS = 1;
    save.PARKOUTSIDEAPTS = save.ENTERAPTS = save.KEYSAVE = 1;
    save.LISAAPTDOOR = save.LISAAPTSAVE = 1;
    save.SEALACTIVATED = 1;
    save.MAINTDOOR = save.MAINTSAVE = 1;
    save.SACRIFICE = save.FOURTHFLOOR = save.LIGHTSOUT = save.LIGHTSON = 1;
    save.INT3BTV = 1;
    // The basement's thing was driven off in the dark before the lights came back.
    save.B1bPEEKABOO = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_5A.name);
    return save;
}

namespace {

/// In Lisa's front room, the door of the back room and both halves of its seal are gone.
Goal theBackRoomsDoorGone() {
    return {.name = "the door of the back room is gone",
            .limit = 60,
            .arrived =
                [](Run& run) {
                    return chapter3JohnFree(run, rm_INT5Aa) && run.sight.drawn &&
                           !run.sight.shows(spr_INT5Aa_bossDoor) &&
                           !run.sight.shows(spr_sealOfALU_a) && !run.sight.shows(spr_sealOfALU_b);
                },
            .act = [](Run&) {}};
}

/// In 2A, the knife's half broken at the door, and back out to the corridor. He keeps to the
/// armchair on the left, clear of the open trap in the middle of the floor.
void theKnifesHalf(std::vector<Goal>& g) {
    constexpr double clearOfTheTrapX = 450, clearOfTheTrapY = 480;
    g.push_back(cleanseTheBreaker("the lit cross on the bloody knife until it breaks its half",
                                  rm_INT2A, clearOfTheTrapX, clearOfTheTrapY));
    g.push_back(backFromTheDoor(rm_INT2A));
    g.push_back(offBy(Side::down, rm_2A, clearOfTheTrapX, clearOfTheTrapY));
}

std::vector<Goal> breakingTheSeal() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 in Lisa's front room", rm_INT5Aa));
    // Down the building by its stairwells to Otto Greer's flat on the second floor.
    walkTheBuilding(g, {{By::side, Side::down, rm_5A},
                        {By::side, Side::left, rm_stairsL},
                        {By::lowerLanding, Side::right, rm_4A},
                        {By::side, Side::right, rm_4F},
                        {By::side, Side::right, rm_4B},
                        {By::side, Side::right, rm_stairsR},
                        {By::lowerLanding, Side::left, rm_3B},
                        {By::side, Side::left, rm_3F},
                        {By::side, Side::left, rm_3A},
                        {By::side, Side::left, rm_stairsL},
                        {By::lowerLanding, Side::right, rm_2A},
                        {By::door, Side::up, rm_INT2A}});
    theKnifesHalf(g);
    // Down to the basement's last room and its mask.
    walkTheBuilding(g, {{By::side, Side::right, rm_2F},
                        {By::side, Side::right, rm_2B},
                        {By::side, Side::right, rm_stairsR},
                        {By::lowerLanding, Side::left, rm_1B},
                        {By::side, Side::left, rm_1F},
                        {By::side, Side::left, rm_1A},
                        {By::side, Side::left, rm_stairsToB1}});
    // With the lights back the spirit of the stairs waits at the head of the flight: it takes
    // him on his way down, and he goes on down from where it lets him go.
    g.push_back(takenOnTheStairs(false));
    walkTheBuilding(g, {{By::side, Side::down, rm_moreStairsToB1},
                        {By::side, Side::down, rm_B1a},
                        {By::side, Side::right, rm_B1b},
                        {By::side, Side::right, rm_B1c}});
    g.push_back(cleanseTheBreaker("the lit cross on the mask until it breaks its half", rm_B1c));
    g.push_back(backFromTheDoor(rm_B1c));
    // Back up to Lisa's flat, where the door is gone.
    walkTheBuilding(g,
                    {{By::side, Side::left, rm_B1b},          {By::side, Side::left, rm_B1a},
                     {By::door, Side::up, rm_moreStairsToB1}, {By::side, Side::up, rm_stairsToB1},
                     {By::side, Side::right, rm_1A},          {By::side, Side::right, rm_1F},
                     {By::side, Side::right, rm_1B},          {By::side, Side::right, rm_stairsR},
                     {By::upperLanding, Side::left, rm_2B},   {By::side, Side::left, rm_2F},
                     {By::side, Side::left, rm_2A},           {By::side, Side::left, rm_stairsL},
                     {By::upperLanding, Side::right, rm_3A},  {By::side, Side::right, rm_3F},
                     {By::side, Side::right, rm_3B},          {By::side, Side::right, rm_stairsR},
                     {By::upperLanding, Side::left, rm_4B},   {By::side, Side::left, rm_4F},
                     {By::side, Side::left, rm_4A},           {By::side, Side::left, rm_stairsL},
                     {By::upperLanding, Side::right, rm_5A},  {By::door, Side::up, rm_INT5Aa}});
    g.push_back(theBackRoomsDoorGone());
    return g;
}

// ---- The seal's halves in the order: the mask, the basement's thing, the knife ------

/// What the storage room writes as the lights come back with the cross found: the seal awake,
/// the camera given up, the lights on.
std::string savedAsTheLightsCameBack() {
    chapter3::CH3Save save;
    save.room = std::string(rm_B1b.name);
    save.playerX = 875;
    save.playerY = 729;
    save.CH3_TURBO = 1;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 1;
    save.HASCROSS = 1;
    save.PARKOUTSIDEAPTS = save.ENTERAPTS = save.KEYSAVE = 1;
    save.LISAAPTDOOR = save.LISAAPTSAVE = 1;
    save.SEALACTIVATED = 1;
    save.MAINTDOOR = save.MAINTSAVE = 1;
    save.SACRIFICE = save.FOURTHFLOOR = save.LIGHTSON = save.LIGHTSONSAVE = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_B1a.name);
    return chapter3::saveText(save);
}

/// The basement's thing, woken by the mask's half breaking: he walks in from the mask's room
/// past the middle of the storage room, where it shows itself, and stands with the cross held
/// up. The light's ring about him meets it before its hands do, wherever it comes at him from
/// out of the dark, and each meeting sends it back; the candles that burn near it tell him
/// where it is. It is beaten when its crash is heard.
Goal beatTheBasementsThing() {
    return {.name = "stand with the cross up until the basement's thing is beaten",
            .limit = 3000,
            .arrived = [](Run& run) { return run.sight.hears(sfx_carCrash); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j || !run.inRoom(rm_B1b.name)) return;
                    auto& m = run.memory;
                    // Left of where it waits, in the middle of the floor.
                    constexpr double standX = 600, standY = 700;
                    if (m.linger == 0) {
                        if (walkTo(run, j, walls, standX, standY, 12)) m.linger = 1;
                        return;
                    }
                    // Turned toward the candles that burn, when they burn on one side of him.
                    double sumX = 0;
                    int lit = 0;
                    for (const auto& c : run.sight.all(spr_johnCandle)) {
                        sumX += c.x;
                        ++lit;
                    }
                    const bool allBurn = lit >= 6;
                    if (lit > 0 && !allBurn) {
                        const Facing toward = sumX / lit < j.x ? Facing::left : Facing::right;
                        if (j.facing != toward) {
                            if (run.hands.heldBefore(Control::confirm)) return;
                            run.hands.tap(toward == Facing::left ? Control::left : Control::right);
                            return;
                        }
                    }
                    run.hands.hold(Control::confirm);
                }};
}

std::vector<Goal> maskThingAndKnife() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 in the storage room", rm_B1b));
    walkTheBuilding(g, {{By::side, Side::right, rm_B1c}});
    g.push_back(cleanseTheBreaker("the lit cross on the mask until it breaks its half", rm_B1c));
    g.push_back(backFromTheDoor(rm_B1c));
    walkTheBuilding(g, {{By::side, Side::left, rm_B1b}});
    g.push_back(beatTheBasementsThing());
    // Up out of the basement and the stairwells to Otto Greer's flat and its knife.
    walkTheBuilding(g, {{By::side, Side::left, rm_B1a},
                        {By::door, Side::up, rm_moreStairsToB1},
                        {By::side, Side::up, rm_stairsToB1}});
    // The spirit of the stairs lets him go where it left his body: from the middle of the
    // landing he finds the way out again.
    constexpr double landingX = 648, landingY = 450;
    g.push_back(offBy(Side::right, rm_1A, landingX, landingY, "back to the landing's middle"));
    walkTheBuilding(g, {{By::side, Side::right, rm_1F},
                        {By::side, Side::right, rm_1B},
                        {By::side, Side::right, rm_stairsR},
                        {By::upperLanding, Side::left, rm_2B},
                        {By::side, Side::left, rm_2F},
                        {By::side, Side::left, rm_2A},
                        {By::door, Side::up, rm_INT2A}});
    theKnifesHalf(g);
    // Up to Lisa's front room, where the door of the back room is gone.
    walkTheBuilding(g, {{By::side, Side::left, rm_stairsL},
                        {By::upperLanding, Side::right, rm_3A},
                        {By::side, Side::right, rm_3F},
                        {By::side, Side::right, rm_3B},
                        {By::side, Side::right, rm_stairsR},
                        {By::upperLanding, Side::left, rm_4B},
                        {By::side, Side::left, rm_4F},
                        {By::side, Side::left, rm_4A},
                        {By::side, Side::left, rm_stairsL},
                        {By::upperLanding, Side::right, rm_5A},
                        {By::door, Side::up, rm_INT5Aa}});
    g.push_back(theBackRoomsDoorGone());
    return g;
}

/// The mask's half broken and saved in its room, the basement's thing beaten, the knife's half
/// broken and saved in 2A, and no door before the back room.
std::string halvesBrokenInTurn(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.SEAL_a != 3 || s.SEAL_b != 3)
        return "the halves stand at " + std::to_string(s.SEAL_a) + " and " +
               std::to_string(s.SEAL_b) + ", not 3 and 3";
    if (s.B1bPEEKABOO != 1) return "the basement's thing was not beaten";
    if (judge.world().exists<chapter3::INT5Aa_bossDoor>()) return "the boss door still stands";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_INT2A.name) return "the last save was not made in 2A";
    return {};
}

// ---- The apartment key to the maintenance key ------------------------------------------------

/// Walks into a thing lying in the room, as its picture shows it, until the picture no longer does.
Goal take(std::string name, engine::SpriteId picture) {
    return {.name = std::move(name),
            .limit = 500,
            .arrived = [picture](Run& run) { return run.sight.drawn && !run.sight.shows(picture); },
            .act =
                [picture](Run& run) {
                    if (readOpenNote(run)) return;
                    if (const Body j = chapter3John(run)) walkInto(run, j, walls, picture);
                }};
}

/// Under the right half of the seal, turned up to it, the cross held up until the clue comes
/// through the plaster beside the door.
Goal wakeTheSeal() {
    return {.name = "the lit cross on the seal's right half until it wakes",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    const auto clue = run.sight.first(spr_sealClue);
                    return clue && clue->alpha > 0;
                },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto half = run.sight.first(spr_sealOfALU_b);
                    if (!j || !half) return;
                    constexpr double below = 150, beside = 50;
                    auto& m = run.memory;
                    if (m.linger == 0 &&
                        !walkTo(run, j, walls, half->x + beside, half->y + below, 12))
                        return;
                    m.linger = 1;
                    if (j.facing != Facing::up && !run.hands.heldBefore(Control::confirm)) {
                        run.hands.tap(Control::up);
                        return;
                    }
                    run.hands.hold(Control::confirm);
                }};
}

/// The key, with 3B saved, door 5A opened with it, Lisa's flat saved, the seal woken and the
/// maintenance key in John's pocket.
std::string theKeysTaken(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.KEYSAVE != 1) return "3B did not save with the key";
    if (s.HASKEY != 0 || s.LISAAPTDOOR != 1) return "door 5A was not opened with the key";
    if (s.LISAAPTSAVE != 1) return "Lisa's flat did not save";
    if (s.SEALACTIVATED != 1) return "the seal did not wake";
    if (s.MAINTKEY != 1) return "John does not carry the maintenance key";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_INT5Aa.name) return "the last save was not Lisa's";
    return {};
}

/// Both halves broken, the knife's saved as broken in 2A (the basement's last room saves the
/// mask's only while its thing is still loose) or the saves after the first possession on the
/// stairs, the door gone from Lisa's front room.
std::string bothHalvesBroken(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.SEAL_a != 2 || s.SEAL_b != 3)
        return "the halves stand at " + std::to_string(s.SEAL_a) + " and " +
               std::to_string(s.SEAL_b) + ", not 2 and 3";
    if (judge.world().exists<chapter3::INT5Aa_bossDoor>()) return "the boss door still stands";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    // On the way down to the mask the spirit of the stairs takes John for the first time: the
    // stairwell saves as he comes back to himself, and 1A once after it on the way back up.
    const std::string_view last = lines.size() >= 5 ? lines[4] : std::string_view();
    const bool afterThePossession =
        s.FIRSTPOSSESSION == 1 && (last == rm_stairsToB1.name || last == rm_1A.name);
    if (last != rm_INT2A.name && !afterThePossession)
        return "the last save was made neither in 2A nor after the first possession";
    return {};
}

} // namespace

/// What the game writes on the first way into the building: the entry save, made as the dark
/// room passes John on to the lobby.
std::string savedAtTheEntry() {
    chapter3::CH3Save save;
    save.room = std::string(rm_initSave.name);
    save.playerX = 648;
    save.playerY = 769;
    save.CH3_TURBO = 1;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 1;
    save.HASCROSS = 1;
    save.PARKOUTSIDEAPTS = save.ENTERAPTS = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_APText.name);
    return chapter3::saveText(save);
}

std::vector<Goal> theKeysFrom3B() {
    std::vector<Goal> g;
    // Through the Mercers' flat to their bedroom.
    walkTheBuilding(g, {{By::door, Side::up, rm_INT3B},
                        {By::door, Side::up, rm_INT3Bb},
                        {By::side, Side::left, rm_INT3Bc},
                        {By::side, Side::left, rm_INT3Bd}});
    g.push_back(take("the key in the dish on the Mercers' dresser", spr_key));
    // Back out past the set, and 3B saves with the key.
    walkTheBuilding(g, {{By::side, Side::right, rm_INT3Bc},
                        {By::side, Side::right, rm_INT3Bb},
                        {By::side, Side::down, rm_INT3B},
                        {By::side, Side::down, rm_3B},
                        {By::side, Side::right, rm_stairsR},
                        {By::upperLanding, Side::left, rm_4B},
                        {By::side, Side::left, rm_4F},
                        {By::side, Side::left, rm_4A},
                        {By::side, Side::left, rm_stairsL},
                        {By::upperLanding, Side::right, rm_5A},
                        // The key turns in Lisa's door and he goes in.
                        {By::door, Side::up, rm_INT5Aa}});
    g.push_back(wakeTheSeal());
    walkTheBuilding(g, {{By::side, Side::right, rm_INT5Ab}});
    g.push_back(take("the maintenance key from the board of the building's keys", spr_maintKey));
    return g;
}

std::vector<Goal> toTheMaintenanceKey() {
    std::vector<Goal> g;
    // Up the stairs to the third floor, and through the Mercers' flat to their bedroom.
    walkTheBuilding(g, {
                           {By::side, Side::right, rm_1B},
                           {By::side, Side::right, rm_stairsR},
                           {By::upperLanding, Side::left, rm_2B},
                           {By::side, Side::left, rm_2F},
                           {By::side, Side::left, rm_2A},
                           {By::side, Side::left, rm_stairsL},
                           {By::upperLanding, Side::right, rm_3A},
                           {By::side, Side::right, rm_3F},
                           {By::side, Side::right, rm_3B},
                       });
    for (auto& goal : theKeysFrom3B()) g.push_back(std::move(goal));
    return g;
}

std::vector<Goal> toTheMaintenanceDoor() {
    std::vector<Goal> g;
    // Out of Lisa's flat to the fifth floor's hall, up by the lift to the top floor, and in at
    // the maintenance door with its key.
    walkTheBuilding(g, {{By::side, Side::left, rm_INT5Aa},
                        {By::side, Side::down, rm_5A},
                        {By::side, Side::right, rm_5F}});
    for (auto& goal : byTheLift(10, rm_10F)) g.push_back(std::move(goal));
    walkTheBuilding(g, {{By::side, Side::left, rm_10A}, {By::door, Side::up, rm_maint}});
    return g;
}

std::vector<Route> sealsRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : breakingTheSeal()) goals.push_back(std::move(g));
    auto keys = fromPowerOn;
    keys.push_back(continueChapter3At("continue chapter 3 at the building's entry", rm_1F));
    for (auto& g : toTheMaintenanceKey()) keys.push_back(std::move(g));
    auto inTurn = fromPowerOn;
    for (auto& g : maskThingAndKnife()) inTurn.push_back(std::move(g));
    return {{.name = "ch3-seals",
             .goals = std::move(inTurn),
             .finalCheck = halvesBrokenInTurn,
             .startsWith = {{std::string(chapter3::saveFile), savedAsTheLightsCameBack()}}},
            {.name = "ch3-seals-knife-first",
             .goals = std::move(goals),
             .finalCheck = bothHalvesBroken,
             .startsWith = {{std::string(chapter3::saveFile), savedWithTheSealAwake()}}},
            {.name = "ch3-apartments-keys",
             .goals = std::move(keys),
             .finalCheck = theKeysTaken,
             .startsWith = {{std::string(chapter3::saveFile), savedAtTheEntry()}}}};
}

} // namespace route
