#include "platform/pacer.hpp"

#include <algorithm>
#include <thread>

namespace platform {

Pacer::Pacer() : Pacer(Clock::now, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

Pacer::Pacer(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)), due_(now_()) {}

void Pacer::wait(double stepsPerSecond) {
    const double rate = std::clamp(stepsPerSecond, 1.0, 1000.0);
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    due_ += period;
    const auto now = now_();
    // More than a whole step behind: a stall, not jitter. The missed steps are not made up.
    if (now - due_ > period) {
        due_ = now;
        return;
    }
    if (now < due_) sleepUntil_(due_);
}

} // namespace platform
