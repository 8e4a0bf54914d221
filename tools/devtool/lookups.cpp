#include "tools/devtool/lookups.hpp"

#include "tools/devtool/source_text.hpp"

#include "kit/warp.hpp"

#include "shell/hooks.hpp"

#include "engine/assets.hpp"
#include "engine/object.hpp"

#include <regex>
#include <set>

namespace devtool {

namespace {

/// The folders of the game's code. The engine looks types up by the names the rooms give
/// (`typeOf` a room's record), and the room check reads those.
constexpr const char* codeFolders[] = {"shell",    "kit",    "chapter1", "chapter2", "chapter3",
                                       "survival", "legacy", "hub",      "app"};

} // namespace

std::vector<LookupFault> checkNamedLookups(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    // The match runs up to the first character of the argument, blanks skipped, so its end is
    // where a quoted name would begin.
    static const std::regex lookup(R"(\btypeNamed\s*\(\s*)");
    std::vector<LookupFault> faults;
    for (const char* folder : codeFolders) {
        if (!fs::is_directory(top / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            const std::string source = readText(e.path());
            // Two views of one source: calls are searched in `code`, so that `typeNamed(` inside a
            // string is no call, and the name is then read from `text`, which keeps its strings.
            // An offset in one is used in the other, so `codeOnly` must keep both the same length.
            const std::string text = codeOnly(source, true), code = codeOnly(source);
            const std::string file = fs::relative(e.path(), top).generic_string();
            for (std::sregex_iterator it(code.begin(), code.end(), lookup), end; it != end; ++it) {
                const auto at = static_cast<std::size_t>(it->position(0) + it->length(0));
                const int line = lineAt(text, at);
                const std::size_t close = at < text.size() && text[at] == '"'
                                              ? text.find('"', at + 1)
                                              : std::string::npos;
                // Reached when the argument is no literal, such as a variable, or when its quote
                // never closes.
                if (close == std::string::npos) {
                    faults.push_back({file,
                                      "looks a type up by a name the check cannot read: name the "
                                      "type itself, or fill a hook",
                                      line});
                    continue;
                }
                const std::string name = text.substr(at + 1, close - at - 1);
                if (!engine::typeNamed(name))
                    faults.push_back(
                        {file, "looks up " + name + ", a type that nothing registers", line});
            }
        }
    }
    return faults;
}

std::vector<LookupFault> checkHooks() {
    std::vector<LookupFault> faults;
    for (const shell::HookBase* hook : shell::neededHooks())
        if (const auto why = shell::hookFault(*hook); !why.empty())
            faults.push_back({"the hook \"" + std::string(hook->name) + "\"", std::string(why)});
    // Each table is held against all registered types. The family's own type needs no row, nor
    // does a type whose `make` is empty.
    for (const shell::Covers* table : shell::coveringTables())
        for (const engine::TypeInfo* info : engine::detail::allRegistered()) {
            const engine::Type type(*info);
            if (info->make && type != table->family && type.isA(table->family) && !table->has(type))
                faults.push_back(
                    {std::string(table->table), std::string(type.name()) + " has no row in it"});
        }
    return faults;
}

std::vector<LookupFault> checkZoneRows(std::span<const engine::RoomInfo* const> rooms) {
    std::vector<LookupFault> faults;
    for (const engine::RoomInfo* room : rooms) {
        const engine::RoomId id(room->name);
        // Fresh for each room: three zones of one family in a room give one fault, naming the
        // first placed, while the next room is told anew.
        std::set<const kit::ZoneRows*> told;
        for (const auto& placed : room->instances) {
            const engine::TypeInfo* info = engine::typeOf(placed);
            if (!info) continue;
            const engine::Type zone(*info);
            if (!kit::rowMissing(zone, id)) continue;
            // The family is tested before the insert; the other way round, families the zone does
            // not belong to would be marked as told and their own faults lost.
            for (const kit::ZoneRows* family : kit::zoneRows())
                if (zone.isA(family->family) && told.insert(family).second)
                    faults.push_back({room->name, "places " + placed.type + ", a zone of " +
                                                      std::string(family->tables) +
                                                      ", which hold no row for the room"});
        }
    }
    return faults;
}

} // namespace devtool
