#pragma once
// The five endings of the night, each played out on Larch Road in a room of its own after the
// one bullet has chosen it. John is not on stage: he was put away as the final act faded out.
// The drive home carries his spoken epilogue, cut short where the night ends badly, and the skip
// control jumps from any of them to the end of the chapter.

#include "kit/cinematic.hpp"
#include "kit/roadside.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// Lives through the whole ending, its second room included, and ends it early when the skip
/// control is held. It leaves the twilight music and the siren to the end screen.
struct CH1_endingSkipper : engine::Object<CH1_endingSkipper, kit::skippable> {
    static constexpr bool persistentByDefault = true;
    void created() override { armSkip(); }
    void step() override;
    void draw() override {}
};

/// John's voice on the drive home: one recording under dialogue lines 14 to 22, each shown in a
/// window of steps, then the two closing lines, each a breath after the one before, and then
/// the drive home. His words lie over the fades, as they are said from the first moment.
struct CH1_epilogueMonologue : engine::Object<CH1_epilogueMonologue> {
    enum class Closing { recording, lineA, lineB, home };
    static constexpr int line23At = 552;
    /// Steps of quiet after a closing line before the next, or before the car sets off.
    static constexpr int breath = 15;
    static constexpr double overTheFades = -9100;
    void created() override;
    void step() override;
    void draw() override;
    int dur = 0;
    Closing closing = Closing::recording;
    int quiet = 0;
    /// The dialogue line shown under the long recording at a count; -1 for none.
    static int lineAt(int dur);
    /// He has said everything, and the car sets off for home.
    bool homeward() const { return closing == Closing::home; }

private:
    /// After a breath of quiet once `sound` is over, `next` is played and `then` begins.
    void afterBreath(engine::SoundId sound, engine::SoundId next, Closing then);
};

/// John's car in the endings. It stands, and drives off home once the monologue has said
/// everything. On the night roads of the fox and the deer its headlamps are lit.
struct CH1_endingCar : engine::Object<CH1_endingCar> {
    static constexpr double driveOffPace = 20, goneLeftOf = -305;
    void created() override;
    void step() override;
    bool lampsLit() const;
};

/// The light of the car's headlamps. It lies over the figures and the trees, so whatever runs
/// through the beam is lit by it, and under the words and the fades.
struct CH1_headlamps : engine::Object<CH1_headlamps> {
    static constexpr double lightDepth = -3000;
    void created() override;
    void draw() override;
};

/// Sends roadside trees past the car.
using kit::CH1_treeSpawn;

// ---- Ending 5: Mike -------------------------------------------------------------------------

/// The long drive home at sunrise is not one shot: while John talks of the boy he knew from the
/// posters it looks down on the car from high over the road, going away west with the sun
/// coming up behind it; when he says what answered him it is close beside him at the wheel;
/// between and after, it runs beside the car as before.
struct CH1_dawnShots : engine::Object<CH1_dawnShots> {
    /// A shot's span in the monologue's count, and its picture, shown a frame a step.
    struct Shot {
        int from, until;
        engine::SpriteId picture;
    };
    static constexpr double overTheRoad = -6000;
    void created() override { depth = overTheRoad; }
    void draw() override;
};

// ---- Ending 1: the girl ------------------------------------------------------------------------

/// The car stands on the road, and the police are already there.
struct CH1_ending01 : engine::Object<CH1_ending01> {
    static constexpr int officerAt = 0, fadeAt = -60;
    /// Where the cruiser's light bar sits on its roof, in world pixels.
    static constexpr double barX = 176 * 6.75, barY = 69 * 6.75;
    void step() override;
    /// The cruiser's flashing bar and the light it throws over the road.
    void draw() override;
    int countdown = 75;
    int flash = 0;
};

/// A state trooper walking up to John's car with the siren going behind him.
struct CH1_cop : engine::Object<CH1_cop> {
    static constexpr double pace = 7, stopsLeftOf = 896;
    /// Where the torch's lens is from his origin, in world pixels; it rides an art pixel higher
    /// in the walk's second and fourth frames.
    static constexpr double lensX = -6 * 6.75, lensY = -7 * 6.75, lensRise = 6.75;
    void created() override;
    void step() override;
    /// The torch's light over the road, then the trooper.
    void draw() override;
    bool stopped = false;
};

// ---- Ending 2: the clown -----------------------------------------------------------------------

