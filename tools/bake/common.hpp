#pragma once
// What every part of the bake shares: failures that name a file and a line, hashing, files
// written whole or not at all, and names that outlive the source text they were read from.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace bake {

namespace fs = std::filesystem;

/// A source that cannot be baked: where, and why. Thrown by the recipes, printed by the bake as
/// "file:line: reason".
class Failure : public std::exception {
public:
    Failure(fs::path file, int line, std::string reason);
    const char* what() const noexcept override { return message_.c_str(); }
    const fs::path& file() const { return file_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    fs::path file_;
    int line_;
    std::string reason_, message_;
};

[[noreturn]] void fail(const fs::path& file, int line, std::string reason);

/// A path as people read it in the build log: relative to the working folder when inside it.
std::string displayPath(const fs::path& path);

/// 64-bit content hash (not for security, only to tell contents apart).
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 0);
std::uint64_t hashCombine(std::uint64_t a, std::uint64_t b);
std::string hex(std::uint64_t value);

/// The whole file, or a Failure naming it.
std::string readFile(const fs::path& path);
/// Writes to a temporary file beside `path` and renames it over, so a reader sees the old file
/// or the new one and never a part.
void writeFileAtomic(const fs::path& path, std::string_view bytes);

/// A copy of `name` that lives as long as the bake, for ids that keep a view of their name.
std::string_view intern(std::string_view name);

bool isIdentifier(std::string_view name);

} // namespace bake
