#pragma once
// John in the prologue, the aura of his raised cross, the walls of the prologue's rooms, and his
// death road: the kill script every creature of the prologue calls, the body that lies 32 px
// below where he stood while the pad shakes, and the death room's continue. With them the two
// small helpers of the cursed props: the spawn point of a dropped note and the rising cross.

#include "kit/cleansable.hpp"
#include "kit/death.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

#include <string_view>

namespace chapter2::prologue {

/// Shows a picture held on its frame: most of the prologue's props and figures do not move.
inline void holdPicture(engine::Instance& self, engine::SpriteId picture) {
    self.sprite = picture;
    self.frameSpeed = 0;
}

/// The walls of every prologue room; the barriers that block are its children.
struct CH2P_COLL : engine::Object<CH2P_COLL> {
    void draw() override {}
};

const kit::PlayerRules& johnRules();

/// The one player of the prologue. He walks at 10 px a step until the burning car's flames
/// make it 30; he never changes his pace himself.
struct CH2P_john : engine::Object<CH2P_john, kit::Player> {
    static constexpr bool persistentByDefault = true;
    static constexpr double ownPace = 10;
    const kit::PlayerRules& rules() const override { return johnRules(); }
    void created() override;
    void step() override;
};

/// The light of the raised cross: one picture, pointing down from John, turned by his facing.
/// A release puts it out, and so does a button found up, though its release went unseen while
/// the world stood frozen.
struct CH2P_holy : engine::Object<CH2P_holy, kit::Cross> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override;
    bool shines() const override { return lit == 1; }
};

/// The prologue's light flag: the aura's.
inline int CH2P_HOLYON(const engine::World& world) { return kit::lightOf(world); }

/// The collision-direction script: it turns only a mover whose facing is a code from 1 to 4,
/// which John never holds, so for him it changes nothing and a diagonal slides along a wall.
void CH2P_coldircheck(engine::Instance& mover);

/// The prologue's death: its death room and save, its sound, its bodies, the pause menu gone
/// with John.
const kit::DeathRoad& CH2P_death();

/// John dies where he stands, unless he is spared or already dead.
void CH2P_killJohn(engine::World& world);

/// John where he fell, 32 px below where he stood.
struct CH2P_johnkill : kit::Body<CH2P_johnkill, &CH2P_death, kit::BodyKind::fallen> {};

/// Bodies for rooms that lay them; no prologue code does.
struct CH2P_deadjohn : kit::Body<CH2P_deadjohn, &CH2P_death, kit::BodyKind::laid> {};
struct CH2P_splat : kit::Body<CH2P_splat, &CH2P_death, kit::BodyKind::splat> {};

/// The death room's continue: it counts the death and waits for a confirm that reloads. A
/// save that will not serve leaves the player on chapter 2's page, the file kept.
struct CH2P_mortemroom : kit::DeathRoomContinue<CH2P_mortemroom, &CH2P_death> {};

/// "A" or "B": the prop's point farther from John; "B" on a tie and with no John.
std::string_view CH2P_loreSpawnCheck(const kit::Cleansable& prop, const engine::World& world);

/// The cross that rises from a cleansed prop, blinking through its last steps.
struct CH2P_loreSpook : engine::Object<CH2P_loreSpook, kit::loreSpook> {
    static constexpr double spookDepth = -5100;
    void created() override;
};

} // namespace chapter2::prologue
