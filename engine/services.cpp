/*
 * Expands one seed into four state words, then derives whole and real numbers from the same
 * stream, so the order of draws decides every result.
 */
#include "engine/services.hpp"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::seed_with(std::uint64_t seed) {
    // Each call advances seed, and distinct inputs mix to distinct words, so the state cannot be
    // all zero, which would yield zeros forever.
    for (auto& s : state_) s = splitmix(seed);
}

// xoshiro256**: small, fast and the same on every machine.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    // Returns without drawing, so the stream does not advance.
    if (hi < lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

double Random::real(double hi) { return static_cast<double>(next() >> 11) * 0x1.0p-53 * hi; }

} // namespace engine
