#include "tools/devtool/layering.hpp"

#include "tools/devtool/source_text.hpp"

#include <regex>
#include <string>

namespace devtool {

namespace {

/// The chapters' folders, and the one folder in each that is part of the core.
constexpr const char* chapterFolders[] = {"chapter1", "chapter2", "chapter3"};
constexpr const char* coreFolder = "core";

bool isSource(const std::filesystem::path& p) {
    return p.extension() == ".cpp" || p.extension() == ".hpp";
}

/// The faults of one core file: each include of a folder of its chapter that is not the core.
void checkCoreFile(const std::filesystem::path& top, const std::filesystem::path& file,
                   const std::string& chapter, std::vector<LookupFault>& faults) {
    static const std::regex include(R"(#\s*include\s*"([^"]+)\")");
    const std::string text = codeOnly(readText(file), true);
    const std::string where = std::filesystem::relative(file, top).generic_string();
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        const std::string header = (*it)[1].str();
        const std::string prefix = chapter + "/";
        if (header.rfind(prefix, 0) != 0) continue;
        const std::string rest = header.substr(prefix.size());
        const auto slash = rest.find('/');
        if (slash == std::string::npos || rest.substr(0, slash) == coreFolder) continue;
        faults.push_back({where,
                          "the chapter's core includes " + header +
                              ", an area's header: ask the area through a hook",
                          lineAt(text, static_cast<std::size_t>(it->position(0)))});
    }
}

} // namespace

std::vector<LookupFault> checkChapterCores(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    std::vector<LookupFault> faults;
    for (const char* chapter : chapterFolders) {
        const fs::path folder = top / chapter;
        if (!fs::is_directory(folder)) continue;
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
