#include "shell/road.hpp"
#include "engine/assets.hpp"

#include "shell/state.hpp"

#include "assets/shell/rooms.hpp"

namespace shell::road {

bool built(const engine::World& world, engine::RoomId room) {
    return world.assets().find(room) != nullptr;
}

bool goOn(engine::World& world, std::initializer_list<engine::RoomId> rooms) {
    for (const auto room : rooms)
        if (built(world, room)) {
            world.goTo(room);
            return true;
        }
    return false;
}

void toMainMenu(engine::World& world, engine::RoomId standIn) {
    goOn(world, {rm_ZQ_mainMenu, standIn});
}

void afterLogos(engine::World& world) {
    if (globals(world).languages.ZQ_FIRSTSETLOC == 0)
        goOn(world, {::rm_ZQ_languageOptions});
    else
        goOn(world, {rm_CH1_intro, rm_ZQ_mainMenu, ::rm_ZQ_languageOptions});
}

} // namespace shell::road
