#pragma once
// The girl who haunts the house after the nightmare. Unseen she waits, then stalks John; the
// raised cross stuns her, and she comes back as four of her round him. Only the cross turned on
// the real one drives her off; six times, and the attic opens. Her touch while she stalks is a
// grab that kills unless she is driven off at once; a ring left standing too long closes in.

#include "chapter1/house/ritual.hpp"

#include "kit/player.hpp"
#include "kit/required.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// Whatever the look-alikes gather round: they hold their posts while it surrounds John.
struct CH1_surroundLeader : engine::Object<CH1_surroundLeader> {
    virtual bool surrounding() const = 0;
};

/// A post of the ring, as an offset from John.
struct RingPost {
    double dx = 0, dy = 0;
};

struct CH1_girlNME;

/// Chapter 1's count of her repels, the chapter's global.
int& houseRepels(CH1_girlNME& girl);
/// Chapter 1's end of a flight: the house's tune again, while the haunting goes on.
void houseTuneBack(CH1_girlNME& girl);

/// What the girl takes from the mode she haunts. She stalks whatever player stands in the room
/// and is driven off by whatever cross shines on her; the rest is handed over here. The one she
/// has unbound is her own: the player's own road, a count of her own, a flight that only flies.
struct GirlBinding {
    /// Her kill, at the end of a grab or a lunge. Chapter 1's is her own kill picture, which
    /// lays John below her; with none the player dies by his own road, where he stands.
    void (*kills)(CH1_girlNME&) = nullptr;
    /// The count of her repels that six end the haunting: the mode's, or her own.
    kit::Required<int& (*)(CH1_girlNME&)> repels;
    /// The repel that ends the haunting sends her on chapter 1's last flight: John held while
    /// she goes for the attic door, or the door opening. Without, she flies off as from any other.
    bool lastFlight = false;
    /// Her flight's end, once she is above the top of the room and before she is gone; chapter 1
    /// brings the house's tune back. With none she is simply gone.
    void (*fled)(CH1_girlNME&) = nullptr;
    /// Her removal, whatever its cause (her flight's end, a haunting already over): the room is
    /// clear of her.
    void (*cleared)(CH1_girlNME&) = nullptr;
    /// The music of the house she haunts: her stalking bends its pitch, her cries stop it. With
    /// none she leaves the music alone.
    engine::SoundId tune{};
};
/// Her own, when no mode binds her.
const GirlBinding& ownGirlBinding();
/// Chapter 1's: her kill picture, the chapter's count, the last flight and the house's tune.
const GirlBinding& houseBinding();

/// The girl, placed as she is, haunts any mode's player for herself; chapter 1 places
/// `CH1_girlHouse`.
struct CH1_girlNME : engine::Object<CH1_girlNME, CH1_surroundLeader> {
    using touches = engine::Types<kit::Cross, kit::Player>;
    const GirlBinding* binding = &ownGirlBinding();
    static constexpr double stalkPace = 10;
    static constexpr double fleePace = 30;
    static constexpr double ring = 150; ///< px from John to each post of the surround
    static constexpr double fleeTop = 136;
    static constexpr double grabAbove = 50;

    /// Her states, in the order they run each step: hidden wait, stalk, stun, surround, flee,
    /// grab, flee after a grab, lunge.
    enum class Phase { hidden, stalk, stun, surround, flee, grab, grabFlee, lunge };

    void created() override;
    void destroyed() override;
    void step() override;
    void touch(kit::Cross&);
    void touch(kit::Player&);
    bool surrounding() const override { return phase == Phase::surround; }

    Phase phase = Phase::hidden;
    int aggro = 50;
    int stuncount = 30;
    int surroundkill = 45;
    int kill = 8;
    int pos = 1; ///< her post in the ring: 1 above, 2 right, 3 below, 4 left of John
    StalkTrail trail;
    double pitch = 1;
    engine::SoundId aggrosfx;
    engine::SoundId fleesfx;
    int aggroCry = 0;
    bool lastRepel = false; ///< the repel that made the score 6: the attic opens
    int repels = 0;         ///< her own count, while no mode counts for her

private:
    void hiddenWait();
    void stalkStep();
    void stunStep();
    void surroundStep();
    void fleeStep();
    void grabStep();
    void lungeStep();
    void lastFlight();
    void repel(Phase next);
    void scream();
    void killJohn();
};

/// The girl as chapter 1 places her, bound to the house's rules.
struct CH1_girlHouse : engine::Object<CH1_girlHouse, CH1_girlNME> {
    void created() override;
};

/// Her kill: John is gone, and the death road starts.
struct CH1_girlKILL : engine::Object<CH1_girlKILL> {
    void created() override;
};

/// One of the look-alikes of the surround, on its fixed post round John. They have no touch.
struct CH1_surroundClone : engine::Object<CH1_surroundClone> {
    void created() override;
    void step() override;
    virtual RingPost post() const = 0; ///< offset from John
    int alphacount = 45;
};
struct CH1_girlUP : engine::Object<CH1_girlUP, CH1_surroundClone> {
    RingPost post() const override { return {0, -CH1_girlNME::ring}; }
};
struct CH1_girlDOWN : engine::Object<CH1_girlDOWN, CH1_surroundClone> {
    RingPost post() const override { return {0, CH1_girlNME::ring}; }
};
struct CH1_girlRIGHT : engine::Object<CH1_girlRIGHT, CH1_surroundClone> {
    RingPost post() const override { return {CH1_girlNME::ring, 0}; }
};
struct CH1_girlLEFT : engine::Object<CH1_girlLEFT, CH1_surroundClone> {
    RingPost post() const override { return {-CH1_girlNME::ring, 0}; }
};

} // namespace chapter1
