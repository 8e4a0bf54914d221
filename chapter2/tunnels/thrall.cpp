/*
 * Runs every kind of thrall through one class, driven by a table. created() picks the row for the
 * room, and step() then hands control to the method for that row's role. Runners, stalkers and
 * ambushers move through phase, and a catch goes through catchPlayer(), which brings in the knife.
 * Attackers use aggro instead, and ask the witch's fight, through the ThrallCaller hook, about the
 * battle, the companion and what to go round. The touch() methods change phase and aggro between
 * steps, so each step has to act on the state it finds.
 */
#include "chapter2/tunnels/thrall.hpp"

#include "chapter2/lines.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/tunnels/props.hpp"

#include "shell/pad.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace chapter2 {

namespace {

using S = CH2State;

/// The tunnels' flags of their runs, as a row's accessor.
template <int CH2State::*flag> int& tunnelsFlag(engine::World& w) { return ch2(w).*flag; }

// An empty box counts as 0, which leaves the offstage tests measuring from the bare edge of the
// room.
double width(const CH2_thrall& t) {
    const auto b = t.bounds();
    return b.empty() ? 0 : b.right - b.left;
}
double height(const CH2_thrall& t) {
    const auto b = t.bounds();
    return b.empty() ? 0 : b.bottom - b.top;
}

// The tunnel runners' ways across their rooms.
void runsRight(CH2_thrall& t) { t.setMotion(t.row().speed, 0); }
// Level until x reaches 900, then on heading 90, up the screen, where its row's offstage test
// waits for it above the top.
void runsRightThenUp(CH2_thrall& t) {
    constexpr double turnsAt = 900;
    t.setMotion(t.row().speed, t.x < turnsAt ? 0 : 90);
}
// Two legs, told apart by x alone. In a room 1280 by 720, at x 700 it makes for the bend at 580,
// 380; at x 630 it has passed the middle and makes for 640, -720. That point is far above the top,
// so it is still running when the offstage test removes it.
void runsForTheMiddle(CH2_thrall& t) {
    const auto& w = t.world();
    constexpr double bendX = 580, bendY = 380;
    if (t.x >= w.roomWidth() / 2.0)
        t.moveToward(bendX, bendY, t.row().speed);
    else
        t.moveToward(w.roomWidth() / 2.0, -w.roomHeight(), t.row().speed);
}

// With a thrall 80 wide in a room 1280 wide, this holds past x 1360, and the test by half past
// 1320.
bool pastRightEdgeByWidth(const CH2_thrall& t) { return t.x > t.world().roomWidth() + width(t); }
bool pastRightEdgeByHalf(const CH2_thrall& t) { return t.x > t.world().roomWidth() + width(t) / 2; }
bool aboveTopByWidth(const CH2_thrall& t) { return t.y < -width(t); }
bool aboveTopByHalf(const CH2_thrall& t) { return t.y < -height(t) / 2; }

bool demonBeaten(const engine::World& w) {
    return const_cast<engine::World&>(w).state<S>().CH2_TUNNDEMON == 1;
}
bool lightHeld(const engine::World& w) {
    return const_cast<engine::World&>(w).state<S>().CH2_HASLIGHT == 1;
}
bool noLight(const engine::World& w) { return !lightHeld(w); }

// Order counts within a room, as created() takes the first row whose test passes. The two rows of
// pipe 5 have opposite tests, so one of them applies whatever the torch flag holds. A row without
// a test applies whenever its room does. The runners here carry a played flag and run once; the
// stalkers carry none and wait again on the next visit.
const std::array<ThrallRow, 8>& chapterRows() {
    static const std::array<ThrallRow, 8> list{{
        {.room = rm_CH2_tunn_thrallPipes,
         .role = ThrallRole::runner,
         .played = &tunnelsFlag<&S::CH2_TUNNTHRALL01>,
         .starts = [](const CH2_thrall&, const kit::Player& p) { return p.x > 800; },
         .heads = &runsRight,
         .offstage = &pastRightEdgeByWidth},
        {.room = rm_CH2_tunn_toFirstPipe,
         .role = ThrallRole::runner,
         .played = &tunnelsFlag<&S::CH2_TUNNTHRALL02>,
         .starts = [](const CH2_thrall&, const kit::Player&) { return true; },
         .heads = &runsRightThenUp,
         .offstage = &aboveTopByWidth,
         .under = engine::Type::of<CH2_BEAUT_tunn_toFirstPipe>()},
        {.room = rm_CH2_tunn_beforeDemon,
         .role = ThrallRole::runner,
         .played = &tunnelsFlag<&S::CH2_TUNNTHRALL03>,
         .here = &demonBeaten,
         .starts = [](const CH2_thrall&, const kit::Player& p) { return p.y < 760; },
         .flipEvery = 2,
         .heads = &runsForTheMiddle,
         .offstage = &aboveTopByHalf},
        {.room = rm_CH2_tunn_pipe05,
         .role = ThrallRole::runner,
         .played = &tunnelsFlag<&S::CH2_TUNNTHRALL04>,
         .here = &lightHeld,
         .starts = [](const CH2_thrall&, const kit::Player& p) { return p.x > 740; },
         .startVoice = 90,
         .heads = &runsRight,
         .offstage = &pastRightEdgeByHalf,
         .catches = true},
        {.room = rm_CH2_tunn_pipe05,
         .role = ThrallRole::stalker,
         .here = &noLight,
         .starts = [](const CH2_thrall&, const kit::Player& p) { return p.x > 760; },
         .unseen = true},
        {.room = rm_CH2_tunn_NWlore,
         .role = ThrallRole::stalker,
         .starts = [](const CH2_thrall&, const kit::Player& p) { return p.x > 620; },
         .startVoice = 85,
         .speed = 16,
         .fleesLight = true,
         .fleeVoice = 88},
        {.room = rm_CH2_sanct_final, .role = ThrallRole::attacker, .flipEvery = 2},
        {.room = rm_CH2_ending03, .role = ThrallRole::still, .sorted = true},
    }};
    return list;
}

// Stands in when no row was chosen, so row() can return a reference and its callers need no null
// test.
const ThrallRow& idleRow() {
    static const ThrallRow row{};
    return row;
}

} // namespace

