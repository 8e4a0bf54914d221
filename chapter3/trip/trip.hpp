#pragma once
// The trip: what Gary's needle shows John under the daycare. A chain of pictures plays to its
// own music, each bringing on the next; twice it breaks off into the attic of 1986 on the last
// night, where Amy comes at the young priest and his cross, and goes on where it broke off. At
// its end Gary's words stand in the dark and John is in the attic house of that night. Held,
// the skip control cuts any picture short, straight to the words.

#include "kit/cinematic.hpp"

#include "shell/pad.hpp"

#include "engine/object.hpp"

#include <span>

namespace chapter3 {

/// Every picture of the trip and the drifting speck over the first: a skip ends them all, and
/// while one is there the screen filter shudders.
struct TRIPDADDY : engine::Object<TRIPDADDY, kit::skippable> {};

/// Counts out the fade in, then brings on the first picture and the speck over it.
struct tripInit : engine::Object<tripInit> {
    static constexpr int firstAt = 60;
    int t = 0;
    void step() override;
    void draw() override {}
};

/// A picture's sound cue frame: none, or every step it shows.
inline constexpr int noCue = -2, everyFrame = -1;

/// How a picture of the trip ends: after so many steps, or at its last frame.
struct SlideRow {
    engine::SpriteId picture{};
    double depth = -5000;
    double speed = 1;
    /// Steps it lasts; 0 for as long as its picture takes to reach its last frame.
    int steps = 0;
    /// Reddens step by step from white, and ends when it is red.
    bool reddens = false;
    /// Made at the bottom of the room (its picture hangs from there).
    bool fromBottom = false;
    /// Sounds: as it comes, faded out over `fadeMs` (0 for none), and on each step that shows
    /// `cueFrame`, or on every step when that is -1.
    engine::SoundId onArrival{}, alsoOnArrival{};
    int fadeMs = 0;
    engine::SoundId cueSound{};
    int cueFrame = noCue;
    /// The music starts with it.
    bool startsMusic = false;
    /// The pad shakes as it comes and is still once it goes.
    bool rumbles = false;
    /// It breaks off into the attic of 1986: the next picture waits in the kept trip room.
    engine::RoomId interlude{};
    /// The last one: the words come after it.
    bool last = false;
    /// Takes the speck over it away as it ends.
    bool dropsSpeck = false;
};

/// The pictures of the trip in their order.
std::span<const SlideRow> slideRows();

/// One picture of the trip. It shivers, lasts by its row and brings on the next.
struct tripSlide : engine::Object<tripSlide, TRIPDADDY> {
    static constexpr double scale = 6.75, shiver = 0.03;
    /// What the green and the blue lose each step of a reddening picture.
    static constexpr int reddening = 10;
    /// Steps of holding the skip control that cut the trip short.
    static constexpr int skipAfter = shell::cineSkipper::stepsToSkip;
    /// Steps shown.
    int t = 0;
    /// The tint of the reddening pictures.
    int r = 255, g = 255, b = 255;

    virtual int index() const = 0;
    const SlideRow& row() const { return slideRows()[static_cast<std::size_t>(index())]; }

