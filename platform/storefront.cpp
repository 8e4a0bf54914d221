#include "platform/storefront.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Names go into a line-based file, so one with a blank or a control character would split it.
bool plainName(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    for (unsigned char c : id)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

} // namespace

LocalStorefront::LocalStorefront(engine::UserFiles& files, engine::Log& log)
    : files_(files), log_(log) {
    load();
}

LocalStorefront::~LocalStorefront() {
    if (dirty_) save();
}

// One record a line: "stat NAME VALUE" or "achievement NAME". A damaged line is skipped, so a
// damaged file keeps whatever still reads.
void LocalStorefront::load() {
    const auto bytes = files_.read(fileName);
    if (!bytes && files_.occupied(fileName)) {
        keepsFile_ = false;
        log_.line("Storefront records: " + files_.where(fileName) +
                  " cannot be read; it is left as it is and nothing is recorded this time");
    }
    if (!bytes) return;
    std::istringstream in(*bytes);
    std::string line;
    int damaged = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind, name, value, extra;
        words >> kind >> name >> value >> extra;
        if (!extra.empty() || !plainName(name)) {
            ++damaged;
        } else if (kind == "achievement" && value.empty()) {
            achievements_.insert(name);
        } else if (kind == "stat") {
            std::int64_t n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec == std::errc{} && end == value.data() + value.size() && !value.empty())
                stats_[name] = n;
            else
                ++damaged;
        } else {
            ++damaged;
        }
    }
    if (damaged == 0) return;
    log_.line("Storefront records: skipped " + std::to_string(damaged) + " damaged line(s)");
    // The next save leaves the damaged lines out, so the file as it was is kept beside it.
    const std::string copy = std::string(fileName) + ".damaged";
    if (files_.write(copy, std::string_view(*bytes).substr(0, damagedCopyLimit)))
        log_.line("Storefront records: the old file is kept as " + copy +
                  (bytes->size() > damagedCopyLimit
                       ? " (its first " + std::to_string(damagedCopyLimit) + " bytes)"
                       : std::string()));
}

void LocalStorefront::save() {
    if (!keepsFile_) {
        dirty_ = false;
        return;
    }
    std::string out;
    for (const auto& [name, value] : stats_) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out += "stat " + name + ' ' + std::string(digits, end) + '\n';
    }
    for (const auto& name : achievements_) out += "achievement " + name + '\n';
    // A failed write keeps the change pending, and each failure makes the wait for the next
    // try longer: a disk that stays full is not asked at every step.
    dirty_ = !files_.write(fileName, out);
    if (dirty_) {
        retryIn_ = retryPause_;
        retryPause_ = std::min(retryPause_ * 2, longestRetryPause);
    } else {
        retryPause_ = firstRetryPause;
    }
}

void LocalStorefront::update() {
    if (!running_) return;
    ++updates_;
    if (!dirty_) return;
    if (retryIn_ > 0)
        --retryIn_;
    else
        save();
}

bool LocalStorefront::achieved(std::string_view id) {
    return achievements_.find(id) != achievements_.end();
}

void LocalStorefront::grant(std::string_view id) {
    if (!running_) return;
    if (!plainName(id)) {
        log_.line("Storefront: refused an achievement name with blanks in it");
        return;
    }
    if (achievements_.emplace(id).second) {
        dirty_ = true;
        log_.line("Achievement unlocked: " + std::string(id));
    }
}

std::int64_t LocalStorefront::stat(std::string_view id) {
    auto it = stats_.find(id);
    return it == stats_.end() ? 0 : it->second;
}

void LocalStorefront::setStat(std::string_view id, std::int64_t value) {
    if (!running_) return;
    if (!plainName(id)) {
        log_.line("Storefront: refused a statistic name with blanks in it");
        return;
    }
    auto [it, added] = stats_.try_emplace(std::string(id), value);
    if (added || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void LocalStorefront::screenshot(std::string_view file, int windowWidth, int windowHeight) {
    if (!running_) return;
    log_.line("Screenshot kept: " + std::string(file) + " (" + std::to_string(windowWidth) + " x " +
              std::to_string(windowHeight) + ")");
}

void LocalStorefront::shutdown() {
    if (!running_) return;
    if (dirty_) save();
    running_ = false;
}

} // namespace platform
