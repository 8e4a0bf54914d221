#pragma once
// Which recipe bakes which file of data/.

#include "tools/bake/job.hpp"

namespace bake {

/// One job per source (one per line of a voice script). Fails on a file that is no source of
/// a kind the bake knows, so a misplaced file is not silently left out of the game.
std::vector<Job> planJobs(const Sources& sources);

/// The voice script's lines, as the plan needs them: name and the text of its own entries.
struct VoiceLinePlan {
    std::string name;
    std::string key; ///< the speaker's and the line's settings as written
    int line = 0;
};
std::vector<VoiceLinePlan> planVoiceLines(const Sources& sources, const fs::path& script);

} // namespace bake
