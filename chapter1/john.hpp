#pragma once
// John in chapter 1 and the cross that follows him, the walls of the chapter's rooms, and the
// house's front door.

#include "kit/player.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_door;

const kit::Facings& johnFacings();

/// The walls of every chapter-1 room; doors that block are its children.
struct CH1_COLL : engine::Object<CH1_COLL> {
    void draw() override {}
};

/// John's walk in chapter 1, in its rooms' walls; he dies where he stands unless a killer says
/// otherwise. The hub's trainee walks the same way and cannot die.
const kit::PlayerRules& johnRules();

struct CH1_john : engine::Object<CH1_john, kit::Player> {
    static constexpr bool persistentByDefault = true;
    using touches = engine::Types<CH1_door>;
    static constexpr int houseEntryAlarm = 3;

    const kit::PlayerRules& rules() const override { return johnRules(); }
    void created() override;
    void destroyed() override;
    void step() override;
    void alarm(int n) override;
    void touch(CH1_door&);
};

/// What keeps John company wherever he goes (what hushes Mike's cries once he is gone), made
/// with him when none is about and gone with him: each added from its area's own file.
shell::HookList<engine::Type>& johnsCompany();

/// What the raised cross covers; enemies and props test it while it shines. It follows the
/// player of the rooms it stands in: John, or the trainee of the hub's training rooms.
struct CH1_holy : engine::Object<CH1_holy, kit::Cross> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override;
    bool shines() const override { return lit == 1; }
};

/// The chapter's light flag, as the rest of the chapter has always read it: the cross's.
inline int CH1_HOLYON(const engine::World& world) { return kit::lightOf(world); }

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
