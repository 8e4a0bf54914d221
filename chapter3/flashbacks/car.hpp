#pragma once
// Inside Father Allred's car on the way to the Vuvudu house, in four layers: the night going by
// outside, a larch passing close, the two priests, and the car's own dark front. Allred talks;
// John mostly listens.

#include "kit/director.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// A larch going by outside John's window, over and over.
struct FB1carTree : engine::Object<FB1carTree> {
    static constexpr double passing = -80, sinking = -5, goneLeftOf = -2000, backX = 1696,
                            backY = 720;
    void created() override;
    void step() override;
};

/// The night outside the car, and the hand behind the ride's talk.
struct CH3_FB1_carBG : engine::Object<CH3_FB1_carBG, kit::conversationDirector> {
    void created() override;
    const engine::TimelineBase& timeline(bool japaneseVoice) const override;
    engine::Type lines() const override;
    void skipped() override;
    /// The ride's end: the house.
    void arrive();
};
/// Allred at the wheel, John beside him, and the dashboard and doors in front of them.
struct CH3_FB1_allred : engine::Object<CH3_FB1_allred> {
    void created() override;
};
struct CH3_FB1_john : engine::Object<CH3_FB1_john> {
    void created() override;
};
struct CH3_FB1_carFG : engine::Object<CH3_FB1_carFG> {
    void created() override;
};

} // namespace chapter3
