#pragma once
// The goals routes are made of, by the part of the game they play.

#include "tools/route/route.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

#include <initializer_list>
#include <utility>

namespace route {

// The hub and the boot road.
Goal chooseLanguages();
Goal reachRoom(std::string name, engine::RoomId room, int limit = 3000);
/// Works the hub's menus: on each screen of the list, the row to confirm.
Goal menus(std::string name, std::vector<std::pair<engine::RoomId, int>> rows,
           std::function<bool(Run&)> arrived, int limit = 1500);
Goal startChapter1();
Goal continueChapter1();
/// Pauses chapter 1 and quits to the title through the pause menu.
Goal quitToTitle();
/// The same in a mode whose pause menu shows the cursor `cursor`.
Goal quitToTitleBy(engine::SpriteId cursor);

// The hub's training clearing.
Goal trainingTreats();
Goal trainingDemon();

// Chapter 1.
Goal takeKey();
Goal cabinChase();
/// Walks the woods without raising the cross until Mike catches him, and continues: the death
/// road of a route that must die once.
Goal yieldToMike();
Goal enterHouse();
Goal meetGirlInRitualRoom();
Goal liveThroughNightmare();
Goal repelGirl(int times);
Goal standAtOpenAtticDoor();
Goal startAtticFight();
Goal beatAtticGirl();
/// In one stage of the attic fight (0 the sheet, 1 her own form, 2 her true form) he lets
/// what kills him there catch him once, continues, and fights on.
Goal yieldInAttic(int stage);

// Chapter 1's notes, and the fox and the nose.
/// Walks to the room where a note lies from the start and takes it.
Goal takeNote(engine::Type note, engine::RoomId room);
Goal woodsPropNotes();
Goal housePropNotes();
Goal mikeNote();
Goal meetFox();
Goal takeNose();
/// The page on the landing that waits for all the others and the girl's end.
Goal secretNote();

/// What a play with every note earns, as the files, the storefront and the chapter hold it: an
/// empty text when all is there.
std::string everythingEarned(const Judge& judge);
/// What an ending reached in a game mode (1 flashlight, 2 lantern) at a speed factor earns.
/// With `allEndings`, the five endings have been seen by then.
std::string lightEarned(const Judge& judge, int mode, int turbo, bool allEndings);
/// The fox's end-screen tune heard when it should begin, after ending 3 (and the last ending
/// played was `ending`); an empty text when so.
std::string bonusTuneHeard(const Run& run, int ending);

// The mirror and the pit beneath it.
Goal shatterMirror();
Goal intoThePit();
Goal beatMirrorDemon();
Goal takeMirrorNote();

// Chapter 1's final act and endings.
Goal takeGun();
/// The one shot that chooses an ending: 1 the girl, 2 the clown, 3 the fox, 4 the deer, 5 Mike
/// on the road (he is let loose by stepping onto the road with no ending chosen).
Goal shootFor(int ending);
/// The road by the car into the chosen ending; for Mike's, the truck that finishes him.
Goal takeRoad(int ending);
/// The ending's scene, let play or skipped once, as the player's whim has it.
Goal watchEnding(int ending);
/// The end screen: the titles, the epilogue read to its end, and on; after the fox's ending he
/// first stays to hear the tune that comes late on that screen.
Goal readEndScreen(int ending);
/// From the attic won to the hub again by way of an ending.
std::vector<Goal> chapter1Ending(int ending);
/// What the files and the storefront must hold after a first play to an ending in a normal
/// game; an empty text when all is there.
std::string endingEarned(const Judge& judge, int ending);

// Back in the hub after an ending.
/// A new chapter 1 in a game mode that the ending unlocked: 1 flashlight, 2 lantern.
/// At a speed factor of 1, 2 or 4, once the speed factors are unlocked too.
Goal chooseUnlockedMode(int mode, int turbo = 1);
/// The chapter-1 page's notes: the first note he has found, read again to its end.
Goal rereadNote();
/// Chapter 2's page's notes, every page read to its end and the viewer closed on the last.
Goal readEveryChapter2Page();
/// What `endingEarned` wants, with the announcement never shown again on the boot road.
std::string unlocksAnnounced(const Judge& judge, int ending);

// Chapter 2's opening.
/// From the hub's main menu, a new chapter 2 through the apartment building to the fields.
std::vector<Goal> chapter2Opening();
/// The save made at the edge of the fields, as the file holds it: an empty text when good.
std::string chapter2SavedAtTheFields(const Judge& judge);

} // namespace route
