// The pause menu's strip of what the player carries, from a mode's table: only what he has is
// drawn, each thing in its row with its picture placed from the row's start and its words beside
// it, and a thing without a row of its own takes the row after the last one drawn.

#include "kit/pause.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter1/sprites.hpp"

#include "assets/shell/rooms.hpp"

#include <gtest/gtest.h>

#include <tuple>

using namespace fixture;

namespace {

struct Bag {
    int lamp = 0, rope = 0;
};

constexpr kit::StripLayout layout{.top = 700, .pitch = 50, .pictureX = 500, .textX = 600};
constexpr kit::Carried<Bag> strip[] = {
    {.picture = spr_CH1_holy, .words = "cross", .row = 0},
    {.has = &Bag::lamp, .picture = spr_CH1_key, .dx = 10, .dy = 20, .words = "lamp", .row = 2},
    {.has = &Bag::rope, .picture = spr_CH1_gun, .words = "rope"},
};

struct FIX_stripMenu : Object<FIX_stripMenu> {
    Bag bag;
    void draw() override { kit::drawCarriedStrip<Bag>(*this, layout, strip, bag); }
};
VORSA_OBJECT(FIX_stripMenu);

struct CarriedStrip : ShellTest {
    /// Where the picture and the words of each thing drawn stand.
    std::vector<std::tuple<SpriteId, double, double>> pictures;
    std::vector<std::pair<std::string, double>> words;
    void drawWith(Bag carried) {
        world->destroy<FIX_stripMenu>();
        world->create<FIX_stripMenu>(0, 0).bag = carried;
        step();
        pictures.clear();
        words.clear();
        for (const auto& c : world->drawList().world) {
            if (const auto* s = std::get_if<DrawSprite>(&c))
                pictures.emplace_back(s->sprite, s->x, s->y);
            if (const auto* t = std::get_if<DrawText>(&c)) {
                EXPECT_EQ(t->x, 600);
                words.emplace_back(t->utf8, t->y);
            }
        }
    }
};

TEST_F(CarriedStrip, OnlyWhatHeHasIsDrawnInItsRow) {
    world->enter(rm_ZQ_languageOptions);
    world->deactivateAll();
    const struct {
        const char* what;
        Bag carried;
        std::vector<std::pair<std::string, double>> words;
        std::vector<std::tuple<SpriteId, double, double>> pictures;
    } cases[] = {
        {"the cross alone", {}, {{"cross", 700}}, {{spr_CH1_holy, 500, 700}}},
        {"the rope follows the cross",
         {.rope = 1},
         {{"cross", 700}, {"rope", 750}},
         {{spr_CH1_holy, 500, 700}, {spr_CH1_gun, 500, 750}}},
        {"the lamp keeps its row, the rope follows it",
         {.lamp = 1, .rope = 1},
         {{"cross", 700}, {"lamp", 800}, {"rope", 850}},
         {{spr_CH1_holy, 500, 700}, {spr_CH1_key, 510, 820}, {spr_CH1_gun, 500, 850}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drawWith(c.carried);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(pictures, c.pictures);
    }
}

} // namespace
