#pragma once
// The thing the pentagram summons: it follows the player from room to room, comes in from an
// edge to run him down, and is driven off by the cross twice and broken by it the third time.

#include "chapter2/demons/family.hpp"

#include <utility>

namespace chapter2 {

struct CH2_stalkerDemon : engine::Object<CH2_stalkerDemon, CH2_demon> {
    static constexpr bool persistentByDefault = true;
    static constexpr int firstWait = 150;
    static constexpr double speedOf = 25;
    /// Once this far from the room's centre it has left.
    static constexpr double gone = 845;
    /// The third contact breaks it.
    static constexpr int repelsToBreak = 2;

    int flee = 0;
    int repel = 0;
    double loreXa = 0, loreYa = 0, loreXb = 0, loreYb = 0;
    /// The edge it last came in by: 1 left, 2 top, 3 right, 4 bottom.
    int quadrant = 0;

    void created() override;
    void step() override;

    /// Where its note falls: the note point farther from the player.
    std::pair<double, double> notePlace() const;

    /// What a crossing into another room does to it: it is away again, and no longer fleeing.
    void sendAway();

protected:
    /// The light drives it off, twice; the third time it breaks.
    void meetsLight(kit::Cross& cross) override;
    void dormant() override;
    void attack() override;
    void dies() override {}
    void rewards() override;
    void looks() override;
    void idle() override;
    bool kills() const override { return phase == Phase::attack; }

private:
    void enter();
    void takeNotePoints();
};

} // namespace chapter2
