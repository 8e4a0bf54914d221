#include "tools/devtool/hearing.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr int rate = 44100;

/// A second of a tone, mono, whole cycles of it so that it comes round cleanly, shaped by
/// `gain` over time (0 to 1).
template <class Gain> std::vector<std::int16_t> tone(double hz, Gain gain) {
    std::vector<std::int16_t> s(rate);
    for (int i = 0; i < rate; ++i) {
        const double t = static_cast<double>(i) / rate;
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(8000 * gain(t) * std::sin(2 * std::numbers::pi * hz * t)));
    }
    return s;
}

auto steady(double) { return 1.0; }

TEST(Hearing, ASeamIsJudgedByWhatTheSoundDoesBesideIt) {
    // A low hum moves little from sample to sample, so a notch at its end, or a seam that
    // cuts a cycle short, steps far more than anything near it.
    const auto clean = tone(110, steady);
    auto notched = clean;
    notched[notched.size() - 1] = 0;
    notched[notched.size() - 2] = 0;
    auto cut = clean;
    cut.resize(cut.size() - 100);
    // Noise steps a lot everywhere: its seam is no louder than its inside.
    std::vector<std::int16_t> noise(rate);
    unsigned seed = 7;
    for (auto& v : noise) {
        seed = seed * 1103515245 + 12345;
        v = static_cast<std::int16_t>(static_cast<int>((seed >> 16) % 16000) - 8000);
    }
    // A low hum under a hiss: broken at the seam, the break stands out of the hiss's
    // own steps.
    auto hissing = [&](const std::vector<std::int16_t>& hum) {
        auto mixed = hum;
        for (std::size_t i = 0; i < mixed.size(); ++i)
            mixed[i] = static_cast<std::int16_t>(mixed[i] + noise[i % noise.size()] / 8);
        return mixed;
    };
    const auto hissingClean = hissing(clean), hissingCut = hissing(cut);
    struct Case {
        const char* what;
        const std::vector<std::int16_t>& samples;
        bool clicks;
    } cases[] = {{"a clean hum", clean, false},
                 {"a hum notched at its end", notched, true},
                 {"a hum cut mid-cycle", cut, true},
                 {"noise", noise, false},
                 {"a hum under a hiss", hissingClean, false},
                 {"a hum cut mid-cycle under a hiss", hissingCut, true}};
    for (const auto& c : cases) {
        const auto h = devtool::hear(1, rate, c.samples);
        const bool clicks = h.seamStep > 2 * h.stepsNearSeam + 64 || h.seamBend > h.bendsNearSeam;
        EXPECT_EQ(clicks, c.clicks)
            << c.what << ": seam " << h.seamStep << ", near " << h.stepsNearSeam << "; bend "
            << h.seamBend << ", near " << h.bendsNearSeam;
    }
    // The old measure, the seam against the largest step anywhere, passed the notch.
    EXPECT_LT(std::abs(int{notched.front()} - int{notched.back()}),
              devtool::hear(1, rate, notched).largestStep);
}

TEST(Hearing, ALoopThatFadesInJumpsWhereItComesRound) {
    const auto level = devtool::hear(1, rate, tone(220, steady));
    EXPECT_NEAR(level.seamJumpDb, 0, 0.5);
    // Rising from silence over its first half second, as a loop with a fade at its start.
    const auto faded =
        devtool::hear(1, rate, tone(220, [](double t) { return std::min(1.0, 2 * t); }));
    EXPECT_LT(faded.seamJumpDb, -6);
}

TEST(Hearing, AThumpIsAStartLouderThanWhatFollowsIt) {
    const auto even = devtool::hear(1, rate, tone(220, steady));
    EXPECT_LT(even.onsetDb, 1);
    const auto thump =
        devtool::hear(1, rate, tone(220, [](double t) { return t < 0.01 ? 1.0 : 0.25; }));
    EXPECT_GT(thump.onsetDb, 6);
}

} // namespace
