/*
 * Shows the title pictures, choosing each by the text language when its object is created.
 * ZQ_title settles its own picture, depth and opacity by room, while chapterTitle does the shared
 * work for the chapter pages and gets its two pictures from the derived types.
 */
#include "hub/titles.hpp"

#include "kit/languages.hpp"

#include "shell/filters.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/hub/pictures.hpp"
#include "assets/hub/rooms.hpp"

namespace hub {

namespace {
/// The shell's filters know the title over the title intro by this.
const shell::Fill titleNamed{shell::gameTitle(), engine::Type::of<ZQ_title>()};
} // namespace

VORSA_OBJECT(ZQ_title);
VORSA_OBJECT(ZQ_CH1title);
VORSA_OBJECT(ZQ_CH2title);
VORSA_OBJECT(ZQ_CH3title);

namespace {
constexpr double artScale = 6.75;
constexpr double titleY = 192;
} // namespace

void ZQ_title::created() {
    auto& w = world();
    sprite = kit::japaneseText(w) ? spr_JP_ZQ_title : spr_ZQ_title;
    xscale = yscale = artScale;
    depth = overWipes;
    // Starts unseen in the intro room, where something else has to raise the opacity; step() never
    // does.
    alpha = w.room() == rm_CH1_intro ? 0 : 1;
}

void ZQ_title::step() {
    // created() sets overWipes in every room, so the menu's depth holds only from the first step
    // on.
    if (world().room() == rm_ZQ_mainMenu) depth = 0;
}

void chapterTitle::created() {
    if (kit::japaneseText(world())) {
        sprite = japaneseTitle();
        // Unlike ZQ_title, which scales both languages' pictures by 6.75.
        xscale = yscale = 1;
    } else {
        sprite = englishTitle();
        xscale = yscale = artScale;
    }
    depth = 0;
}

engine::SpriteId ZQ_CH1title::englishTitle() const { return spr_ZQ_CH1title; }
engine::SpriteId ZQ_CH1title::japaneseTitle() const { return spr_JP_ZQ_CH1title; }
engine::SpriteId ZQ_CH2title::englishTitle() const { return spr_ZQ_CH2title; }
engine::SpriteId ZQ_CH2title::japaneseTitle() const { return spr_JP_ZQ_CH2title; }
engine::SpriteId ZQ_CH3title::englishTitle() const { return spr_ZQ_CH3title; }
engine::SpriteId ZQ_CH3title::japaneseTitle() const { return spr_JP_ZQ_CH3title; }

void showTitle(engine::World& world) { world.create<ZQ_title>(world.roomWidth() / 2.0, titleY); }

} // namespace hub
