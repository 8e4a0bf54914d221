#pragma once
// The Harrow Building with its lights out. John gave his cross down the dumbwaiter and took up
// Lisa's camera in 4B instead; as he did, every light in the building went. A black sheet lies
// over the rooms and he sees only himself and what the camera's flash shows. Once the dark has
// lasted, a shot may show what it hides: a thrall rushing him, the Quorvane's marks round him,
// his own blood, the winged one for a moment, or a room that is no room of the building. Stand
// still too long and the whispers come looking. His cross lies in the basement: taking it up and
// walking on with it brings the lights back for good.

#include "chapter3/core/items.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"

#include "kit/camera_dark.hpp"
#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The building's dark: its sheet over the whole room, fired with the cross's button.
struct cameraFlash : engine::Object<cameraFlash, kit::CameraDarkness> {
    /// Just under the fades and the lines, over everything of the rooms.
    static constexpr double sheetDepth = -9798;
    /// The lights come back only once John has walked this far into the basement with his cross.
    static constexpr double lightsBackPast = 250;

    double layer() const override { return sheetDepth; }
    engine::SpriteId sheet() const override;
    engine::Type copy() const override;
    bool loaded() const override { return ch3(world()).HASCAM == 1; }
    engine::SoundId shutter() const override;
    bool lightsReturn() const override;
    void lightsBack() override;
    void scenes() override;
    void shot() override;
    void effects() override;
    void stillTooLong() override;
    void movedAgain() override;
};

/// John as the dark would hide him, drawn over it.
struct camJohn : engine::Object<camJohn, kit::DarknessCopy> {
    engine::Type body() const override;
    engine::SpriteId bodyPicture() const override;
    bool hidden() const override;
};

/// Makes the dark ready in a room that saves in the dark, with the camera in hand, no cross and
/// the lights out: made again for a continued save, and a shot there answers at once.
void darkPhaseResumes(engine::World& world);

/// What a late shot calls up, by the room and a roll of a hundred.
void cameraEffects(engine::World& world);

/// What a roll of the effects table does, for the tests: the roll's effect where John is.
enum class ShotEffect {
    nothing,
    bleedAndMalphas,
    symbols,
    bleedingTurns,
    ritualRoom,
    thrall,
};
ShotEffect shotEffect(engine::RoomId room, int roll);
/// Does what a roll's effect does to John where he is.
void shotCallsUp(engine::World& world, ShotEffect effect);

/// The camera on the floor of 4B where Lisa left it. Taking it gives up the cross.
extern const kit::ItemRow<CH3State> cameraRow;
struct camera : kit::Item<camera, item, CH3State, &cameraRow> {
    void taken(kit::Player& player) override;
};

/// John's cross where the dumbwaiter dropped it, shining through the dark. Taking it ends the
/// camera; he stands until the dark's rule brings the lights back.
extern const kit::ItemRow<CH3State> cruzRow;
struct cruz : kit::Item<cruz, item, CH3State, &cruzRow> {
    void created() override;
    void taken(kit::Player& player) override;
};

/// "Lisa's camera." The lights go as he says it.
struct john_camera : engine::Object<john_camera, dialogueLine> {
    const kit::LineRules& rules() const override;
    void began() override;
    void ended() override;
};

/// One of the Quorvane's marks that a shot shows round John, gone in a second.
struct camSymbols : engine::Object<camSymbols, symbols> {
    static constexpr int lasts = 15;
    void created() override;
};

/// A thrall rushing at John out of a shot's light; it never reaches him.
struct camThrall : engine::Object<camThrall> {
    static constexpr double rush = 18;
    static constexpr int lasts = 20;
    int lifespan = lasts;
    int i = 0;
    void created() override;
    void step() override;
};

/// A dead tree that stands in a room where no tree can grow; one standing in a wall or on
/// another is not there.
struct camTree : engine::Object<camTree> {
    void created() override;
};

/// The winged one in the light of one shot, gone with it.
struct CINE_camMalphas : engine::Object<CINE_camMalphas> {
    static constexpr int shownFor = 7;
    int t = 0;
    void created() override;
    void step() override;
};

/// The whispers that find a man who stands still in the dark: one after another, until he
/// moves.
struct finders : engine::Object<finders> {
    engine::SoundId clip{};
    void created() override;
    void step() override;
    void draw() override {}
    void hush();

private:
    void whisper();
};

} // namespace chapter3
