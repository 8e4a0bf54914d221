// The close looks of the tunnels and the sanctum: a wall's words stand over the world while John
// is close below them, in the text language, and go when he steps away or above; the pillar,
// with no words, is the same picture in every language; the church's window runs. Every close
// look is made at the room's middle, so its picture must stand round its own middle.

#include "chapter2/words/looks.hpp"

#include "chapter2_fixture.hpp"

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/words.hpp"

using namespace fixture;
using namespace chapter2;

namespace {

struct Looks : Chapter2Test {};

TEST_F(Looks, AWallsWordsShowWhileJohnIsCloseBelowThemInTheTextLanguage) {
    const struct {
        int language;
        int frame;
    } cases[] = {{shell::english, 0}, {shell::japanese, 1}};
    for (const auto& k : cases) {
        freshPlay();
        shell::LOC_initLanguage(*world, k.language, shell::english);
        auto& john = enterWithJohn(rm_CH2_tunn_clues, 600, 500);
        world->create<CH2_tunnClue02>(600, 480);
        step();
        auto* look = world->first<CH2_CL_tunnClue02>();
        ASSERT_NE(look, nullptr) << "close below it";
        EXPECT_EQ(look->sprite, spr_CH2_CL_tunnClue02);
        EXPECT_EQ(look->frame, k.frame);
        EXPECT_EQ(look->frameSpeed, 0);
        EXPECT_DOUBLE_EQ(look->xscale, 6.75);
        EXPECT_DOUBLE_EQ(look->depth, -7500);
        EXPECT_DOUBLE_EQ(look->x, world->roomWidth() / 2.0);
        step();
        EXPECT_EQ(world->count<CH2_CL_tunnClue02>(), 1) << "one at a time";

        john.y = 470; // beside it, a little above
        step();
        EXPECT_FALSE(world->exists<CH2_CL_tunnClue02>()) << "read only from below";
        john.y = 620;
        step();
        EXPECT_FALSE(world->exists<CH2_CL_tunnClue02>()) << "out of reach";
    }
}

TEST_F(Looks, ThePillarIsReadFromFurtherOffAndHasNoWords) {
    shell::LOC_initLanguage(*world, shell::japanese, shell::japanese);
    auto& john = enterWithJohn(rm_CH2_sanct_entrance, 600, 400);
    world->create<CH2_graffitiPillar>(600, 300);
    // John's head 30 px below the pillar's foot: beyond a clue's reach, within the pillar's.
    const double headBelowFeet = john.bounds().top - john.y;
    john.y = 300 + 30 - headBelowFeet;
    step();
    auto* look = world->first<CH2_CL_graffPillar>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->frame, 0) << "no words, so no Japanese frame";
    john.y += 200;
    step();
    EXPECT_FALSE(world->exists<CH2_CL_graffPillar>());

    auto& window = world->create<CH2_CL_secondDeath>(0, 0);
    EXPECT_GT(window.frameSpeed, 0) << "the one look whose picture runs";
    EXPECT_DOUBLE_EQ(window.depth, -7500);
}

TEST_F(Looks, EachPictureStandsRoundItsOwnMiddleSoItCoversTheView) {
    const engine::SpriteId pictures[] = {
        spr_CH2_CL_secondDeath,       spr_CH2_CL_tunnClue01,       spr_CH2_CL_lastMessage,
        spr_CH2_CL_crossStainedGlass, spr_CH2_CL_doveStainedGlass, spr_CH2_CL_saintStainedGlass,
        spr_CH2_CL_silverCross,       spr_CH2_CL_virginPainting,   spr_CH2_CL_relic,
    };
    for (const auto id : pictures) {
        SCOPED_TRACE(id.name);
        const auto* picture = world->sprite(id);
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->originX * 2, static_cast<float>(picture->width));
        EXPECT_FLOAT_EQ(picture->originY * 2, static_cast<float>(picture->height));
    }
}

} // namespace
