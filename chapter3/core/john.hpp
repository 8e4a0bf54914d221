#pragma once
// John in chapter 3, the light of his raised cross, and the walls of the chapter's rooms. Nearly
// every object of the chapter moves him, turns him, freezes him, hides him or tests him, so his
// fields are the chapter's main interface. What slows or hurries him is a rule that the area of
// the thing that does it adds from its own file (a pace rule), so that John's step names none.

#include "kit/player.hpp"

#include "engine/object.hpp"

#include <optional>

namespace chapter3 {

/// The walls of every chapter-3 room; doors and barriers that block are its children.
struct COLL : engine::Object<COLL> {
    void draw() override {}
};

struct john;

/// A rule of John's pace: the pace it sets now, or nothing. The rules are asked in the order
/// of their rank, lowest first, and the first that answers wins; with none he walks at 10.
struct PaceRule {
    int rank = 0;
    std::optional<double> (*pace)(const john&) = nullptr;
};
/// Adds a pace rule, from a static object of the area that brings it:
///     const PaceFill wretchPace{{.rank = 1, .pace = [](const john& j) { ... }}};
struct PaceFill {
    explicit PaceFill(PaceRule rule);
};

/// A push of the ground under John (the banks that carry him toward the water): the px it adds
/// to his horizontal speed now, 0 for none. The first push found wins.
struct SlopeFill {
    explicit SlopeFill(double (*push)(const john&));
};

/// Rooms where John blinks and is spared for a while after an extra chance; the boot room is
/// one, and the areas that give extra chances add theirs.
struct BlinkRoomFill {
    explicit BlinkRoomFill(bool (*here)(const engine::World&));
};

/// Something that holds John's tint while it lasts (a beam that turns him red); without one
/// he is drawn untinted.
struct TintHoldFill {
    explicit TintHoldFill(bool (*holds)(const engine::World&));
};

const kit::Facings& johnFacings();
const kit::PlayerRules& johnRules();

/// The one player of chapter 3, from the first flashback's house to the end.
struct john : engine::Object<john, kit::Player> {
    static constexpr bool persistentByDefault = true;
    /// px a step with no rule to change it.
    static constexpr double ownPace = 10;
    /// Steps of blinking after an extra chance.
    static constexpr int spareSteps = 30;

    int iframes = spareSteps;
    /// A blood trail follows him (the camera's effects set and clear it; he never reads it).
    int bleeding = 0;

    const kit::PlayerRules& rules() const override { return johnRules(); }
    void created() override;
    void step() override;

    /// His pace by the pace rules.
    double paceNow() const;

private:
    void blink();
};

/// The reach of the raised cross, shaped the way John faces. The light comes on while the
/// button is held by a free John who carries the cross, and goes out whenever the button is up,
/// so a release missed while the world stood frozen never leaves him walking lit.
struct holy : engine::Object<holy, kit::Cross> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void step() override;
    void draw() override;
    bool shines() const override { return lit == 1; }
    const kit::FacingSprites* facingSprites() const override;
};

/// The chapter's light flag, as the rest of the chapter reads it: the cross's.
inline int HOLYON(const engine::World& world) { return kit::lightOf(world); }

/// The collision-direction script: it turns only a mover whose facing is a code from 1 to 4
/// (the clinic's gurney holds 1); John keeps walk sprites there, so for him it changes nothing.
void coldircheck(engine::Instance& mover);

/// Freezes John (and hides him) or frees and shows him; nothing when he is not there.
void ZQ_freezeJohn(engine::World& world, bool hide);
void ZQ_unfreezeJohn(engine::World& world);

} // namespace chapter3
