// The trip and the dawn after it, played as a person watches them: nothing to press but the
// skip control, and everything known from the pictures on the screen and the words under them.

#include "tools/route/trip_goals.hpp"

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"

#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/trip.hpp"

#include <array>
#include <string>

namespace route {

namespace {

/// The pictures of the trip in the order they are seen.
constexpr std::array<engine::SpriteId, 24> tripPictures{spr_CINE_TRIP_lilBlackSpot,
                                                        spr_CINE_TRIP_KoP_blackHat,
                                                        spr_CINE_TRIP_creepyChurch,
                                                        spr_CINE_TRIP_KoP_flag,
                                                        spr_CINE_TRIP_trees1,
                                                        spr_CINE_TRIP_KoP_fossil,
                                                        spr_CINE_TRIP_trees2,
                                                        spr_CINE_TRIP_KoP_salmon,
                                                        spr_CINE_TRIP_effigies,
                                                        spr_CINE_TRIP_KoP_whale,
                                                        spr_CINE_TRIP_effigiesJohnLisa,
                                                        spr_CINE_TRIP_KoP_buttefly,
                                                        spr_CINE_TRIP_JohnRunning,
                                                        spr_TRIP_kingOnThrone,
                                                        spr_TRIP_blindMan,
                                                        spr_TRIP_richMan,
                                                        spr_CINE_TRIP_KoP_skeleton,
                                                        spr_TRIP_doorToGary,
                                                        spr_CINE_TRIP_JohnCoverEyes1,
                                                        spr_CINE_TRIP_JohnCoverEyes2,
                                                        spr_TRIP_doorToGary2,
                                                        spr_CINE_TRIP_Unspeakable,
                                                        spr_CINE_TRIP_KoP_fox,
                                                        spr_CINE_KoP_blackWingedGull};

// The trip goals lean on this both ways: a picture in sight means the trip is running, and none in
// sight, that it is over or skipped. A trip picture left out of the list would therefore count as
// the trip being gone.
bool anyTripPicture(const Run& run) {
    for (const auto picture : tripPictures)
        if (run.sight.shows(picture)) return true;
    return false;
}

/// A save made on the third day with the first gate shut under the daycare: as the trip begins
/// (the needle's sounds loaded), or on the road at dawn (Gary's).
std::string savedIn(engine::RoomId room, int group) {
    // Every field not set below keeps the value it has in the save after the first flashback.
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(room.name);
    save.playerX = 648;
    save.playerY = 540;
    save.DAY = 3;
    save.CH3_AUDIOGROUP = group;
    save.HASCROSS = 1;
    save.GL1gateClosed = 1;
    save.THETRIP = 1;
    return chapter3::saveText(save);
}
// Neither is 15, the group cardThenGary asks for, so a 15 at the end of the dawn route was not
// simply carried over from its save.
constexpr int needleGroup = 16, garyGroup = 14;

// The empty act presses nothing, so such a goal is met only if the game gets there by itself
// within the limit.
Goal see(std::string name, std::function<bool(Run&)> shown, int limit = 300) {
    return {
        .name = std::move(name), .limit = limit, .arrived = std::move(shown), .act = [](Run&) {}};
}

// Takes an index from 0 to 23, unchecked, and names the picture from 1: seePicture(6) reads
// "picture 7" and waits for spr_CINE_TRIP_trees2.
Goal seePicture(int i) {
    const auto picture = tripPictures[static_cast<std::size_t>(i)];
    return see("see the trip's picture " + std::to_string(i + 1),
               [picture](Run& run) { return run.sight.shows(picture); });
}

/// The words in dark red after the last picture, with nothing of the trip left on the screen.
Goal readTheWords() {
    // Both halves are needed: a blank screen after a picture has no words yet, and words under a
    // picture are not the closing ones. What the words say is not compared.
    return see("read the words after the trip",
               [](Run& run) { return !anyTripPicture(run) && !run.sight.texts.empty(); });
}

/// The trip's words go, and the game goes on into the attic house of the last night.
Goal onIntoTheLastNight() {
    // Either test alone would pass too early or too late to tell: the words may be gone while the
    // trip room still runs, and a new room may still show them.
    return see("on from the words into the last night", [](Run& run) {
        return run.sight.texts.empty() && !run.inRoom(rm_CINE_theTrip1.name);
    });
}

// Returns an empty string when all is well, otherwise the first thing found wrong.
std::string cardThenGary(const Judge& judge) {
    const auto& w = judge.world();
    if (w.roomName() != "rm_GaryConvo") return "not at Gary's table";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    // The fifth line of the save holds its room. The route starts from a save naming rm_FB5_angel,
    // so finding rm_October31 here proves that the file was written anew on the way. The size test
    // comes first so that a short file fails the check instead of being read past its end.
    if (lines.size() < 5 || lines[4] != rm_October31.name) return "the card did not save";
    // This one is read from the running game's state, not from the saved file.
    if (chapter3::ch3(w).CH3_AUDIOGROUP != 15) return "October 31's sounds are not the day's";
    return {};
}

} // namespace

std::vector<Route> tripRoutes(const std::vector<Goal>& fromPowerOn) {
    // One save serves both trip routes, and each takes its own copy.
    const std::vector<std::pair<std::string, std::string>> inTheTrip{
        {std::string(chapter3::saveFile), savedIn(rm_CINE_theTrip1, needleGroup)}};
    std::vector<Route> all;

    // Each route begins with a fresh copy of the goals from power-on, since its goals are moved
    // away when it is stored.
    auto watched = fromPowerOn;
    watched.push_back(continueChapter3Until("continue chapter 3 in the trip",
                                            [](Run& run) { return anyTripPicture(run); }));
    for (int i = 0; i < static_cast<int>(tripPictures.size()); ++i) {
        watched.push_back(seePicture(i));
        // The attic cuts in between pictures: here after the seventh and before the eighth,
        // further down after the nineteenth and before the twentieth. Pushed anywhere else, these
        // goals would wait for the scenes out of order.
        if (i == 6)
            watched.push_back(see("see Amy scuttle round the priest in the attic", [](Run& run) {
                // Either drawing of her counts.
                return run.sight.shows(spr_FB4_amyCrawl) ||
                       run.sight.shows(spr_FB4_amyCrawlDamaged);
            }));
        if (i == 18)
            watched.push_back(see("see Amy caught in the light in the attic",
                                  [](Run& run) { return run.sight.shows(spr_FB4_amy1); }));
    }
    watched.push_back(readTheWords());
    watched.push_back(onIntoTheLastNight());
    // The goals are moved out of the list the call returns, which lives until the loop ends.
    for (auto& g : theLastNight(NightEnd::allred)) watched.push_back(std::move(g));
    watched.push_back(upFromTheStone());
    all.push_back({.name = "ch3-trip",
                   .goals = std::move(watched),
                   .finalCheck = cameToInTheSecondGates,
                   .startsWith = inTheTrip});

    auto skipped = fromPowerOn;
    skipped.push_back(continueChapter3Until("continue chapter 3 in the trip",
                                            [](Run& run) { return anyTripPicture(run); }));
    // This relies on the goal before it having seen a picture; without that it would be met at
    // once, with nothing held. A skip that only moved on to another picture would not meet it, as
    // any of the twenty-four keeps it waiting.
    skipped.push_back({.name = "hold the skip control through the first picture",
                       .limit = 200,
                       .arrived = [](Run& run) { return !anyTripPicture(run); },
                       .act = [](Run& run) { run.hands.hold(Control::skip); }});
    skipped.push_back(readTheWords());
    skipped.push_back(onIntoTheLastNight());
    // The same night as in the watched route but with the other ending, and both must satisfy the
    // same final check.
    for (auto& g : theLastNight(NightEnd::dark)) skipped.push_back(std::move(g));
    skipped.push_back(upFromTheStone());
    all.push_back({.name = "ch3-trip-skipped",
                   .goals = std::move(skipped),
                   .finalCheck = cameToInTheSecondGates,
                   .startsWith = inTheTrip});

    auto dawn = fromPowerOn;
    dawn.push_back(continueChapter3Until("continue chapter 3 on the road at dawn", [](Run& run) {
        return run.sight.shows(spr_BEAUT_FB5_angel);
    }));
    dawn.push_back(see(
        "see the white thing come up the road",
        [](Run& run) { return run.sight.shows(spr_CINE_FB5_AngelEntrance); }, 400));
    // The moving face and one of the two voice sounds must come together; a silent face or a voice
    // alone is not enough.
    dawn.push_back(see(
        "hear it speak, its face moving",
        [](Run& run) {
            return run.sight.shows(spr_CINE_FB5_AngelIdleSpeak) &&
                   (run.sight.hears(sfx_FB5_AngelShort) || run.sight.hears(sfx_FB5_AngelLong));
        },
        300));
    // The talk runs its full length with nothing pressed, hence the longest limit of the route.
    dawn.push_back(see(
        "hear the talk out, and see John walk down past the police car",
        [](Run& run) {
            return run.sight.shows(spr_FB5_cineJohn) && run.sight.shows(spr_FB5_copCar);
        },
        1200));
    dawn.push_back(see(
        "see the October 31 card", [](Run& run) { return run.sight.shows(MM_Oct31); }, 600));
    // Met as soon as the card is gone, whatever follows it, so the card must have been seen first.
    // That the room is Gary's is left to cardThenGary.
    dawn.push_back(see(
        "on from the card to Gary", [](Run& run) { return !run.sight.shows(MM_Oct31); }, 300));
    all.push_back(
        {.name = "ch3-fb5",
         .goals = std::move(dawn),
         .finalCheck = cardThenGary,
         .startsWith = {{std::string(chapter3::saveFile), savedIn(rm_FB5_angel, garyGroup)}}});
    return all;
}

} // namespace route
