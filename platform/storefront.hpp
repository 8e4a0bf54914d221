#pragma once
// The local storefront: the ten operations of a store client, kept in a file of the user folder
// instead of a remote service. Statistics are whole numbers, achievements are names.

#include "engine/services.hpp"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace platform {

class LocalStorefront final : public engine::Storefront {
public:
    /// The file name inside the user folder.
    static constexpr std::string_view fileName = "storefront.txt";
    /// The most of a damaged file that its copy keeps, as for the game's other files: far more
    /// than the records of a play ever fill, so a swollen file is not kept twice over.
    static constexpr std::size_t damagedCopyLimit = 64 * 1024;
    /// Updates before the statistics count as ready, like a client that first signs in.
    static constexpr int startUpUpdates = 3;
    /// After a failed save the next try waits this many updates, doubled after each failure up
    /// to the longest pause (about 17 s at 60 steps a second).
    static constexpr int firstRetryPause = 1, longestRetryPause = 1024;

    LocalStorefront(engine::UserFiles& files, engine::Log& log);
    ~LocalStorefront() override;

    /// F12 this step; the runner tells it before every step.
    void noteScreenshotKey(bool pressed) { screenshotKey_ = pressed; }

    bool initialised() override { return running_; }
    void update() override;
    bool statsReady() override { return running_ && updates_ >= startUpUpdates; }
    bool achieved(std::string_view id) override;
    void grant(std::string_view id) override;
    std::int64_t stat(std::string_view id) override;
    void setStat(std::string_view id, std::int64_t value) override;
    bool screenshotRequested() override { return running_ && screenshotKey_; }
    void screenshot(std::string_view file, int windowWidth, int windowHeight) override;
    void shutdown() override;

private:
    void load();
    void save();

    engine::UserFiles& files_;
    engine::Log& log_;
    std::map<std::string, std::int64_t, std::less<>> stats_;
    std::set<std::string, std::less<>> achievements_;
    bool running_ = true;
    bool dirty_ = false;
    /// False when the file stands there but cannot be read: it is never written over.
    bool keepsFile_ = true;
    int retryPause_ = firstRetryPause; ///< updates to wait after the next failure
    int retryIn_ = 0;                  ///< updates left before the next try
    bool screenshotKey_ = false;
    int updates_ = 0;
};

} // namespace platform
