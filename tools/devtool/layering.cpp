/*
 * Reads the game's sources as text and finds includes that break the layering, in three separate
 * checks that each return a list of faults, empty when the tree holds. All of them run files
 * through `codeOnly` and match quoted includes with one shared pattern, whose offset gives the
 * line to report. Two judge an include on its own, by the steps of its path or by the folder after
 * the chapter's name. The cycle check gathers a whole chapter's includes into a graph before it
 * searches, since a round may close through any file. A folder that does not exist is passed over
 * without a fault.
 */
#include "tools/devtool/layering.hpp"

#include "tools/devtool/source_text.hpp"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace devtool {

namespace {

/// The chapters' folders, and the one folder in each that is part of the core.
constexpr const char* chapterFolders[] = {"chapter1", "chapter2", "chapter3"};
constexpr const char* coreFolder = "core";
/// Folders of a chapter that are layers of their own, held to their way by the build.
constexpr const char* ownLayers[] = {"prologue"};

/// A quoted include, the header's name its one group.
const std::regex& includeLine() {
    // Static, so the pattern is compiled on the first call only. Blanks may stand round the `#`
    // and before the quote; an include in angle brackets does not match, so no check judges it.
    static const std::regex include(R"(#\s*include\s*"([^"]+)\")");
    return include;
}

// The extension is compared exactly: a `.h` or `.inl` file is passed over by the checks.
bool isSource(const std::filesystem::path& p) {
    return p.extension() == ".cpp" || p.extension() == ".hpp";
}

/// The faults of one core file: each include of a folder of its chapter that is not the core.
void checkCoreFile(const std::filesystem::path& top, const std::filesystem::path& file,
                   const std::string& chapter, std::vector<LookupFault>& faults) {
    const std::regex& include = includeLine();
    // The flag keeps quoted text, without which the pattern would find no header names. Offsets of
    // matches count in this text, so `lineAt` is given it too and not the raw file.
    const std::string text = codeOnly(readText(file), true);
    const std::string where = std::filesystem::relative(file, top).generic_string();
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        const std::string header = (*it)[1].str();
        const std::string prefix = chapter + "/";
        if (header.rfind(prefix, 0) != 0) continue;
        const std::string rest = header.substr(prefix.size());
        const auto slash = rest.find('/');
        // In chapter1, "chapter1/a.hpp" leaves no slash and "chapter1/core/a.hpp" names the core,
        // so both pass; "chapter1/cave/a.hpp" is a fault. `ownLayers` is not asked here, so a
        // core's include of the prologue is a fault as well.
        if (slash == std::string::npos || rest.substr(0, slash) == coreFolder) continue;
        faults.push_back({where,
                          "the chapter's core includes " + header +
                              ", an area's header: ask the area through a hook",
                          lineAt(text, static_cast<std::size_t>(it->position(0)))});
    }
}

/// The area (first folder below the chapter) of a header or file named from the top, or empty
/// for one of the core's.
std::string areaOf(const std::string& chapter, const std::string& name) {
    // The slash is part of the prefix, so a folder whose name merely begins with the chapter's
    // does not match. For chapter2, "chapter2/cave/deep/a.hpp" gives "cave", however deep the file
    // lies, while "chapter2/a.hpp" and "kit/a.hpp" give an empty name.
    const std::string prefix = chapter + "/";
    if (name.rfind(prefix, 0) != 0) return {};
    const std::string rest = name.substr(prefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return {};
    const std::string area = rest.substr(0, slash);
    if (area == coreFolder) return {};
    // These layers stay out of the graph: an include from one or into one makes no edge, and so
    // cannot be part of a round.
    for (const char* layer : ownLayers)
        if (area == layer) return {};
    return area;
}

/// One include from an area into another: the first that the files show.
struct AreaInclude {
    std::string where, header;
    int line = 0;
};

/// Whether `to` is reached from `from` by the areas' includes.
bool reaches(const std::map<std::string, std::map<std::string, AreaInclude>>& edges,
             const std::string& from, const std::string& to) {
    // A search with a worklist. `seen` lets an area be opened once at most, so the search ends
    // even where the includes run in a round that misses `to`. `from` is not itself compared with
    // `to`; the caller passes two different areas.
    std::set<std::string> seen{from};
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string at = open.back();
        open.pop_back();
        const auto out = edges.find(at);
        // An area that includes no other may have no entry, and is a dead end.
        if (out == edges.end()) continue;
        for (const auto& [next, include] : out->second) {
            if (next == to) return true;
            if (seen.insert(next).second) open.push_back(next);
        }
    }
    return false;
}

/// The game's folders, each a layer or holding layers, and the generated headers of names: an
/// include begins with one of them.
constexpr const char* rootFolders[] = {"engine",   "platform", "shell",    "kit",
                                       "chapter1", "chapter2", "chapter3", "survival",
                                       "legacy",   "hub",      "app",      "assets"};

/// Why an include's name does not come from a root, or empty when it does.
std::string unrooted(const std::string& header) {
    // Every step is looked at, not just the first: "kit/../hub/a.hpp" begins with a root and is
    // still refused at its second step.
    for (std::size_t at = 0; at != std::string::npos;) {
        const auto next = header.find('/', at);
        const std::string step = header.substr(at, next == std::string::npos ? next : next - at);
        if (step == "." || step == "..")
            return "steps through " + step + ", round the include roots";
        // `npos` has to be carried over as it is: adding 1 would wrap it to 0 and start the loop
        // again for ever.
        at = next == std::string::npos ? next : next + 1;
    }
    const std::string first = header.substr(0, header.find('/'));
    // A name without a slash is refused before the roots are compared, so "player.hpp" fails, and
    // so would a header called just "kit".
    if (header.find('/') == std::string::npos ||
        std::find(std::begin(rootFolders), std::end(rootFolders), first) == std::end(rootFolders))
        return "is named from the file's own folder, round the include roots";
    return {};
}

} // namespace

std::vector<LookupFault> checkRootedIncludes(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    const std::regex& include = includeLine();
    std::vector<LookupFault> faults;
    for (const char* folder : rootFolders) {
        if (!fs::is_directory(top / folder)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(top / folder))
            if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
        // Directory iteration promises no order; sorting makes the faults of a folder come out the
        // same on every run and machine.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string text = codeOnly(readText(file), true);
            for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
                const std::string header = (*it)[1].str();
                if (const std::string why = unrooted(header); !why.empty())
                    faults.push_back({fs::relative(file, top).generic_string(),
                                      "the include of " + header + " " + why +
                                          ": name it from the root, as \"kit/player.hpp\"",
                                      lineAt(text, static_cast<std::size_t>(it->position(0)))});
            }
        }
    }
    return faults;
}

