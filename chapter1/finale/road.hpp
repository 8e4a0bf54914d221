#pragma once
// The end of the final act on the road by John's car: the line across the road that takes him
// into the ending the bullet chose, or, with none chosen, lets Mike loose; Mike himself, whole
// or shot; the blood he leaves; and what the truck leaves of him.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_bullet;
struct CH1_truck;
struct CH1_trucktrig;

/// The first room of an ending's scene: those of the girl, the clown, the fox and the deer
/// come after the road, Mike's after the truck.
engine::RoomId endingRoom(int ending);

/// Beside the car. With an ending chosen it fades the road out into that ending; with none it
/// lets Mike loose, once a visit.
struct CH1_endMikeTrig : engine::Object<CH1_endMikeTrig> {
    using touches = engine::Types<kit::Player>;
    /// Where Mike comes out of the trees.
    static constexpr double mikeX = 12, mikeY = 510;
    void created() override;
    void endStep() override;
    void draw() override {}
    void touch(kit::Player& john);
};

/// Mike in the final act: he runs John down, or, shot, limps bleeding for the ditch by the
/// road's west end, where the truck comes.
struct CH1_endMike : engine::Object<CH1_endMike> {
    using touches = engine::Types<CH1_bullet, kit::Player, CH1_truck, CH1_trucktrig>;
    static constexpr double runPace = 25, limpPace = 6;
    /// Where the shot Mike makes for, give or take a stagger each step.
    static constexpr double ditchX = 30, ditchY = 774;
    static constexpr int stepsAFrame = 4;
    void created() override;
    void step() override;
    void touch(CH1_bullet& bullet);
    void touch(kit::Player& john);
    void touch(CH1_truck&);
    void touch(CH1_trucktrig& trigger);
    int shot = 0;
    engine::SoundId cry, flee;
    int bleed = 1;
    int framecycle = 0;
};

struct CH1_bloodDrop : engine::Object<CH1_bloodDrop> {
    void created() override;
};

/// What the truck leaves of Mike. It fades the road out into the last ending.
struct CH1_mikeSplat : engine::Object<CH1_mikeSplat> {
    static constexpr int fadeAt = 15, vanishAt = 5;
    void created() override;
    void step() override;
    int countdown = 75;
    int t = 0;
};

} // namespace chapter1
