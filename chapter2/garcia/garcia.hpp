#pragma once
// Father Garcia in the sanctum. After Miriam first shows herself he walks with John from room
// to room, and speaks to him twice; in her rooms he fights: in the first battle he walks to her
// side and prays her down, in the last he comes at her with his cross held up, and her dashes
// hunt him first. His body, once she or a thrall has killed him, stays where it fell.

#include "kit/follower.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter2 {

/// The one he prays against, as he meets her. The witch is one, from her own file: he fights
/// in her rooms and never names her.
struct CH2_garciasFoe : engine::Object<CH2_garciasFoe> {
    /// Which of her battles this room holds: in the first he prays her down, in the third he
    /// comes at her with the cross.
    virtual int fight() const = 0;
    /// How many times his prayers have driven her to another place.
    virtual int timesDriven() const = 0;
    /// She has vanished before her dash or is dashing: he holds his ground.
    virtual bool lunging() const = 0;
    /// A prayer's line has worn her down by this many points.
    virtual void prayedDown(int by) = 0;
    /// A prayer's end drives her to another place.
    virtual void driven() = 0;
    /// The last prayer begins with her at this strength.
    virtual void startsAt(int hp) = 0;
    /// A prayer said puts off her next change of form by this much.
    virtual void heldBack(double by) = 0;
};

struct CH2_coopGarcia : engine::Object<CH2_coopGarcia, kit::Follower> {
    /// He walks at 8 and stops within 100 px of John; he walks again only once John is past 150.
    static constexpr double pace = 8, stopWithin = 100, walkAgainPast = 150;
    /// In the coop the second monologue begins once he has come up past this line.
    static constexpr double coopLine = 736;
    /// His praying spot: this far from the witch's centre, well inside the room.
    static constexpr double spotReach = 200, spotMarginX = 200, spotTop = 300, spotBottom = 840;
    static constexpr double onSpot = 8;
    /// In the last battle he comes no nearer her than this.
    static constexpr double standOff = 400;
    static constexpr int settleSteps = 30;

    /// The sides of the witch a praying spot lies on, by the numbers of `targetDir`.
    enum class Side { left, above, right, below };

    int prayer = 0;
    double walkspeed = pace;
    int haveTarget = 0;
    Side targetDir = Side::below;
    double targetX = 0, targetY = 0;
    double moveDir = 0;
    double moveSpeed = pace;
    int mono1 = 0, mono2 = 0;
    int settle = settleSteps;

    double trailing() const override;
    void created() override;
    void step() override;
    void roomEnd() override;

    /// Killed by a thrall or by her dash: his body falls where he stood and he is gone.
    void killed();

    /// The spot on one side of a witch standing at (wx, wy).
    static void spotBeside(double wx, double wy, Side side, double& sx, double& sy);
    /// Whether a praying spot lies well inside a room of that width.
    static bool spotValid(double sx, double sy, double roomWidth);

private:
    void follow(kit::Player& john);
    void battleOne();
    void battleThree();
    /// Draws his praying spot: both sides of her that face him, then the other two, then the
    /// nearest spot well inside the room.
    void chooseSpot(double wx, double wy);
    void startPrayer();
    /// The walking picture by a heading; exactly 0 keeps the current one.
    void walkPicture(double heading);
    /// The cross held toward a point.
    void holdCrossToward(double px, double py);
};

/// Garcia where he fell. It marks him dead for the rest of the play.
struct CH2_deadGarcia : engine::Object<CH2_deadGarcia> {
    void created() override;
};

/// Where a killer lays his body: his position rounded, 14 px higher.
inline constexpr double bodyAbove = 14;

// His scenes: two monologues and the three prayers (the first in Japanese when he speaks it).
extern const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaMono01;
extern const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaMono02;
extern const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer01;
extern const engine::Timeline<CH2_coopGarcia> tl_JP_CH2_garciaPrayer01;
extern const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer02;
extern const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer03;

} // namespace chapter2