    void created() override;
    void step() override;
    void destroyed() override;
    /// The voice of the sound it comes with, as that starts.
    virtual void cameWith(engine::VoiceId) {}

private:
    bool waitsForReturn_ = false;
    void next();
};

template <class Self, int N> struct TripSlide : engine::Object<Self, tripSlide> {
    int index() const override { return N; }
};

struct CINE_TRIP_lilBlackSpot : TripSlide<CINE_TRIP_lilBlackSpot, 0> {};
struct CINE_TRIP_KoP_blackHat : TripSlide<CINE_TRIP_KoP_blackHat, 1> {};
struct CINE_TRIP_creepyChurch : TripSlide<CINE_TRIP_creepyChurch, 2> {};
struct CINE_TRIP_KoP_flag : TripSlide<CINE_TRIP_KoP_flag, 3> {};
struct CINE_TRIP_trees1 : TripSlide<CINE_TRIP_trees1, 4> {};
struct CINE_TRIP_KoP_fossil : TripSlide<CINE_TRIP_KoP_fossil, 5> {};
struct CINE_TRIP_trees2 : TripSlide<CINE_TRIP_trees2, 6> {};
struct CINE_TRIP_KoP_salmon : TripSlide<CINE_TRIP_KoP_salmon, 7> {};
struct CINE_TRIP_effigies : TripSlide<CINE_TRIP_effigies, 8> {};
struct CINE_TRIP_KoP_whale : TripSlide<CINE_TRIP_KoP_whale, 9> {};
struct CINE_TRIP_effigiesJohnLisa : TripSlide<CINE_TRIP_effigiesJohnLisa, 10> {};
struct CINE_TRIP_KoP_buttefly : TripSlide<CINE_TRIP_KoP_buttefly, 11> {};
struct CINE_TRIP_JohnRunning : TripSlide<CINE_TRIP_JohnRunning, 12> {};
struct TRIP_kingOnThrone : TripSlide<TRIP_kingOnThrone, 13> {};
struct TRIP_blindMan : TripSlide<TRIP_blindMan, 14> {};
struct TRIP_richMan : TripSlide<TRIP_richMan, 15> {};
struct CINE_TRIP_KoP_skeleton : TripSlide<CINE_TRIP_KoP_skeleton, 16> {};
struct TRIP_doorToGary : TripSlide<TRIP_doorToGary, 17> {};
struct CINE_TRIP_JohnCoverEyes1 : TripSlide<CINE_TRIP_JohnCoverEyes1, 18> {};
struct CINE_TRIP_JohnCoverEyes2 : TripSlide<CINE_TRIP_JohnCoverEyes2, 19> {};
struct TRIP_doorToGary2 : TripSlide<TRIP_doorToGary2, 20> {};
/// What is not to be spoken: its garble dying away under its roar.
struct CINE_TRIP_Unspeakable : TripSlide<CINE_TRIP_Unspeakable, 21> {
    /// The garble as it plays, fading.
    engine::VoiceId garble{};
    void cameWith(engine::VoiceId voice) override { garble = voice; }
};
struct CINE_TRIP_KoP_fox : TripSlide<CINE_TRIP_KoP_fox, 22> {};
struct CINE_KoP_blackWingedGull : TripSlide<CINE_KoP_blackWingedGull, 23> {};

inline constexpr int tripSlides = 24;

/// The speck that drifts over the first picture, a little to the right every eighth step.
struct CINE_TRIP_lilBlackSpot1 : engine::Object<CINE_TRIP_lilBlackSpot1, TRIPDADDY> {
    static constexpr int every = 8;
    static constexpr double drift = 8;
    int i = 0;
    void created() override;
    void step() override;
};

/// Gary's words in the dark after the last picture; then the attic of the last night.
struct tripFinish : engine::Object<tripFinish> {
    static constexpr int lasts = 45;
    static constexpr double arriveX = 647, arriveY = 616;
    int t = 0;
    void created() override;
    void step() override;
    void draw() override;
};

// ---- The attic of 1986, between the pictures -------------------------------------------------

/// The young priest holding the cross up, and its light; they only stand there.
struct FB4_cineJohn : engine::Object<FB4_cineJohn> {
    void created() override;
};
struct FB4_holy : engine::Object<FB4_holy> {
    void created() override;
};
/// The five places the crawling Amy darts between.
struct FB4_crawlPoint : engine::Object<FB4_crawlPoint> {
    void created() override { visible = false; }
};
struct FB4_crawlPoint1 : engine::Object<FB4_crawlPoint1, FB4_crawlPoint> {};
struct FB4_crawlPoint2 : engine::Object<FB4_crawlPoint2, FB4_crawlPoint> {};
struct FB4_crawlPoint3 : engine::Object<FB4_crawlPoint3, FB4_crawlPoint> {};
struct FB4_crawlPoint4 : engine::Object<FB4_crawlPoint4, FB4_crawlPoint> {};
struct FB4_crawlPoint5 : engine::Object<FB4_crawlPoint5, FB4_crawlPoint> {};

/// Amy on all fours, darting from place to place round the young priest; his light burns her
/// where it reaches. Then the trip goes on.
struct FB4_crawlinAmy : engine::Object<FB4_crawlinAmy> {
    using touches = engine::Types<FB4_holy>;
    static constexpr double scale = 6.75, pace = 26;
    static constexpr int turnEvery = 4, lasts = 45;
    int t = 0, i = 0;
    engine::Ref<FB4_crawlPoint> target;
    int damaged = 0;
    void created() override;
    void step() override;
    /// Hurt while the light touched her in this step, well again once it does not.
    void endStep() override;
    void touch(FB4_holy&) { touching_ = true; }

private:
    bool touching_ = false;
    void aim();
};

/// Amy held in the light, writhing; then the trip goes on.
struct FB4_amy1 : engine::Object<FB4_amy1> {
    static constexpr double lasts = 52.5;
    int t = 0;
    void created() override;
    void step() override;
};

} // namespace chapter3
