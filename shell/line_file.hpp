#pragma once
// lineFile, the one form of every settings, progress and save file: one value a line, in a fixed
// order, no header. A file is described by a table of fields; the struct's own initialisers are its
// start values, the table's order is the order of the lines, and each field says what it accepts.
//
//     constexpr shell::Field<Unlocks> unlockFields[] = {
//         {"UNLOCK_CBG1", &Unlocks::UNLOCK_CBG1, 0, 1},
//         ...
//     };
//     std::string text = shell::writeLines(unlocks, unlockFields);
//
// Numbers are written and read the same way in every locale: a point, never a comma.

#include <optional>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace shell {

/// A number as a file line: whole numbers without a point, others in the shortest form that
/// reads back to the same value.
std::string numberText(double value);
/// The number a line holds, or nothing when it holds anything else. Blanks around it are fine.
std::optional<double> readNumber(std::string_view line);
/// The lines of a file. A CR before a line break and blank lines at the end are not content.
std::vector<std::string_view> splitLines(std::string_view text);
/// The values joined by line breaks, with none after the last.
std::string joinLines(std::span<const std::string> lines);
/// A line as the log quotes it: whole when short, else its start and its length, so that a
/// line of megabytes does not fill the log at every read.
std::string quotedLine(std::string_view line);

/// One line of a file: its name, where its value lives in the struct (a member, or for a table
/// of flags a function that reaches one element), and the range a number may take.
template <class S> struct Field {
    using Element = int& (*)(S&);
    std::string_view name;
    std::variant<int S::*, double S::*, std::string S::*, Element> member;
    double lo = 0, hi = 0; ///< the accepted range of a number; lo > hi accepts any
    bool accepts(double v) const { return lo > hi || (v >= lo && v <= hi); }
};

/// What a reader found wrong, line by line, in words for the log.
struct ReadReport {
    std::vector<std::string> problems;
    bool damaged() const { return !problems.empty(); }
};

template <class S, class M> auto& valueOf(S& s, M member) {
    if constexpr (std::is_pointer_v<M>)
        return member(s);
    else
        return s.*member;
}

template <class S> std::string writeLines(const S& values, std::span<const Field<S>> fields) {
    std::vector<std::string> lines;
    lines.reserve(fields.size());
    for (const auto& f : fields) {
        std::visit(
            [&](auto member) {
                // The writer only reads; an element accessor takes the struct by reference.
                const auto& v = valueOf(const_cast<S&>(values), member);
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    lines.push_back(v);
                else
                    lines.push_back(numberText(static_cast<double>(v)));
            },
            f.member);
    }
    return joinLines(lines);
}

/// Reads a file into `into` field by field. A line that is missing, unreadable or out of range
/// leaves its field as `into` had it (the caller hands in start values) and is reported.
template <class S>
ReadReport readLines(std::string_view text, std::span<const Field<S>> fields, S& into) {
    ReadReport report;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        const std::string where =
            "line " + std::to_string(i + 1) + " (" + std::string(f.name) + ")";
        if (i >= lines.size()) {
            report.problems.push_back(where + " is missing");
            continue;
        }
        std::visit(
            [&](auto member) {
                auto& v = valueOf(into, member);
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    v = std::string(lines[i]);
                } else {
                    const auto n = readNumber(lines[i]);
                    const bool whole = std::is_same_v<V, int>;
                    if (!n || (whole && *n != static_cast<double>(static_cast<long long>(*n))) ||
                        !f.accepts(*n))
                        report.problems.push_back(where + " reads " + quotedLine(lines[i]));
                    else
                        v = static_cast<V>(*n);
                }
            },
            f.member);
    }
    if (lines.size() > fields.size())
        report.problems.push_back(std::to_string(lines.size() - fields.size()) +
                                  " lines more than the " + std::to_string(fields.size()) +
                                  " expected");
    return report;
}

} // namespace shell
