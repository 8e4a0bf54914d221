#pragma once
// Files on disk: the baked pack (read only, found beside the executable) and the user's data
// folder, where every write is made whole or not at all.

#include "engine/services.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// A path that stays inside its folder: relative, no "..", no empty parts.
bool isPlainRelativePath(std::string_view path);

/// A folder read as it is, such as the pack.
class FolderFiles : public engine::ReadFiles {
public:
    explicit FolderFiles(std::filesystem::path root);
    std::optional<std::string> read(std::string_view path) override;
    std::optional<std::string> readRange(std::string_view path, std::size_t offset,
                                         std::size_t length) override;
    std::optional<std::size_t> size(std::string_view path) override;
    const std::filesystem::path& root() const { return root_; }

private:
    std::optional<std::filesystem::path> resolve(std::string_view path) const;
    std::filesystem::path root_;
};

/// The user's data folder. A write goes to a temporary file beside the target, is flushed to
/// the disk and renamed over it, so a full disk, a read-only folder or a crash mid-write leaves
/// the old file whole. A file that stands there but cannot be read is never written over.
class UserFolder final : public engine::UserFiles {
public:
    UserFolder(std::filesystem::path root, engine::Log& log);
    std::optional<std::string> read(std::string_view path) override;
    bool write(std::string_view path, std::string_view bytes) override;
    bool exists(std::string_view path) override;
    bool occupied(std::string_view path) override;
    bool remove(std::string_view path) override;
    std::string where(std::string_view path) override;
    const std::filesystem::path& root() const { return root_; }

    /// Removes the temporary files of writes that a kill or a crash cut short ("ZQSP.csv.a1B2c3"
    /// beside "ZQSP.csv"); the number removed.
    int removeStaleTemporaries();
    /// The most the folder's files may hold together; a write past it fails as on a full disk.
    void limitSize(std::uintmax_t bytes) { sizeLimit_ = bytes; }

private:
    std::optional<std::filesystem::path> resolve(std::string_view path);
    std::uintmax_t sizeWithout(const std::filesystem::path& file) const;
    std::filesystem::path root_;
    engine::Log& log_;
    std::optional<std::uintmax_t> sizeLimit_;
};

/// ~/.local/share/vorsa on Linux (XDG_DATA_HOME when set), made when missing.
std::optional<std::filesystem::path> userDataFolder(engine::Log& log);

/// The baked pack: <exe dir>/pack, or <exe dir>/../share/vorsa/pack when installed, whatever the
/// working folder. VORSA_PACK overrides both, for tests. Nothing when no index is found there.
std::optional<std::filesystem::path> findPack();

} // namespace platform
