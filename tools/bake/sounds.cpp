// Voices, tunes and effects.

#include "tools/bake/plan.hpp"
#include "tools/bake/recipes.hpp"

namespace bake {

// Planning yields an empty list whatever the sources hold, and the three bake functions return
// without touching their output.
std::vector<VoiceLinePlan> planVoiceLines(const Sources&, const fs::path&) { return {}; }
void bakeVoiceLine(Context&, Output&, const fs::path&, std::size_t) {}
void bakeTune(Context&, Output&, const fs::path&) {}
void bakeEffect(Context&, Output&, const fs::path&) {}

} // namespace bake
