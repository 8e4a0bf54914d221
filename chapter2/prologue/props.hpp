#pragma once
// The prologue's props: the cursed ones that the lit cross cleanses (a rotting body, a tomb, the
// blood chalice, the three steps of the commandment, the scarecrow), the burning car and the
// effigy, the church door, the wall cross, the confession box, the seated thralls, the hidden
// staircase, the things worth a close look, and the plain decorations. Each takes its state
// from the story when its room is entered, so a room entered again shows its finished state.

#include "chapter2/prologue/state.hpp"

#include "kit/cleansable.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

/// A cursed prop. Holding the lit cross on it while it is open counts its 22 down, and the
/// next lit step cleanses it; lowering the cross on it fills the count again.
struct CH2P_cleansable : engine::Object<CH2P_cleansable>, kit::Cleansable {
    using touches = engine::Types<kit::Cross>;
    void created() override;
    void endStep() override;
    void draw() override;
    void touch(kit::Cross&);
    /// It may be worn down now.
    virtual bool open() const = 0;
    /// Its count may drop now (the scarecrow flashes and holds out before both demons fall).
    virtual bool yields() const { return true; }
    /// Its frame with the cross off it, and with the unlit cross on it.
    virtual int restingFrame() const { return 0; }
    virtual int unlitFrame() const { return restingFrame(); }
    /// While the count runs: 0 for frames that play, or the frame it flashes to.
    virtual int flashFrame() const { return 0; }
    virtual void cleanse() = 0;
    /// Where the spirit rises, from the prop's place.
    virtual double spookDX() const { return 0; }
    void releaseSpook();
};

/// The rotting body by the road and the tomb in the corn: each drops its note, away from John.
struct CH2P_rott : engine::Object<CH2P_rott, CH2P_cleansable> {
    void created() override;
    bool open() const override;
    void cleanse() override;
};
struct CH2P_tomb : engine::Object<CH2P_tomb, CH2P_cleansable> {
    void created() override;
    bool open() const override;
    void cleanse() override;
};
/// The blood chalice: cleansing it lets the chalice demon out.
struct CH2P_bloodChalice : engine::Object<CH2P_bloodChalice, CH2P_cleansable> {
    void created() override;
    bool open() const override { return true; }
    void cleanse() override;
};
/// The three steps of the commandment: Our Lady in the thou room, the relic in the shalt room,
/// the cutout of the second death in the not room. Each gives way only when the step before it
/// was done as its room was entered, and rests on its lit picture while it waits.
struct CommandmentStep {
    engine::SpriteId picture{};
    /// The step it is, and the one before it (none for the first).
    int CH2PState::*done = nullptr;
    int CH2PState::*before = nullptr;
    double spookDX = 0;
};
struct CH2P_commandmentStep : engine::Object<CH2P_commandmentStep, CH2P_cleansable> {
    virtual const CommandmentStep& rule() const = 0;
    void created() override;
    bool open() const override;
    int restingFrame() const override;
    int unlitFrame() const override;
    int flashFrame() const override { return 2; }
    void cleanse() override;
    double spookDX() const override { return rule().spookDX; }
    /// What the step brings on besides.
    virtual void afterStep() {}

private:
    bool waiting() const;
};
struct CH2P_ourLady : engine::Object<CH2P_ourLady, CH2P_commandmentStep> {
    const CommandmentStep& rule() const override;
};
struct CH2P_relic : engine::Object<CH2P_relic, CH2P_commandmentStep> {
    static constexpr double lookDX = 57;
    const CommandmentStep& rule() const override;
    void step() override;
};
/// Its cleansing stops the church's music and starts the chant that wakes the seated thralls.
struct CH2P_secondDeathCutout : engine::Object<CH2P_secondDeathCutout, CH2P_commandmentStep> {
    const CommandmentStep& rule() const override;
    void afterStep() override;
};
/// The scarecrow: his picture counts the corn demon's drive-offs. He gives way only once both
/// the chalice demon and the final demon are beaten, and that opens the road to the second
/// ending.
struct CH2P_scarecrow : engine::Object<CH2P_scarecrow, CH2P_cleansable> {
    int origImage = 0;
    int blink = 0;
    void created() override;
    void step() override;
    bool open() const override;
    bool yields() const override;
    int restingFrame() const override { return origImage; }
    int flashFrame() const override;
    void cleanse() override;
};

