#pragma once
// Keeps the steps at the world's step rate. Each step is due one period after the last one was
// due, so small delays even out; after a stall the count starts again from now instead of
// racing through the missed steps.

#include <chrono>
#include <functional>

namespace platform {

class Pacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    Pacer();
    Pacer(Now now, SleepUntil sleepUntil);

    /// Returns when the next step is due at this many steps a second.
    void wait(double stepsPerSecond);

private:
    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point due_;
};

} // namespace platform
