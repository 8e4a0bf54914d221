#pragma once
// The cemetery's three scenes over the whole screen: John before the tomb's mirror, twice, and
// the demon of C1 coming for him. Each holds him still while it plays and can be cut short by
// holding the skip control; a skip ends it exactly as its last frame does.

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_cemCinematic : engine::Object<CH2_cemCinematic, kit::cineObject> {
    static constexpr double scale = 6.75;
    static constexpr double cineDepth = -8000;
    void created() override;

protected:
    virtual engine::SpriteId picture() const = 0;
    virtual void opening() {}
    /// Lets John walk again and wakes the pause menu.
    void handBack();
};

/// The first look into the mirror: the reflection turns its own way, and the three seated
/// thralls give up what they kept.
struct CH2_cine_mirrorJohn01 : engine::Object<CH2_cine_mirrorJohn01, CH2_cemCinematic> {
    engine::SpriteId picture() const override;
    void opening() override;
    void finish() override;
};

/// The last look, once the guardians are dead: the reflection puts a knife into him.
struct CH2_cine_mirrorJohn02 : engine::Object<CH2_cine_mirrorJohn02, CH2_cemCinematic> {
    engine::SpriteId picture() const override;
    void opening() override;
    void reached(int frame) override;
    void finish() override;
};

/// The demon of C1 shows itself.
struct CH2_cine_c1demon : engine::Object<CH2_cine_c1demon, CH2_cemCinematic> {
    engine::SpriteId picture() const override;
    void opening() override;
    void reached(int frame) override;
    void finish() override;
};

} // namespace chapter2
