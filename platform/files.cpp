/*
 * Reads and writes files beneath a fixed root, and works out where the two roots lie. Relative
 * paths given to FolderFiles and UserFolder go through a resolve step that refuses whatever
 * isPlainRelativePath rejects before the root is put in front. Refusals and most disk errors come
 * back as an empty optional, false or an empty string rather than as an exception.
 * UserFolder::write has a fixed order: check the target and the size limit, fill a temporary file,
 * flush and close it, rename it, then sync the folder.
 */
#include "platform/files.hpp"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

bool isPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty part. For "a/b" the last part ends at 3 and start becomes 4,
    // which ends the loop.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

std::optional<std::string> readWhole(const fs::path& file) {
    // A folder opens as a stream of nothing; only a real file has content.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Read into room of the file's size: a stream that grows as it reads would hand over room
    // for up to twice the file, held as long as the bytes are (a long sound, as it plays).
    const auto size = fs::file_size(file, ec);
    // If the size cannot be had, the string starts empty and the loop below reads the whole file
    // in pieces.
    std::string bytes(ec ? 0 : size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank gives fewer bytes than asked. The short read also sets the stream's end
    // and fail bits, so the loop below is not entered.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew since its size was taken is read to its end.
    for (char more[4096]; in;) {
        in.read(more, sizeof more);
        bytes.append(more, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets the fail bit too, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string reason(int error) { return std::strerror(error); }

// One write may take only part of the bytes: if 6 of 10 are taken, the next round offers the other
// 4. A call interrupted by a signal is tried again. On false, errno still holds the cause for the
// caller.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Asks about the permission without opening the file. Folders and links that lead nowhere are not
// regular files, so they count as unreadable.
bool readable(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) == 0;
}

// A write's temporary file is its target's name and six letters or digits ("ZQSP.csv.a1B2c3");
// every file the game writes ends in one of these.
bool isStaleTemporary(const std::string& name) {
    constexpr std::size_t tail = 7; // the point and the six
    // For "ZQSP.csv.a1B2c3", 15 characters long, the point is looked for at 15 - 7 = 8 and the six
    // characters at 9 to 14.
    if (name.size() <= tail || name[name.size() - tail] != '.') return false;
    for (std::size_t i = name.size() - tail + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    // What is left must have a known ending with something before it: "ZQSP.csv" passes, while a
    // bare ".csv" does not.
    const std::string_view target(name.data(), name.size() - tail);
    for (std::string_view ending : {".csv", ".txt", ".png", ".damaged"})
        if (target.size() > ending.size() && target.ends_with(ending)) return true;
    return false;
}

// The rename itself is only lasting once the folder's entry is on the disk too.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Failure here is passed over: the rename has already taken effect, so the write still counts
    // as done.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FolderFiles::FolderFiles(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> FolderFiles::resolve(std::string_view path) const {
    // Refuses without a word, as this class has no log; UserFolder::resolve logs the same refusal.
    if (!isPlainRelativePath(path)) return std::nullopt;
    return root_ / fs::path(path);
}

std::optional<std::string> FolderFiles::read(std::string_view path) {
    auto file = resolve(path);
    if (!file) return std::nullopt;
    return readWhole(*file);
}

std::optional<std::size_t> FolderFiles::size(std::string_view path) {
    const auto file = resolve(path);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    const auto bytes = fs::file_size(*file, ec);
    return ec ? std::nullopt : std::optional(static_cast<std::size_t>(bytes));
}

std::optional<std::string> FolderFiles::readRange(std::string_view path, std::size_t offset,
                                                  std::size_t length) {
    auto file = resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    // The offset is compared first so that the unsigned subtraction cannot wrap, and no sum of
    // offset and length is formed that could overflow. With 100 bytes, offset 90 and length 20,
    // only 10 remain and the answer is nothing; a range is given whole or not at all.
    if (offset > size || size - offset < length) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(length, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return std::nullopt;
    return bytes;
}

// The log is held by reference, so it must outlive this object.
UserFolder::UserFolder(fs::path root, engine::Log& log) : root_(std::move(root)), log_(log) {}

std::optional<fs::path> UserFolder::resolve(std::string_view path) {
    if (!isPlainRelativePath(path)) {
        log_.line("Refused a user file path that leaves the data folder: " + std::string(path));
        return std::nullopt;
    }
    return root_ / fs::path(path);
}

std::optional<std::string> UserFolder::read(std::string_view path) {
    auto file = resolve(path);
    if (!file) return std::nullopt;
    return readWhole(*file);
}

bool UserFolder::write(std::string_view path, std::string_view bytes) {
    auto file = resolve(path);
    if (!file) return false;
    // Always returns false, so that a failing step can log and leave write in one statement. The
    // error number is passed in because later calls may change errno.
    const auto fail = [&](const std::string& what, int error) {
        log_.line("Could not save " + file->string() + ": " + what + ": " + reason(error));
        return false;
    };
    // The player's file may hold what no other copy holds; what cannot be read is not ours to
    // replace.
    if (occupied(path) && !readable(*file)) {
        log_.line("Could not save " + file->string() +
                  ": something stands there that cannot be read, and it is left as it is");
        return false;
    }
    // The old version of the target is left out of the sum because the new one takes its place.
    // With a limit of 1000, other files of 700 and a target of 200, a write of 300 just fits.
    if (sizeLimit_ && sizeWithout(*file) + bytes.size() > *sizeLimit_)
        return fail("no room", ENOSPC);

    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems. mkstemp overwrites the six X's in place, so temp then holds the real name.
    std::string temp = file->string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("no temporary file", errno);
    // mkstemp makes the file private; a save is an ordinary file of the user.
    ::fchmod(fd, 0644);

    const bool written = writeAll(fd, bytes);
    // errno is copied after each step, since the next call may overwrite it before the failure is
    // reported.
    const int writeError = errno;
    // The bytes must be on the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose content never arrived.
    const bool flushed = written && ::fsync(fd) == 0;
    const int flushError = errno;
    // Closes even after a failed write or flush, so the descriptor is not leaked.
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !flushed || !closed) {
        ::unlink(temp.c_str());
        if (!written) return fail("writing", writeError);
        if (!flushed) return fail("flushing", flushError);
        return fail("closing", closeError);
    }
    if (::rename(temp.c_str(), file->c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        return fail("replacing the old file", renameError);
    }
    syncFolder(file->parent_path());
    return true;
}

bool UserFolder::exists(std::string_view path) {
    auto file = resolve(path);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

bool UserFolder::occupied(std::string_view path) {
    auto file = resolve(path);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // occupying the name.
    return file && fs::exists(fs::symlink_status(*file, ec));
}

bool UserFolder::remove(std::string_view path) {
    auto file = resolve(path);
    if (!file) return false;
    std::error_code ec;
    // A file that is not there gives false without an error, so nothing is logged for it.
    const bool removed = fs::remove(*file, ec);
    if (ec) log_.line("Could not remove " + file->string() + ": " + ec.message());
    return removed;
}

std::string UserFolder::where(std::string_view path) {
    auto file = resolve(path);
    return file ? file->string() : std::string{};
}

// Totals the regular files in the root and its subfolders, leaving out the one about to be
// replaced. A file whose size cannot be read adds nothing.
std::uintmax_t UserFolder::sizeWithout(const fs::path& file) const {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code sizeError;
        if (it->path() == file || !it->is_regular_file(sizeError)) continue;
        const auto size = it->file_size(sizeError);
        if (!sizeError) total += size;
    }
    return total;
}

int UserFolder::removeStaleTemporaries() {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root_, ec)) {
        std::error_code kindError;
        if (!entry.is_regular_file(kindError) || !isStaleTemporary(entry.path().filename()))
            continue;
        // Each entry has its own error codes, so one that cannot be removed is left uncounted and
        // the walk goes on.
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    if (removed > 0)
        log_.line("Removed " + std::to_string(removed) +
                  " temporary file(s) of saves that were cut short");
    return removed;
}

std::optional<fs::path> userDataFolder(engine::Log& log) {
    // A data home that is empty or relative counts as none set: the default under the home
    // folder is used, not a folder at the root or wherever the game was started from.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && !fs::path(data).is_absolute())
        unsetenv("XDG_DATA_HOME");
    // On Linux SDL reads XDG_DATA_HOME itself, so the variable has to be dealt with before this
    // call. The returned string belongs to the caller and is released with SDL_free once copied.
    char* pref = SDL_GetPrefPath("", "vorsa");
    if (!pref) {
        log.line(std::string("No user data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    fs::path folder(pref);
    SDL_free(pref);
    return folder;
}

std::optional<fs::path> findPack() {
    const auto hasIndex = [](const fs::path& p) {
        std::error_code ec;
        return fs::is_regular_file(p / "index.bin", ec);
    };
    // An empty variable counts as unset. One that names a folder without an index gives nothing,
    // with no fallback to the usual places.
    if (const char* forced = std::getenv("VORSA_PACK"); forced && *forced) {
        fs::path p(forced);
        return hasIndex(p) ? std::optional(p) : std::nullopt;
    }
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const fs::path exeDir(base);
    SDL_free(base);
    for (const auto& p : {exeDir / "pack", exeDir / ".." / "share" / "vorsa" / "pack"}) {
        // Removes the ".." by text alone: "/usr/bin/../share/vorsa/pack" becomes
        // "/usr/share/vorsa/pack".
        if (hasIndex(p)) return p.lexically_normal();
    }
    return std::nullopt;
}

} // namespace platform