namespace {
constinit shell::Hook<ThrallCaller> caller{"the witch's fight tells her thralls"};
const shell::Needed callerNeeded{caller};
} // namespace

shell::Hook<ThrallCaller>& thrallCaller() { return caller; }

// created() keeps a pointer into this list, so the rows have to outlive the thrall.
std::span<const ThrallRow> CH2_thrall::rows() const { return chapterRows(); }

const ThrallRow& CH2_thrall::row() const { return row_ ? *row_ : idleRow(); }

void CH2_thrall::created() {
    auto& w = world();
    sprite = spr_CH2_thrall;
    frameSpeed = 0;
    frame = standFrame;
    depth = -y;
    // An attacker driven off by the cross runs back to this spot.
    spawnX = x;
    spawnY = y;
    // Two rows may share a room (pipe 5 with and without the torch): the first that is here.
    // A room whose parts are none of them here in this play has no thrall at all.
    bool roomHasPart = false;
    for (const auto& r : rows()) {
        if (r.room != w.room()) continue;
        roomHasPart = true;
        if (!r.here || r.here(w)) {
            row_ = &r;
            break;
        }
    }
    const ThrallRow& r = row();
    // In a room that no row names, roomHasPart stays false and the thrall is kept, on the idle
    // row. A part already played is removed at once, before it can say or mark anything.
    if ((roomHasPart && !row_) || (r.played && r.played(w) == 1)) {
        destroy();
        return;
    }
    // Has to follow the test above, or the thrall would find its own mark and remove itself.
    if (r.played && r.playedOnArrival) r.played(w) = 1;
    // Stays at 0 through the chase; stalker() sets it to 1 once John is caught.
    if (r.role == ThrallRole::stalker && r.unseen) alpha = 0;
    if (r.role == ThrallRole::stalker && !r.unseen) frame = runFrame;
    // These parts trade the depth by height set above for the row's fixed one.
    if (!r.sorted && r.role != ThrallRole::attacker && r.role != ThrallRole::idle)
        depth = r.depthAt;
    if (r.role == ThrallRole::ambusher) {
        frameSpeed = 0.5;
        frame = runFrame;
        running = 1;
        // With an entrance to make, it waits until entering() reports that it is done; otherwise
        // it charges from the first step.
        phase = r.entering ? Phase::waiting : Phase::charging;
        if (r.arrives) r.arrives(*this);
        say(r.startVoice);
    }
}

