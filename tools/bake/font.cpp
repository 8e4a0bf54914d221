#include "tools/bake/recipes.hpp"
namespace bake {
void bakeFont(Context&, Output&, const fs::path&) {}
} // namespace bake
