#pragma once
// The first flashback's walk: September 1986, the night Father Allred brought his curate out to
// the Vuvudu house. Allred leads John in; Cindy and Bob wait in the hall; Bob speaks in the
// kitchen; then Allred follows John down through the cellar to the room where Amy is tied to a
// chair, and the scene cuts to her. Allred speaks to her, John cries out, she answers, and a
// last glimpse of her ends the night and wakes John in 2007.

#include "kit/cinematic.hpp"
#include "kit/proximity_text.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Father Allred in 1986. In each room he keeps to a little script of his own: he walks in,
/// stops, speaks at fixed steps, and goes on; in the cellar he follows John.
struct CH3_allred : engine::Object<CH3_allred> {
    static constexpr double moveSpeed0 = 6;
    double moveSpeed = moveSpeed0;
    bool follow = false;
    /// Where he walks to now.
    double targetX = 0, targetY = 0;
    /// The steps of his talk in this room.
    int j = 0;
    /// 0 while he talks or waits in a room, 1 once he goes on.
    int phase = 0;

    void created() override;
    void step() override;
    void roomStart() override;

private:
    void street();
    void entrance();
    void kitchen();
    void basement();
    void ritualRoom();
    /// Walks a step towards his target; true on arrival.
    bool walk();
    /// Faces the way he walks, or down when he stands.
    void face(double dx, double dy);
    /// Says a line.
    template <class Line> void say() { world().create<Line>(0, 0); }
};

/// Cindy and Bob Vuvudu: they stand still until the room's script sends them off, and are gone
/// from the entrance once Allred has passed it.
struct vuvudu : engine::Object<vuvudu> {
    static constexpr double leaveSpeed = 6;
    struct Looks {
        engine::SpriteId front, back, side;
    };
    virtual Looks looks() const = 0;
    bool leaving = false;
    double goalX = 0, goalY = 0;
    void created() override;
    void step() override;
    /// Walks off towards the point, from now on.
    void leave(double toX, double toY);
};
struct cindyVuvudu : engine::Object<cindyVuvudu, vuvudu> {
    Looks looks() const override;
    void step() override;
};
struct BobVuvudu : engine::Object<BobVuvudu, vuvudu> {
    Looks looks() const override;
    void step() override;
};

/// Keeps John in the hall and in the kitchen until Allred has had his say there.
struct FB1_barrier : engine::Object<FB1_barrier, COLL> {
    void created() override;
    void step() override;
};

/// Keeps the flashback's two sounds going in the house rooms, whatever stopped them: the drive's
/// music from the top, and the thunder silent until the rooms raise it.
struct FB1_audioCheck : engine::Object<FB1_audioCheck> {
    void step() override;
    void draw() override {}
};

// ---- The spoken lines of the ride and the visit -----------------------------------------------

/// The ride's lines, which its skip ends together.
struct FB1_rideLine : engine::Object<FB1_rideLine, dialogueLine> {};
/// The visit's lines in the chair room, which its skips end together.
struct FB1_chairLine : engine::Object<FB1_chairLine, dialogueLine> {};
/// The visit's lines in the hall and the kitchen.
struct FB1_houseLine : engine::Object<FB1_houseLine, dialogueLine> {};

struct FB1_Allred_a : engine::Object<FB1_Allred_a, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_John_a : engine::Object<FB1_John_a, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_b : engine::Object<FB1_Allred_b, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_c : engine::Object<FB1_Allred_c, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_d : engine::Object<FB1_Allred_d, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_e : engine::Object<FB1_Allred_e, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_John_b : engine::Object<FB1_John_b, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_f : engine::Object<FB1_Allred_f, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_g : engine::Object<FB1_Allred_g, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_h : engine::Object<FB1_Allred_h, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_i : engine::Object<FB1_Allred_i, FB1_rideLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_GoodEvening : engine::Object<FB1_Allred_GoodEvening, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_thisIsFatherWard : engine::Object<FB1_Allred_thisIsFatherWard, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_shallWeBegin : engine::Object<FB1_Allred_shallWeBegin, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Bob_shesInTheBack : engine::Object<FB1_Bob_shesInTheBack, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_iUnderstand : engine::Object<FB1_Allred_iUnderstand, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_DontBeAfraid : engine::Object<FB1_Allred_DontBeAfraid, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Bob_ifYouSaySo : engine::Object<FB1_Bob_ifYouSaySo, FB1_houseLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_helloAmy : engine::Object<FB1_Allred_helloAmy, FB1_chairLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_canYouHearMe : engine::Object<FB1_Allred_canYouHearMe, FB1_chairLine> {
    const kit::LineRules& rules() const override;
};
struct FB1_Allred_respice : engine::Object<FB1_Allred_respice, FB1_chairLine> {
    const kit::LineRules& rules() const override;
};

/// Amy's answer: the pad shakes while it lasts, and is still once it is gone.
struct FB1_Amy_helloPriest : engine::Object<FB1_Amy_helloPriest, FB1_chairLine> {
    static constexpr double rumble = 0.5;
    const kit::LineRules& rules() const override;
    void step() override;
    void ended() override;
    void destroyed() override;
};

/// John's thought when he lags behind Allred in front of the house.
struct johnJoinFatherAllredTrig : engine::Object<johnJoinFatherAllredTrig, kit::proximityText> {
    engine::Type text() const override;
};
struct john_FB1JoinFatherAllred : engine::Object<john_FB1JoinFatherAllred, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};

// ---- The door and Amy in the chair -----------------------------------------------------------

/// The front door opening on the Vuvudus' hall.
struct CINE_openDoor : engine::Object<CINE_openDoor> {
    void created() override;
};
/// Counts the door's steps; then, or on a skip, the hall.
struct CINE_FB1_openDoor : engine::Object<CINE_FB1_openDoor, kit::skippable> {
    static constexpr int hallAt = 47;
    int t = 0;
    void created() override;
    void step() override;
    void draw() override {}
};

/// One of the three shots of Amy in the chair; a skip in any goes straight to the sneak peek.
struct amyInChairShot : engine::Object<amyInChairShot, kit::skippable> {
    int t = 0;
    void beginShot(engine::SpriteId picture, double speed);
    /// True when the skip was taken (the shot is gone).
    bool skippedNow();
    void draw() override;
};
/// Allred speaks to her as the picture comes up out of the dark.
struct CINE_amyInChair_a : engine::Object<CINE_amyInChair_a, amyInChairShot> {
    void created() override;
    void step() override;
};
/// John cries out: the picture lurches and slows.
struct CINE_amyInChair_b : engine::Object<CINE_amyInChair_b, amyInChairShot> {
    void created() override;
    void step() override;
};
/// Amy answers.
struct CINE_amyInChair_c : engine::Object<CINE_amyInChair_c, amyInChairShot> {
    static constexpr int lineAt = 15, musicFrom = 31, peekAt = 68;
    void created() override;
    void step() override;
};
/// The last glimpse of her, before John wakes.
struct FB1_amySneakPeek : engine::Object<FB1_amySneakPeek> {
    static constexpr int firstFrame = 47, lastFrame = 50;
    void created() override;
    void step() override;
    void draw() override;
};

} // namespace chapter3
