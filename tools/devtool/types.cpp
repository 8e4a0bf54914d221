/*
 * Checks object types from two sides: as the sources declare them and as the rooms place them. The
 * source check blanks comments and strings, gathers declarations and registrations from every
 * folder with regular expressions, and only then judges them, since a parent or a registration may
 * stand in another file. The placement checks read the pack's catalog instead, and one of them
 * asks the engine's registry which types it knows and can make.
 */
#include "tools/devtool/types.hpp"

#include "tools/devtool/source_text.hpp"

#include "engine/object.hpp"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace devtool {

namespace {

/// The folders whose object types the game runs.
constexpr const char* typeFolders[] = {"engine",   "shell",    "kit", "chapter1",
                                       "chapter2", "chapter3", "hub", "app"};

/// A name without its namespaces: `kit::Player` is `Player`.
std::string bare(std::string name) {
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Splits the inside of a `Types<...>` list into bare names: `kit::Player, Door` gives `Player` and
// `Door`. Bare names are what the map of types is keyed by, so lists, parents and handlers must
// all pass through `bare` to be comparable.
std::vector<std::string> listOf(const std::string& types) {
    std::vector<std::string> out;
    static const std::regex word(R"([\w:]+)");
    for (std::sregex_iterator it(types.begin(), types.end(), word), end; it != end; ++it)
        out.push_back(bare(it->str()));
    return out;
}

// What the text of one struct tells about it; parents and touched types are held as names, looked
// up once all the files are read.
struct Declared {
    std::string file;
    int line = 0;
    std::string parent;
    // Set even when the list is empty: a type that declares an empty list stops the search there,
    // where one that declares none takes its parent's.
    bool hasTouches = false;
    std::vector<std::string> touches;
    std::vector<std::pair<std::string, int>> handlers; ///< type handled, line
    bool abstract = false;
    bool templated = false;
};

/// The body of the struct whose head ends at `from`: up to the brace that closes it.
std::string bodyFrom(const std::string& text, std::size_t from) {
    // Counts braces from the first one on. Those in comments and strings do not count, because the
    // caller passes text from `codeOnly`. Without an opening brace the body is empty; without a
    // closing one it runs to the end of the text.
    const std::size_t open = text.find('{', from);
    if (open == std::string::npos) return {};
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open, i - open + 1);
    }
    return text.substr(open);
}

} // namespace

