#pragma once
// The death road of every mode: a kill object (the body) stands in for the player while the pad
// shakes, then the death room counts the death and waits for a confirm that reloads the last
// save. Each way of dying is a row of KillRoad: what the body is and where it falls, what is
// heard, what goes with the player, and how the body ends. A mode's death room's continue
// object calls countDeath once and continueFromDeath every step.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

struct Player;

/// How a body ends. Every one waits `steps` and shakes the pad along cos(0.15 t) for its first
/// 15 steps.
struct KillRules {
    engine::RoomId deathRoom;
    int steps = 45;
    bool clearsInput = true;
    /// After the curve, the pad is told 0 every step (else nothing until the end).
    bool quietsEveryStep = true;
};

/// One way of dying in a mode.
struct KillRoad {
    /// The kill object: a child of KillBody, which ends it by `rules`.
    engine::Type body{};
    /// Where it falls from the place of the death (the player's, unless the killer gives one).
    double dx = 0, dy = 0;
    /// The place is taken to the nearest whole pixel.
    bool rounded = true;
    /// The body takes the player's depth until its own step sets one.
    bool atPlayerDepth = false;
    engine::SoundId sound{};
    /// The one sound that stops (the woods music, say); with none every sound stops.
    engine::SoundId stops{};
    /// What goes with the player and his cross: the mode's pause menu, and whatever else the
    /// rooms build again.
    std::vector<engine::Type> removed;
    /// The mode's edge warps and links, which must not carry a dead man on; null where the
    /// mode leaves them (they vanish by themselves while a body lies there).
    void (*removeWarps)(engine::World&) = nullptr;
    KillRules rules;
};

/// Where a killer lays the body, when not where the player stood.
struct DeathPlace {
    double x = 0, y = 0;
    /// The body's depth until its first step; none takes the row's rule.
    std::optional<double> depth;
};

/// Runs a road: nothing when there is no player or he is spared. Else the warps go, the sound
/// stops and the kill sound plays, the body falls and the player, his cross and the row's
/// removals are gone. Answers the body, or null.
engine::Instance* runKillRoad(engine::World& world, const KillRoad& road,
                              std::optional<DeathPlace> at = std::nullopt);
/// The running mode's player dies by his own road (`Player::kill`), for a killer that holds no
/// reference to him: nothing while none stands.
void killPlayer(engine::World& world);

/// A shared creature's kill, as its binding gives it: what the killer does to the player it
/// reaches. Left empty, he dies by his own road.
using KillHook = void (*)(engine::Instance& killer, Player& player);
/// The killer's hook, or the player's own road.
void killBy(KillHook hook, engine::Instance& killer, Player& player);

/// The rumble curve of a body's step t (0 to 14).
inline double killRumble(int t) { return std::cos(0.15 * t); }
inline constexpr int killRumbleSteps = 15;

/// The counter of a body: call start() at its creation and step() every step; step() answers
/// true in the step in which it goes to the death room.
struct KillClock {
    int t = 0;
    int age = 0;
    void start(engine::World& world);
    bool step(engine::World& world, const KillRules& rules);
};

/// The parent of every body: it shakes the pad and goes to the death room by the rules of the
/// road that laid it (or its type's own, for one made by hand).
struct KillBody : engine::Object<KillBody> {
    const KillRoad* road = nullptr;
    KillClock clock;
    void created() override { clock.start(world()); }
    void step() override {
        if (clock.step(world(), road ? road->rules : ownRules())) ended();
    }
    virtual const KillRules& ownRules() const = 0;
    /// The step in which it goes to the death room, for what the mode leaves behind then.
    virtual void ended() {}
};

/// The death rooms' hint: a confirm takes him back to his last save.
inline constexpr int lineRiseAgain = 95;

