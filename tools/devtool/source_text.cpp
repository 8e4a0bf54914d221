/*
 * Loads a source file whole and blanks what is not code, one character for one. An offset found in
 * the blanked text is therefore the same offset in the source, and `lineAt` gives the same line
 * for either.
 */
#include "tools/devtool/source_text.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace devtool {

// A file that cannot be opened reads as an empty text.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string codeOnly(const std::string& text, bool keepStrings) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            const std::size_t end = out.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            // The outer loop steps on by itself; without this the character after the comment
            // would be skipped.
            --i;
        } else if (out[i] == '"') {
            for (++i; i < out.size() && out[i] != '"'; ++i) {
                if (out[i] == '\\') {
                    if (!keepStrings) out[i] = ' ';
                    // Steps over the escaped character, so that \" does not end the string.
                    ++i;
                }
                if (!keepStrings && i < out.size() && out[i] != '\n') out[i] = ' ';
            }
        }
    }
    return out;
}

int lineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

} // namespace devtool
