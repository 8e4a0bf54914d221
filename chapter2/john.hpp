#pragma once
// John in chapter 2 and the aura of his raised cross, and the walls of the chapter's rooms.

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// The walls of every chapter-2 room; doors and barriers that block are its children.
struct CH2_COLL : engine::Object<CH2_COLL> {
    void draw() override {}
};

/// The steep banks of the drainage ditch: standing on one carries John toward the water (to
/// the right), even while he is held still. The second bank is the steeper.
/// A room lays each bank as the one-pixel zone stretched over the ground it covers.
struct CH2_ditchSlope : engine::Object<CH2_ditchSlope> {
    static constexpr double push = 8;
    void created() override { kit::takeZoneShape(*this); }
    void draw() override {}
};
struct CH2_ditchSlope2 : engine::Object<CH2_ditchSlope2> {
    static constexpr double push = 10;
    void created() override { kit::takeZoneShape(*this); }
    void draw() override {}
};

const kit::Facings& johnFacings();
const kit::PlayerRules& johnRules();

/// The one player of chapter 2. Where a double stands in for him (Father Garcia in the opening,
/// the wretch by the ditch) he walks on unseen beneath it, at its pace.
struct CH2_john : engine::Object<CH2_john, kit::Player> {
    static constexpr bool persistentByDefault = true;
    /// px a step with no double standing in.
    static constexpr double ownPace = 10;
    const kit::PlayerRules& rules() const override { return johnRules(); }
    void created() override;
    void step() override;

private:
    double paceNow() const;
    void slideOnSlopes();
};

/// The reach of the raised cross, shaped the way John faces. A fresh aura shines before its
/// first press: its flag starts at 3, which most of the chapter reads as lit, and holds until
/// the button is pressed or let go.
struct CH2_holy : engine::Object<CH2_holy, kit::Cross> {
    static constexpr bool persistentByDefault = true;
    /// The flag of an aura not yet pressed or released.
    static constexpr int fresh = 3;
    void created() override;
    void draw() override;
    bool shines() const override { return lit != 0; }
    int whenUp(int flag, bool held, bool released) const override;
    const kit::FacingSprites* facingSprites() const override;
};

/// The chapter's light flag, as the rest of the chapter has always read it: the aura's.
inline int CH2_HOLYON(const engine::World& world) { return kit::lightOf(world); }

/// The collision-direction script: it turns only a mover whose facing is a code from 1 to 4,
/// which John never holds, so for him it changes nothing.
void CH2_coldircheck(engine::Instance& mover);

} // namespace chapter2
