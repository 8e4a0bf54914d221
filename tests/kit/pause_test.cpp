// The pause menu's strip of what the player carries, from a mode's table: only what he has is
// drawn, each thing in its row with its picture placed from the row's start and its words beside
// it, and a thing without a row of its own takes the row after the last one drawn.

#include "kit/pause.hpp"

#include "shell/shell_fixture.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/sprites.hpp"

#include "assets/shell/rooms.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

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

/// The menu of a mode whose strip starts a row below the menu's last, and of one that leaves a
/// row's gap more.
constexpr kit::StripLayout nextRow{}, gapBelow{.top = 772};
struct FIX_framedStrip : Object<FIX_framedStrip> {
    const kit::StripLayout* layout = &nextRow;
    void draw() override { kit::drawCarriedStrip<Bag>(*this, *layout, strip, {}); }
};
VORSA_OBJECT(FIX_framedStrip);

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

TEST_F(CarriedStrip, TheFrameIsNeverDrawnThroughTheWordsOfTheMenusLastRow) {
    world->enter(rm_ZQ_languageOptions);
    world->deactivateAll();
    const struct {
        const char* what;
        const kit::StripLayout* layout;
        int face;
        bool closed;
    } cases[] = {
        {"Latin, the strip on the next row", &nextRow, 0, true},
        {"Latin, a gap below the rows", &gapBelow, 0, true},
        {"Japanese, the strip on the next row", &nextRow, 1, false},
        {"Japanese, a gap below the rows", &gapBelow, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell::globals(*world).ZQ_FONT = c.face;
        world->destroy<FIX_framedStrip>();
        world->create<FIX_framedStrip>(0, 0).layout = c.layout;
        step();
        const engine::FontInfo* face = world->font(shell::textFont(*world));
        ASSERT_NE(face, nullptr);
        const double wordsTop = c.layout->rowAbove, wordsEnd = wordsTop + face->lineHeight;
        std::vector<double> across;
        for (const auto& d : world->drawList().world)
            if (const auto* l = std::get_if<DrawLine>(&d); l && l->y1 == l->y2) {
                EXPECT_FALSE(l->y1 + l->width / 2 > wordsTop && l->y1 - l->width / 2 < wordsEnd)
                    << "a line at " << l->y1 << " crosses the words";
                across.push_back(l->y1);
            }
        ASSERT_FALSE(across.empty());
        EXPECT_EQ(across.size(), c.closed ? 2u : 1u);
        EXPECT_GT(across.back(), c.layout->top) << "the frame's foot is below the strip";
    }
}

} // namespace
