// The pause screen covers the frozen world in every room that has one: no tree, stone or sign
// of the room is drawn over the map, the rows or the hint.

#include "chapter1/pause.hpp"
#include "chapter1/woods/chaser.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1.hpp"
#include "assets/shell.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

using namespace fixture;
using chapter1::CH1_pauseHANDLER;

TEST_F(Chapter1Test, ThePauseScreenIsDrawnOverEveryThingOfEveryRoom) {
    // What the screen itself draws, and the scanlines that lie over everything.
    const std::set<std::string_view> screenSprites = {
        spr_CH1_miniMap.name, spr_crosscursor.name, spr_CH1_key.name,       spr_CH1_gun.name,
        spr_CH1_nose.name,    spr_scanlines.name,   spr_scanlinesWhite.name};
    std::vector<std::string> rooms;
    for (const engine::RoomInfo* room : catalog->rooms())
        if (room->name.starts_with("rm_CH1_")) rooms.push_back(room->name);
    int paused = 0;
    for (const std::string& name : rooms) {
        SetUp();
        const engine::RoomInfo* room = catalog->roomNamed(name);
        ch1().CH1_HASKEY = ch1().CH1_HASGUN = ch1().CH1_HASNOSE = 1;
        enterWithJohn(RoomId{room->name}, 600, 600).debugInvincible = 1;
        step();
        if (!world->exists<CH1_pauseHANDLER>()) continue;
        // Mike's hunt would refuse the pause.
        world->destroy<chapter1::CH1_abeHANDLER>();
        world->destroy<chapter1::CH1_abe>();
        step(Frame{}.press(Key::escape));
        const auto* menu = world->first<CH1_pauseHANDLER>();
        ASSERT_NE(menu, nullptr) << room->name;
        ASSERT_EQ(menu->pausestate, 1) << room->name;
        ++paused;

        const auto& list = world->drawList().world;
        const auto black = std::find_if(list.begin(), list.end(), [&](const DrawCommand& c) {
            const auto* r = std::get_if<DrawRect>(&c);
            return r && r->colour == 0 && r->x1 <= 0 && r->y1 <= 0 && r->x2 >= world->roomWidth() &&
                   r->y2 >= world->roomHeight();
        });
        ASSERT_NE(black, list.end()) << room->name << ": the pause screen's black is drawn";
        for (auto c = black; c != list.end(); ++c) {
            const auto* s = std::get_if<DrawSprite>(&*c);
            if (!s) continue;
            EXPECT_TRUE(screenSprites.contains(s->sprite.name))
                << room->name << ": " << s->sprite.name << " is drawn over the pause screen";
        }
    }
    EXPECT_GT(paused, 20) << "the rooms with a pause menu were found";
}

} // namespace
