#pragma once
// The two things that live in the tunnels' dark. The watcher in the peekaboo pipe looks, and
// while it looks John must not move, nor raise the cross, whose light it sees: it creeps up, has
// its fill of him and climbs back into the dark; the first wrong move and it comes at him, and
// follows him pipe to pipe until he dies. The tunnel demon wakes when John takes the torch from
// its room: it stands, fades, comes back somewhere else and runs at him, and only 200 steps of
// the lit cross in the dark put it down.

#include "kit/cinematic.hpp"
#include "kit/death.hpp"
#include "kit/player.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <array>
#include <span>

namespace chapter2 {

/// The watcher. Its phases, by the numbers the chapter has always written beside them: 0 the
/// first look, 1 the approach, 2 the withdrawal, -1 the attack.
struct CH2_peekaboo : engine::Object<CH2_peekaboo> {
    static constexpr int lookFor = 15;
    enum class Phase { look, approach, withdraw, attack };
    using touches = engine::Types<kit::Player>;

    static constexpr double creep = 6, rush = 25;
    /// It stares once this close to where John stands.
    static constexpr double staresWithin = 40;
    /// Up in the dark above this it no longer sees him move.
    static constexpr double blindAbove = 100;
    static constexpr double creepFrames = 0.25, rushFrames = 0.5;

    Phase phase = Phase::look;
    int phaseZeroTimer = lookFor;

    void created() override;
    void step() override;
    void touch(kit::Player& player) { player.kill(); }

    /// It has seen him move: it comes for him, with its laugh.
    void attack();

private:
    void look(kit::Player& john);
    void approach(kit::Player& john);
    void withdraw(kit::Player& john);
    void rushAt(kit::Player& john);
};

/// Whether the player gives himself away: any way held, or the cross button.
bool moves(const kit::Player& john);

/// The watcher's three scenes. None can be cut short and the pause menu sleeps through them;
/// each holds John and the watcher still and hands the watcher its next phase at the end.
struct CH2_peekabooScene : engine::Object<CH2_peekabooScene, kit::cineObject> {
    static constexpr double scale = 6.75, sceneDepth = -8000;
    void created() override;
    void step() override;
    void finish() override;

protected:
    virtual engine::SpriteId picture() const = 0;
    virtual void opening() {}
    virtual void shakes() {}
    virtual CH2_peekaboo::Phase next() const = 0;
    /// Steps run, for the pad's shake.
    int t = 0;
};

/// It looks at him, from the dark at the end of the pipe.
struct CH2_cine_peekaboo01 : engine::Object<CH2_cine_peekaboo01, CH2_peekabooScene> {
    engine::SpriteId picture() const override;
    void opening() override;
    CH2_peekaboo::Phase next() const override { return CH2_peekaboo::Phase::approach; }
};
/// Its face a hand from his, breathing.
struct CH2_cine_peekaboo02 : engine::Object<CH2_cine_peekaboo02, CH2_peekabooScene> {
    engine::SpriteId picture() const override;
    void opening() override;
    void shakes() override;
    CH2_peekaboo::Phase next() const override { return CH2_peekaboo::Phase::withdraw; }
};
/// He moved while it was leaving: it turns back.
struct CH2_cine_peekaboo03 : engine::Object<CH2_cine_peekaboo03, CH2_peekabooScene> {
    engine::SpriteId picture() const override;
    void opening() override;
    void shakes() override;
    CH2_peekaboo::Phase next() const override { return CH2_peekaboo::Phase::attack; }
};

/// The small ways in which two modes' tunnel demons were written apart. Each is something a
/// player can see or hear, so each demon keeps its own; chapter 2's are all false.
struct DemonManner {
    /// A timer is tested before it is lowered: a phase ends a step later, its own step runs on
    /// after the change, and a demon that stops standing flickers in that same step. Without,
    /// a timer is lowered first and the phase ends in the step it reaches 0.
    bool testsBeforeLowering = false;
    /// The lit cross wounds it before the fight as after, and only the unlit cross wakes it.
    /// Without, its first sight of the cross, lit or not, wakes it and does nothing more.
    bool woundedAsleep = false;
    /// Its wound is seen while the cross overlaps it as it steps; without, while the cross
    /// touched it in the step before.
    bool woundSeenInStep = false;
    /// Its wounded look alternates on from where it stopped; without, it starts afresh with
    /// each wounding.
    bool woundBlinkRunsOn = false;
    /// Its reach (close on his heels, and the jumps' corner rule) is measured to the player's
    /// box and holds at 100 px; without, to his feet and short of 100.
    bool reachesHisBox = false;
    /// Its depth is taken from where it stood as its step began; without, from where the step
    /// put it.
    bool depthBeforeStep = false;
    /// Level with the player it faces away mirrored; without, unmirrored.
    bool mirroredLevel = false;
    /// Its music waits paused by name, so that a pause menu's resume leaves it waiting;
    /// without, its one voice is paused.
    bool tuneWaitsByName = false;
};

/// What differs between the modes' tunnel demons: its looks, its voice, its music, how its
/// mode keeps its defeat, what its touch takes away and its manner.
struct TunnelDemonRow {
    engine::SpriteId plain, wounded;
    /// Its slots in chapter 2's voice table: its first sight of the cross, its return from a
    /// flicker and its death; its taunts as it begins to flicker and its cries as it goes off
    /// into the dark.
    int wakes = -1, returns = -1, dies = -1;
    std::array<int, 3> taunts{};
    std::array<int, 2> hides{};
    /// Its cry when the cross wounds it, and the crash of its fall.
    engine::SoundId hurt, crash;
    /// The priority of its lines and of its fall's crash; -1 for each sound's own.
    int priority = -1;
    /// The fight's music, and its priority (-1 for its own).
    engine::SoundId tune;
    int tunePriority = -1;
    /// The darkness it is drawn just in front of while it dies.
    engine::Type dark;
    /// It has been put down in this play already: it is gone at its creation.
    bool (*beaten)(const engine::World&) = nullptr;
    /// Its fall, after its dying and the crash, just before it is gone: the mode marks its
    /// defeat and opens the way on.
    void (*fell)(engine::World&) = nullptr;
    /// What its touch takes out of the room before the player dies.
    std::span<const engine::Type> clearedByKill{};
    /// Its kill, when its touch reaches the player; with none he dies by his own road.
    kit::KillHook kills = nullptr;
    DemonManner manner{};
};

/// The tunnel demon. Chapter 2's row is its own; another mode's demon is a type of its own
/// that gives its row (the prologue's final demon).
struct CH2_basementDemon : engine::Object<CH2_basementDemon> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    /// By the numbers the chapter has always written beside them: 0, 0.5, 1, 2 and 3.
    enum class Phase { stand, vanish, gone, chase, dying };

