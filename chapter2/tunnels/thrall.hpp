#pragma once
// The witch's people: men and women of the old families who serve her in the dark. One figure
// plays every part they have: runners that dash across John's way in the tunnels and are gone,
// stalkers that charge him and, if they reach him, put a knife in him, the witch's callers in
// her first battle, who go for John or for Father Garcia, and still figures in the last ending.
// A thrall is never worn down by the cross; the light only sends some of them running.
//
// A thrall meets the player and the cross of whichever mode it stands in (kit::Player,
// kit::Cross). Its part comes from a row of a table by the room it stands in, so that another
// mode's thralls are the same figure with rows of their own (`rows()`); in a room without a row
// it stands where it was made and does nothing.

#include "chapter2/state.hpp"

#include "kit/knife.hpp"
#include "kit/player.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter2 {

struct CH2_thrall;
struct CH2_thrallAttack;

/// The five parts a thrall plays.
enum class ThrallRole : std::uint8_t {
    runner,   ///< dashes across the room once and is gone; some catch what they run into
    stalker,  ///< waits, then charges the player; reaching him starts the knife
    attacker, ///< called by the witch: hunts the player or her enemy, flees the light home
    still,    ///< stands where placed, as a figure of a scene
    idle,     ///< stands where it was made, harmless: a room with no part for it
    ambusher, ///< comes at the player from the moment it is made; the light drives some off
};

/// A thrall's part in one room.
struct ThrallRow {
    engine::RoomId room;
    ThrallRole role = ThrallRole::idle;
    /// The mode's flag that its scare has played (set as it starts); a thrall whose flag is set
    /// is gone at once.
    int& (*played)(engine::World&) = nullptr;
    /// Its flag is set as it comes, not as it starts: a second one placed in the room is gone.
    bool playedOnArrival = false;
    /// Whether it is here at all in this play (the tunnel demon beaten, the torch held).
    bool (*here)(const engine::World&) = nullptr;
    /// When it starts: the player has come this far.
    bool (*starts)(const CH2_thrall&, const kit::Player&) = nullptr;
    /// The voice it starts with; -1 for none.
    int startVoice = -1;
    /// px a step it runs or charges at.
    double speed = 25;
    /// Steps between flips of its legs.
    int flipEvery = 4;
    /// Where it runs, given where it stands (runners), and when it is off the screen for good.
    void (*heads)(CH2_thrall&) = nullptr;
    bool (*offstage)(const CH2_thrall&) = nullptr;
    /// Runners that catch what they run into, like a stalker.
    bool catches = false;
    /// A stalker the player cannot see until it has him.
    bool unseen = false;
    /// A stalker that the lit cross sends running, with the voice it cries out.
    bool fleesLight = false;
    int fleeVoice = -1;
    /// Its depth while it waits: behind the room's art (5), or sorted by its foot (a sorted
    /// runner by its foot as it runs too).
    double depthAt = 5;
    bool sorted = false;
    /// The room's art that it runs under, drawn 10 behind it; none for nothing.
    engine::Type under{};
    /// Its going off the screen, just before it is gone (the cornfield's man pays his points,
    /// a fled ambusher gives the church its music back).
    void (*leaves)(CH2_thrall&) = nullptr;
    /// Its voices' priority; -1 for each voice's own.
    int voicePriority = 10;
    /// The knife it puts in the player, and the cry as it goes in.
    engine::Type knife = engine::Type::of<CH2_thrallAttack>();
    int knifeVoice = 87;

    // An ambusher's part: it comes with its voice, what its coming does, and its running frames.
    void (*arrives)(CH2_thrall&) = nullptr;
    /// While it is still coming in it moves itself and answers true: it neither charges nor
    /// minds the light. Without, it charges at once.
    bool (*entering)(CH2_thrall&) = nullptr;
    /// The light drove it off, after its cry: the mode counts it.
    void (*drivenOff)(CH2_thrall&) = nullptr;
    /// It holds its running frame as it runs, not its legs' own animation.
    bool holdsRunFrame = false;
    /// It stands still while any knife falls.
    bool waitsOutTheKnife = false;
    /// With the player gone it stands over his body, just in front of it: the body's type.
    engine::Type standsOver{};
};

/// What the witch's fight tells her callers, filled in by the fight: her battle, the call home
/// of one who has fled back to its spawn point, and the companion they may go for instead of
/// the player (with what becomes of him when they reach him), what they steer round (the
/// witch) and the arches of her hall they run under. Without them a called thrall goes for the
/// player alone, steers round its own kind and vanishes once home.
struct ThrallCaller {
    int (*battle)(const engine::World&) = nullptr;
    void (*cameHome)(engine::World&) = nullptr;
    engine::Instance* (*companion)(const engine::World&) = nullptr;
    void (*companionCaught)(engine::World&, engine::Instance& companion) = nullptr;
    engine::Type steersAround{}, arches{};
};
shell::Hook<ThrallCaller>& thrallCaller();

struct CH2_thrall : engine::Object<CH2_thrall> {
    using touches = engine::Types<kit::Player, kit::Cross>;

    /// The stalkers' phases, by the numbers the chapter has always written beside them: 0
    /// waiting, 1 charging, 2 caught him, -1 fleeing.
    enum class Phase { waiting, charging, caught, fleeing };
    /// The witch's callers: 0 waiting, 1 chasing, 2 fleeing home, -1 idle with John gone.
    enum class Aggro { waiting, chasing, fleeing, idle };

    static constexpr int standFrame = 0, runFrame = 1, firstChoice = 15, afterKill = 30;
    /// A caller is home this close to its spawn point, and is drawn behind the arches of her
    /// hall above the line.
    static constexpr double homeWithin = 10, underArchesAbove = 270;

    int running = 0;
    int runcycle = 0;
    Phase phase = Phase::waiting;
    Aggro aggro = Aggro::waiting;
    int aggroTimer = firstChoice;
    /// The caller goes for the witch's enemy, not the player.
    bool targetsCompanion = false;
    double spawnX = 0, spawnY = 0;

    /// The rows of this mode's rooms; another mode's thralls bring their own.
    virtual std::span<const ThrallRow> rows() const;
    const ThrallRow& row() const;

    void created() override;
    void step() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

    /// Steps its legs: a flip of the sprite every few steps.
    void legs(int every);
    /// The knife: the player is held and the attack plays to his death.
    void catchPlayer();

private:
    void runner(kit::Player& john);
    void stalker(kit::Player& john);
    void attacker(kit::Player* john);
    void ambusher(kit::Player* john);
    void standOver();
    void say(int voice);
    void chooseTarget();
    const ThrallRow* row_ = nullptr;
};

/// The thrall that a taken note calls from the dark of its room, at its place by the north-east.
CH2_thrall* callThrall(engine::World& world);

/// The knife attack over the whole screen: the thrall's hands and the blade, six blows, and
/// John dead at its end. Holding the skip control only shortens it.
struct CH2_thrallAttack : engine::Object<CH2_thrallAttack, kit::knifeAttack> {
    const kit::KnifeRow& row() const override;
};

} // namespace chapter2
