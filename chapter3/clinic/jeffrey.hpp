#pragma once
// Jeffrey, the clinic's monster: one of the doctor's patients, once a man, now stitched and
// fast, shut up behind the boarded door of the basement stairs. When John pries at the boards
// with a crowbar Jeffrey bursts out through them and runs him down, and what he catches he
// drags off in jerks, to the stairs or out of the room, to the basement: there John comes to,
// strapped to a gurney. The boarded door tells John what it wants when he has nothing to open
// it with, and two more traps let Jeffrey out behind him: the waiting room's front doors, if
// he goes to them with the crowbar, and the examination room while Jeffrey is loose.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// One of Jeffrey's four cries, drawn with equal odds.
engine::SoundId jeffreyCry(engine::World& world);
/// He faces John: mirrored while John is to his left.
void faceJohn(engine::Instance& self, const john& j);

/// Jeffrey loose in the clinic.
struct jeffrey : engine::Object<jeffrey> {
    using touches = engine::Types<john>;
    enum class Mode { aggro, drag };
    Mode mode = Mode::aggro;
    double aggroSpeed = 8;
    double dragSpeed = 0;
    /// Steps of one haul: he stands, then pulls for the last three.
    int maxT = 20;
    int t = 0;
    /// Steps left before the drag ends wherever he got to.
    int j = 225;
    double destX = 0, destY = 0;
    engine::SoundId cry{};
    void created() override;
    void step() override;
    void touch(john& him);

private:
    void drag();
};

/// John being dragged by the ankle; he lies at Jeffrey's side.
struct johnCrawling : engine::Object<johnCrawling> {
    void created() override;
    void step() override;
};

/// The boards over the stair door of the back corridor. With the crowbar John pries at them
/// and Jeffrey comes through; without it he says what he needs.
struct trig_boards : engine::Object<trig_boards> {
    using touches = engine::Types<john>;
    void created() override;
    void step() override;
    void touch(john& him);
    void draw() override {}
};

/// In front of the waiting room's boarded front doors: John comes to them with the crowbar and
/// Jeffrey is out behind him from the ward.
struct clinic01JeffreyTrig : engine::Object<clinic01JeffreyTrig> {
    using touches = engine::Types<john>;
    void created() override;
    void touch(john& him);
    void draw() override {}
};

/// In the examination room while Jeffrey is loose: he comes in from the corridor.
struct clinic04JeffreyTrig : engine::Object<clinic04JeffreyTrig> {
    using touches = engine::Types<john>;
    void created() override;
    void touch(john& him);
    void draw() override {}
};

/// The planks nailed across the stair door; broken once Jeffrey has come through them.
struct clinic03_boards : engine::Object<clinic03_boards> {
    static constexpr int whole = 0, broken = 1;
    void created() override;
    /// Shows them broken and opens the stairs.
    void breakThrough();
};

/// "Boarded shut."
struct john_boardsOverDoor : engine::Object<john_boardsOverDoor, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
/// "A crowbar."
struct john_crowbar : engine::Object<john_crowbar, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

/// What Jeffrey does with John once he has him: the drag down the stairs into the dark, and
/// John coming to under a bulb with the straps being pulled tight.
struct CINE_captured : engine::Object<CINE_captured, kit::cineObject> {
    void created() override;
    void reached(int shown) override;
    void finish() override;
};

} // namespace chapter3
