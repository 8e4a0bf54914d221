#pragma once
// The baked pack read whole into memory before a run, so that no step of a measured run waits
// on the disk.

#include "engine/services.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace bench {

class PackInMemory final : public engine::ReadFiles {
public:
    /// Reads every file under the folder; false, with the reason, when one cannot be read.
    bool load(const std::filesystem::path& root, std::string& error);
    std::optional<std::string> read(std::string_view path) override;
    std::size_t bytes() const { return bytes_; }

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::size_t bytes_ = 0;
};

} // namespace bench