void CH2_thrall::say(int entry) {
    auto& w = world();
    // A negative entry means the row has no line here, so it must be turned away before voice()
    // looks it up.
    if (entry < 0) return;
    const int priority = row().voicePriority;
    if (priority < 0)
        w.sound().play(voice(w, entry));
    else
        w.sound().play(voice(w, entry), false, priority);
}

// Mirrors the sprite once in so many calls. With every at 2, the first call only counts to 1, and
// the second reaches 2, resets the count and flips.
void CH2_thrall::legs(int every) {
    if (++runcycle < every) return;
    runcycle = 0;
    xscale = -xscale;
}

void CH2_thrall::step() {
    kit::Player* john = kit::player(world());
    // Runners and stalkers hold still without John, so they are simply not called. Attackers and
    // ambushers take the null pointer, having something to do in that case.
    switch (row().role) {
    case ThrallRole::runner:
        if (john) runner(*john);
        break;
    case ThrallRole::stalker:
        if (john) stalker(*john);
        break;
    case ThrallRole::attacker:
        attacker(john);
        break;
    case ThrallRole::still:
        depth = -y;
        break;
    case ThrallRole::idle:
        break;
    case ThrallRole::ambusher:
        ambusher(john);
        break;
    }
}

void CH2_thrall::runner(kit::Player& john) {
    auto& w = world();
    const ThrallRow& r = row();
    if (r.sorted) depth = -y;
    // Keeps it just behind what it runs under: the culvert at -600 puts the runner at -590.
    if (r.under.valid())
        if (const auto* over = w.first(r.under)) depth = over->depth + 10;
    if (running == 0) {
        // A row without a starts test never sets off. Once the test passes there is no return, so
        // the first stride falls in the same step.
        if (!r.starts || !r.starts(*this, john)) return;
        running = 1;
        phase = Phase::charging;
        // Marked at the start of the run and not at its end, so a run cut short still counts as
        // played.
        if (r.played) r.played(w) = 1;
        say(r.startVoice);
        frame = runFrame;
    }
    if (phase == Phase::caught) {
        setSpeed(0);
        frame = standFrame;
        return;
    }
    if (r.heads) r.heads(*this);
    legs(r.flipEvery);
    if (r.offstage && r.offstage(*this)) {
        // Called before destroy(), while the thrall is still there to be asked about.
        if (r.leaves) r.leaves(*this);
        destroy();
    }
}

void CH2_thrall::stalker(kit::Player& john) {
    auto& w = world();
    const ThrallRow& r = row();
    switch (phase) {
    case Phase::waiting:
        setSpeed(0);
        if (!r.starts || !r.starts(*this, john)) return;
        say(r.startVoice);
        phase = Phase::charging;
        running = 1;
        [[fallthrough]];
    case Phase::charging:
        // Aimed again each step, so it follows John as he moves.
        moveToward(john.x, john.y, r.speed);
        legs(r.flipEvery);
        break;
    case Phase::caught:
        setSpeed(0);
        alpha = 1;
        frame = standFrame;
        break;
    case Phase::fleeing:
        // The sign turns over each step, 1, -1, 1, for a flicker. An alpha of 0 would stay 0, so
        // this suits a stalker that was visible.
        alpha = -alpha;
        // The goal lies a full width past the edge and the test below asks for half of one, so it
        // is removed before it arrives.
        moveToward(w.roomWidth() + width(*this), 240, 25);
        legs(r.flipEvery);
        if (pastRightEdgeByHalf(*this)) destroy();
        break;
    }
}

void CH2_thrall::chooseTarget() {
    const auto* companion =
        thrallCaller()->companion ? thrallCaller()->companion(world()) : nullptr;
    // choose() is reached only with a companion present; without one the target is John.
    targetsCompanion = companion && choose({false, true});
    aggro = Aggro::chasing;
}

