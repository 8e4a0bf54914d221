#pragma once
// The second flashback: the last night of the rite in the Vuvudus' cellar, September 1986.
// John stands without his cross while Father Allred paces before Amy in her chair with his
// cross held out to her; four times John reads the rite from the book, each time from a new
// place in the room; then Bob and Cindy come down the stairs, Amy asks for her mother, and
// Allred sends John up with them. The way out of the room opens then. (What happens upstairs
// and after is in kitchen.hpp.)

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Saves as John comes into the room for the rite, so that a reload plays it from the start.
struct CH3_FB2Save1 : engine::Object<CH3_FB2Save1> {
    void created() override;
    void draw() override {}
};

/// Father Allred with the cross: he stands holding it out to her for a while, then walks a few
/// steps along the front of her chair and holds it out again. He speaks at fixed steps of the
/// room's clock.
struct CH3_allred2 : engine::Object<CH3_allred2> {
    static constexpr double moveSpeed = 6;
    /// The stretch before the chair that he walks, and how near is there.
    static constexpr int leftmost = 520, rightmost = 775;
    static constexpr double arrivesWithin = 8;
    static constexpr int firstLineAt = 104, secondLineAt = 164;
    static constexpr int standsAtLeast = 30, standsAtMost = 38;
    enum class Phase { standing, walking };
    Phase phase = Phase::standing;
    /// Steps stood, and the room's clock.
    int i = 0, t = 0;
    double targX = 0, targY = 0;
    void created() override;
    void step() override;

private:
    void stand();
    void walk();
};

/// Amy in the chair. She shakes from side to side, twice as fast and crying out while the cross
/// is held at her.
struct FB2_amy : engine::Object<FB2_amy> {
    static constexpr int calm = 4, hurt = 2;
    int i = 0;
    /// Steps between her shakes.
    int yee = calm;
    void created() override;
    void step() override;
};

/// The book of the rite, open on a crate; it flashes now and then so that John sees it, and
/// after each reading it lies somewhere else.
struct FB2_ritualeRomanum : engine::Object<FB2_ritualeRomanum> {
    using touches = engine::Types<john>;
    static constexpr int flashEvery = 38, readings = 4;
    /// Readings begun.
    int warp = 0;
    int i = 0;
    void created() override;
    void step() override;
    void touch(john& j);
};

/// The shot that opens the night: Amy's head coming up and her laugh.
struct CINE_FB2Amy : engine::Object<CINE_FB2Amy, kit::cineObject> {
    static constexpr double johnX = 734, johnY = 420;
    void created() override;
    void step() override;
    void finish() override;
};

/// John reading from the book while its Latin is said; when it is said he casts.
struct CINE_FB2John_a : engine::Object<CINE_FB2John_a, kit::skippable> {
    /// The line of the reading.
    engine::Type dialogue;
    void created() override;
    void step() override;
};

/// John casting the words at her.
struct CINE_FB2John_b : engine::Object<CINE_FB2John_b, kit::cineObject> {
    void created() override;
    void step() override;
    void finish() override;
};

/// Bob and Cindy on the night of the rite: they come down the stairs into the room after the
/// fourth reading, go after John once he makes for the way out, and keep with him from room to
/// room until the kitchen, where they go to their own places and stay.
struct fb2Vuvudu : engine::Object<fb2Vuvudu> {
    static constexpr bool persistentByDefault = true;
    static constexpr double downSpeed = 6, followSpeed = 9, homeSpeed = 8;
    /// Below this line they are in the room; above this one John is making for the way out.
    static constexpr double inTheRoomBelow = 288, wayOutAbove = 250;
    struct Looks {
        engine::SpriteId front, back, side;
        /// How near John they stop.
        double stopsWithin;
        /// Where each stands in the kitchen, and how near counts as there.
        double homeX, homeY, homeWithin;
    };
    enum class Phase { comingDown, inTheRoom };
    Phase phase = Phase::comingDown;
    int followJohn = 0;
    bool home = false;

    virtual const Looks& looks() const = 0;
    /// The moment they step into the room.
    virtual void cameIn() {}
    void created() override;
    void step() override;

private:
    void after(const john& j);
    void goHome();
    void standStill();
};
struct FB2_bob : engine::Object<FB2_bob, fb2Vuvudu> {
    const Looks& looks() const override;
    void cameIn() override;
};
struct FB2_cindy : engine::Object<FB2_cindy, fb2Vuvudu> {
    const Looks& looks() const override;
};

// ---- The lines of the rite -------------------------------------------------------------------

/// The night's lines, which a skip of a reading ends.
struct FB2_line : engine::Object<FB2_line, dialogueLine> {};

struct FB2_Allred_a : engine::Object<FB2_Allred_a, FB2_line> {
    const kit::LineRules& rules() const override;
};
/// He sends John to the book.
struct FB2_Allred_b : engine::Object<FB2_Allred_b, FB2_line> {
    static constexpr double bookX = 927, bookY = 410;
    const kit::LineRules& rules() const override;
    void ended() override;
};
/// The four readings, in the rite's Latin.
struct FB2_John1 : engine::Object<FB2_John1, FB2_line> {
    const kit::LineRules& rules() const override;
};
struct FB2_John2 : engine::Object<FB2_John2, FB2_line> {
    const kit::LineRules& rules() const override;
};
struct FB2_John3 : engine::Object<FB2_John3, FB2_line> {
    const kit::LineRules& rules() const override;
};
/// The last reading brings her parents down the stairs, also when it is cut short.
struct FB2_John4 : engine::Object<FB2_John4, FB2_line> {
    static constexpr double bobX = 707, cindyX = 768, aboveTheRoom = -64;
    const kit::LineRules& rules() const override;
    void ended() override;
    void destroyed() override;
};
/// Amy asks for her mother.
struct FB2_AmyMother : engine::Object<FB2_AmyMother, FB2_line> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
/// Allred sends John upstairs with them, and the way out opens.
struct FB2_Allred_c : engine::Object<FB2_Allred_c, FB2_line> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

} // namespace chapter3
