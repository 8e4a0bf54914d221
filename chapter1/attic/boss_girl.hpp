#pragma once
// The second stage of the attic: the girl herself. She blinks back in at a corner away from
// John, stalks him unseen, rings him with three of her when the cross or his body finds her, and
// rushes straight through where he stood. Turned on her own post, the cross stuns her.

#include "chapter1/house/girl.hpp"
#include "chapter1/house/ritual.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

#include <array>

namespace chapter1 {

/// The girl of the second stage. The cross burns her in every phase; her rush is what kills.
struct CH1_bossGirl : engine::Object<CH1_bossGirl, CH1_surroundLeader> {
    using touches = engine::Types<kit::Player>;
    /// Blinking back in, stalking unseen, ringing John, stunned in the ring, rushing across.
    enum class Phase { reappear, stalk, surround, stunned, rush };
    /// The four corners she blinks back in at.
    static constexpr std::array<RingPost, 4> corners{
        {{420, 420}, {850, 420}, {850, 660}, {420, 660}}};
    static constexpr int appearSteps = 30;
    static constexpr double stalkPace = 8;
    static constexpr double ring = 150; ///< px from John to her post
    static constexpr int surroundSteps = 45;
    static constexpr int blinkUntil = 38; ///< the ring blinks in while its count is above this
    static constexpr int firstStun = 30, shortStun = 22;
    static constexpr int shortStunsBelow = 400; ///< health under which a stun may be short
    static constexpr double jump = 400;         ///< to the far side of John, before the rush
    static constexpr int rushSteps = 18;
    static constexpr int rushWhooshAbove = 15;
    static constexpr double rushPace = 30;

    void created() override;
    void step() override;
    void destroyed() override;
    void touch(kit::Player&);
    bool surrounding() const override { return phase == Phase::surround; }

    Phase phase = Phase::reappear;
    int appear = appearSteps;
    int pos = 1; ///< her post in the ring: 1 above, 2 right, 3 below, 4 left of John
    int surround = surroundSteps;
    int stunLength = firstStun;
    int stun = firstStun;
    int rush = rushSteps;
    StalkTrail trail;
    bool hurt = false;

private:
    void startSurround();
    void jumpAcross(const kit::Player& john);
    void holdPost(const kit::Player& john);
};

/// Puts her on one of the three corners that are not the nearest to John.
void CH1_bossGirlWarp(engine::World& world);

/// The corner nearest a point: the first of them on equal distances.
int nearestCorner(double px, double py);

} // namespace chapter1