void CH2_thrall::attacker(kit::Player* john) {
    auto& w = world();
    const ThrallCaller& caller = *thrallCaller();
    // At or above the arches' line the old depth is kept, unless the fight names arches that
    // exist, which then set it.
    depth = y > underArchesAbove ? -y : depth;
    if (y <= underArchesAbove && caller.arches.valid())
        if (const auto* over = w.first(caller.arches)) depth = over->depth + 5;
    constexpr int darkBattle = 2;
    // The thralls have no part in battle 2: each removes itself on its next step.
    if (caller.battle && caller.battle(w) == darkBattle) {
        destroy();
        return;
    }
    if (!john) {
        // The switch below has no way out of idle, so John's return alone does not set it going.
        aggro = Aggro::idle;
        setSpeed(0);
        frame = standFrame;
        return;
    }
    static constexpr engine::SteerSettings steering{
        .maxTurn = 90, .turnStep = 30, .lookAhead = 5, .turnOnSpot = true};
    // When the fight names nothing to go round, it goes round its fellow thralls.
    const engine::Type around =
        caller.steersAround.valid() ? caller.steersAround : engine::Type::of<CH2_thrall>();
    constexpr double pace = 25;
    switch (aggro) {
    case Aggro::waiting:
        frame = standFrame;
        setSpeed(0);
        // Counted down before the test: a timer of 3 chooses on the third step, and one of 0 or
        // less at once.
        if (--aggroTimer <= 0) chooseTarget();
        break;
    case Aggro::chasing: {
        engine::Instance* goal = john;
        if (targetsCompanion) {
            // Looked up afresh each step and not kept, as the companion may go while being hunted.
            // Then the thrall waits firstChoice steps and chooses again.
            goal = caller.companion ? caller.companion(w) : nullptr;
            if (!goal) {
                aggroTimer = firstChoice;
                aggro = Aggro::waiting;
                targetsCompanion = false;
                setSpeed(0);
                break;
            }
        }
        frame = runFrame;
        legs(2);
        stepToward(goal->x, goal->y, pace, steering, around);
        break;
    }
    case Aggro::fleeing:
        frame = runFrame;
        legs(2);
        visible = (runcycle % 4) != 3;
        stepToward(spawnX, spawnY, pace, steering, around);
        if (std::hypot(x - spawnX, y - spawnY) < homeWithin) {
            // The fight hears of it before the thrall is gone.
            if (caller.cameHome) caller.cameHome(w);
            destroy();
        }
        break;
    case Aggro::idle:
        frame = standFrame;
        setSpeed(0);
        break;
    }
    // Garcia in reach: the knife finds him instead.
    if (auto* companion = caller.companion ? caller.companion(w) : nullptr;
        companion && aggro == Aggro::chasing &&
        engine::World::boxDistance(*this, *companion) <= 0) {
        play(sfx_CH2_killed);
        if (caller.companionCaught) caller.companionCaught(w, *companion);
        // Those hunting the companion have lost their goal and go back to waiting. Thralls after
        // John carry on, even the one that struck, if it only met the companion on its way.
        w.each<CH2_thrall>([](CH2_thrall& t) {
            if (!t.targetsCompanion) return;
            t.targetsCompanion = false;
            t.aggro = Aggro::waiting;
            t.aggroTimer = firstChoice;
        });
    }
}

void CH2_thrall::touch(kit::Cross& cross) {
    const ThrallRow& r = row();
    if (cross.lit != 1) return;
    if (r.role == ThrallRole::attacker && aggro == Aggro::chasing) {
        // Home lies back the way it came: it no longer goes round what stood between it and
        // its prey, or it would run on into John.
        aggro = Aggro::fleeing;
        steerAfresh();
        return;
    }
    // Asking for the charging phase makes this happen once: the next touch finds it fleeing and
    // does not start the cry again.
    if (r.role == ThrallRole::stalker && r.fleesLight && phase == Phase::charging) {
        auto& w = world();
        w.sound().stop(voice(w, r.startVoice));
        say(r.fleeVoice);
        phase = Phase::fleeing;
    }
}

void CH2_thrall::touch(kit::Player& player) {
    const ThrallRow& r = row();
    if (r.role == ThrallRole::attacker) {
        // In any other state a touch kills, waiting and fleeing included, and the thrall then
        // waits afterKill steps before choosing a target.
        if (aggro == Aggro::idle) return;
        player.kill();
        aggroTimer = afterKill;
        aggro = Aggro::waiting;
        return;
    }
    // Ambushers are left out because ambusher() tests for John itself.
    const bool catches =
        r.role == ThrallRole::stalker || (r.role == ThrallRole::runner && r.catches);
    if (catches && phase == Phase::charging) catchPlayer();
}

