// The walk's opening card and its two little scenes: the slippers in the bedroom and the game of
// ping-pong in the backyard.

#include "chapter3/walk/walk.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "engine/text.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/walk.hpp"
#include "assets/kit.hpp"

namespace chapter3 {

namespace {

using engine::Key;
using engine::PadButton;

constexpr double sceneScale = 6.75;
constexpr double sceneDepth = -3000;
constexpr int musicPriority = 2;

bool cardSkipped(const engine::World& w) {
    const auto& in = w.input();
    const auto& g = shell::globals(w);
    return in.pressed(Key::enter) || in.pressed(Key::space) || in.pressed(Key::escape) ||
           in.padPressed(g.GPSLOT, PadButton::start) || in.padPressed(g.GPSLOT, g.GP_cross) ||
           in.padPressed(g.GPSLOT, g.GP_back);
}

/// The walk's opening words, typed one letter every two steps.
constexpr double typingPace = 0.5;
constexpr double cardTextRise = 100;

std::size_t letterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) engine::nextCodePoint(text, pos);
    return n;
}
std::string firstLetters(std::string_view text, std::size_t letters) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < letters && pos < text.size(); ++n) engine::nextCodePoint(text, pos);
    return std::string(text.substr(0, pos));
}

} // namespace

void NDW_intro::created() {
    auto& w = world();
    line = shell::globals(w).languages.ZQ_TEXTLANGUAGE == 1 ? "決して存在しえない世界で…"
                                                            : "In a world#that could never be...";
    i = 0;
    t = 0;
    // The main menu went quiet as the walk was chosen; its own tune plays once over the card.
    w.sound().play(bgm_ZQ_NDWintro, false, musicPriority);
}

void NDW_intro::step() {
    auto& w = world();
    ++t;
    // The line is counted by its letters, not its bytes, so the Japanese types as the English.
    const auto letters = static_cast<double>(letterCount(line));
    if (i < letters) i += typingPace;
    if (!cardSkipped(w) && t < lastStep) return;
    w.goTo(rm_NDW_johnRoom);
    w.sound().stopAll();
    w.sound().play(bgm_ZQ_noDemons, true, musicPriority);
    w.create<NDW_CINE_slippersIntro>(0, 0);
    destroy();
}

void NDW_intro::draw() {
    auto& w = world();
    const std::string shown = firstLetters(line, static_cast<std::size_t>(i));
    auto& text = drawText(shell::textFont(w), shell::lineBreaks(shown), w.roomWidth() / 2,
                          w.roomHeight() / 2 - cardTextRise);
    text.halign = engine::HAlign::centre;
    text.colour = engine::white;
}

void NDW_CINE_slippersIntro::created() {
    begin(spr_NDW_CINE_slippersIntro, sceneScale, sceneDepth);
}

void NDW_CINE_slippersIntro::step() {
    freezeWalker(world(), true);
    depth = sceneDepth;
    if (shownFrame() >= lastFrame) {
        end();
        return;
    }
    cineObject::step();
}

void NDW_CINE_slippersIntro::finish() {
    freeWalker(world());
    world().create<NDW_blackScrn>(0, 0);
}

void NDW_pingPongTrig::created() { mask = spr_zone; }

void NDW_pingPongTrig::touch(NODEMONS_john&) {
    if (!world().exists<NDW_CINE_pingPong>()) world().create<NDW_CINE_pingPong>(0, 0);
    destroy();
}

void NDW_CINE_pingPong::created() {
    begin(spr_NDW_CINE_pingPong_a, sceneScale, sceneDepth);
    frameSpeed = 1;
    t = 0;
}

void NDW_CINE_pingPong::step() {
    // Two pictures, one after the other: the kit's count of frames does not serve, so the scene
    // keeps its own time.
    freezeWalker(world(), true);
    if (skipHeld()) {
        skipped = true;
        end();
        return;
    }
    if (sprite == spr_NDW_CINE_pingPong_a) {
        frameSpeed = 1;
        if (shownFrame() >= rallyEnds) {
            sprite = spr_NDW_CINE_pingPong_b;
            frame = 0;
        }
    } else {
        constexpr double afterTheRally = 0.25;
        frameSpeed = afterTheRally;
    }
    if (t >= lastStep) {
        end();
        return;
    }
    ++t;
}

void NDW_CINE_pingPong::finish() {
    world().create<NDW_blackScrn>(0, 0);
    freeWalker(world());
}

VORSA_OBJECT(NDW_intro);
VORSA_OBJECT(NDW_CINE_slippersIntro);
VORSA_OBJECT(NDW_pingPongTrig);
VORSA_OBJECT(NDW_CINE_pingPong);

} // namespace chapter3
