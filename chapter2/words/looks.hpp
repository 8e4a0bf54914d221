#pragma once
// The close looks of the tunnels, the sanctum and the church: the warnings scratched on the
// drain walls before the watcher's pipe, the last words of a man who did not heed them, the
// pillar of the sanctum that the parish's dead drew on, and the window of the second death.
// Each is the full-screen picture of a thing John stands at, in front of the world and under
// the spoken lines; the wall's own thing shows it while he stands below it and takes it away
// when he goes.

#include "kit/close_look.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

namespace chapter2 {

/// A chapter-2 close look, at the game's pixel scale, over the room's middle: the base of every
/// close look of the chapter.
struct CH2_closeLook : engine::Object<CH2_closeLook, kit::closeLook> {
    static constexpr double scale = 6.75, atDepth = -7500;
    virtual engine::SpriteId picture() const = 0;
    /// Pictures with words show the text language's frame.
    virtual bool inTextLanguage() const { return false; }
    void created() override;
};

// clang-format off
struct CH2_CL_tunnClue01 : engine::Object<CH2_CL_tunnClue01, CH2_closeLook> { engine::SpriteId picture() const override; bool inTextLanguage() const override { return true; } };
struct CH2_CL_tunnClue02 : engine::Object<CH2_CL_tunnClue02, CH2_closeLook> { engine::SpriteId picture() const override; bool inTextLanguage() const override { return true; } };
struct CH2_CL_tunnClue03 : engine::Object<CH2_CL_tunnClue03, CH2_closeLook> { engine::SpriteId picture() const override; bool inTextLanguage() const override { return true; } };
struct CH2_CL_tunnClue04 : engine::Object<CH2_CL_tunnClue04, CH2_closeLook> { engine::SpriteId picture() const override; bool inTextLanguage() const override { return true; } };
struct CH2_CL_lastMessage : engine::Object<CH2_CL_lastMessage, CH2_closeLook> { engine::SpriteId picture() const override; bool inTextLanguage() const override { return true; } };
/// The pillar carries no words, only what was drawn.
struct CH2_CL_graffPillar : engine::Object<CH2_CL_graffPillar, CH2_closeLook> { engine::SpriteId picture() const override; };
// clang-format on

/// The church's window of the second death, with the night moving behind its glass: the one
/// look whose picture runs.
struct CH2_CL_secondDeath : engine::Object<CH2_CL_secondDeath, CH2_closeLook> {
    engine::SpriteId picture() const override;
    void created() override;
};

/// A thing on a wall that John reads from below it: its close look stands while he is within
/// reach of it and lower in the room than it, and goes when he is not.
struct CH2_wallLook : engine::Object<CH2_wallLook> {
    virtual engine::Type look() const = 0;
    virtual double reach() const { return 20; }
    void created() override;
    void step() override;
};

// clang-format off
struct CH2_tunnClue01 : engine::Object<CH2_tunnClue01, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_tunnClue01>(); } };
struct CH2_tunnClue02 : engine::Object<CH2_tunnClue02, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_tunnClue02>(); } };
struct CH2_tunnClue03 : engine::Object<CH2_tunnClue03, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_tunnClue03>(); } };
struct CH2_tunnClue04 : engine::Object<CH2_tunnClue04, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_tunnClue04>(); } };
struct CH2_lastMessage : engine::Object<CH2_lastMessage, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_lastMessage>(); } };
/// The sanctum's pillar, read from a little further off.
struct CH2_graffitiPillar : engine::Object<CH2_graffitiPillar, CH2_wallLook> { engine::Type look() const override { return engine::Type::of<CH2_CL_graffPillar>(); } double reach() const override { return 35; } };
// clang-format on

} // namespace chapter2