/// The car on the drive home. Mike is in the road; the car swerves off it into a birch on the
/// verge. The birch comes down the road to meet it, and from the strike on the car is drawn
/// where it hit, the wreck steaming there a while before the fade.
struct CH1_ending2_car : engine::Object<CH1_ending2_car> {
    enum Frame {
        driving = 0,
        boyInTheRoad = 1,
        swerveA = 2,
        swerveB = 3,
        strike = 4,
        rockBack = 5,
        wreckA = 6,
        wreckB = 7
    };
    static constexpr int boyAt = 216, swerveAt = 236, swervingFrom = 237;
    static constexpr double crashX = 640, crashY = 480, pace = 15;
    static constexpr double shake = 0.5;
    /// Steps from the strike that the pad jolts, and that the wreck is seen, steaming against
    /// the split birch, before the dark comes down.
    static constexpr int jolt = 6, wreckHeld = 54;
    /// How far short of its end point the car meets the trunk, and how much higher than its
    /// path it is drawn each step of the swerve, so that it climbs off the road onto the verge.
    static constexpr double strikesWithin = 75, climb = 4;
    /// Where the birch's foot stands from the car's origin when they meet, in world pixels.
    static constexpr double birchX = -12 * 6.75, birchY = 2 * 6.75;
    void created() override;
    void step() override;
    void draw() override;
    int count = 0;
    int flip = 4;
    /// Steps of the swerve so far, and the one in which the car meets the birch.
    int swerving = 0, strikeStep = -1;
    double strikeX = 0, strikeY = 0;
    bool struck() const { return strikeStep >= 0 && swerving >= strikeStep; }

private:
    void aimAtBirch();
    void hitBirch();
};

// ---- Ending 3: the fox -------------------------------------------------------------------------

/// The road slows under the car and the congregation comes out of the trees with torches.
struct CH1_ending03 : engine::Object<CH1_ending03> {
    static constexpr double drivePace = 40;
    static constexpr int gatheringAt = 105, arrivalAt = 185, fadeAt = 315, easingFrom = 150;
    void created() override;
    void step() override;
    /// The fires' wavering light along the verges.
    void draw() override;
    int count = 0;
    double scroll = drivePace;
    double pitch = 1;
    int easing = 0;
    bool stopped = false;
    /// The road's speed in an easing step s (0 on the first).
    static double easedScroll(int s);
};

/// What the road carries: cultists, their leader and the burning logs keep to the road surface.
struct CH1_roadBorne : engine::Object<CH1_roadBorne> {
    void step() override;
};
/// A robed figure from the trees; it turns to face the car once the road has carried it past,
/// and walks in on the car once it has stopped.
struct CH1_cultist : engine::Object<CH1_cultist, CH1_roadBorne> {
    static constexpr double turnsPast = 150;
    /// Its pace as it closes in, in world pixels a step, and how far off the car's middle it
    /// stands, across and along the road.
    static constexpr double closing = 3, carMiddleX = 120, keepsOffX = 240, keepsOffY = 110;
    void created() override;
    void step() override;
};
/// The one who leads them, with the brand held high.
struct CH1_cultistBoss : engine::Object<CH1_cultistBoss, CH1_roadBorne> {
    void created() override;
};
/// A log set burning across the road.
struct CH1_flamingLog : engine::Object<CH1_flamingLog, CH1_roadBorne> {
    void created() override;
};
/// Brings them out of the trees one by one.
struct CH1_cultistSpawn : engine::Object<CH1_cultistSpawn> {
    void created() override;
    void alarm(int) override;
    void draw() override {}
};

// ---- Ending 4: the deer ------------------------------------------------------------------------

/// The drive home until the deer runs into the car.
struct CH1_ending04 : engine::Object<CH1_ending04> {
    static constexpr int deerAt = 232;
    void step() override;
    void draw() override {}
    int count = 0;
};

/// The deer that runs out of the woods into the car.
struct CH1_L_deer : engine::Object<CH1_L_deer> {
    using touches = engine::Types<CH1_endingCar>;
    static constexpr double pace = 40;
    void created() override;
    void step() override;
    void touch(CH1_endingCar&);
    int runCycle = 0;
};

/// The strike as John saw it from behind the wheel, drawn over the dark that falls at it: the
/// stag filling the windshield, the glass, the birches, the dark. It holds its last frame.
struct CH1_deerStrike : engine::Object<CH1_deerStrike> {
    static constexpr double overTheDark = -6000;
    void created() override;
    void step() override;
    /// It has come to its last frame and holds it.
    bool done() const { return frameSpeed == 0; }
};

/// John, thrown from the wreck, crawling down the verge.
struct CH1_reckdJohn : engine::Object<CH1_reckdJohn> {
    static constexpr double crawl = 1, crawlFrames = 0.1;
    void created() override;
    void step() override;
};

/// What the deer was, lying in the grass with its head down.
struct CH1_DEMONDEER : engine::Object<CH1_DEMONDEER> {
    /// It wakes when John has crawled this close above its feet.
    static constexpr double wakesWithin = 61;
    void created() override;
    void step() override;
};

/// It rises and screams, and the ground shakes.
struct CH1_demonDeer01 : engine::Object<CH1_demonDeer01> {
    void created() override;
    void step() override;
    int t = 0;
    int timer = 18;
};

/// It charges.
struct CH1_demonDeer02 : engine::Object<CH1_demonDeer02> {
    using touches = engine::Types<CH1_reckdJohn>;
    static constexpr double pace = 25;
    void created() override;
    void touch(CH1_reckdJohn&);
};

} // namespace chapter1
