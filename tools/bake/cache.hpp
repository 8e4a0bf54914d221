#pragma once
// What has been baked before, kept by source. A record holds a job's key, what it read with the
// hash of each, what it made (as a small index of its own) and the pack files it made, which are
// kept once each by their content. A preset that points at another's cache bakes nothing twice.

#include "tools/bake/job.hpp"

#include <set>

namespace bake {

/// A job's result as the pack needs it: the assets' records without their pixels or samples,
/// and the pack files that hold those, by content hash.
struct Baked {
    Output meta;
    std::vector<std::pair<std::string, std::uint64_t>> files; ///< pack path, blob
    std::vector<std::pair<std::string, std::uint64_t>> deps;
};

class Cache {
public:
    explicit Cache(fs::path dir);

    /// The record of `job` if it is still good: same key, and everything it read unchanged.
    std::optional<Baked> find(const Job& job, const Sources& sources) const;
    /// Keeps what a job made and hands it back as the pack needs it.
    Baked store(const Job& job, std::vector<std::pair<std::string, std::uint64_t>> deps,
                Output output);

    fs::path blob(std::uint64_t hash) const;
    const fs::path& temp() const { return temp_; }
    /// Removes the kept pack files that no record names any more.
    void sweep() const;

private:
    fs::path recordPath(const Job& job) const;
    fs::path dir_, temp_;
};

} // namespace bake