    static constexpr int maxhp = 200;
    static constexpr int standFor = 90, vanishFor = 30, goneFor = 50, chaseFor = 150, dyingFor = 50;
    static constexpr int jumpsFrom = 30, jumpsTo = 100;
    /// The play area of its room, for its jumps; a jump that would land within `keepsOff` of
    /// John lands on a corner instead.
    static constexpr double left = 158, right = 1120, top = 283, bottom = 870;
    static constexpr double keepsOff = 100;
    /// Drawn this much in front of the dark while it dies.
    static constexpr double overDark = 10;

    virtual const TunnelDemonRow& row() const;

    Phase phase = Phase::stand;
    int hp = maxhp;
    int invincible = 0;
    int damaged = 0;
    /// 1 while its wounded look shows.
    int damagewait = 0;
    int close = 0;
    int startFight = 0;
    double aggroSpeed = 5;
    int phase0timer = standFor, flickerTimer = vanishFor, phase1timer = goneFor,
        phase2timer = chaseFor, phase3timer = dyingFor;
    int aggroWarpTimer = jumpsFrom;

    void created() override;
    void step() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    void runPhase(const kit::Player& john);
    /// One beat of a timer round the step's own rule, by the row's manner; `end` sets the
    /// timer again.
    template <class During, class End> void beat(int& timer, bool runs, During during, End end);
    void wake();
    void wound();
    void looks(const kit::Player& john);
    bool within(const kit::Player& john) const;
    /// A random whole point of the play area, or a corner when that lies too near the player.
    void jump(const kit::Player* keepOff);
    void say(int slot);
    bool touchedThisStep = false;
};

/// The figures that flash up round John while the tunnel demon fights: the sanctum's scares,
/// kept clear of the demon. It also seals the room's top edge behind him once he is in.
struct CH2_demoBossHANDLER : engine::Object<CH2_demoBossHANDLER> {
    static constexpr int firstWait = 45;
    static constexpr double sealsBelow = 320, sealAtY = 132;
    int spookTimer = firstWait;
    int spawn = 0;
    double spawnx = 0, spawny = 0, runChildx = 0, runChildy = 0;

    void created() override;
    void step() override;
    void draw() override {}
};

/// The figures it drops, which come with the sanctum and the church and fill these in: a pair
/// of the sanctum's watchers, one of her thralls sitting, a running child, and the church's
/// little horror.
enum class DemonRoomFigure { scarePair, sittingThrall, runningChild, potaThingy };
shell::Hook<engine::Type>& demonRoomFigure(DemonRoomFigure figure);

/// The tunnels' scares, for the aberration filter: the watcher's scenes, and the tunnel demon
/// close on John's heels.
bool tunnelScare(const engine::World& world);

} // namespace chapter2
