/*
 * Converts numbers to text and back and splits, joins and quotes lines for the templates that read
 * and write line files. A number that cannot be used comes back as an empty optional, which
 * readLines turns into a reported problem.
 */
#include "shell/line_file.hpp"

#include <charconv>
#include <climits>
#include <cmath>

namespace shell {

namespace {
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
} // namespace

std::string numberText(double value) {
    if (value == 0) return "0"; // also for -0
    char buffer[400];           // room for any double written out in full
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

std::optional<double> readNumber(std::string_view line) {
    line = trimmed(line);
    // std::from_chars does not accept a leading plus, so it is taken off first.
    if (!line.empty() && line.front() == '+') line.remove_prefix(1);
    if (line.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The whole line must be used up, so "12abc" is refused. std::from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (error != std::errc() || end != line.data() + line.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// 3.0 gives 3, while 2.5 and 3000000000 give nothing.
std::optional<int> wholeNumber(double n) {
    // Compared as doubles first: a cast of a number that an int cannot hold is undefined.
    if (!std::isfinite(n) || n < INT_MIN || n > INT_MAX || std::trunc(n) != n) return std::nullopt;
    return static_cast<int>(n);
}

// The lines are views into `text`, which must outlive them. "a\r\n\nb\n" gives "a", "" and "b":
// blank lines in the middle stay, because a line's position decides its field.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    return lines;
}

std::string joinLines(std::span<const std::string> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

std::string quotedLine(std::string_view line) {
    constexpr std::size_t shown = 40;
    if (line.size() <= shown) return "\"" + std::string(line) + "\"";
    // Cut before a letter, never inside one.
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(line.substr(0, cut)) + "...\" (" + std::to_string(line.size()) +
           " bytes)";
}

} // namespace shell
