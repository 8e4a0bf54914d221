/*
 * Drives the girl of the attic's second stage through timed phases, worked one step at a time in
 * step(): blinking, stalking, ringing John, perhaps a stun, the rush, then blinking again. Each
 * timed phase has its own count, refilled on the way out so that the next round starts full. The
 * post drawn in startSurround() ties the rest together: it sets where she stands, which facing of
 * John stuns her and which way she rushes. Burns are passed to CH1_BOSSgirlHANDLER, which owns the
 * health and removes her when the stage ends.
 */
#include "chapter1/attic/boss_girl.hpp"

#include "chapter1/attic/fight.hpp"
#include "chapter1/attic/sheet.hpp"
#include "chapter1/john.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <cmath>

namespace chapter1 {

VORSA_OBJECT(CH1_bossGirl);

namespace {

constexpr double symbolDepth = -2000;

/// Where a post stands round John, and the way she rushes from the far side of it.
struct PostWay {
    RingPost offset;
    engine::SpriteId faced; ///< John's facing that looks at this post
    double rushDirection;
};
// Offset and direction have to agree, because the rush runs from the far side of John towards the
// post and beyond it: post 2 lies 150 to his right and is rushed at 0 degrees, to the right. Any
// pos outside 1 to 3 counts as post 4.
PostWay postWay(int pos) {
    switch (pos) {
    case 1:
        return {{0, -CH1_bossGirl::ring}, spr_CH1_johnUP, 90};
    case 2:
        return {{CH1_bossGirl::ring, 0}, spr_CH1_johnRIGHT, 0};
    case 3:
        return {{0, CH1_bossGirl::ring}, spr_CH1_johnDOWN, 270};
    default:
        return {{-CH1_bossGirl::ring, 0}, spr_CH1_johnLEFT, 180};
    }
}

// Makes a likeness only while none of its class exists, so holdPost() can call this every step.
// The clone starts on John and is then moved out by its own post().
template <class Clone> void fillPost(CH1_bossGirl& girl, const kit::Player& john) {
    if (girl.exists<Clone>()) return;
    auto& clone = girl.create<Clone>(john.x, john.y);
    // In the attic her likenesses wear her face, so the ring gives nothing away.
    clone.sprite = girl.sprite;
    clone.frame = 0;
    clone.frameSpeed = 0;
    const RingPost p = clone.post();
    clone.x += p.dx;
    clone.y += p.dy;
}

} // namespace

int nearestCorner(double px, double py) {
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < static_cast<int>(CH1_bossGirl::corners.size()); ++i) {
        const auto& c = CH1_bossGirl::corners[static_cast<std::size_t>(i)];
        const double d = std::hypot(c.dx - px, c.dy - py);
        // Strictly less keeps the earlier corner: from (635, 540), equally far from all four, the
        // answer is 0.
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void CH1_bossGirlWarp(engine::World& w) {
    CH1_bossGirl* girl = w.first<CH1_bossGirl>();
    if (!girl) return;
    int nearest = 0;
    if (const kit::Player* john = w.first<kit::Player>()) nearest = nearestCorner(john->x, john->y);
    // One of the other three, each as likely.
    int corner = girl->randomInt(0, 2);
    // Stepping over the nearest corner keeps the draw even: with nearest 1, the draws 0, 1 and 2
    // become corners 0, 2 and 3. Without John nearest stays 0, so corner 0 is the one left out.
    if (corner >= nearest) ++corner;
    const auto& c = CH1_bossGirl::corners[static_cast<std::size_t>(corner)];
    girl->x = c.dx;
    girl->y = c.dy;
}

void CH1_bossGirl::created() {
    sprite = spr_CH1_bossGirl;
    frameSpeed = 0;
    world().destroy<CH1_shadow>();
    trail.start(*this);
    trail.symbolspawn = randomInt(1, 8);
}

void CH1_bossGirl::destroyed() { shell::ZQ_rumble(world(), 0); }

// Leaves the surround count alone: both ways out of the ring, the stun and the jump, have already
// refilled it.
void CH1_bossGirl::startSurround() {
    shell::ZQ_rumble(world(), 0);
    trail.t = 0;
    pos = randomInt(1, 4);
    phase = Phase::surround;
}

void CH1_bossGirl::jumpAcross(const kit::Player& john) {
    const RingPost p = postWay(pos).offset;
    // Post 2 puts her 400 left of John. The rush then makes 19 moves of 30, 570 in all, and ends
    // 170 to the right of where he stood.
    x = john.x - p.dx / ring * jump;
    y = john.y - p.dy / ring * jump;
    phase = Phase::rush;
}

void CH1_bossGirl::holdPost(const kit::Player& john) {
    const RingPost p = postWay(pos).offset;
    x = john.x + p.dx;
    y = john.y + p.dy;
    if (pos != 1) fillPost<CH1_girlUP>(*this, john);
    if (pos != 2) fillPost<CH1_girlRIGHT>(*this, john);
    if (pos != 3) fillPost<CH1_girlDOWN>(*this, john);
    if (pos != 4) fillPost<CH1_girlLEFT>(*this, john);
}

void CH1_bossGirl::step() {
    depth = -y;
    setSpeed(0);
    // The burnt look ends only when no cross touches her; one that has merely stopped shining
    // leaves it on.
    if (!touching<kit::Cross>()) hurt = false;
    const kit::Player* john = first<kit::Player>();
    const bool lit = litCrossOn(*this);

    // The cross on her: found while she stalks, stunned when John faces her own post, and
    // burnt in every phase.
    if (lit && phase == Phase::stalk) startSurround();
    // Tested after the line above, so a cross that finds her while John already faces the post
    // just drawn stuns her in the same step.
    if (lit && phase == Phase::surround && john && john->lastdir == postWay(pos).faced) {
        phase = Phase::stunned;
        surround = surroundSteps;
    }
    if (lit) {
        if (auto* fight = first<CH1_BOSSgirlHANDLER>()) fight->hurt(*this);
        hurt = true;
    }

    // Stands outside the chain on John below, so she finishes blinking even without him. With him
    // there, the stalk branch runs in the same step as the warp and hides her at once.
    if (phase == Phase::reappear) {
        visible = appear % 2 == 1;
        if (appear > 0) {
            --appear;
        } else {
            CH1_bossGirlWarp(world());
            appear = appearSteps;
            phase = Phase::stalk;
        }
    }
    if (!john) {
        // Without John she waits where she is.
    } else if (phase == Phase::stalk) {
        visible = false;
        moveToward(john->x, john->y, stalkPace);
        trail.step(*this);
    } else if (phase == Phase::surround) {
        holdPost(*john);
        // From 45 down to 39 she is hidden on the even counts; from 38 on she stays in view.
        visible = !(surround > blinkUntil && surround % 2 == 0);
        if (surround > 0) {
            --surround;
        } else {
            surround = surroundSteps;
            jumpAcross(*john);
        }
    } else if (phase == Phase::stunned) {
        visible = stun % 2 == 1;
        if (stun > 0) {
            --stun;
        } else {
            const auto* fight = first<CH1_BOSSgirlHANDLER>();
            // Draws the length of the next stun, not of this one. With eight notes or more the
            // stage ends at 404 or higher, so the short stun is never drawn.
            stunLength = fight && fight->girlhealth < shortStunsBelow
                             ? choose({firstStun, shortStun})
                             : firstStun;
            stun = stunLength;
            jumpAcross(*john);
        }
    } else if (phase == Phase::rush) {
        visible = true;
        const double dir = postWay(pos).rushDirection * M_PI / 180;
        x += std::cos(dir) * rushPace;
        y -= std::sin(dir) * rushPace;
        // Only the counts 18, 17 and 16 pass, so the whoosh can start only at the head of the
        // rush.
        if (rush > rushWhooshAbove && !playing(sfx_CH1_whoosh)) play(sfx_CH1_whoosh);
        if (rush > 0) {
            --rush;
        } else {
            rush = rushSteps;
            phase = Phase::reappear;
        }
    }

    const bool stillFrame = phase == Phase::reappear || phase == Phase::stunned;
    if (!hurt) {
        frame = 0;
        frameSpeed = 0;
    } else if (stillFrame) {
        frame = 1;
        frameSpeed = 0;
    } else {
        frameSpeed = 1;
    }
}

void CH1_bossGirl::touch(kit::Player& john) {
    if (john.spared()) return;
    if (phase == Phase::rush) {
        create<CH1_girlKILL>(x, y, john.depth);
        destroy();
    } else if (phase == Phase::stalk) {
        startSurround();
    }
}

namespace {
/// The attic girl's rush across where he stood.
const shell::Fill bossScare{areaMoments(), Moment{[](const engine::World& w) {
                                // One girl in her rush is enough, whatever the others are doing.
                                bool strikes = false;
                                w.each<CH1_bossGirl>([&](const CH1_bossGirl& g) {
                                    strikes = strikes || g.phase == CH1_bossGirl::Phase::rush;
                                });
                                return strikes;
                            }}};
} // namespace

} // namespace chapter1
