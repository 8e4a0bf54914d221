/*
 * Runs the splash, the maker's screen, the publisher's screen and the intro drive. Each one ends
 * itself after a fixed number of steps or on a skip press, polled in its step event. They leave
 * through leaveRoad, except the publisher's screen, which clears input and sound itself and hands
 * over to shell::road::afterLogos. In the intro the work is split: the timeline sets fades, voices
 * and title at fixed steps, the step event sends trees and picks the subtitle from the voice now
 * sounding, and draw prints it. The room starts make what must stand beforehand, such as the black
 * sheet that setFade looks up.
 */
#include "hub/boot_road.hpp"
#include "engine/assets.hpp"

#include "chapter1/lines.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"

#include "hub/titles.hpp"

#include "kit/roadside.hpp"
#include "kit/spoken_line.hpp"

#include "shell/controller.hpp"
#include "shell/overlays.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/hub/pictures.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/hub/tunes.hpp"

#include <algorithm>
#include <array>

namespace hub {

VORSA_OBJECT(ZQ_QMR);
VORSA_OBJECT(ZQ_Kolvest);
VORSA_OBJECT(ZQ_KolvestHANDLER);
VORSA_OBJECT(ZQ_RKHANDLER);
VORSA_OBJECT(RK_logoFB);
VORSA_OBJECT(RK_logoBG1);
VORSA_OBJECT(RK_logoBG2);
VORSA_OBJECT(CH1_introHANDLER);

namespace {

constexpr double artScale = 6.75;
/// The dark blue of John's words.
constexpr engine::Colour johnBlue = 1 | (34 << 8) | (124 << 16);
constexpr double subtitleY = 864;
constexpr double subtitleDepth = -2000;
// Slots 0 to 3, the same four that the timeline plays; a voice added there needs this raised, or
// its subtitle never shows.
constexpr int introVoices = 4;

// A slot may have no sound, in which case nothing plays and, by the same check in step(), no
// subtitle appears.
void playVoice(engine::World& w, int slot) {
    const auto sound = chapter1::voice(w, slot);
    if (sound.valid()) w.sound().play(sound);
}

const engine::Timeline<CH1_introHANDLER> tl_CH1_intro{
    "tl_CH1_intro",
    {
        {0,
         [](CH1_introHANDLER& h) {
             // The gain is put back to 1 first because step 285 of this same timeline takes this
             // tune's gain down to 0.
             h.world().sound().setGain(tunes_CH1_twilightzone, 1);
             h.play(tunes_CH1_twilightzone);
         }},
        {6, [](CH1_introHANDLER& h) { h.setFade(0.6); }},
        {12, [](CH1_introHANDLER& h) { h.setFade(0.3); }},
        {18,
         [](CH1_introHANDLER& h) {
             // The sheet, opaque since the room start, is now fully clear after 0.6 and 0.3; steps
             // 285 to 297 run the same values back up to 1.
             h.setFade(0);
             // The drive borrows chapter 1's car, its roadside trees and its black sheet.
             h.world().create<chapter1::CH1_car>(1344, 580, 10);
         }},
        {40, [](CH1_introHANDLER& h) { playVoice(h.world(), 0); }},
        {105, [](CH1_introHANDLER& h) { playVoice(h.world(), 1); }},
        {165, [](CH1_introHANDLER& h) { playVoice(h.world(), 2); }},
        {215, [](CH1_introHANDLER& h) { playVoice(h.world(), 3); }},
        {285,
         [](CH1_introHANDLER& h) {
             h.setFade(0.3);
             h.play(tunes_haunter);
             h.world().sound().setGain(tunes_CH1_twilightzone, 0, 8000);
         }},
        {291, [](CH1_introHANDLER& h) { h.setFade(0.6); }},
        {297,
         [](CH1_introHANDLER& h) {
             h.setFade(1);
             auto& w = h.world();
             w.create<ZQ_title>(w.roomWidth() / 2.0, w.roomHeight() / 2.0 - 100, -3000);
         }},
        {303, [](CH1_introHANDLER& h) { h.setTitle(0.3); }},
        {309, [](CH1_introHANDLER& h) { h.setTitle(0.6); }},
        {315, [](CH1_introHANDLER& h) { h.setTitle(1); }},
        {375,
         [](CH1_introHANDLER& h) {
             // With no press the drive ends here, making the same stop and room request as a skip
             // does through leaveRoad.
             h.world().sound().stopAll();
             h.world().goTo(rm_ZQ_mainMenu);
         }},
    }};

const engine::RoomStart makerRoom{rm_ZQ_Kolvest, [](engine::World& world) {
                                      shell::views(world);
                                      world.create<shell::fadeFromBlackFAST>(0, 0);
                                      // Screen lengths and timeline moments count steps, not
                                      // seconds, so this rate decides how long the screens after
                                      // it last.
                                      world.setStepRate(shell::baseStepRate);
                                  }};

const engine::RoomStart introRoom{rm_CH1_intro, [](engine::World& world) {
                                      shell::views(world);
                                      // The alpha is set after create() has run the creation
                                      // event, so it overrides whatever that event chose and the
                                      // drive opens in black.
                                      world.create<chapter1::CH1_fadey>(0, 0, -9000).alpha = 1;
                                  }};

const engine::RoomStart splashRoom{rm_ZQ_QMR, [](engine::World& world) { shell::views(world); }};
const engine::RoomStart publisherRoom{rm_ZQ_RK, [](engine::World& world) { shell::views(world); }};

} // namespace

// Start is a fixed pad button, while the cross and back buttons come from the globals, so those
// two follow the player's settings held there. Only the pad in GPSLOT counts.
bool skipPressed(const engine::World& world) {
    using engine::Key;
    const auto& in = world.input();
    const auto& g = shell::globals(world);
    return in.pressed(Key::enter) || in.pressed(Key::space) || in.pressed(Key::escape) ||
           in.padPressed(g.GPSLOT, engine::PadButton::start) ||
           in.padPressed(g.GPSLOT, g.GP_cross) || in.padPressed(g.GPSLOT, g.GP_back);
}

// The room change waits for the end of the step, so code after this call still runs in the old
// room; a caller with more to do must return, as the intro does.
void leaveRoad(engine::World& world, engine::RoomId next) {
    world.input().clear();
    world.sound().stopAll();
    world.goTo(next);
}

void ZQ_QMR::created() {
    xscale = yscale = artScale;
    sprite = spr_ZQ_QMR;
    depth = 10;
    world().create<shell::fadeFromBlackFAST>(0, 0);
}

void ZQ_QMR::step() {
    ++timer;
    // The timer rises before the test, so without a press the room is left on the 75th step.
    if (skipPressed(world()) || timer >= length) leaveRoad(world(), rm_ZQ_Kolvest);
}

void ZQ_Kolvest::created() {
    sprite = spr_ZQ_Kolvest;
    xscale = yscale = artScale;
    depth = -10;
}

void ZQ_KolvestHANDLER::step() {
    ++timer;
    if (skipPressed(world()) || timer >= length) leaveRoad(world(), rm_ZQ_RK);
}

void ZQ_RKHANDLER::step() {
    auto& w = world();
    ++timer;
    if (!skipPressed(w) && timer < length) return;
    w.input().clear();
    w.sound().stopAll();
    shell::road::afterLogos(w);
}

void RK_logoFB::created() {
    sprite = spr_RK_logoFB;
    play(sfx_RKlogoDraw);
    depth = 0;
    xscale = yscale = artScale;
}

// Uncovers the mark row by row and, on the 80th step, brings in the ground behind it. Without
// sprite info the height is 0, so t rises once and stops.
void RK_logoFB::step() {
    auto& w = world();
    ++i;
    const auto* info = w.assets().find(sprite);
    const double drawnHeight = info ? info->height * artScale : 0;
    if (t <= drawnHeight) t += rowsPerStep;
    if (i == backgroundAt && !w.exists<RK_logoBG1>())
        w.create<RK_logoBG1>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
}

void RK_logoFB::draw() {
    const auto* info = world().assets().find(sprite);
    if (!info) return;
    auto& part = drawSprite(sprite, 0, x, y);
    part.xscale = xscale;
    part.yscale = yscale;
    part.part = true;
    part.partLeft = 0;
    part.partTop = 0;
    part.partWidth = info->width;
    // t counts rows of the unscaled sprite: after one step 2.35 gives 2 rows, drawn 13.5 high at
    // scale 6.75, and after two steps 4.7 gives 4. The cap keeps the part inside the sprite once t
    // passes its height.
    part.partHeight = std::min(info->height, static_cast<int>(t));
}

void RK_logoBG1::created() {
    sprite = spr_RK_logoBG1;
    play(sfx_killed);
    depth = 50;
    xscale = yscale = artScale;
}

// The first step swells the picture from 6.75 to 7; the second restores it and adds RK_logoBG2.
// That one shares depth 50 but is younger, so it draws over this one. After five steps the counter
// stops.
void RK_logoBG1::step() {
    constexpr double swell = 7;
    if (t >= 5) return;
    ++t;
    if (t == 1) xscale = yscale = swell;
    if (t == 2) {
        world().create<RK_logoBG2>(world().roomWidth() / 2.0, world().roomHeight() / 2.0);
        xscale = yscale = artScale;
    }
}

void RK_logoBG2::created() {
    sprite = spr_RK_logoBG2;
    depth = 50;
    xscale = yscale = artScale;
}

void CH1_introHANDLER::created() {
    auto& w = world();
    // The subtitle reads over the road and its trees, under the title and the fades.
    depth = subtitleDepth;
    startTimeline(tl_CH1_intro);
    constexpr std::array firstIntervals{15, 20, 30};
    // The range includes both ends, so 0 to 2 covers exactly the three intervals; a longer list
    // needs a wider range.
    treeInterval = firstIntervals[static_cast<std::size_t>(w.random().range(0, 2))];
    line = " ";
}

void CH1_introHANDLER::step() {
    auto& w = world();
    if (skipPressed(w)) {
        leaveRoad(w, rm_ZQ_mainMenu);
        return;
    }
    // The timer starts at 0 and is compared before it rises, so a first interval of 15 sends a
    // tree on the 16th step. Later trees come exactly one interval apart, since the reset to 0 is
    // followed by the increment in the same step.
    if (treeTimer == treeInterval) {
        const std::array trees{
            engine::Type::of<kit::CH1_tree00>(), engine::Type::of<kit::CH1_tree01>(),
            engine::Type::of<kit::CH1_tree02>(), engine::Type::of<kit::CH1_tree03>()};
        const auto which = static_cast<std::size_t>(w.random().range(0, 3));
        // Trees start left of the room's edge at a random height. The kind, the height and the
        // next interval are drawn from the world's one random source in this order, and changing
        // it changes the sequence for a given seed.
        w.create(trees[which], -320, w.random().range(100, 440), 0);
        treeInterval = w.random().range(15, 30);
        treeTimer = 0;
    }
    ++treeTimer;
    // The line is rebuilt every step, so it goes blank once no voice sounds. If two voices
    // overlap, the lower slot wins.
    line = " ";
    for (int slot = 0; slot < introVoices; ++slot) {
        const auto sound = chapter1::voice(w, slot);
        if (sound.valid() && w.sound().playing(sound)) {
            line = shell::LOC_gimmeDialogueText(w, shell::textChapter1, slot);
            break;
        }
    }
}

void CH1_introHANDLER::draw() {
    auto& text = drawText(shell::textFont(world()), shell::lineBreaks(line),
                          world().roomWidth() / 2.0, subtitleY);
    text.halign = engine::HAlign::centre;
    text.colour = johnBlue;
    kit::keylineIfDark(text);
}

// Acts on the active sheets that exist at the moment; with none, the call does nothing. setTitle
// works likewise, so it has no effect before step 297 makes the title.
void CH1_introHANDLER::setFade(double opacity) {
    world().each<chapter1::CH1_fadey>([&](chapter1::CH1_fadey& fade) { fade.alpha = opacity; });
}

void CH1_introHANDLER::setTitle(double opacity) {
    world().each<ZQ_title>([&](ZQ_title& title) { title.alpha = opacity; });
}

} // namespace hub
