#pragma once
// Mike, who hunts John through the woods faster than John can walk and through everything in
// his way. The raised cross sends him screaming for the border John faces, and every time he
// comes back faster; after ten he stays away. His touch is the catch screen, then death. Those
// are chapter 1's rules, handed to him as a binding; unbound he hunts for himself.

#include "kit/player.hpp"
#include "kit/required.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace kit {
struct screenEdgeWarp;
}

namespace chapter1 {

struct CH1_abe;

/// A chaser's repel counters: the repels he has taken and his pace, px a step.
struct ChaserCounters {
    int& repels;
    int& speed;
};

/// The run of one chaser, in the woods or in the cabin.
struct ChaserRules {
    static constexpr int repelsToEnd = 10;
    static constexpr int speedPerRepel = 2;
    static constexpr int framesEvery = 4;
    /// His pace before his first repel, while he counts for himself.
    static constexpr int firstPace = 18;
};

/// What he goes for before the player when it stands nearer (chapter 1's deer): once it has
/// fallen he stands over it while its dying sounds, then turns on the player.
struct ChaserPrey {
    engine::Type kind;
    bool (*fallen)(const engine::Instance&);
    engine::SoundId dying;
};

/// A room where his hunt is of another kind (chapter 1's cabin): there his repels count for
/// nothing, the end of the hunt does not keep him out, he runs at a pace of his own and a
/// repel sends him to the refuge.
struct ChaserShelter {
    engine::RoomId room;
    double pace;
    engine::Type refuge;
};

/// What the chaser takes from the mode he hunts in. He chases whatever player stands in the
/// room and flees from whatever cross shines on him; the rest is handed over here. The one he
/// has unbound is his own: no catch screen, the room's edge zones and counters of his own.
struct ChaserBinding {
    /// His touch, on a player who is not spared; with none he kills by the player's own road.
    void (*caught)(engine::World&, kit::Player&) = nullptr;
    /// Where a repelled chaser runs, by the way the cross faces (its bearer's heading: right,
    /// up, left, down); an invalid type leaves him on the hunt.
    kit::Required<engine::Type (*)(const kit::Cross&)> borderFaced;
    /// The counters his repels raise and his pace is read from: the mode's, or his own.
    kit::Required<ChaserCounters (*)(CH1_abe&)> counters;
    /// The repel that ends the hunt (the tenth), as it lands; with none it leaves no mark.
    void (*lastRepel)(CH1_abe&) = nullptr;
    /// He reaches a border after the repel that ended the hunt, just before he is removed: the
    /// room is clear of him.
    void (*cleared)(CH1_abe&) = nullptr;
    /// The music his cries hold down while they sound; none holds nothing down.
    engine::SoundId tune{};
    const ChaserPrey* prey = nullptr;
    const ChaserShelter* shelter = nullptr;
};
/// His own, when no mode binds him.
const ChaserBinding& ownChaserBinding();
/// Chapter 1's: the catch screen, the woods' edge warps and the chapter's counters, Mike's page,
/// the moonlight held down, the deer and the cabin.
const ChaserBinding& woodsBinding();

/// Chapter 1's counters: the chapter's globals, shared by every Mike of the woods.
ChaserCounters woodsCounters(CH1_abe& chaser);
/// Chapter 1's mark of the repel that ends the hunt: Mike's page, dropped where he stands.
void dropMikesPage(CH1_abe& chaser);

/// Mike, who runs at the player through everything in his way. Placed as he is he hunts any
/// mode's player for himself; chapter 1 places `CH1_abeWoods`.
struct CH1_abe : engine::Object<CH1_abe> {
    using touches = engine::Types<kit::Player, kit::screenEdgeWarp>;
    void created() override;
    void step() override;
    void touch(kit::Player&);
    void touch(kit::screenEdgeWarp&);

    const ChaserBinding* binding = &ownChaserBinding();
    engine::Type target;
    int repel = 0;
    engine::SoundId flee, cry;
    int framecycle = 0;
    /// His own counters, while no mode counts for him.
    int repels = 0, pace = ChaserRules::firstPace;
    bool sheltered() const;
    bool huntsJohn() const;
};

/// Mike as chapter 1 places him, bound to the chapter's rules; he sets John's fall to face
/// his way.
struct CH1_abeWoods : engine::Object<CH1_abeWoods, CH1_abe> {
    void created() override;
};

/// Places a chaser a moment after John enters a room, with an even chance.
struct CH1_abeHANDLER : engine::Object<CH1_abeHANDLER> {
    void created() override;
    void step() override;
    void draw() override {}
    int spawnchance = 1;
    int countdown = 0;
    int abedir = 1;
};

/// Mike's cries and flights outlast him: once no Mike is left to make them, those still heard
/// fade, the flights over half a second and the cries over one. It keeps John company, and
/// listens only while he walks the world.
struct CH1_mikeEchoes : engine::Object<CH1_mikeEchoes> {
    static constexpr bool persistentByDefault = true;
    void step() override;
    void draw() override {}
};

/// The Mikes of the later acts (the road's, in the final act), each added from its own file:
/// the catch lays John where whichever Mike stands, and his echoes wait while one is about.
shell::HookList<engine::Type>& laterMikes();

/// Mike's catch, by either Mike: the world stops, John is hidden, and the catch screen runs.
void catchJohn(engine::World& world, kit::Player& john);
/// The end of Mike's catch: John lies where Mike stood, facing the way he faced. Without a Mike
/// he lies where he stood.
void CH1_mikeyKillJohn(engine::World& world);

/// The catch: Mike's face fills the screen while the music climbs, then John is dead.
struct CH1_mikeKillScreen : engine::Object<CH1_mikeKillScreen> {
    static constexpr double lastFrame = 54;
    void created() override;
    void step() override;
    void drawScreen() override;
    void draw() override {}
    double pitchMod = 1;
    std::uint64_t music = 0;
    bool red = false;
};

/// What the pause key shows while Mike hunts.
struct CH1_mikeScrn : engine::Object<CH1_mikeScrn> {
    void created() override;
    void step() override;
    void drawScreen() override;
    void draw() override {}
};

/// Where Mike runs to in his scripted crossing; it does nothing of its own.
struct CH1_miketarg : engine::Object<CH1_miketarg> {
    void created() override;
    void draw() override {}
};

/// Mike crossing a clearing before the key is found, paying John no mind.
struct CH1_eventmike : engine::Object<CH1_eventmike> {
    using touches = engine::Types<CH1_miketarg>;
    static constexpr double pace = 18;
    void created() override;
    void step() override;
    void touch(CH1_miketarg&);
    int framecycle = 0;
};

/// The line across the clearing that sends him on his way, once a visit.
struct CH1_miketrig : engine::Object<CH1_miketrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};

} // namespace chapter1