/// The flames of the crashed car, once John has left it burning: touching them sets him alight.
struct CH2P_carFlames : engine::Object<CH2P_carFlames> {
    using touches = engine::Types<kit::Player>;
    int touchJohn = 0;
    void created() override;
    void touch(kit::Player&);
};
/// The effigy burning: the children close in for 225 steps, then hell.
struct CH2P_effigyFlames : engine::Object<CH2P_effigyFlames> {
    static constexpr int burnSteps = 225;
    int ending02timer = burnSteps;
    void created() override;
    void step() override;
};
/// Flames on a scarecrow not yet cleansed: they catch, and do nothing more.
struct CH2P_fakeEffigyFlames : engine::Object<CH2P_fakeEffigyFlames> {
    void created() override;
    void step() override;
};

/// The church's door, outside and in.
struct CH2P_churchEnterExit : engine::Object<CH2P_churchEnterExit> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};
/// The cross on the wall: in the cross room it falls 120 steps after John comes in, until the
/// puzzle is solved; elsewhere it spins once he goes up into the room.
struct CH2P_wallcross : engine::Object<CH2P_wallcross> {
    int dropTimer = 120;
    int spinning = 0;
    int t = 0;
    bool landed = false;
    void created() override;
    void step() override;
};
/// The confession box and the area before it: walking in draws the curtain.
struct CH2P_confessionBox : engine::Object<CH2P_confessionBox> {
    int open = 0;
    void created() override;
    void step() override;
};
struct CH2P_confessionBoxTrig : engine::Object<CH2P_confessionBoxTrig> {
    void created() override;
    void draw() override {}
};
/// The thralls seated in the not room: they rise 150 to 158 steps into the chant.
struct CH2P_sittingThrall : engine::Object<CH2P_sittingThrall> {
    int mobTimer = 0;
    int mobTimerOffset = 0;
    void created() override;
    void step() override;
};
/// The stair under the kill room's floor, which shows how far the commandment is done.
struct CH2P_hiddenStaircase : engine::Object<CH2P_hiddenStaircase> {
    using touches = engine::Types<kit::Player>;
    double maxImage = 0;
    void created() override;
    void step() override;
    void touch(kit::Player&);
};

/// The wrecked truck of the thrall's road, the silver cross, and the triggers before the
/// church's windows: they show a close look while John stands there.
struct CH2P_demoTruck : engine::Object<CH2P_demoTruck> {
    void created() override;
    void step() override;
};
struct CH2P_silverCross : engine::Object<CH2P_silverCross> {
    void created() override;
    void step() override;
};
struct CH2P_lookTrig : engine::Object<CH2P_lookTrig> {
    void created() override;
    void step() override;
    void draw() override {}
    virtual engine::Type look() const = 0;
    /// A window shows only to John looking at it, not down.
    virtual bool needsFacing() const { return true; }
};
struct CH2P_silverCrossTrig : engine::Object<CH2P_silverCrossTrig, CH2P_lookTrig> {
    engine::Type look() const override;
    bool needsFacing() const override { return false; }
};
struct CH2P_doveStainedGlassTrig : engine::Object<CH2P_doveStainedGlassTrig, CH2P_lookTrig> {
    engine::Type look() const override;
};
struct CH2P_saintStainedGlassTrig : engine::Object<CH2P_saintStainedGlassTrig, CH2P_lookTrig> {
    engine::Type look() const override;
};
struct CH2P_secondDeathStainedGlassTrig
    : engine::Object<CH2P_secondDeathStainedGlassTrig, CH2P_lookTrig> {
    engine::Type look() const override;
};
struct CH2P_crossStainedGlassTrig : engine::Object<CH2P_crossStainedGlassTrig, CH2P_lookTrig> {
    engine::Type look() const override;
};

/// Decorations.
struct CH2P_bloodTrail : engine::Object<CH2P_bloodTrail> {
    void created() override;
    void step() override;
};
struct CH2P_symbolCircle : engine::Object<CH2P_symbolCircle> {
    void created() override;
};
struct CH2P_road : engine::Object<CH2P_road> {
    void created() override;
};
struct CH2P_truck : engine::Object<CH2P_truck> {
    void created() override;
    void step() override;
};
struct CH2P_BEAUT_churchEntrance : engine::Object<CH2P_BEAUT_churchEntrance> {
    void created() override;
};

} // namespace chapter2::prologue
