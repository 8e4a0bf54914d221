#pragma once
// The darkness of a camera: the lights of a place have gone out, a black sheet lies over the
// whole room, and the player sees only himself and what the flash of the camera he carries
// shows for a moment. A shot lights the room fully for three steps and by half for three more,
// and the camera wants the button let go and fifty steps before it fires again. Once the dark
// has lasted a while a shot may call up what waits in it, and a player who stands still for
// long calls the whispers. His copy is drawn over the sheet, so he never loses sight of himself.
//
// A mode binds the sheet by the few things that differ: whether the camera is in hand, the
// rule that brings the lights back, what its rooms hang on the dark and on a shot, and what the
// whispers are.
//
//     struct cameraFlash : engine::Object<cameraFlash, kit::CameraDarkness> {
//         double layer() const override { return -9798; }
//         engine::Type copy() const override { return engine::Type::of<camJohn>(); }
//         bool loaded() const override { return ch3(world()).HASCAM == 1; }
//         engine::SoundId shutter() const override { return sfx_camera; }
//     };

#include "kit/light.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

namespace kit {

/// The sheet's opacity by the countdown of the flash: clear from 6 to 4, half from 3 to 1, dark
/// at 0.
double flashOpacity(int flash);

struct CameraDarkness : engine::Object<CameraDarkness, Darkness> {
    /// The countdown a shot starts; it runs down one a step while the shot is seen.
    static constexpr int flashFrom = 6;
    /// Steps from one shot to the next.
    static constexpr int rechargeSteps = 50;
    /// Steps of life are counted up to this and held there.
    static constexpr int lifeHeld = 1000;
    /// A shot calls up what waits in the dark once the sheet has lived past this.
    static constexpr int effectsAfter = 900;
    /// Steps of standing still, without a shot, that call the whispers.
    static constexpr int whispersAfter = 900;
    /// The sheet is drawn at this scale over the whole room.
    static constexpr double sheetScale = 7;

    /// The light countdown of the last shot.
    int flash = flashFrom;
    /// Steps until the camera fires again.
    int recharge = 0;
    /// 1 from a shot until the button is let go.
    int input = 0;
    /// Steps lived, held at `lifeHeld`.
    int i = 0;
    /// Steps the player has stood still without a shot.
    int t = 0;

    /// The sheet's picture, and its copy of the player drawn over it.
    virtual engine::SpriteId sheet() const = 0;
    virtual engine::Type copy() const = 0;
    /// The camera is in hand: the button fires it.
    virtual bool loaded() const = 0;
    /// The shutter's sound; the shot's light lasts at least as long as it plays.
    virtual engine::SoundId shutter() const = 0;

    /// The mode's rule that brings the lights back; when it holds, `lightsBack` does the rest
    /// and the sheet and its copies go.
    virtual bool lightsReturn() const { return false; }
    virtual void lightsBack() {}
    /// What the rooms hang on the dark, each step before a shot.
    virtual void scenes() {}
    /// What a shot starts in the room before anything else.
    virtual void shot() {}
    /// What a shot calls up once the dark has lasted.
    virtual void effects() {}
    /// He has stood still for `whispersAfter` steps; he moved again or fired.
    virtual void stillTooLong() {}
    virtual void movedAgain() {}

    /// Lies over the room, fully dark, with its copy of the player over it.
    void created() override;
    /// Only while the player is there.
    void step() override;

    /// The sheet's opacity now: 1 dark, 0 a fully lit room.
    double opacity() const { return alpha; }
};

/// The player's copy over the camera's darkness: where the sheet hides him, it shows him as he
/// is, and where a shot lights the room it fades with the sheet so he is not seen twice. With
/// the player gone and his body lying, it shows the body's still picture there.
struct DarknessCopy : engine::Object<DarknessCopy> {
    static constexpr bool persistentByDefault = true;
    /// How far over the sheet it is drawn.
    static constexpr double overSheet = 2;

    /// The mode's body of the player, and the still picture of him that stands for it.
    virtual engine::Type body() const = 0;
    virtual engine::SpriteId bodyPicture() const = 0;
    /// A scene of the mode's that hides him for its while.
    virtual bool hidden() const { return false; }

    void created() override;
    void endStep() override;

private:
    void lookLikePlayer();
};

} // namespace kit
