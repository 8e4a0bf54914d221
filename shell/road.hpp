#pragma once
// The hub's rooms that the shell leads into. The hub lies above the shell, so they are named
// here as data. A room of the road that is not built yet is passed over for the next one that
// is, so the boot still reaches the screens that exist.

#include "engine/asset_id.hpp"
#include "engine/world.hpp"

#include <initializer_list>

namespace shell::road {

inline constexpr engine::RoomId rm_ZQ_newUnlocks{"rm_ZQ_newUnlocks"};
inline constexpr engine::RoomId rm_ZQ_newUnlocks2{"rm_ZQ_newUnlocks2"};
inline constexpr engine::RoomId rm_ZQ_QMR{"rm_ZQ_QMR"};
inline constexpr engine::RoomId rm_ZQ_Kolvest{"rm_ZQ_Kolvest"};
inline constexpr engine::RoomId rm_ZQ_RK{"rm_ZQ_RK"};
inline constexpr engine::RoomId rm_CH1_intro{"rm_CH1_intro"};
inline constexpr engine::RoomId rm_ZQ_mainMenu{"rm_ZQ_mainMenu"};

bool built(const engine::World& world, engine::RoomId room);
/// Goes to the first room of the list that is built; false when none is.
bool goOn(engine::World& world, std::initializer_list<engine::RoomId> rooms);

/// Where the hub's main menu leads from the language or the settings screen; until the menu is
/// built, each screen's stand-in for it is the other screen.
void toMainMenu(engine::World& world, engine::RoomId standIn);
/// After the publisher's logo: the language screen on a first start, else the title intro.
void afterLogos(engine::World& world);

} // namespace shell::road
