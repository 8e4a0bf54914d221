#pragma once
// How each of the first days begins: John wakes out of 1986 in his bed with the cross he dreamt
// of hanging over him, the date of the day comes up with the polaroid that came under his door,
// and then he is in his bedroom with the cross, free to go.

#include "kit/cinematic.hpp"
#include "kit/title_card.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// John waking after a flashback; it goes on to the card of the day.
struct FB1_johnWakeUp : engine::Object<FB1_johnWakeUp, kit::cineObject> {
    /// Where the dreamt cross hangs over the waking, and the frames it fades by.
    static constexpr double crossX = 891, crossY = 202;
    static constexpr int crossAt = 12, dimAt1 = 55, dimAt2 = 68, dimAt3 = 81, crossGoneAt = 94;
    void created() override;
    void reached(int frame) override;
    void finish() override;
    /// The cross he dreamt, over the waking.
    virtual engine::Type dreamtCross() const;
};

/// The dreamt cross over the waking.
struct CINE_CH3E3_wakeUpCross : engine::Object<CINE_CH3E3_wakeUpCross> {
    void created() override;
};

/// The card of a morning: after it John stands in his bedroom with the cross.
struct morningCard : engine::Object<morningCard, kit::dayCard> {
    void turned() override;
};
struct Oct28_timer : engine::Object<Oct28_timer, morningCard> {
    engine::SpriteId date() const override;
};
struct Oct29_timer : engine::Object<Oct29_timer, morningCard> {
    engine::SpriteId date() const override;
};
struct Oct30_timer : engine::Object<Oct30_timer, morningCard> {
    engine::SpriteId date() const override;
};

/// The last card, October 31: with the first gate of the underworld left open John wakes into
/// the night in his own house, with it shut Gary is waiting.
struct Oct31_timer : engine::Object<Oct31_timer, kit::dayCard> {
    /// Where the night finds John in his room; Gary finds him hidden, at the card's middle and
    /// this low.
    static constexpr double inTheNightX = 785, inTheNightY = 429, beforeGaryY = 638;
    engine::SpriteId date() const override;
    void created() override;
    void turned() override;
};

} // namespace chapter3
