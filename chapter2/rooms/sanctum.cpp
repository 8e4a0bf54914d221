// The witch's sanctum under St. Ivar's, from the foot of the last pipe to her three battles.
// The witch herself, her image, the torches, the darkness overlay and the scene after her come
// with their own types.

#include "chapter2/demons/family.hpp"
#include "chapter2/garcia/garcia.hpp"
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/sanctum/props.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/light.hpp"
#include "chapter2/warps.hpp"
#include "chapter2/witch/cinematics.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/witch/witch.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"

namespace chapter2 {

namespace {

constexpr double sanctumGain = 0.8;
constexpr double darknessDepth = -7500;

/// Down from the card John comes in low in the room: only that arrival is kept. A reload finds
/// the hall without its dark, and the dark comes back over him here.
void enterEntrance(engine::World& w) {
    opening(w);
    if (!w.sound().playing(sanctumTune)) {
        keepPlaying(w, sanctumTune);
        gainNow(w, sanctumTune, sanctumGain);
    }
    auto* john = w.first<CH2_john>();
    if (!john) return;
    constexpr double fromTheCard = 688;
    if (john->y > fromTheCard) CH2_writeSave(w, true);
    if (w.exists<CH2_flashlightOverlay>()) return;
    w.create<CH2_flashlightOverlay>(john->x, john->y).depth = darknessDepth;
}
const engine::RoomStart entrance{rm_CH2_sanct_entrance, &enterEntrance};

/// Until her image is cleansed the dead hand shows at the sealed door; once it is, the hall
/// stays open: no hand, no seal, no image.
void enterBlindOnes(engine::World& w) {
    opening(w);
    if (ch2(w).CH2_MIRIAMIMAGE != 1) {
        w.each<CH2_deadHand>([](CH2_deadHand& hand) { hand.alpha = 1; });
        return;
    }
    w.destroy<CH2_deadHand>();
    w.destroy<CH2_barrierRIGHT>();
    w.destroy<CH2_MiriamImage>();
}
const engine::RoomStart blindOnes{rm_CH2_sanct_blindOnes, &enterBlindOnes};
const engine::RoomStart coop{rm_CH2_sanct_coop, [](engine::World& w) {
                                 opening(w);
                                 ch2(w).CH2_MIRIAMMORPH = 0;
                             }};

const engine::RoomStart final1{rm_CH2_sanct_final, [](engine::World& w) {
                                   opening(w);
                                   stopIfPlaying(w, sanctumTune);
                                   CH2_writeSave(w, true);
                               }};

/// Her chamber's art goes dark; she gives it back as she comes.
void darkChamber(engine::World& w) {
    w.each<CH2_BEAUT_sanct_final>([](CH2_BEAUT_sanct_final& b) { b.alpha = 0; });
    w.each<CH2_WALLS_sanct_final>([](CH2_WALLS_sanct_final& b) { b.alpha = 0; });
}

/// Her second battle: Garcia is left behind for good, and the dark comes down.
const engine::RoomStart final2{rm_CH2_sanct_final2, [](engine::World& w) {
                                   opening(w);
                                   w.sound().play(sfx_CH2_deerScare, false, 10);
                                   stopIfPlaying(w, basementDemonTune);
                                   keepPlaying(w, tunes_CH1_boss01);
                                   darkChamber(w);
                                   w.each<CH2_coopGarcia>([](CH2_coopGarcia& garcia) {
                                       garcia.alpha = 0;
                                       garcia.destroy();
                                   });
                                   if (auto* witch = w.first<CH2_witch>()) witch->battle = 2;
                                   if (!w.exists<CH2_flashlightOverlay>())
                                       if (auto* john = w.first<CH2_john>())
                                           w.create<CH2_flashlightOverlay>(john->x, john->y).depth =
                                               -7500;
                                   CH2_writeSave(w, false);
                               }};

/// Her last battle opens on one of her screams, in the dark.
const engine::RoomStart final3{
    rm_CH2_sanct_final3, [](engine::World& w) {
        opening(w);
        w.sound().play(witchScreams[static_cast<std::size_t>(w.random().range(0, 2))], false, 10);
        darkChamber(w);
        w.each<CH2_sanctTorch>([](CH2_sanctTorch& torch) { torch.visible = false; });
        keepPlaying(w, tunes_CH1_boss02);
        if (auto* witch = w.first<CH2_witch>()) {
            witch->battle = 3;
            witch->phase = CH2_witch::Phase::still;
            witch->phaseZeroTimer = CH2_witch::openingDark;
        }
        CH2_writeSave(w, false);
    }};

const engine::RoomStart witchDefeated{rm_CH2_witchDefeated, [](engine::World& w) {
                                          opening(w, {.pauseMenu = false});
                                          w.create<CH2_cine_witchDefeated>(0, 0);
                                      }};

const engine::RoomStart miriamEncounter{rm_CH2_sanct_MiriamEncounter, &plainOpening};
const engine::RoomStart key{rm_CH2_sanct_key, &plainOpening};
const engine::RoomStart ritualGates{rm_CH2_sanct_ritualGates, &plainOpening};

} // namespace

} // namespace chapter2
