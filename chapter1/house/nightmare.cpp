/*
 * Plays the dream as a short scene and hands John back to the house. The room start lays an opaque
 * cover and puts his light away; the handler's timeline then saves, freezes him, thins the cover
 * and creates the girl. Beside the timeline the handler counts its own steps, and at the end of
 * the count or on a held skip it calls wake(), which has to undo what was put off.
 */
#include "chapter1/house/nightmare.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/moments.hpp"

#include "shell/settings.hpp"

#include "engine/timeline.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"

namespace chapter1 {

namespace {

/// The light John carries in the dark modes has no place in a dream.
void holdLight(engine::World& w, bool inPlay) {
    // A mode other than 1 or 2 gives an empty type, and nothing is switched. The room start's call
    // with false needs the call with true in wake().
    const engine::Type light = ch1(w).CH1_GAMEMODE == 1 ? engine::Type::of<CH1_flashlightOverlay>()
                               : ch1(w).CH1_GAMEMODE == 2 ? engine::Type::of<CH1_lanternOverlay>()
                                                          : engine::Type{};
    if (!light.valid()) return;
    if (inPlay)
        w.activate(light);
    else
        w.deactivate(light);
}

void setCover(CH1_NIGHTMARE_handler& h, double alpha) {
    // Changes covers that exist and makes none, so it relies on the one the room start creates at
    // alpha 1.
    h.world().each<CH1_fadey>([&](CH1_fadey& f) { f.alpha = alpha; });
}

constexpr double girlX = 0, girlY = -27, girlDepth = -3;

/// It saves where it begins, so a death in the haunting that follows dreams it again; then the
/// dark lifts on her picture.
const engine::Timeline<CH1_NIGHTMARE_handler> tl_CH1_NIGHTMARE_house{
    "tl_CH1_NIGHTMARE_house",
    {
        {0,
         [](CH1_NIGHTMARE_handler& h) {
             auto& w = h.world();
             // Written before wake() sets CH1_GIRLUP, so the save does not hold that change.
             CH1_writeSave(w, false);
             w.sound().stopAll();
             shell::ZQ_freezeJohn<CH1_john>(w, true);
             w.deactivate<CH1_holy>();
             w.create<CH1_blackScrn>(0, 0);
         }},
        {2, [](CH1_NIGHTMARE_handler& h) { setCover(h, 0.75); }},
        {4, [](CH1_NIGHTMARE_handler& h) { setCover(h, 0.5); }},
        {6, [](CH1_NIGHTMARE_handler& h) { setCover(h, 0.25); }},
        {8, [](CH1_NIGHTMARE_handler& h) { setCover(h, 0); }},
        {9,
         [](CH1_NIGHTMARE_handler& h) { h.create<CH1_NIGHTMARE_girl>(girlX, girlY, girlDepth); }},
    }};

} // namespace

void CH1_NIGHTMARE_handler::created() {
    armSkip();
    startTimeline(tl_CH1_NIGHTMARE_house);
}

void CH1_NIGHTMARE_handler::step() {
    // Both endings go through wake(), so a skipped dream leaves the same state as one watched to
    // its end.
    if (count >= length || skipHeld()) {
        wake();
        return;
    }
    ++count;
}

void CH1_NIGHTMARE_handler::wake() {
    auto& w = world();
    w.sound().stopAll();
    // Set before the room change, because CH1_girlHANDLER::roomStart() removes its spawner while
    // this is 0.
    ch1(w).CH1_GIRLUP = 1;
    w.create<CH1_blackScrn>(0, 0);
    w.goTo(rm_CH1_2F_girlsroom);
    shell::ZQ_unfreezeJohn<CH1_john>(w);
    w.activate<CH1_john>();
    w.activate<CH1_holy>();
    holdLight(w, true);
    w.each<CH1_john>([](CH1_john& john) {
        john.x = wakeX;
        john.y = wakeY;
    });
    destroy();
}

void CH1_NIGHTMARE_girl::created() {
    sprite = spr_CH1_NIGHTMARE_girl;
    xscale = yscale = scale;
    play(sfx_CH1_cinegirl);
}

const engine::RoomStart nightmareHouse{rm_CH1_NIGHTMARE_house, [](engine::World& w) {
                                           shell::views(w);
                                           w.create<CH1_fadey>(0, 0, -9000).alpha = 1;
                                           addPauseMenu(w);
                                           holdLight(w, false);
                                       }};

VORSA_OBJECT(CH1_NIGHTMARE_handler);
VORSA_OBJECT(CH1_NIGHTMARE_girl);

namespace {
// Holds from the girl's creation at moment 9, one after the cover reaches 0, for as long as she
// exists.
const shell::Fill nightmareScare{
    areaMoments(), Moment{[](const engine::World& w) { return w.exists<CH1_NIGHTMARE_girl>(); }}};
} // namespace

} // namespace chapter1
