#pragma once
// The scarecrow in the corn by St. Ivar's, whose face follows the night's deeds, and the
// short-lived spooks of the deeper places.

#include "chapter2/cleansable.hpp"
#include "chapter2/words/looks.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_scarecrow : engine::Object<CH2_scarecrow, CH2_cleansable> {
    static constexpr double across = 30, below = 60;
    void created() override;
    void step() override;
};

struct CH2_CL_scarecrow : engine::Object<CH2_CL_scarecrow, CH2_closeLook> {
    engine::SpriteId picture() const override;
    void created() override;
    void step() override;
};

/// A face that flashes up behind John in the sanctum and the tunnels and is gone in its 31st
/// step.
struct CH2_potaThingy : engine::Object<CH2_potaThingy> {
    static constexpr int life = 30;
    static constexpr double clearOfDemon = 75;
    int hp = life;
    void created() override;
    void step() override;

private:
    bool fleeting = false;
};

/// A sigil with a face drawn at random; nothing in the chapter makes it.
struct CH2_bossSymbols : engine::Object<CH2_bossSymbols> {
    static constexpr int life = 30, faces = 21;
    int dieout = life;
    void created() override;
    void step() override;
};

} // namespace chapter2
