// The fades, sheets and icons as rows: each steps its opacity on the steps its row names, ends as
// its row says, and lies where the mode that declares it puts it, whatever its creator asks.

#include "shell/shell_fixture.hpp"

#include "shell/overlays.hpp"

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

using namespace fixture;

namespace {

// A mode with a ladder of its own: its fades over the scanlines, its wipe under them, its
// backdrop and icon below that.
constexpr auto fixtureFades = shell::fixedDepth(-9995);
constexpr auto fixtureWipe = shell::fixedDepth(-9775);
constexpr auto fixtureBackdrop = shell::fixedDepth(-9700);
constexpr auto fixtureFadeIn = shell::slowFadeIn.at(fixtureFades);
constexpr auto fixtureFadeOut = shell::slowFadeOut.at(fixtureFades);
constexpr auto fixtureSheet = shell::slidingSheet.at(fixtureWipe);
constexpr auto fixtureSaving = shell::savingIcon.at(fixtureBackdrop);

/// A cover that flickers under the mode's scare sound.
constexpr shell::OverlayRow fixtureCover{.alpha = 1,
                                         .end = shell::OverlayEnd::flickers,
                                         .depth = fixtureFades,
                                         .flickersWhile = sfx_demon};
struct fixtureFadey : Object<fixtureFadey, shell::overlay> {
    const shell::OverlayRow& row() const override { return fixtureCover; }
};
VORSA_OBJECT(fixtureFadey);

struct fixtureFadeFromBlack : Object<fixtureFadeFromBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return fixtureFadeIn; }
};
struct fixtureFadeToBlack : Object<fixtureFadeToBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return fixtureFadeOut; }
};
struct fixtureBlackScrn : Object<fixtureBlackScrn, shell::overlay> {
    const shell::OverlayRow& row() const override { return fixtureSheet; }
};
struct fixtureSavingIcon : Object<fixtureSavingIcon, shell::overlay> {
    const shell::OverlayRow& row() const override { return fixtureSaving; }
};
VORSA_OBJECT(fixtureFadeFromBlack);
VORSA_OBJECT(fixtureFadeToBlack);
VORSA_OBJECT(fixtureBlackScrn);
VORSA_OBJECT(fixtureSavingIcon);

struct Overlays : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(rm_ZQ_config);
    }

    /// The opacity after each of `n` steps, and 0 once it is gone.
    std::vector<double> curve(shell::overlay& sheet, int n) {
        std::vector<double> out;
        Ref<shell::overlay> ref(sheet);
        for (int i = 0; i < n; ++i) {
            step();
            out.push_back(ref ? ref->alpha : -1);
        }
        return out;
    }
};

/// The opacity each step from `from` to `to` (counted from 1), the rest unchecked.
void expectSpan(const std::vector<double>& c, int from, int to, double alpha,
                const std::string& what) {
    for (int s = from; s <= to; ++s)
        EXPECT_DOUBLE_EQ(c[static_cast<std::size_t>(s - 1)], alpha) << what << ", step " << s;
}

TEST_F(Overlays, EachRowStepsItsOpacityAndEndsAsItSays) {
    struct Case {
        const char* what;
        std::function<shell::overlay&(World&)> make;
        int steps;
        std::vector<std::tuple<int, int, double>> spans; // from, to, opacity; -1: gone
    };
    const std::vector<Case> cases = {
        {"slow fade in",
         [](World& w) -> shell::overlay& { return w.create<shell::fadeFromBlack>(); },
         50,
         {{1, 15, 1}, {16, 30, 0.6}, {31, 45, 0.3}, {46, 50, -1}}},
        {"quick fade in",
         [](World& w) -> shell::overlay& { return w.create<shell::fadeFromBlackFAST>(); },
         20,
         {{1, 5, 1}, {6, 10, 0.6}, {11, 15, 0.3}, {16, 20, -1}}},
        {"slow fade out",
         [](World& w) -> shell::overlay& { return w.create<shell::fadeToBlack>(); },
         80,
         {{1, 15, 0}, {16, 30, 0.3}, {31, 45, 0.6}, {46, 80, 1}}},
        {"warp cover",
         [](World& w) -> shell::overlay& { return w.create<shell::blackDelay>(); },
         20,
         {{1, 8, 1}, {9, 14, 0}, {15, 20, -1}}},
        {"saving icon",
         [](World& w) -> shell::overlay& { return w.create<shell::saving>(84, 996); },
         25,
         {{1, 20, 1}, {21, 25, -1}}},
        {"backdrop",
         [](World& w) -> shell::overlay& { return w.create<shell::plainBlack>(); },
         200,
         {{1, 200, 1}}},
    };
    for (const auto& c : cases) {
        const auto got = curve(c.make(*world), c.steps);
        for (const auto& [from, to, alpha] : c.spans) expectSpan(got, from, to, alpha, c.what);
        world->destroy<shell::overlay>();
    }
}

