#pragma once
// The fifth flashback: the dawn after the last night of 1986. John has run from the house to the
// road, and in the first light something white comes to him out of the mist and speaks without
// words; he takes it for his mind breaking. Then he walks back past the police car in front of
// the house, and the last day of 2007 begins.

#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/director.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter3 {

/// Runs the talk on the road by its timeline; held, the skip control cuts to the walk.
struct FB5_HANDLER : engine::Object<FB5_HANDLER, kit::conversationDirector> {
    const engine::TimelineBase& timeline(bool japaneseVoice) const override;
    engine::Type lines() const override;
    void skipped() override;
};

/// The white thing coming out of the mist: unseen and still until the talk brings it on, then
/// once through, and it stays to speak.
struct CINE_FB5_AngelEntrance : engine::Object<CINE_FB5_AngelEntrance> {
    void created() override;
    void step() override;
    /// The talk brings it on.
    void comeOn();
};

/// The white thing close, speaking: the light of its face moves while its sounds play, and the
/// pad shakes with them.
struct CINE_FB5_AngelIdleSpeak : engine::Object<CINE_FB5_AngelIdleSpeak> {
    static constexpr double idle = 0.25, speaking = 1, rumble = 0.25;
    void created() override;
    void step() override;
};

/// The lines of the talk, which the skip ends together.
struct CH3_FB5_DIALOGUE : engine::Object<CH3_FB5_DIALOGUE, dialogueLine> {};

struct FB5_John1 : engine::Object<FB5_John1, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John2 : engine::Object<FB5_John2, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John3 : engine::Object<FB5_John3, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John4 : engine::Object<FB5_John4, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John5 : engine::Object<FB5_John5, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John6 : engine::Object<FB5_John6, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_John7 : engine::Object<FB5_John7, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel1 : engine::Object<FB5_Angel1, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel2 : engine::Object<FB5_Angel2, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel3 : engine::Object<FB5_Angel3, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel4 : engine::Object<FB5_Angel4, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel5 : engine::Object<FB5_Angel5, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct FB5_Angel6 : engine::Object<FB5_Angel6, CH3_FB5_DIALOGUE> {
    const kit::LineRules& rules() const override;
};

/// The police car in front of the house at dawn, its lights turning.
struct FB5_copCar : engine::Object<FB5_copCar> {
    void created() override;
    void step() override { depth = -y; }
};

/// Young John walking down past the car and away; the dawn goes to black behind him, and the
/// last card follows. Held, the skip control goes straight to the card.
struct FB5_cineJohn : engine::Object<FB5_cineJohn, kit::skippable> {
    static constexpr double fadesBelow = 620;
    static constexpr int cardAfter = 75;
    int t = 0;
    void created() override;
    void step() override;

private:
    bool fading_ = false;
    void toTheCard();
};

} // namespace chapter3
