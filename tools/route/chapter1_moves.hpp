#pragma once
// How the player gets about chapter 1, for goals outside the chapter's own file: John himself,
// the walk to any room of the chapter, and the goal of play that stands up to what hunts him
// before it walks on.

#include "tools/route/moves.hpp"

#include "engine/asset_id.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace route {

/// John, as the player steers him.
Body chapter1John(Run& run);
/// He stands free to walk.
bool chapter1Free(const Body& j);
/// The chapter's walls, which he walks against.
engine::Type chapter1Walls();
/// The cross is up and lit.
bool chapter1CrossLit(Run& run);
/// The gun shows in his hand, where he stands (the one lying in the hall is elsewhere).
bool chapter1GunInHand(Run& run);
/// The gun lying in the hall, where the picture shows it: none while he holds it, since there is
/// only ever the one.
std::vector<Map::Zone> chapter1GunLying(Run& run);
/// Walks toward a room of the chapter from wherever he is, through the woods, the cabin and
/// the house doors as needed; true once he is in it.
bool chapter1ToRoom(Run& run, const Body& j, engine::RoomId room);
/// Walks on through the woods toward a cell of whichever grid is out; true once he is in it.
bool chapter1ToCell(Run& run, const Body& j, int row, int col);
/// Takes in the marks that the unseen leave as they come: a mark not on the last picture tells
/// that one stalks him, about there.
void watchMarks(Run& run);
/// Where one who stalks him unseen at `pace` px a step is likely to be now, from the newest
/// mark: it lies within 50 px of where she was, and she comes straight at him.
std::pair<double, double> stalkerNear(const Run& run, const Body& j, double pace);
/// Takes in a ring of four figures round him (two or more seen on their posts).
void watchRing(Run& run, const Body& j, const std::vector<Sight::Sprite>& figures);
/// Answers a ring of four: faces one post with the lit cross and, when that was not she, the
/// next, in an order of his own choosing. With `hurtTells` her hurt cry at the light keeps him
/// on her. True while a ring is there to answer.
bool answerRing(Run& run, const Body& j, const std::vector<Sight::Sprite>& figures,
                const kit::Facings& facings, bool lit, bool hurtTells);
/// What he keeps clear of in the room he is in while he walks about it: the doorways, stairs
/// and doors out that he does not mean to take, and the edges of the picture.
void chapter1KeepToTheRoom(Run& run);
/// The attic fight is on: he is in the attic and has seen the barrier close the way down behind
/// him, and not seen it go again (in the dark it may lie out of his light all the while).
bool chapter1AtticFightOn(Run& run);
/// Walks up over the attic's way in to start the fight there; once over it he turns his light
/// about until he sees the barrier behind him.
void chapter1StartAtticFight(Run& run, const Body& j);
/// A goal of play in chapter 1: the reflexes first (continue after a death, read an open note,
/// meet what hunts him), then the goal's own act while he is free to walk.
Goal chapter1Play(std::string name, int limit, std::function<bool(Run&)> arrived,
                  std::function<void(Run&, const Body&)> act);

} // namespace route
