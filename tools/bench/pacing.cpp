// How well the loop's pacer holds 15, 30 and 60 steps a second, and what it does after a stall.
//
// First on a made-up clock, where a step and its picture take a fixed time and the sleep is
// exact: this is the pacer's own arithmetic, over a long run. Then on the real clock for a few
// seconds at each rate, with a busy step and picture as the loop runs them, and one stall of
// a third of a second in the middle: the steps in the second after it must not exceed the rate.

#include "platform/pacer.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using platform::Pacer;
using Clock = Pacer::Clock;
using namespace std::chrono_literals;

/// The times at which steps began, and where the stall ended.
struct Run {
    std::vector<Clock::time_point> starts;
    Clock::time_point stallEnd{};
};

struct Figures {
    double rate = 0;       ///< steps a second outside the stall
    double worstGapMs = 0; ///< the longest gap between two steps away from the stall
    int afterStall = 0;    ///< steps begun in the second after the stall
};

Figures measure(const Run& run) {
    Figures f;
    // The rate is taken over the parts before and after the stall, first step to last of each.
    std::size_t stallAt = run.starts.size();
    for (std::size_t i = 0; i < run.starts.size(); ++i)
        if (run.starts[i] >= run.stallEnd) {
            stallAt = i;
            break;
        }
    const auto span = [&](std::size_t a, std::size_t b) {
        return std::chrono::duration<double>(run.starts[b] - run.starts[a]).count();
    };
    const std::size_t before = stallAt - 1; // the stalled step began here
    const std::size_t last = run.starts.size() - 1;
    f.rate =
        static_cast<double>(before + (last - stallAt)) / (span(0, before) + span(stallAt, last));
    for (std::size_t i = 1; i < before; ++i)
        f.worstGapMs = std::max(f.worstGapMs, span(i - 1, i) * 1000);
    for (std::size_t i = stallAt; i < run.starts.size(); ++i)
        if (run.starts[i] - run.stallEnd < 1s) ++f.afterStall;
    return f;
}

/// Runs `steps` steps at the rate; step number `stallStep` takes `stall` instead of `work`.
template <class Now, class Busy>
Run loop(Pacer& pacer, Now now, Busy busy, double rate, int steps, int stallStep,
         Clock::duration work, Clock::duration stall) {
    Run run;
    for (int s = 0; s < steps; ++s) {
        run.starts.push_back(now());
        busy(s == stallStep ? stall : work); // the step, then its picture straight after
        if (s == stallStep) run.stallEnd = now();
        pacer.wait(rate);
    }
    return run;
}

void report(const char* clock, double rate, const Figures& f) {
    std::printf("pacing %s clock at %2.0f: %.3f steps/s (%+.3f%%), longest gap %.2f ms, "
                "%d steps in the second after a stall (at most %.0f)\n",
                clock, rate, f.rate, (f.rate / rate - 1) * 100, f.worstGapMs, f.afterStall,
                rate + 1);
}

} // namespace

int main() {
    const double rates[] = {15, 30, 60};
    const auto work = 4ms; // a step and its picture

    for (double rate : rates) {
        Clock::time_point fake{};
        Pacer pacer([&] { return fake; }, [&](Clock::time_point t) { fake = std::max(fake, t); });
        const auto busy = [&](Clock::duration d) { fake += d; };
        const int steps = static_cast<int>(rate * 600); // ten minutes
        const auto run = loop(
            pacer, [&] { return fake; }, busy, rate, steps, steps / 2, work,
            std::chrono::milliseconds(333));
        report("made-up", rate, measure(run));
    }

    for (double rate : rates) {
        Pacer pacer;
        const auto busy = [](Clock::duration d) {
            const auto until = Clock::now() + d;
            while (Clock::now() < until) {
            }
        };
        const int steps = static_cast<int>(rate * 4);
        const auto run = loop(pacer, Clock::now, busy, rate, steps, steps / 2, work,
                              std::chrono::milliseconds(333));
        report("real", rate, measure(run));
    }
    return 0;
}
