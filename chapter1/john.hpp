#pragma once
// John in chapter 1 and the cross that follows him, the walls of the chapter's rooms, and the
// house's front door.

#include "kit/cross.hpp"
#include "kit/walker.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_nose;
struct CH1_key;
struct CH1_truck;
struct CH1_door;

const kit::Facings& johnFacings();

/// The walls of every chapter-1 room; doors that block are its children.
struct CH1_COLL : engine::Object<CH1_COLL> {
    void draw() override {}
};

struct CH1_john : engine::Object<CH1_john>, kit::Walker {
    static constexpr bool persistentByDefault = true;
    using touches = engine::Types<CH1_nose, CH1_key, CH1_truck, CH1_door>;
    static constexpr int houseEntryAlarm = 3;

    void created() override;
    void step() override;
    void alarm(int n) override;
    void touch(CH1_nose&);
    void touch(CH1_key&);
    void touch(CH1_truck&);
    void touch(CH1_door&);
    bool spared() const { return debugInvincible != 0; }
};

/// What the raised cross covers; enemies and props test it while the light flag is up.
/// It follows John, or the trainee of the hub's training rooms when one stands there at its
/// creation: the hub lies above the chapter, so the trainee is known by name.
struct CH1_holy : engine::Object<CH1_holy> {
    static constexpr bool persistentByDefault = true;
    static constexpr std::string_view trainee = "TUT_john";
    void created() override;
    void beginStep() override;
    void step() override;
    void draw() override;
    /// The type of the player it follows; every player is a walker.
    engine::Type myJohn;
};

/// The house's front door: locked without the key, and the way in with it.
struct CH1_door : engine::Object<CH1_door> {
    using touches = engine::Types<CH1_john>;
    void created() override;
    void touch(CH1_john&);
    void destroyed() override;
};

/// The collision-direction script: it turns only a mover whose facing is a code from 1 to 4,
/// which John never holds, so for him it changes nothing.
void CH1_coldircheck(engine::Instance& mover);

} // namespace chapter1
