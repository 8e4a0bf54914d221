#pragma once
// The screen filters. The chosen one takes over the presentation of the finished picture and
// passes it through its shader. "Aberration", the default, pulls the red channel aside and makes
// it jitter while a scary moment of the mode being played holds.

#include "shell/hooks.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <span>
#include <string_view>

namespace shell {

/// The parent of every filter; removing every SCREENEFFECT removes the active filter.
struct SCREENEFFECT : engine::Object<SCREENEFFECT> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void step() override;
    void destroyed() override;
    void draw() override {}

protected:
    virtual engine::ShaderId shader() const { return {}; }
    /// 0 to 1, what the shader is handed each frame.
    virtual float strength() const { return 1; }
    void present();
};

struct chromAb : engine::Object<chromAb, SCREENEFFECT> {
    static constexpr int calmOffset = 2, mostOffset = 8;
    void created() override;
    void step() override;
    /// The red channel's offset in texels of the finished picture.
    int redOffset = calmOffset;

protected:
    engine::ShaderId shader() const override;
    /// The shader takes the offset above the calm one as a share of the widest jitter.
    float strength() const override {
        return static_cast<float>(redOffset - calmOffset) / (mostOffset - calmOffset);
    }
};

struct greyscale : engine::Object<greyscale, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};
struct grayscale : engine::Object<grayscale, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};
struct virtualboi : engine::Object<virtualboi, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};
struct manzanaII : engine::Object<manzanaII, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};
struct toiletColors : engine::Object<toiletColors, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};
struct invertis : engine::Object<invertis, SCREENEFFECT> {
protected:
    engine::ShaderId shader() const override;
};

/// The game's title shows over the title intro, the one moment of that room. The title is the
/// hub's, which sits above the shell: the hub fills in its type.
bool titleOverItsIntro(const engine::World& world);
Hook<engine::Type>& gameTitle();
/// A scary moment holds now, in whichever mode is being played (or in a room without players).
bool scaryMoment(const engine::World& world);

} // namespace shell
