#pragma once
// John's own house, where he wakes after the sanctum: his room, the hall, the living room and
// the kitchen. Waking here decides how the night ends; John will not open two of its doors; in
// the worst of the endings the kitchen's back door stands open onto the yard.

#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/state.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// The ending the night has earned, from what John did on the way (1, 2 or 3).
int CH2_chooseEnding(const CH2State& s);

/// John, at a door he will not open tonight. He stands still until he has said so.
struct CH2_john_notGoingInThere : engine::Object<CH2_john_notGoingInThere, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
    void began() override;
    void ended() override;
};

/// A doorway John turns back from the first time he comes to it.
struct CH2_refusalTrig : engine::Object<CH2_refusalTrig> {
    using touches = engine::Types<kit::Player>;
    virtual int& flag(CH2State& s) const = 0;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};
/// The door of the hall's back room.
struct CH2_johnHallDoorTrig : engine::Object<CH2_johnHallDoorTrig, CH2_refusalTrig> {
    int& flag(CH2State& s) const override { return s.CH2_HALLWAYDOORTRIG; }
};
/// The cellar door off the living room.
struct CH2_johnB1trig : engine::Object<CH2_johnB1trig, CH2_refusalTrig> {
    int& flag(CH2State& s) const override { return s.CH2_B1TRIG; }
};

/// The kitchen's back door, shut; in the third ending it is gone and the yard is open.
struct CH2_johnBackDoor : engine::Object<CH2_johnBackDoor, CH2_COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

/// The neighbour's cat, which John feeds on Tuesdays. It watches him wherever he goes.
struct CH2_pelo : engine::Object<CH2_pelo> {
    void created() override;
    void step() override;
};

} // namespace chapter2
