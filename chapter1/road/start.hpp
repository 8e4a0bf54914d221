#pragma once
// The chapter's opening: a black screen opens on the road at night, John's car comes in from the
// east and rolls to a stop, a second shot holds on it, and then John stands on the road. The car
// and the roadside trees come back in the title intro and the ending drives, where the trees
// sweep past a car that creeps or stands.

#include "kit/roadside.hpp"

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

/// The roadside trees, which chapter 2's valley road and the title intro share (kit/).
using kit::CH1_tree;
using kit::CH1_tree00;
using kit::CH1_tree01;
using kit::CH1_tree02;
using kit::CH1_tree03;

/// Where John stands when the opening gives him to the player.
inline constexpr double roadStartX = 864, roadStartY = 612;

} // namespace chapter1
