#pragma once
// The routes of chapter 3, played from power-on as a person plays them.

#include "tools/route/moves.hpp"
#include "tools/route/route.hpp"

#include "chapter3/core/state.hpp"

#include "kit/warp.hpp"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace route {

/// The walls of chapter 3's rooms, as his footing learns them.
engine::Type chapter3Walls();
/// John of chapter 3 as the picture shows him, against the chapter's walls.
Body chapter3John(Run& run);
/// John in the dream house as the picture shows him: the figure of 1986 that stands in for him,
/// or his own while it has not yet moved off.
Body dreamJohn(Run& run);
/// He is in that room, seen, and free to walk.
bool chapter3JohnFree(Run& run, engine::RoomId room);
/// Walks John off the picture over a side of the room he is in, where the floor runs out, until
/// he stands free in `to`.
Goal walkJohnOffTo(std::string name, kit::Side side, engine::RoomId to, int limit = 500);
/// The rows of the title's menus that lead to chapter 3's page: the main menu's start, and
/// chapter 3 among the chapters.
inline constexpr int titleStartRow = 0, titleChapter3Row = 3;
/// Chapter 3 continued from its save through the title's menus, until `arrived`.
Goal continueChapter3Until(std::string name, std::function<bool(Run&)> arrived, int limit = 2500);
/// The same, until he stands free in `room`.
Goal continueChapter3At(std::string name, engine::RoomId room);

/// Chapter 3's routes; `fromPowerOn` is the way from power-on to the main menu.
std::vector<Route> chapter3Routes(const std::vector<Goal>& fromPowerOn);
/// The routes of John's house, from the save of the first morning's card.
std::vector<Route> houseRoutes(const std::vector<Goal>& fromPowerOn);
/// The night of the rite, from the save written as John comes into the cleared room, to his
/// bedroom on October 29.
std::vector<Route> ritualNightRoutes(const std::vector<Goal>& fromPowerOn);
/// The third dream, from the save written as John comes to in its cleared room: the house
/// walked, Cindy, Bob in the glass, the calls, the look back (watched, or skipped with the
/// lift of the cross and the waking), the talk in the attic and the October 30 card.
std::vector<Route> dreamRoutes(const std::vector<Goal>& fromPowerOn);
/// The third dream from the moment John comes to in its cleared room to his bedroom on the
/// third day.
std::vector<Goal> theThirdDream(bool skip);
/// What the dream leaves behind: every scene of it seen, the third day begun and saved at its
/// card; an empty text when so.
std::string dreamtTheHouse(const Judge& judge);
/// The night of the rite once Amy's laugh has begun in the cleared room: the readings, the
/// kitchen, the cross, the waking, the October 29 card and John's bedroom.
std::vector<Goal> theRiteNight();
/// How the last night in the 1986 house ends: down in the room of the rite, where Amy rushes
/// John from Allred's side, or at the front door of the hall, where the lights go out.
enum class NightEnd { allred, dark };
/// The last night from John's coming into its attic at the top of the stairs, the save seen
/// written there, down through the dark house to the end chosen; what comes after is the
/// gate's to say.
std::vector<Goal> theLastNight(NightEnd end);
/// With the first gate open: the waking under the upside-down cross, the October 31 card and
/// the night in John's bedroom.
std::vector<Goal> wakeIntoOctober31();
/// What the waking leaves behind: October 31 begun at its card, the cross gone from him, the
/// trip never taken; an empty text when so.
std::string wokeIntoTheLastNight(const Judge& judge);
/// With the first gate shut: the figure of him lying on the stone of the second gates, then
/// John getting up there, the saving icon come up.
Goal upFromTheStone();
/// What that leaves behind: the trip kept, the day unchanged, the underworld's sounds and the
/// save of the second gates; an empty text when so.
std::string cameToInTheSecondGates(const Judge& judge);
/// The last chapter-3 save names `room` with John at (x, y); an empty text when so.
std::string lastSaved(const Judge& judge, engine::RoomId room, std::string_view x,
                      std::string_view y);
