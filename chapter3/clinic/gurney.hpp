#pragma once
// The escape from the basement: John comes to strapped to a gurney and cannot walk, only shove
// it a little way with each push, while Jeffrey walks the room looking for him on a round of
// his own; John must keep where the round does not see him, then roll down into the next room
// and do it again until Jeffrey has gone up out of it. Seen, he is run down where he lies.
// Going back up before the rescue, he finds Jeffrey already waiting there.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/warps.hpp"

#include "engine/object.hpp"

#include <array>

namespace chapter3 {

/// John on the gurney: a push a press (or a push after push while the stick is held), stopped
/// dead by the walls; he lies hidden where it is. It comes with him from room to room.
struct johnGurney : engine::Object<johnGurney> {
    static constexpr bool persistentByDefault = true;
    enum class Push { none, right, left, up, down };
    int free = 1;
    /// A push's pace as it starts, and its length in steps.
    int maxt = 10;
    int t = 10;
    Push lastinput = Push::none;
    /// It has stopped for the rescue.
    int stop = 0;
    /// Steps of lying still in the corner that hides the basement's secret.
    int i = 0;
    void created() override;
    void step() override;

private:
    Push pushed() const;
    void look();
};

/// The gurney John was strapped to, where the rescue left it.
struct gurneySP : engine::Object<gurneySP> {
    void created() override;
};

/// What keeps the gurney off the stairs up out of the basement; John on foot goes by it.
struct spB1aBarrier : engine::Object<spB1aBarrier> {
    void draw() override {}
    void created() override;
};

/// Jeffrey looking for John in a room of the basement: he waits, cries out, then walks his
/// round leg by leg with a pause at each corner; while he is near, the pad trembles. What he
/// can see from each place is his row's, and once he sees John he runs at him.
struct hideAndSeek : engine::Object<hideAndSeek> {
    using touches = engine::Types<john>;
    enum class Mode {
        wait,
        wait2,
        search,
        pause,
        search1,
        pause1,
        search2,
        pause2,
        search3,
        doneSearching,
        aggro,
    };
    struct Point {
        double x, y;
        bool roomMiddle = false;
    };
    /// What differs between the two rooms' Jeffreys.
    struct Row {
        engine::RoomId room;
        int firstWait;
        std::array<Point, 4> round;
        bool (*sees)(const hideAndSeek& self, const john& j);
        /// He kills a John who is spared as well.
        bool killsTheSpared;
    };
    virtual const Row& row() const = 0;

    Mode mode = Mode::wait;
    int t = 0;
    double destX = 0, destY = 0;
    double searchSpeed = 6;
    engine::SoundId cry{};
    int gaveCry = 0;
    int johnLine = 0;
    /// The tremble's place in its cycle.
    int i = 0;

    void created() override;
    void step() override;
    void touch(john& j);

private:
    void walkTheRound(const john& j);
    void headFor(int leg);
    void tremble(const john& j);
};

struct hideAndSeekJeffrey : engine::Object<hideAndSeekJeffrey, hideAndSeek> {
    const Row& row() const override;
    void created() override;
};
struct hideAndSeekJeffrey2 : engine::Object<hideAndSeekJeffrey2, hideAndSeek> {
    const Row& row() const override;
    void created() override;
};

/// Jeffrey waiting for John at the top of the passage: he runs him down at once.
struct aggroJeffrey : engine::Object<aggroJeffrey> {
    static constexpr bool persistentByDefault = true;
    using touches = engine::Types<john>;
    double aggroSpeed = 12;
    void created() override;
    void step() override;
    void touch(john& j);
};

/// John on the gurney is found: the gurney goes, the body lies strapped where it stood.
void gurneyDeath(engine::World& world);

/// "He's looking for me."
struct john_gottaHide : engine::Object<john_gottaHide, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

} // namespace chapter3