/// A mode's death as one row: its death room and the save its continue reloads, what is heard
/// and what goes with the player, the pictures of its bodies and where they lie.
struct DeathRow {
    engine::RoomId deathRoom;
    bool (*loadSave)(engine::World&) = nullptr;
    /// The mode's page of the hub, for a save that will not serve; none hands back to the hub.
    engine::RoomId unreadable{};
    engine::SoundId killed{};
    /// What goes with the player and his cross: the mode's pause menu, and what else the rooms
    /// build again.
    std::vector<engine::Type> removed;
    /// The picture of the body where he fell (and of one a scene lays), and of the splat.
    engine::SpriteId body{}, splat{};
    /// Where the body falls, below where he stood (above, for less than 0).
    double below = 0;
    /// The fallen body sorts by its feet only from its first step; until then it lies at the
    /// depth it was made at (else from its making).
    bool sortsFromFirstStep = false;
    /// The splat's depth; none leaves it as it was made.
    std::optional<double> splatDepth{};
    /// The line of the interface texts under the death room's picture that says how to go on;
    /// below 0, the room says nothing.
    int continueHint = -1;
};

/// How a body ends: where the player fell (the pad quiet after its shake), laid by a scene
/// (the pad left as it was), or the splat the truck leaves (the input kept too).
enum class BodyKind : std::uint8_t { fallen, laid, splat };

/// A mode's death road, made from its row: the ends of its three bodies, and its one way of
/// dying where he stands, which every sound stops for.
class DeathRoad {
public:
    DeathRoad(DeathRow row, engine::Type fallenBody);
    const DeathRow& row() const { return row_; }
    const KillRules& rules(BodyKind kind) const { return rules_[static_cast<std::size_t>(kind)]; }
    /// The way where he stands; a mode with more ways writes them with `rules`.
    const KillRoad& road() const { return road_; }
    /// The player dies where he stands, unless he is spared or missing.
    void kill(engine::World& world) const { runKillRoad(world, road_); }

private:
    DeathRow row_;
    std::array<KillRules, 3> rules_;
    KillRoad road_;
};

/// A mode's body, of one kind: its picture held still, at its feet's depth, ending by its
/// mode's rules for that kind (unless a road laid it, whose rules count).
template <class Self, const DeathRoad& (*Death)(), BodyKind Kind>
struct Body : engine::Object<Self, KillBody> {
    void created() override {
        const DeathRow& row = Death().row();
        this->sprite = Kind == BodyKind::splat ? row.splat : row.body;
        this->frameSpeed = 0;
        if (Kind == BodyKind::laid || (Kind == BodyKind::fallen && !row.sortsFromFirstStep))
            this->depth = -this->y;
        if (Kind == BodyKind::splat && row.splatDepth) this->depth = *row.splatDepth;
        KillBody::created();
    }
    void step() override {
        if (Kind == BodyKind::fallen && Death().row().sortsFromFirstStep) this->depth = -this->y;
        KillBody::step();
    }
    const KillRules& ownRules() const override { return Death().rules(Kind); }
};

/// A mode's death room's continue: it counts the death once and waits for a confirm that
/// reloads the mode's save.
template <class Self, const DeathRoad& (*Death)()> struct DeathRoomContinue : engine::Object<Self> {
    void created() override;
    void step() override;
    void draw() override;
};

/// The death room's hint of how to go on, centred under its picture, when its row gives one.
void drawContinueHint(engine::Instance& self, int line);
/// The death is counted in the profile's statistics and achievements.
void countDeath(engine::World& world);
/// In a marathon a death ends the streak and adds a knock-out; the endings file is written.
void marathonDeath(engine::World& world);
/// A confirm in the death room (Space, Enter, Start or the pad's confirm): stops all sound,
/// clears input and reloads; a save that cannot be read hands back to the hub, or to the
/// mode's page of the hub (`unreadable`) where the mode gives one. True when the confirm came.
bool continueFromDeath(engine::World& world, bool (*loadSave)(engine::World&),
                       engine::RoomId unreadable = {});

template <class Self, const DeathRoad& (*Death)()> void DeathRoomContinue<Self, Death>::created() {
    countDeath(this->world());
}

template <class Self, const DeathRoad& (*Death)()> void DeathRoomContinue<Self, Death>::draw() {
    drawContinueHint(*this, Death().row().continueHint);
}

template <class Self, const DeathRoad& (*Death)()> void DeathRoomContinue<Self, Death>::step() {
    const DeathRow& row = Death().row();
    continueFromDeath(this->world(), row.loadSave, row.unreadable);
}

} // namespace kit
