/*
 * Runs the life of a cursed prop from its table row: creation looks the row up and sets the prop
 * out, touches by the cross wear it down, and the following step settles how it looks. The
 * cleansing touch releases the spirit, which in the tomb flees and hands control back to John. The
 * areas supply the rows and the tomb its hook, so this code needs no knowledge of single props.
 */
#include "chapter2/cleansable.hpp"

#include "chapter2/john.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

#include <string>

namespace chapter2 {

namespace {

// Constant initialisation makes the table and the hook ready before other files' start-up code
// adds to them, whatever order those files run in.
constinit kit::CleansableTable<CH2State> table{"chapter 2's cursed props"};
constinit shell::Hook<SpiritFled> tombFled{"the tomb's spirit flees"};
const shell::Needed needed[] = {shell::Needed(table.areas()), shell::Needed(tombFled)};
const shell::Covers covered{"chapter 2's cursed props", engine::Type::of<CH2_cleansable>(),
                            [](engine::Type t) { return cleansableRow(t) != nullptr; }};

} // namespace

VORSA_OBJECT(CH2_cleansable);
VORSA_OBJECT(CH2_horror01);
VORSA_OBJECT(CH2_B3grave);
VORSA_OBJECT(CH2_C3grave);
VORSA_OBJECT(CH2_C2gateTrig);
VORSA_OBJECT(CH2_loreSpook);

shell::HookList<std::span<const CleansableRow>>& cleansableTables() { return table.areas(); }
shell::Hook<SpiritFled>& tombSpiritFled() { return tombFled; }

const CleansableRow* cleansableRow(engine::Type type) { return table.row(type); }

std::vector<CleansableRow> cleansableRows() { return table.rows(); }

std::string_view CH2_loreSpawnCheck(const CH2_cleansable& prop) {
    return kit::loreSpawnCheck(prop.world().first<CH2_john>(), prop);
}

void CH2_cleansable::created() {
    auto& w = world();
    // The row must be found first: row() dereferences this pointer, and drawing, touching and the
    // resting frame all go through it.
    row_ = cleansableRow(type());
    if (!shell::hasItsRow(*this, row_)) return;
    const auto& r = *row_;
    if (r.picture.valid()) sprite = r.picture;
    if (r.goesOnceDone && ch2(w).*r.gate != 0) {
        // The way is opened again each time a finished prop is created, before the prop removes
        // itself.
        if (r.opens) r.opens(w);
        destroy();
        return;
    }
    loreSpawnAX = r.ax;
    loreSpawnAY = r.ay;
    loreSpawnBX = r.bx;
    loreSpawnBY = r.by;
    if (r.sorted) depth = -y;
    startCleansable(*this, r.hp);
    frame = restingFrame();
}

int CH2_cleansable::restingFrame() const {
    const auto& r = row();
    return r.wearing == Wearing::alternating && r.restFrame ? r.restFrame(world()) : 0;
}

void CH2_cleansable::step() {
    // What the cross did to it in the last step's touches decides how it looks now.
    const bool touched = touchedThisStep;
    // Cleared here so that a cross which has moved away leaves the flag false at the next step,
    // and the prop goes back to rest.
    touchedThisStep = false;
    if (cleansed == 1 || !touched) {
        frameSpeed = 0;
        frame = restingFrame();
    }
}

void CH2_cleansable::draw() {
    drawSelf();
    if (row().marked) drawCurse(*this);
}

void CH2_cleansable::touch(kit::Cross& cross) {
    auto& w = world();
    const auto& r = row();
    touchedThisStep = true;
    // A prop whose gate is already set, or which its row holds back for now, still receives the
    // touch, but as not open.
    const bool open = ch2(w).*r.gate == 0 && !(r.heldBack && r.heldBack(w));
    const Contact contact = crossContact(*this, w.first<CH2_john>(), cross.shines(), open);
    if (r.wearing == Wearing::alternating) {
        frameSpeed = 0;
        // Counted touches flip the face: with resting frame 1 and wear frame 3 it goes 3, 1, 3, 1.
        // A touch that does not count shows the resting face.
        const bool flash = contact == Contact::counted && frame == restingFrame();
        frame = flash ? r.wearFrame : restingFrame();
    } else if (contact == Contact::refilled) {
        frame = restingFrame();
    }
    if (contact == Contact::cleansedNow) kit::cleanse<CH2_loreSpook>(*this, r, ch2(w));
}

void CH2_loreSpook::created() {
    sprite = spr_CH2_loreSpook;
    auto& w = world();
    if (w.room() == rm_CH2_tomb) {
        startFleeing(spookDepth);
        return;
    }
    // The blind ones' hall stays silent: a sound there would wake them.
    const bool silent = w.room() == rm_CH2_sanct_blindOnes;
    startSpook(spookDepth, silent ? engine::SoundId{} : sfx_CH2_spinningCrosses);
}

void CH2_loreSpook::fled() {
    auto& w = world();
    if (auto* john = w.first<CH2_john>()) john->canmove = 1;
    // The hook may be unfilled, so it is tested before the call; John is freed either way.
    if (*tombFled) (*tombFled)(w);
}

} // namespace chapter2
