/*
 * Sets up and steps the small effects the chapter's rooms share, and holds two lists that areas
 * fill from their own files. A rising spirit searches the first list when it is made and keeps the
 * rule it finds until it ends; the colour split asks the second as it steps. For the blood trail,
 * startBleeding makes the emitter and marks John, the emitter follows him and drops blood, and
 * stopBleeding undoes both.
 */
#include "chapter3/core/effects.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/pause.hpp"

#include "kit/voice_tables.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/text.hpp"

#include "assets/chapter3/sfx.hpp"
#include "assets/chapter3/sprites.hpp"

#include <algorithm>
#include <array>

namespace chapter3 {

namespace {

// Areas add to both lists from static objects in other files, and C++ leaves the order of such
// objects across files open. constinit makes the lists ready before the first of them runs.
constinit shell::HookList<SpookRoom> rooms{"the rooms whose spirits lead on"};
constinit shell::HookList<SplitMoment> moments{"the moments that shake the colours apart"};

/// The spirit rises over the room's things; the blood lies on its floor.
constexpr double spookDepth = -1100, floorDepth = -5;
// The least must stay above 0: step() takes one off right after its draw, so a draw of 0 would go
// to -1 and miss the test for 0 from then on.
constexpr int flickerLeast = 2, flickerMost = 15;
constexpr int symbolFrames = 21;
/// In front of every room's things and overlays, behind the scanlines that lie over the glass.
constexpr double splitDepth = -9700;
/// John's lines whose words tear at the picture: the voice in his head and the demons' own.
constexpr std::array tearingLines{41, 62, 85, 86, 87};

} // namespace

void lay(engine::Instance& self, engine::SpriteId picture) {
    constexpr double roomScale = 6.75;
    self.sprite = picture;
    self.xscale = self.yscale = roomScale;
    self.frame = 0;
    self.frameSpeed = 0;
}

void lay(engine::Instance& self, engine::SpriteId picture, double atDepth) {
    lay(self, picture);
    self.depth = atDepth;
}

std::string_view loreSpawnCheck(const engine::World& world, const kit::Cleansable& prop) {
    return kit::loreSpawnCheck(world.first<john>(), prop);
}

shell::HookList<SpookRoom>& spookRooms() { return rooms; }

void loreSpook::created() {
    sprite = spr_loreSpook;
    auto& w = world();
    // The first rule that matches wins, so where two would match one room the order of the list
    // decides.
    for (const SpookRoom& r : rooms.entries())
        if (r.here && r.here(w)) {
            room_ = &r;
            break;
        }
    startSpook(spookDepth, sfx_spinningCrosses, !(room_ && room_->still));
    if (room_ && room_->holdsJohn)
        if (john* j = w.first<john>()) j->canmove = 0;
}

void loreSpook::ended() {
    if (room_ && room_->ended) room_->ended(world());
}

void bloodEmitter::created() {
    alpha = 0;
    if (!world().exists<john>()) {
        destroy();
        return;
    }
    follow();
    bleedTimer = randomInt(0, 2);
}

// Reads John without a test for null, so both callers first check that he exists.
void bloodEmitter::follow() {
    const john* j = world().first<john>();
    x = j->x;
    y = j->y + below;
}

void bloodEmitter::step() {
    if (!world().exists<john>()) {
        destroy();
        return;
    }
    follow();
    // A draw of 2 means two steps of counting and a drop on the third; a draw of 0 means a drop on
    // the very next step.
    if (bleedTimer == 0) {
        world().create<bloodDrop>(x + randomInt(-spread, spread), y + randomInt(-spread, spread));
        bleedTimer = randomInt(0, 2);
    } else {
        --bleedTimer;
    }
}

void startBleeding(engine::World& w) {
    john* j = w.first<john>();
    if (!j || j->bleeding == 1) return;
    w.create<bloodEmitter>(j->x, j->y + bloodEmitter::below);
    j->bleeding = 1;
}

void stopBleeding(engine::World& w) {
    w.destroy<bloodEmitter>();
    if (john* j = w.first<john>()) j->bleeding = 0;
}

bool bleeding(const engine::World& w) {
    const john* j = w.first<john>();
    return j && j->bleeding == 1;
}

void bloodDrop::created() {
    sprite = spr_bloodDrop;
    frame = randomInt(0, 2);
    frameSpeed = 0;
    depth = floorDepth;
}

void bloodDrop::step() {
    if (hp == 0) {
        destroy();
        return;
    }
    --hp;
}

void demonBloodSplat::created() {
    sprite = spr_demonBloodSplat;
    frameSpeed = 0;
    depth = floorDepth;
    xscale = choose({-1.0, 1.0});
    yscale = choose({-1.0, 1.0});
}

void symbols::created() {
    sprite = spr_symbols;
    frame = randomInt(0, symbolFrames - 1);
    frameSpeed = 0;
}

void symbols::step() {
    if (--dieout <= 0) destroy();
}

void candleAlwaysLit::created() {
    sprite = spr_candleAlwaysLit;
    depth = 0;
    frame = randomInt(0, 1);
    frameSpeed = 0;
    drawFlicker();
}

void candleAlwaysLit::drawFlicker() { flicker = randomInt(flickerLeast, flickerMost); }

void candleAlwaysLit::step() {
    if (flicker == 0) {
        frame = frame < 1 ? 1 : 0;
        drawFlicker();
    }
    --flicker;
}

shell::HookList<SplitMoment>& splitMoments() { return moments; }

void split::created() {
    depth = splitDepth;
    alpha = 0;
}

// John's presence alone is enough, so the voices and the areas' moments decide just in rooms where
// he is absent.
bool split::shaking() const {
    const auto& w = world();
    if (w.exists<john>()) return true;
    for (const int slot : tearingLines)
        if (const auto said = voice(w, slot); said.valid() && w.sound().playing(said)) return true;
    for (const SplitMoment moment : moments.entries())
        if (moment && moment(w)) return true;
    return false;
}

void split::step() {
    const pauseHANDLER* menu = world().first<pauseHANDLER>();
    if ((menu && menu->pausestate == 1) || !shaking()) {
        splitFactor = leastShift;
        return;
    }
    // From 2, a draw of -4 gives -2 and is held at 2; from 10, a draw of 4 gives 14 and is held at
    // 12. Steps and limits are all even, so an even shift stays even.
    splitFactor = std::clamp(splitFactor + choose({-4, -2, 2, 4}), leastShift, mostShift);
}

void split::drawScreen() {
    // The finished picture laid again as its red alone, shifted, and its green and blue then
    // screened over that from the same picture: each colour comes back once, the red aside.
    constexpr engine::Colour red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    auto& reds = drawCanvas(1, engine::Blend::normal);
    reds.colour = red;
    reds.x = splitFactor;
    // The three masks share no bits, and screening over a channel that is zero keeps the new
    // value, so green and blue join the red without changing it.
    for (const engine::Colour rest : {green, blue}) {
        auto& copy = drawCanvas(1);
        copy.colour = rest;
        copy.again = true;
    }
}

// spokenLine() would not serve here: it fixes chapter 3's table and text, while these words come
// from the first night's.
const kit::LineRules& john_itslocked::rules() const {
    static constexpr kit::LineRules itslocked{.table = kit::firstNightVoices,
                                              .textChapter = shell::textChapter1,
                                              .line = 4,
                                              .colour = johnColour,
                                              .end = kit::LineEnd::removedAfterVoice,
                                              .priority = 10,
                                              .depth = lineDepth,
                                              .textY = lineTextY,
                                              .blankFirstRow = true};
    return itslocked;
}

VORSA_OBJECT(loreSpook);
VORSA_OBJECT(bloodEmitter);
VORSA_OBJECT(bloodDrop);
VORSA_OBJECT(demonBloodSplat);
VORSA_OBJECT(symbols);
VORSA_OBJECT(candleAlwaysLit);
VORSA_OBJECT(split);
VORSA_OBJECT(john_itslocked);

} // namespace chapter3