TEST_F(Overlays, AModeLaysTheShellsRowsAtTheDepthsOfItsOwnLadder) {
    auto& fadeIn = world->create<fixtureFadeFromBlack>(0, 0, -100);
    auto& fadeOut = world->create<fixtureFadeToBlack>(0, 0, -100);
    auto& sheet = world->create<fixtureBlackScrn>(0, 0, -100);
    auto& icon = world->create<fixtureSavingIcon>(84, 996, -100);
    EXPECT_EQ(fadeIn.depth, -9995) << "the row's depth, not the creator's";
    fadeOut.depth = 0;
    sheet.depth = 0;
    icon.depth = 0;
    step();
    EXPECT_EQ(fadeOut.depth, -9995) << "taken again every step";
    EXPECT_EQ(sheet.depth, -9775);
    EXPECT_EQ(icon.depth, -9700);
    EXPECT_EQ(icon.sprite, spr_saving);

    // The same curve as the shell's own, at the new depth; and the sheet falls out of the room.
    Ref<shell::overlay> sheetRef(sheet);
    steps(10);
    EXPECT_TRUE(sheetRef) << "still in a 1080 room after 11 steps";
    step();
    EXPECT_FALSE(sheetRef);
    const auto rest = curve(fadeIn, 40);
    expectSpan(rest, 4, 18, 0.6, "fixture fade in"); // its 16th to 30th steps
    EXPECT_FALSE(world->exists<fixtureFadeFromBlack>());
}

TEST_F(Overlays, ACoverFlickersOnlyUnderItsSoundAndAPressThenLiftsIt) {
    auto& cover = world->create<fixtureFadey>();
    world->deactivateAllBut(cover); // the settings screen would take the presses
    Ref<shell::overlay> ref(cover);
    cover.alpha = 0.6; // as its scene sets it
    steps(10, Frame().press(Key::space));
    EXPECT_EQ(cover.alpha, 0.6) << "still while the sound is silent; a press does nothing";

    world->sound().play(sfx_demon, true);
    std::vector<double> seen;
    for (int i = 0; i < 16; ++i) {
        step();
        seen.push_back(cover.alpha);
    }
    ASSERT_TRUE(world->sound().playing(sfx_demon));
    const auto swap = std::find_if(seen.begin(), seen.end(), [](double a) { return a != 0.6; });
    ASSERT_LE(swap - seen.begin(), 4) << "the first swap within 5 steps";
    EXPECT_EQ(*swap, 1) << "any other opacity becomes black at the first swap";
    EXPECT_TRUE(std::all_of(swap, seen.end(), [](double a) { return a == 0 || a == 1; }));
    EXPECT_GE(std::count(seen.begin(), seen.end(), 0.0), 2);
    EXPECT_GE(std::count(seen.begin(), seen.end(), 1.0), 2);
    step(Frame().press(Key::escape));
    EXPECT_FALSE(ref);
}

TEST_F(Overlays, TheShellsOwnTopmostOverlaysFollowTheScanlines) {
    auto* layer = world->first<shell::scanlines>();
    if (!layer) layer = &world->create<shell::scanlines>();
    layer->depth = -9990;
    auto& out = world->create<shell::fadeToBlack>();
    auto& icon = world->create<shell::saving>(84, 996);
    EXPECT_EQ(out.depth, -9985);
    EXPECT_EQ(icon.depth, -9980);
    layer->depth = -9900;
    step();
    EXPECT_EQ(out.depth, -9895) << "a fade to black reads the scanlines every step";
    EXPECT_EQ(icon.depth, -9980) << "the icon only when it is made";
}

} // namespace