std::vector<TypeFault> checkTypeSources(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    // Group 1 is the struct, group 2 the type it hands to `Object`, and group 3 its parent, which
    // may be left out.
    static const std::regex head(
        R"(struct\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?(?:engine::)?Object<\s*(\w+)\s*(?:,\s*([\w:]+)\s*)?>)");
    static const std::regex touchesList(R"(using\s+touches\s*=\s*(?:engine::)?Types<([^>]*)>)");
    static const std::regex handler(R"(\bvoid\s+touch\s*\(\s*(?:const\s+)?([\w:]+)\s*&)");
    static const std::regex registered(R"(VORSA_OBJECT(?:_NAMED)?\(\s*(\w+))");

    std::map<std::string, Declared> types;
    std::set<std::string> registrations;
    for (const char* folder : typeFolders) {
        if (!fs::is_directory(top / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            // Strings are blanked too, so that a declaration or a brace quoted in one is not read
            // as code.
            const std::string text = codeOnly(readText(e.path()));
            const std::string file = fs::relative(e.path(), top).generic_string();
            for (std::sregex_iterator it(text.begin(), text.end(), registered), end; it != end;
                 ++it)
                registrations.insert((*it)[1]);
            for (std::sregex_iterator it(text.begin(), text.end(), head), end; it != end; ++it) {
                const auto& m = *it;
                if (m[1] != m[2]) continue; // Object<Self> names itself
                Declared d;
                d.file = file;
                d.line = lineAt(text, static_cast<std::size_t>(m.position(0)));
                d.parent = m[3].matched ? bare(m[3]) : "";
                const std::size_t at = static_cast<std::size_t>(m.position(0));
                const std::size_t lineStart = text.rfind('\n', at);
                const std::size_t before = lineStart == std::string::npos ? 0 : lineStart;
                const std::string prev = text.substr(before > 200 ? before - 200 : 0,
                                                     at - (before > 200 ? before - 200 : 0));
                // A struct is a template if `template` stands in the 200 characters or so before
                // it with no `;` or `}` in between; either of those means that the word belonged
                // to an earlier declaration.
                d.templated = prev.rfind("template") != std::string::npos &&
                              prev.find(';', prev.rfind("template")) == std::string::npos &&
                              prev.find('}', prev.rfind("template")) == std::string::npos;
                const std::string body = bodyFrom(text, at + static_cast<std::size_t>(m.length(0)));
                const int bodyLine = lineAt(text, text.find('{', at));
                if (std::smatch t; std::regex_search(body, t, touchesList)) {
                    d.hasTouches = true;
                    d.touches = listOf(t[1]);
                }
                for (std::sregex_iterator h(body.begin(), body.end(), handler), hend; h != hend;
                     ++h)
                    d.handlers.emplace_back(
                        bare((*h)[1]),
                        bodyLine + lineAt(body, static_cast<std::size_t>(h->position(0))) - 1);
                // A pure virtual method in the body marks the type as abstract, which excuses it
                // from being registered.
                d.abstract = std::regex_search(body, std::regex(R"(\)\s*(?:const\s*)?=\s*0\s*;)"));
                types[m[1]] = std::move(d);
            }
        }
    }

    // The nearest list up the chain of parents, the type's own first; it replaces those above it
    // and is not joined to them. The guard ends the walk after 32 steps, even if the names form a
    // circle.
    const auto touchesOf = [&](std::string name) {
        for (int guard = 0; guard < 32 && types.contains(name); ++guard) {
            const Declared& d = types.at(name);
            if (d.hasTouches) return d.touches;
            name = d.parent;
        }
        return std::vector<std::string>{};
    };
    // The name is compared before it is looked up, so a type declared outside the folders read
    // still matches itself, though nothing is known of its parents.
    const auto isA = [&](std::string name, const std::string& ancestor) {
        for (int guard = 0; guard < 32 && !name.empty(); ++guard) {
            if (name == ancestor) return true;
            if (!types.contains(name)) return false;
            name = types.at(name).parent;
        }
        return false;
    };

    // A family's parent stands for its children, which are registered each on its own.
    std::set<std::string> parents;
    for (const auto& [name, d] : types) parents.insert(d.parent);

    std::vector<TypeFault> faults;
    for (const auto& [name, d] : types) {
        const auto list = touchesOf(name);
        for (const auto& [handled, line] : d.handlers) {
            // A handler may take a parent of what is listed: with `Door` a child of `Wall`, a list
            // of `Door` runs `touch(Wall&)`, but a list of `Wall` alone does not run
            // `touch(Door&)`.
            const bool runs = std::any_of(list.begin(), list.end(),
                                          [&](const std::string& t) { return isA(t, handled); });
            if (!runs)
                faults.push_back({d.file,
                                  name + "'s touch(" + handled + "&) never runs: " + handled +
                                      " is not in the types it touches",
                                  line});
        }
        // Templates, abstract types and parents are excused; any other type must be registered
        // under its own name.
        if (!d.abstract && !d.templated && !parents.contains(name) && !registrations.contains(name))
            faults.push_back({d.file,
                              name + " is never registered (VORSA_OBJECT): no room can place it "
                                     "and its touches are never dispatched",
                              d.line});
    }
    return faults;
}

std::vector<TypeFault> checkPlacedTypes(const Pack& pack, const std::set<std::string>& ahead) {
    std::vector<TypeFault> faults;
    for (const auto* room : pack.catalog->rooms()) {
        // Begun afresh for each room, so a type placed ten times in one room is told once there,
        // and again in the next room that places it.
        std::set<std::string> told;
        const auto need = [&](const std::string& type) {
            const engine::TypeInfo* info = engine::typeNamed(type);
            // Asked first, because a type made ahead is judged the other way round: being
            // registered is its fault, and being unknown is not.
            if (ahead.contains(type)) {
                if (info && told.insert(type).second)
                    faults.push_back({room->name, "places " + type +
                                                      ", which is registered now; take it off the "
                                                      "list of what is made ahead"});
                return;
            }
            // A type passes only if it is registered and has a `make`; one known without it is
            // told apart below from one that is not known at all.
            if ((info && info->make) || !told.insert(type).second) return;
            faults.push_back(
                {room->name, info ? "places " + type + ", a type that cannot stand on its own"
                                  : "places " + type + ", a type that nothing registers"});
        };
        for (const auto& s : room->solids) need(s.type);
        for (const auto& p : room->instances) need(p.type);
    }
    return faults;
}

// Takes the names as the rooms give them without asking the registry, so types that nothing
// registers are included.
std::set<std::string> placedTypes(const Pack& pack) {
    std::set<std::string> types;
    for (const auto* room : pack.catalog->rooms()) {
        for (const auto& s : room->solids) types.insert(s.type);
        for (const auto& p : room->instances) types.insert(p.type);
    }
    return types;
}

} // namespace devtool
