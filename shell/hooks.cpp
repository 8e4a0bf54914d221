/*
 * Keeps two registries for the whole program, one of needed hooks and one of covering tables,
 * which objects at namespace scope join as they are constructed. The rest reads them or judges a
 * single hook or instance.
 */
#include "shell/hooks.hpp"

#include "engine/world.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace shell {

namespace {

// A static inside the function is built at the first call, so a Needed in another file can
// register before this file's own globals are initialised.
std::vector<const HookBase*>& needed() {
    static std::vector<const HookBase*> hooks;
    return hooks;
}

} // namespace

void hookOverflow(std::string_view name) {
    std::fprintf(stderr, "the hook list \"%.*s\" has no room for another entry\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

Needed::Needed(const HookBase& hook) { needed().push_back(&hook); }

std::span<const HookBase* const> neededHooks() { return needed(); }

namespace {
std::vector<const Covers*>& covering() {
    static std::vector<const Covers*> tables;
    return tables;
}
} // namespace

Covers::Covers(std::string_view tableName, engine::Type familyType, bool (*hasRow)(engine::Type))
    : table(tableName), family(familyType), has(hasRow) {
    // Only the address is kept, so a Covers must live as long as the registry is read.
    covering().push_back(this);
}

std::span<const Covers* const> coveringTables() { return covering(); }

bool hasItsRow(engine::Instance& self, bool found) {
    if (found) return true;
    std::string_view table = "its family's table";
    // There is no break: if several families match, the table registered last is named.
    for (const Covers* c : covering())
        if (self.type().isA(c->family)) table = c->table;
    self.world().log(std::string(self.type().name()) + " has no row in " + std::string(table));
    self.destroy();
    return false;
}

std::string_view hookFault(const HookBase& hook) {
    if (hook.fills == 0) return "nothing fills it";
    if (hook.single && hook.fills > 1) return "more than one area fills it, and the last wins";
    return {};
}

} // namespace shell