void CH2_thrall::catchPlayer() {
    auto& w = world();
    const ThrallRow& r = row();
    // One knife at a time, so a second thrall on John changes nothing.
    if (w.exists(r.knife)) return;
    // Comes before say(), which would otherwise be silenced with the rest.
    w.sound().stopAll();
    say(r.knifeVoice);
    kit::lowerCross(w);
    if (auto* john = kit::player(w)) john->canmove = 0;
    w.create(r.knife, 0, 0);
    phase = Phase::caught;
    setSpeed(0);
}

void CH2_thrall::standOver() {
    setSpeed(0);
    frame = standFrame;
    frameSpeed = 0;
    running = 0;
    // Ten less than the body's depth draws it in front: -400 gives -410. With no body found the
    // depth stays.
    if (const auto* body = world().first(row().standsOver)) depth = body->depth - 10;
}

void CH2_thrall::ambusher(kit::Player* john) {
    auto& w = world();
    const ThrallRow& r = row();
    if (!john) {
        if (r.standsOver.valid()) standOver();
        return;
    }
    // Returns with phase untouched, so it takes up where it stopped once the knife is gone.
    if (r.waitsOutTheKnife && w.exists(r.knife)) {
        frame = standFrame;
        frameSpeed = 0;
        setSpeed(0);
        return;
    }
    depth = -y;
    if (const auto* cross = touching<kit::Cross>();
        r.fleesLight && cross && cross->lit == 1 && phase == Phase::charging) {
        w.sound().stop(voice(w, r.startVoice));
        say(r.fleeVoice);
        kit::lowerCross(w);
        phase = Phase::fleeing;
        if (r.drivenOff) r.drivenOff(*this);
    }
    switch (phase) {
    case Phase::waiting:
        if (!r.entering || !r.entering(*this)) phase = Phase::charging;
        break;
    case Phase::charging:
        moveToward(john->x, john->y, r.speed);
        break;
    case Phase::fleeing:
        // Offstage is tested before the next heading is set, and the return keeps a destroyed
        // thrall from reaching the catch below.
        alpha = -alpha;
        if (r.offstage && r.offstage(*this)) {
            if (r.leaves) r.leaves(*this);
            destroy();
            return;
        }
        if (r.heads) r.heads(*this);
        break;
    case Phase::caught:
        setSpeed(0);
        frameSpeed = 0;
        frame = standFrame;
        running = 0;
        break;
    }
    if (running == 1) {
        if (r.holdsRunFrame) frame = runFrame;
        legs(r.flipEvery);
    }
    // It catches him as it stands on him, even as it comes in.
    if (const auto* caught = touching<kit::Player>();
        caught && caught->debugInvincible == 0 && !w.exists(r.knife) &&
        (phase == Phase::charging || phase == Phase::waiting))
        catchPlayer();
}

// ---- The note that wakes one ----------------------------------------------------------------

CH2_thrall* callThrall(engine::World& world) {
    // It is made with the world already stopped for reading, so it waits with the rest.
    constexpr double atX = 1060, atY = 240;
    auto& thrall = world.create<CH2_thrall>(atX, atY);
    // created() may already have destroyed it, as when its part has been played, so a caller has
    // to expect null.
    if (!thrall.alive()) return nullptr;
    world.deactivate(thrall);
    return &thrall;
}

void CH2_lore_tunn_secret::afterTaking() { callThrall(world()); }
void CH2_lore_ritualGates::afterTaking() { callThrall(world()); }

// ---- The knife ------------------------------------------------------------------------------

const kit::KnifeRow& CH2_thrallAttack::row() const {
    // The cry is a function and not a fixed sound, since voice() needs the world to look the line
    // up.
    static const kit::KnifeRow knife{.picture = spr_CH2_thrallAttack,
                                     .depth = -8000,
                                     .pauseMenu = engine::Type::of<CH2_pauseHANDLER>(),
                                     .cry = [](const engine::World& w) { return voice(w, 87); },
                                     .cryPriority = 10, // over the music
                                     .blade = sfx_CH2_knife};
    return knife;
}

VORSA_OBJECT(CH2_thrall);
VORSA_OBJECT(CH2_thrallAttack);

} // namespace chapter2
