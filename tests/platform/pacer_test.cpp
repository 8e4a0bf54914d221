#include "platform/pacer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Pacer;
using namespace std::chrono;

// A second of steps at each rate. A shared machine may stall one attempt past a whole step,
// which the pacer rightly does not make up, so each rate has three tries.
TEST(Pacer, HoldsTheStepRateWithinOnePercent) {
    for (double rate : {15.0, 30.0, 60.0}) {
        double best = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            Pacer pacer;
            pacer.wait(rate); // the count starts here
            const auto start = steady_clock::now();
            const int steps = static_cast<int>(rate);
            for (int i = 0; i < steps; ++i) pacer.wait(rate);
            const double seconds = duration<double>(steady_clock::now() - start).count();
            best = steps / seconds;
            if (std::abs(best - rate) <= rate * 0.01) break;
        }
        EXPECT_NEAR(best, rate, rate * 0.01) << rate << " steps a second";
    }
}

TEST(Pacer, AfterAStallItDoesNotRaceToCatchUp) {
    auto now = Pacer::Clock::time_point{};
    std::vector<Pacer::Clock::time_point> steps;
    Pacer pacer([&] { return now; }, [&](Pacer::Clock::time_point until) { now = until; });
    const auto step = [&] {
        pacer.wait(15);
        steps.push_back(now);
    };
    step();
    step();
    now += seconds(2); // the machine stalls
    for (int i = 0; i < 4; ++i) step();
    // After the stall the next steps come a full period apart again, not back to back.
    for (std::size_t i = 3; i < steps.size(); ++i)
        EXPECT_NEAR(duration<double>(steps[i] - steps[i - 1]).count(), 1.0 / 15, 1e-6) << i;
}

} // namespace