std::vector<LookupFault> checkAreaCycles(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    const std::regex& include = includeLine();
    std::vector<LookupFault> faults;
    for (const char* chapter : chapterFolders) {
        const fs::path folder = top / chapter;
        if (!fs::is_directory(folder)) continue;
        // Keyed by the including area, then by the included one, with the include that stands for
        // the pair.
        std::map<std::string, std::map<std::string, AreaInclude>> edges;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
        // Here the order also decides which include is kept for a pair of areas, and so which file
        // and line a fault names.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string where = fs::relative(file, top).generic_string();
            const std::string from = areaOf(chapter, where);
            // Files of the core have no area and are skipped before they are read;
            // `checkChapterCores` judges their includes.
            if (from.empty()) continue;
            const std::string text = codeOnly(readText(file), true);
            for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
                const std::string header = (*it)[1].str();
                const std::string to = areaOf(chapter, header);
                // One include stands for each pair, so ten includes from one area into another
                // give one fault at most. An include within the area is no edge.
                if (to.empty() || to == from || edges[from].contains(to)) continue;
                edges[from][to] = {where, header,
                                   lineAt(text, static_cast<std::size_t>(it->position(0)))};
            }
        }
        // Runs once the chapter's files are all read, as the way back may lie in the last of them.
        // If a includes b, b includes c and c includes a, each of the three edges finds its way
        // back and three faults come out.
        for (const auto& [from, out] : edges)
            for (const auto& [to, inc] : out)
                if (reaches(edges, to, from))
                    faults.push_back({inc.where,
                                      "the area " + from + " includes " + inc.header + ", and " +
                                          to + " includes its way back to " + from +
                                          ": one of them asks the other through a hook",
                                      inc.line});
    }
    return faults;
}

std::vector<LookupFault> checkChapterCores(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    std::vector<LookupFault> faults;
    for (const char* chapter : chapterFolders) {
        const fs::path folder = top / chapter;
        if (!fs::is_directory(folder)) continue;
        // Not recursive on purpose: files directly in the chapter's folder are core, while its
        // subfolders are areas, except the core folder, which is walked to its full depth below.
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file() && isSource(e.path()))
                checkCoreFile(top, e.path(), chapter, faults);
        if (fs::is_directory(folder / coreFolder))
            for (const auto& e : fs::recursive_directory_iterator(folder / coreFolder))
                if (e.is_regular_file() && isSource(e.path()))
                    checkCoreFile(top, e.path(), chapter, faults);
    }
    return faults;
}

} // namespace devtool
