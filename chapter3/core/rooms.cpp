#include "chapter3/core/rooms.hpp"

#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"

namespace chapter3 {

void screenLayers(engine::World& world) {
    auto& g = shell::globals(world);
    if (g.CURRENTSHADER.valid() && !world.exists(g.CURRENTSHADER))
        world.create(g.CURRENTSHADER, 0, 0);
    if (!world.exists<shell::scanlines>())
        world.create<shell::scanlines>(0, 0).alpha = g.settings.ZQ_CONFIG_SCANSOPACITY1;
    if (!world.exists<shell::scanlinesWhite>())
        world.create<shell::scanlinesWhite>(0, 0).alpha = g.settings.ZQ_CONFIG_SCANSOPACITY2;
}

namespace {

/// The flashback drive opens the chapter, with the chapter's first sounds.
constexpr int openingGroup = 2;

/// The chapter's entry room: it readies the screen and the first sounds, sets the first day
/// and writes the first save on its way to the 1986 road. The room change is still pending as
/// it saves, so the save names this room, with no John yet; continuing it comes here again.
const engine::RoomStart entryRoom{rm_CH3_init, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      takeAudioGroup(w, openingGroup);
                                      w.goTo(rm_1986road);
                                      ch3(w).DAY = 1;
                                      CH3_writeSave(w, false);
                                  }};

} // namespace

} // namespace chapter3
