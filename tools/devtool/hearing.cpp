#include "tools/devtool/hearing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace devtool {

namespace {

/// Quieter than this is silence, here as in the bake: -50 dB under full scale.
constexpr double silenceDb = -50;

double toDb(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-10)); }

} // namespace

Heard hear(int channels, int rate, const std::vector<std::int16_t>& samples) {
    Heard h;
    const auto ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / ch;
    if (frames == 0) return h;
    const auto at = [&](std::size_t f, std::size_t c) { return int{samples[f * ch + c]}; };
    int peak = 0, first = 0;
    // The sound played round: frame f of it, for any f, counted from its first frame.
    const auto round = [&](std::ptrdiff_t f, std::size_t c) {
        const auto length = static_cast<std::ptrdiff_t>(frames);
        return at(static_cast<std::size_t>(((f % length) + length) % length), c);
    };
    // The largest step over the frames within `reach` of frame `centre`, played round.
    const auto stepsAround = [&](std::ptrdiff_t centre, std::ptrdiff_t reach) {
        int most = 0;
        for (std::size_t c = 0; c < ch; ++c)
            for (auto f = centre - reach; f < centre + reach; ++f)
                most = std::max(most, std::abs(round(f + 1, c) - round(f, c)));
        return most;
    };
    for (std::size_t c = 0; c < ch; ++c) {
        first = std::max(first, std::abs(at(0, c)));
        for (std::size_t f = 0; f + 1 < frames; ++f)
            h.largestStep = std::max(h.largestStep, std::abs(at(f + 1, c) - at(f, c)));
    }
    const auto reach = static_cast<std::ptrdiff_t>(std::max(rate / 2000, 4)); // half a millisecond
    h.seamStep = stepsAround(-1, reach);
    const auto apart = static_cast<std::ptrdiff_t>(rate / 50); // 20 ms
    for (std::ptrdiff_t k = 1; k <= 5; ++k)
        h.stepsNearSeam = std::max({h.stepsNearSeam, stepsAround(-1 - k * apart, reach),
                                    stepsAround(-1 + k * apart, reach)});
    for (auto v : samples) peak = std::max(peak, std::abs(int{v}));
    h.peakDb = toDb(peak / 32768.0);
    h.firstDb = toDb(first / 32768.0);

    // Loudness over any stretch of frames, the sound played round, from a running sum.
    std::vector<double> energy(frames + 1, 0);
    for (std::size_t f = 0; f < frames; ++f) {
        double e = 0;
        for (std::size_t c = 0; c < ch; ++c) e += double(at(f, c)) * at(f, c);
        energy[f + 1] = energy[f] + e;
    }
    const auto length = static_cast<std::ptrdiff_t>(frames);
    const auto summed = [&](std::ptrdiff_t from, std::ptrdiff_t to) { // from < to, within a round
        const auto wrap = [&](std::ptrdiff_t f) { return ((f % length) + length) % length; };
        const auto a = wrap(from), b = a + (to - from);
        if (b <= length)
            return energy[static_cast<std::size_t>(b)] - energy[static_cast<std::size_t>(a)];
        return energy[frames] - energy[static_cast<std::size_t>(a)] +
               energy[static_cast<std::size_t>(b - length)];
    };
    const auto rmsDb = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        if (to <= from) return -200.0;
        return toDb(std::sqrt(summed(from, to) /
                              static_cast<double>((to - from) * static_cast<std::ptrdiff_t>(ch))) /
                    32768);
    };
    const auto span = static_cast<std::ptrdiff_t>(rate / 20); // 50 ms either side
    const auto jumpAt = [&](std::ptrdiff_t f) { return rmsDb(f, f + span) - rmsDb(f - span, f); };
    if (length >= 4 * span) {
        h.seamJumpDb = jumpAt(0);
        std::vector<double> inside;
        for (auto f = span; f + span <= length - span; f += span / 2)
            inside.push_back(std::abs(jumpAt(f)));
        const auto at95 = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * 95 / 100);
        std::nth_element(inside.begin(), at95, inside.end());
        h.jumpsInsideDb = *at95;
    }
    // The bend at frame f: how far the mean of the four frames from f parts from the line
    // through the means of the eight before it. The sound's own motion, however fast, bends
    // little; a seam that breaks a low hum under a hiss bends it where a plain step, lost in
    // the hiss, would not show.
    {
        constexpr std::ptrdiff_t k = 4;
        const auto around = static_cast<std::ptrdiff_t>(rate / 9); // a little over 0.1 s
        if (length > 2 * around) {
            std::vector<std::vector<double>> sums(ch);
            for (std::size_t c = 0; c < ch; ++c) {
                auto& run = sums[c];
                run.assign(static_cast<std::size_t>(2 * around + 1), 0);
                for (std::ptrdiff_t i = 0; i < 2 * around; ++i)
                    run[static_cast<std::size_t>(i + 1)] =
                        run[static_cast<std::size_t>(i)] + round(i - around, c);
            }
            // Frame f counted from the seam, which falls at `around` in the sums.
            const auto bend = [&](std::ptrdiff_t f) {
                double most = 0;
                for (const auto& run : sums) {
                    const auto mean = [&](std::ptrdiff_t from) {
                        const auto a = static_cast<std::size_t>(from + around);
                        return (run[a + k] - run[a]) / k;
                    };
                    most = std::max(most, std::abs(mean(f) - 2 * mean(f - k) + mean(f - 2 * k)));
                }
                return most;
            };
            h.seamBend = bend(0);
            constexpr std::ptrdiff_t clear = 50; // frames either side of the seam left out
            for (auto f = -around + 2 * k; f < around - k; ++f)
                if (std::abs(f) > clear) h.bendsNearSeam = std::max(h.bendsNearSeam, bend(f));
        }
    }
    const auto ms = static_cast<std::ptrdiff_t>(rate / 1000);
    h.onsetDb = rmsDb(0, 10 * ms) - rmsDb(10 * ms, 40 * ms);

    // Loudness and silence in windows of 10 ms and 50 ms, as the bake measures them.
    const double gate = std::pow(10.0, silenceDb / 20) * 32768;
    const auto windowPeak = [&](std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from * ch; i < to * ch; ++i)
            p = std::max(p, std::abs(int{samples[i]}));
        return p;
    };
    const auto tenMs = static_cast<std::size_t>(rate / 100);
    std::size_t end = frames;
    while (end >= tenMs && windowPeak(end - tenMs, end) < gate) end -= tenMs;
    h.silentTailSeconds = static_cast<double>(frames - end) / rate;

    const auto fiftyMs = static_cast<std::size_t>(rate / 20);
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t from = 0; from < frames; from += fiftyMs) {
        const auto to = std::min(frames, from + fiftyMs);
        double w = 0;
        for (std::size_t i = from * ch; i < to * ch; ++i) w += double(samples[i]) * samples[i];
        const auto n = (to - from) * ch;
        if (std::sqrt(w / static_cast<double>(n)) < gate) continue;
        sum += w;
        counted += n;
    }
    if (counted) h.loudnessDb = toDb(std::sqrt(sum / static_cast<double>(counted)) / 32768);
    return h;
}

} // namespace devtool
