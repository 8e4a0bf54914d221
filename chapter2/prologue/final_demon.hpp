#pragma once
// Under the church: the basement, dark until John finds the flashlight, and below it the final
// demon, 200 lit steps of it, standing, flickering, chasing and hiding in turn, while a spawner
// keeps dropping short-lived figures about John in the dark.

#include "chapter2/prologue/john.hpp"

#include "chapter2/tunnels/demon.hpp"

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

/// The flashlight on the basement's floor: taking it lights the room and opens its ways.
struct CH2P_flashlight : engine::Object<CH2P_flashlight> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player&);
};

/// The rooms' art, walls and collision, which the flashlight brings into the basement and the
/// final demon's touch takes out of his room.
struct CH2P_roomArt : engine::Object<CH2P_roomArt> {
    virtual engine::SpriteId picture() const = 0;
    void created() override;
};
/// The walls that stand with the art: the rooms' own solids hold John, so they add none.
struct CH2P_roomWalls : engine::Object<CH2P_roomWalls, CH2P_COLL> {};
// clang-format off
struct CH2P_BEAUT_basement : engine::Object<CH2P_BEAUT_basement, CH2P_roomArt> { engine::SpriteId picture() const override; };
struct CH2P_WALLS_basement : engine::Object<CH2P_WALLS_basement, CH2P_roomArt> { engine::SpriteId picture() const override; };
struct CH2P_COLL_basement : engine::Object<CH2P_COLL_basement, CH2P_roomWalls> {};
struct CH2P_BEAUT_finalDemon : engine::Object<CH2P_BEAUT_finalDemon, CH2P_roomArt> { engine::SpriteId picture() const override; };
struct CH2P_WALLS_finalDemon : engine::Object<CH2P_WALLS_finalDemon, CH2P_roomArt> { engine::SpriteId picture() const override; };
struct CH2P_COLL_finalDemon : engine::Object<CH2P_COLL_finalDemon, CH2P_roomWalls> {};
// clang-format on

/// The final demon: the tunnel demon, with the prologue's looks, voice and manner. Its `phase`
/// and `close` are read by the screen filter.
struct CH2P_basementDemon : engine::Object<CH2P_basementDemon, chapter2::CH2_basementDemon> {
    const chapter2::TunnelDemonRow& row() const override;
};

/// The spawner of the fight's figures: every 30, 45 or 60 steps a figure behind John or a child
/// running across ahead of him. It closes the way back up once he has come down.
struct CH2P_demoBossHANDLER : engine::Object<CH2P_demoBossHANDLER> {
    int spookTimer = 45;
    int spawn = 0;
    double spawnx = 0, spawny = 0, runChildx = 0, runChildy = 0;
    void created() override;
    void step() override;
    void draw() override {}
};

} // namespace chapter2::prologue
