#pragma once
// The chapter's opening: a black screen opens on the road at night, John's car comes in from the
// east and rolls to a stop, a second shot holds on it, and then John stands on the road. The car
// and the roadside trees come back in the title intro and the ending drives, where the trees
// sweep past a car that creeps or stands.

#include "engine/object.hpp"

namespace chapter1 {

/// Runs the opening's timeline of the room it stands in.
struct CH1_STARTINTROHANDLER : engine::Object<CH1_STARTINTROHANDLER> {
    void created() override;
    void draw() override {}
};

/// John's car: it drives in and stops in the opening, creeps in the title intro, and stands
/// parked everywhere else.
/// The hymn's keeper from the days when chapter 1 stood alone: it starts the menu music and does
/// nothing else, through every menu room. The chapter's first room takes it away with its music.
struct CH1_mainMenuMusicHANDLER : engine::Object<CH1_mainMenuMusicHANDLER> {
    static constexpr bool persistentByDefault = true;
    void created() override;
};

struct CH1_car : engine::Object<CH1_car> {
    /// Where the opening's car comes to rest, and the pace it loses every step on the way.
    static constexpr double stopX = 708, stopY = 510, braking = 0.5, stoppedBelow = 0.4;
    /// In the title intro it creeps left until it reaches this x.
    static constexpr double introPace = 7, introRestX = 480;

    void created() override;
    void step() override;
    double carspeed = 25.1;
};

/// A roadside tree: it stands in the woods and on the road, and sweeps past in the drives.
struct CH1_tree : engine::Object<CH1_tree> {
    static constexpr double drivePace = 40;
    void created() override;
    void step() override;
    /// Its picture; at dawn, the one lit from the east with its shadow laid west.
    virtual engine::SpriteId picture(bool atDawn) const = 0;
};
struct CH1_tree00 : engine::Object<CH1_tree00, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree01 : engine::Object<CH1_tree01, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree02 : engine::Object<CH1_tree02, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree03 : engine::Object<CH1_tree03, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};

/// Where John stands when the opening gives him to the player.
inline constexpr double roadStartX = 864, roadStartY = 612;

} // namespace chapter1