/// What the night leaves behind: the rite over, the kitchen talked in, the cross his, the
/// second day begun and saved at its card; an empty text when so.
std::string livedTheNight(const Judge& judge);
/// The first morning from the waking in John's bed: the card, his bedroom with the cross, the
/// way out to the car, "Leave?" No and then Yes, the drive and the clinic's street.
std::vector<Goal> morningFromTheWaking();
/// A chapter-3 save with the first flashback behind John, at the chapter's first speed; the
/// route says where it was made.
chapter3::CH3Save afterTheFirstFlashback();
/// In `from`, walks to the doorway at (x, y) and on out over `side` into `to`, where the
/// picture shows John.
Goal walkThrough(std::string name, engine::RoomId from, double x, double y, kit::Side side,
                 engine::RoomId to);
/// Walks into the note that lies in `room`, where the picture shows its page, reads it to its
/// end and closes it.
Goal takeAndRead(std::string name, engine::RoomId room);
/// The question of one of John's cars on the screen, "Leave?", in either language.
bool askedToLeave(const Run& run);
/// While that question is on the screen: read a moment, and Yes to it (the cross stands before
/// Yes as it comes); false while it is not asked. It keeps its count in `run.memory.searchAt`.
bool answerYesToLeave(Run& run);
/// While that question is on the screen: the cross over to No, and No.
void answerNoToLeave(Run& run);
/// How he comes up to the door of a car that the picture shows (`car`, where it stands).
using WalkUpToTheCar = std::function<void(Run&, const Body&, const Sight::Sprite& car)>;
/// To the driver's door of the car of his days at the Harrow Building (`spr_aptCar`).
WalkUpToTheCar toTheDriversDoor();
/// In `room`, walks up to the car drawn as `car` and says Yes to "Leave?" once he has read it,
/// until the drive has taken him into `drive`.
Goal leaveByCar(engine::RoomId room, engine::SpriteId car, WalkUpToTheCar walkUp,
                engine::RoomId drive, int limit);
/// Killed: the death room read a moment, and its confirm back to the save, until `back` holds
/// where the continue put him.
Goal continueFromTheDeathRoom(std::string name, std::function<bool(Run&)> back, int limit = 600);
/// Walks John up to the side of his car where it stands at the kerb before his house, as the
/// picture shows it, until it asks.
void walkUpToTheCar(Run& run, const Body& j, const Sight::Sprite& car);
/// The ways on of the 1986 house, as its rooms draw them: the doorways in the middle of each
/// wall, the stairs in a corner (on the landing, the flight down to the hall), the landing's
/// flight up to the attic, the porch of the front and the front door of the hall.
enum class Way1986 { up, down, left, right, stairs, attic, porch };
/// Where the picture of a room of the 1986 house shows a way on; none where it shows none.
std::optional<DrawnWay> way1986(engine::RoomId room, Way1986 way);
/// He keeps clear of the house's doorways and stairs while he does not mean to take them.
void keepToThe1986Room(Run& run);
/// Walks through a doorway or onto the stairs of a room of the 1986 house, as its picture shows
/// them, into the next room: done once he is seen there and `also` holds (where one is given).
Goal into1986Room(std::string name, engine::RoomId from, Way1986 way, engine::RoomId to,
                  std::function<bool(Run&)> also = {}, int limit = 600);

/// The save a later morning's card writes in `card` on `day`, with the sounds of `group`: the
/// clinic's day behind John and the cross his; the route adds what else lies behind him.
chapter3::CH3Save savedAtAMorningCard(engine::RoomId card, int day, int group);
/// Walks off the picture over a side, where the floor runs out, into `to`, where he stands
/// free.
Goal walkOffInto(std::string name, kit::Side side, engine::RoomId to, int limit = 600);
/// A later morning from its card, saved in `card`: the card into his bedroom, out through the
/// hall, the living room and the front door to his car at the kerb, and Yes to "Leave?", until
/// the drive begins.
std::vector<Goal> fromTheCardToTheCar(std::string continueName, engine::RoomId card);

/// The drive was taken once and the clinic's sounds are the day's.
std::string droveToTheClinic(const Judge& judge);

/// One leg of a walk through the Harrow Building: off a side, off a stairwell's upper or lower
/// landing, or in at the door at the top of the room.
enum class By : std::uint8_t { side, upperLanding, lowerLanding, door };
struct Leg {
    By by;
    kit::Side side;
    engine::RoomId to;
};
/// The legs walked one after the other, each done when John stands free in its room.
void walkTheBuilding(std::vector<Goal>& g, std::initializer_list<Leg> legs);

} // namespace route
