/*
 * Gives the bake its shared ground: errors tied to a source line, content hashes, whole-file
 * reading and writing, and lasting names. File errors leave through fail() as a Failure, whose
 * text is composed once when it is built. The cache names its files with hashBytes() and hex(), so
 * changing either formula makes what is already kept unfindable.
 */
#include "tools/bake/common.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include <unordered_set>

namespace bake {

Failure::Failure(fs::path file, int line, std::string reason)
    : file_(std::move(file)), line_(line), reason_(std::move(reason)) {
    // Uses the members, as the parameters have been moved from by now. A line of 0 or less means
    // the whole file: "a.toml:12: reason" becomes "a.toml: reason".
    message_ = line_ > 0 ? fmt::format("{}:{}: {}", displayPath(file_), line_, reason_)
                         : fmt::format("{}: {}", displayPath(file_), reason_);
}

void fail(const fs::path& file, int line, std::string reason) {
    throw Failure(file, line, std::move(reason));
}

std::string displayPath(const fs::path& path) {
    std::error_code ec;
    const auto cwd = fs::current_path(ec);
    if (!ec && path.is_absolute()) {
        const auto rel = path.lexically_relative(cwd);
        // From /w, the path /w/data/a.toml shows as data/a.toml, while /x/a.toml would start with
        // ".." and so stays absolute.
        if (!rel.empty() && *rel.begin() != "..") return rel.string();
    }
    return path.string();
}

namespace {
// Each step can be undone, so different inputs never give the same output. Zero maps to zero,
// which is why callers stir in a constant first.
constexpr std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}
} // namespace

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) {
    // The length goes in at the start because the tail is padded with zeros: without it "a" and
    // "a" plus a zero byte would hash alike.
    std::uint64_t h = mix(seed ^ 0x9E3779B97F4A7C15ull ^ bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t k;
        // Copied rather than cast, as the text may start at an address not aligned for 64 bits.
        std::memcpy(&k, bytes.data() + i, 8);
        h = mix(h ^ mix(k)) * 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i < bytes.size(); ++i, ++k)
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * k);
    return mix(h ^ mix(tail ^ 0x51ED27u));
}

// The two sides are treated differently, so the order of the arguments matters.
std::uint64_t hashCombine(std::uint64_t a, std::uint64_t b) {
    return mix(a * 0x9E3779B97F4A7C15ull ^ mix(b + 0x632BE59BD9B4E019ull));
}

std::string hex(std::uint64_t value) { return fmt::format("{:016x}", value); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, 0, "cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

void writeFileAtomic(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    fs::create_directories(path.parent_path());
    const auto temp = path.parent_path() /
                      fmt::format(".{}.{}.{}.tmp", path.filename().string(), getpid(), counter++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out so that a full disk shows in the check below; the block then
        // closes the file before the rename.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            fail(path, 0, "cannot be written");
        }
    }
    fs::rename(temp, path);
}

std::string_view intern(std::string_view name) {
    static std::mutex lock;
    static std::unordered_set<std::string> names;
    std::lock_guard guard(lock);
    // The set never moves its strings when it grows, and nothing is erased, so views handed out
    // earlier stay valid.
    return *names.emplace(name).first;
}

bool isIdentifier(std::string_view name) {
    if (name.empty()) return false;
    auto word = [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9');
    };
    if (name[0] >= '0' && name[0] <= '9') return false;
    for (char c : name)
        if (!word(c)) return false;
    return true;
}

} // namespace bake
