#pragma once
// The torch John finds in the tunnel demon's room, and the dark it leaves him in from then on.
// Four rooms of the tunnels are black: without the torch they are bare, no walls and nothing to
// see; with it their walls stand and the cone shows what lies ahead. The first rooms of the
// sanctum are as dark, but keep their walls.

#include "chapter2/john.hpp"

#include "kit/light.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// The darkness round John once he holds the torch. It is carried everywhere but shows only in
/// the dark rooms, and in the witch's dark battle while she hides in it.
struct CH2_flashlightOverlay : engine::Object<CH2_flashlightOverlay, kit::ConeDarkness> {
    static constexpr double coneDepth = -7500;
    double layer() const override { return coneDepth; }
    double opacity() const override;
    void created() override;
    void step() override;
};

/// Whether the darkness shows in the room the world is in now.
bool darkHere(const engine::World& world);

/// What the witch's dark battle tells the darkness: she is in battle 2 and hiding in the dark
/// (her phase above 0, or 0 with its timer run out). Filled in by her fight; without it the
/// battle's room stays lit.
struct DarkBattle {
    bool (*hiding)(const engine::World&) = nullptr;
};
shell::Hook<DarkBattle>& darkBattle();

/// The torch, lying in the tunnel demon's room: walking over it takes it, and in that room wakes
/// the demon.
struct CH2_flashlight : engine::Object<CH2_flashlight> {
    /// Where the demon stands up when the torch is taken.
    static constexpr double demonX = 640, demonY = 440;
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player&);
};

/// The pictures of the dark rooms: drawn only while the torch is held.
struct CH2_darkRoomArt : engine::Object<CH2_darkRoomArt> {
    static constexpr double artDepth = 1000;
    virtual engine::SpriteId picture() const = 0;
    void created() override;
};
// clang-format off
struct CH2_BEAUT_tunn_demon : engine::Object<CH2_BEAUT_tunn_demon, CH2_darkRoomArt> { engine::SpriteId picture() const override; };
struct CH2_BEAUT_tunn_pipe04 : engine::Object<CH2_BEAUT_tunn_pipe04, CH2_darkRoomArt> { engine::SpriteId picture() const override; };
struct CH2_BEAUT_tunn_pipe05 : engine::Object<CH2_BEAUT_tunn_pipe05, CH2_darkRoomArt> { engine::SpriteId picture() const override; };
struct CH2_BEAUT_tunn_pipe06 : engine::Object<CH2_BEAUT_tunn_pipe06, CH2_darkRoomArt> { engine::SpriteId picture() const override; };
// clang-format on

/// The walls of the dark rooms: a room lays its solids as these, and they go with the light.
struct CH2_darkRoomWalls : engine::Object<CH2_darkRoomWalls, CH2_COLL> {};
// clang-format off
struct CH2_WALLS_tunn_demon : engine::Object<CH2_WALLS_tunn_demon, CH2_darkRoomWalls> {};
struct CH2_WALLS_tunn_pipe04 : engine::Object<CH2_WALLS_tunn_pipe04, CH2_darkRoomWalls> {};
struct CH2_WALLS_tunn_pipe05 : engine::Object<CH2_WALLS_tunn_pipe05, CH2_darkRoomWalls> {};
struct CH2_WALLS_tunn_pipe06 : engine::Object<CH2_WALLS_tunn_pipe06, CH2_darkRoomWalls> {};
// clang-format on

/// The screen's edges of a dark room, where it has no way out: they hold John in while the room
/// is bare. A room lays each as the one-pixel zone stretched along its edge.
struct CH2_darkEdge : engine::Object<CH2_darkEdge, CH2_COLL> {
    void created() override;
};

/// The low roof over pipe 4's mouth: a shape drawn at the picture's scale, lifted to its place
/// above the room's top.
struct CH2_COLL_tunn_pipe04 : engine::Object<CH2_COLL_tunn_pipe04, CH2_COLL> {
    static constexpr double raisedTo = -68;
    void created() override;
};

/// A dark room without the torch: its picture and walls are taken away.
void bareDarkRoom(engine::World& world);
/// With the torch: the room's picture and walls, where they are missing.
void lightDarkRoom(engine::World& world);

/// The rooms past the tunnels that are dark again after a reload: the darkness at John's feet,
/// unless it is there already.
void carryDarkness(engine::World& world);

} // namespace chapter2
