#pragma once
// The end of the second flashback. John takes Bob and Cindy up to the kitchen; they talk while
// the cellar goes quiet under them, and he goes back down alone. In the room of the rite Allred
// lies in his blood and Amy's chair is empty; his cross lies on the floor. John takes it up,
// raises it, speaks to her, and wakes in 2007 on the morning of October 29.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/proximity_text.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The middle of the kitchen: once John is in it the family stop and the talk begins.
struct FB2_kitchenTrig : engine::Object<FB2_kitchenTrig> {
    using touches = engine::Types<john>;
    static constexpr int bestAt = 15, thatThingAt = 60, dontKnowAt = 160, goBackAt = 220,
                         overAt = 325;
    int triggered = 0, i = 0;
    void created() override;
    void step() override;
    void draw() override {}
    void touch(john& j);
};

/// Cindy in the kitchen when John comes back up later.
struct FB2_dummyCindy : engine::Object<FB2_dummyCindy> {
    void created() override;
    void step() override { depth = -y; }
};
/// Bob walking up and down the kitchen.
struct FB2_pacingBob : engine::Object<FB2_pacingBob> {
    static constexpr double pace = 6;
    static constexpr int turnEvery = 30;
    int i = 0;
    void created() override;
    void step() override;
};

/// The ways out of the house that John does not take tonight: once the talk is over he says
/// why while he stands in one.
struct CH3FB2_cantLeaveTrig : engine::Object<CH3FB2_cantLeaveTrig, kit::proximityText> {
    void created() override;
    engine::Type text() const override;
};
struct CH3FB2_cantLeaveTrig1 : engine::Object<CH3FB2_cantLeaveTrig1, kit::proximityText> {
    void created() override;
    engine::Type text() const override;
};
/// His words there; none before the talk in the kitchen is over.
struct fb2CantLeave : engine::Object<fb2CantLeave, kit::proximityLine> {
    bool shows() const override;
};
struct CH3FB2_cantLeaveText : engine::Object<CH3FB2_cantLeaveText, fb2CantLeave> {
    const kit::LineRules& rules() const override;
};
struct CH3FB2_cantLeaveText1 : engine::Object<CH3FB2_cantLeaveText1, fb2CantLeave> {
    const kit::LineRules& rules() const override;
};

/// Allred on the floor of the room after the rite, and his blood, whose smeared words are in
/// the player's language.
struct fb2AfterTheRite : engine::Object<fb2AfterTheRite> {
    void created() override;
    /// Whether this one is for the text language now.
    virtual bool forThisLanguage(int) const { return true; }
    virtual engine::SpriteId picture() const = 0;
};
struct AllredKOd : engine::Object<AllredKOd, fb2AfterTheRite> {
    engine::SpriteId picture() const override;
};
struct AllredBlood1 : engine::Object<AllredBlood1, fb2AfterTheRite> {
    bool forThisLanguage(int textLanguage) const override { return textLanguage == 0; }
    engine::SpriteId picture() const override;
};
struct JP_AllredBlood : engine::Object<JP_AllredBlood, fb2AfterTheRite> {
    bool forThisLanguage(int textLanguage) const override { return textLanguage == 1; }
    engine::SpriteId picture() const override;
};

/// Allred's cross on the floor where it fell.
struct CH3_FB2_cross : engine::Object<CH3_FB2_cross> {
    using touches = engine::Types<john>;
    void created() override;
    void touch(john& j);
};

/// John raising the cross he has taken up; then he speaks to her, and wakes.
struct johnCROSSsp : engine::Object<johnCROSSsp> {
    static constexpr int raisedAt = 30, speaksAt = 60, countdownAt = 115, wakesAt = 190;
    int t = 0;
    void created() override;
    void step() override;
};

// ---- The lines of the kitchen and the cross --------------------------------------------------

struct FB2_kitchenLine : engine::Object<FB2_kitchenLine, dialogueLine> {};
struct FB2_JohnBest : engine::Object<FB2_JohnBest, FB2_kitchenLine> {
    const kit::LineRules& rules() const override;
};
struct FB2_BobThatThing : engine::Object<FB2_BobThatThing, FB2_kitchenLine> {
    const kit::LineRules& rules() const override;
};
struct FB2_John_idk : engine::Object<FB2_John_idk, FB2_kitchenLine> {
    const kit::LineRules& rules() const override;
};
/// He means to go back down: the ways out of the house have his reason from now on.
struct FB2_JohnGottaBlast : engine::Object<FB2_JohnGottaBlast, FB2_kitchenLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct FB2_JohnDontWorryAmy : engine::Object<FB2_JohnDontWorryAmy, FB2_kitchenLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter3
