// The sound clock: logic waits on it, so it must answer the same with or without speakers.

#include "engine/assets.hpp"
#include "world_fixture.hpp"

using namespace fixture;

namespace {

// The clock holds a raw pointer into the catalog, so the catalog is declared first: members are
// built in declaration order and destroyed in reverse, which lets it outlive the clock.
struct SoundClockTest : ::testing::Test {
    std::unique_ptr<AssetCatalog> catalog = AssetCatalog::fromContents(samplePack());
    SoundClock clock{catalog.get()};
    // Each call moves the clock by 1/rate seconds, so at the default rate steps(15) is one second
    // of game time.
    void steps(int n, double rate = 15) {
        for (int i = 0; i < n; ++i) clock.advance(1 / rate);
    }
};

TEST_F(SoundClockTest, AVoiceLastsItsBakedLengthTimesItsPitch) {
    struct Case {
        double rate, pitch;
        int stepsPlaying;
    };
    // Traced at rate 15 and pitch 2: a step plays 2/15 s of a one second sound, so seven steps
    // reach 14/15 and the eighth runs past the end. At pitch 0.5 the same sound takes 30 steps.
    for (const Case c : {Case{15, 1, 15}, Case{60, 1, 60}, Case{15, 2, 8}, Case{15, 0.5, 30}}) {
        SoundClock k(catalog.get());
        const VoiceId v = k.play(sfx_second);
        k.setPitch(v, c.pitch);
        int playing = 0;
        // The cap ends the loop if a voice does not run out, so the test fails on its count
        // instead of hanging.
        while (k.playing(v) && playing < 1000) {
            ++playing;
            k.advance(1 / c.rate);
        }
        EXPECT_EQ(playing, c.stepsPlaying) << "rate " << c.rate << ", pitch " << c.pitch;
    }
    // A pitch at or below 0 holds a voice where it is, looping or not: never backwards.
    for (const bool loop : {false, true}) {
        SoundClock k(catalog.get());
        const VoiceId v = k.play(sfx_second, loop);
        k.advance(0.25);
        k.setPitch(v, -0.1);
        for (int i = 0; i < 30; ++i) k.advance(1.0 / 15);
        EXPECT_TRUE(k.playing(v));
        EXPECT_DOUBLE_EQ(k.position(v), 0.25) << (loop ? "looping" : "once");
    }
}

TEST_F(SoundClockTest, GainAndPitchSetOnASoundStayThroughStopAll) {
    clock.setGain(tunes_loop, 0.25);
    clock.setPitch(tunes_loop, 1.5);
    clock.setGain(sfx_blip, 0, 1000); // a fade runs on while nothing plays
    clock.stopAll();
    // Fifteen steps make the full 1000 ms of the blip's fade, but as a sum of fifteenths, hence
    // the tolerance when its gain is read.
    steps(15);
    EXPECT_EQ(clock.gain(tunes_loop), 0.25);
    EXPECT_EQ(clock.pitch(tunes_loop), 1.5);
    EXPECT_NEAR(clock.gain(sfx_blip), 0, 1e-9);

    const VoiceId v = clock.play(tunes_loop, true);
    clock.setGain(v, 0.5);
    const auto heard = clock.state().voices.at(0);
    EXPECT_EQ(heard.gain, 0.125) << "voice gain times sound gain";
    EXPECT_EQ(heard.pitch, 1.5);
    EXPECT_EQ(clock.gain(v), 0.5);
}

TEST_F(SoundClockTest, PausedCountsAsPlayingAndResumeAllLeavesWhatWasPausedByName) {
    const VoiceId byName = clock.play(tunes_loop, true);
    // This pause comes before pauseAll, so the voice is held for two reasons, and resumeAll below
    // may lift just one of them.
    clock.pause(tunes_loop);
    const VoiceId byAll = clock.play(sfx_second);
    clock.pauseAll();
    const VoiceId later = clock.play(sfx_blip);
    EXPECT_TRUE(clock.playing(byName));
    EXPECT_FALSE(clock.paused(later)) << "sounds started after pause-all play";

    // Two seconds pass, longer than sfx_second lasts at pitch 1, so byAll would have run out had
    // its pause not stopped its position.
    steps(30);
    EXPECT_TRUE(clock.playing(byAll)) << "a paused voice does not run out";
    EXPECT_FALSE(clock.playing(later));
    clock.resumeAll();
    EXPECT_FALSE(clock.paused(byAll));
    EXPECT_TRUE(clock.paused(byName));
    clock.resume(tunes_loop);
    EXPECT_FALSE(clock.paused(byName));
}

TEST_F(SoundClockTest, FadesAndStepsAreGameClock) {
    const VoiceId v = clock.play(tunes_loop, true);
    clock.setGain(v, 0, 1000);
    steps(15, 30); // half a second at 30 steps a second
    EXPECT_NEAR(clock.gain(v), 0.5, 1e-9);
    EXPECT_NEAR(clock.position(v), 0.5, 1e-9);
    // Two more seconds take the position from 0.5 back to 0.5. The fade ended half a second into
    // them and its gain then rests at exactly 0.
    steps(60, 30); // a looping voice wraps at its length
    EXPECT_NEAR(clock.position(v), 0.5, 1e-9);
    EXPECT_EQ(clock.gain(v), 0);
}

TEST_F(SoundClockTest, PastTheVoiceLimitTheLowestPriorityGoesUnheard) {
    clock.setVoiceLimit(2);
    clock.play(sfx_second);                       // priority 0
    const VoiceId music = clock.play(tunes_loop); // 5
    const VoiceId blip = clock.play(sfx_blip);    // 1
    const auto heard = clock.state().voices;
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].id, music);
    EXPECT_EQ(heard[1].id, blip);
    EXPECT_EQ(clock.play(SoundId{"sfx_missing"}), 0u) << "what the pack lacks plays nothing";
}

TEST_F(SoundClockTest, GroupsLoadInAFixedNumberOfStepsAndTheirSoundsPlayAnyway) {
    EXPECT_NE(clock.play(sfx_blip), 0u) << "a sound of an unloaded group still plays";
    clock.loadGroup("hub");
    // The two halves add up to a whole load while groupLoadSteps is even; an odd count would lose
    // a step to integer division.
    steps(SoundClock::groupLoadSteps / 2);
    EXPECT_DOUBLE_EQ(clock.groupProgress("hub"), 0.5);
    EXPECT_FALSE(clock.groupLoaded("hub"));
    steps(SoundClock::groupLoadSteps / 2);
    EXPECT_TRUE(clock.groupLoaded("hub"));
    clock.stopGroup("hub");
    EXPECT_FALSE(clock.playing(sfx_blip));
    clock.unloadGroup("hub");
    EXPECT_EQ(clock.groupProgress("hub"), 0);
}

} // namespace
