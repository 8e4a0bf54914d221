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
std::string everythingEarned(Run& run);

// The mirror and the pit beneath it.
Goal shatterMirror();
Goal intoThePit();
Goal beatMirrorDemon();
Goal takeMirrorNote();

} // namespace route
