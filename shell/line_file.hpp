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
// A file whose struct is declared with it lists each value once, in a list macro that gives the
// struct its members and the file its lines (VORSA_LINE_MEMBERS and VORSA_LINE_TABLE below).
//
// Numbers are written and read the same way in every locale: a point, never a comma.

#include <algorithm>
#include <array>
#include <cstdint>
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

/// What a line holds besides a plain value of its struct.
enum class LineKind : std::uint8_t {
    value,
    empty, ///< written empty and read only when empty; its member is a text that stays empty
    again, ///< the value of the earlier line of the same name once more; read, the later stays
    room,  ///< the name of a room; the file's reader checks that it names one of the mode's
};

/// One line of a file: its name, where its value lives in the struct (a member, or for a table
/// of flags a function that reaches one element), and the range a number may take.
template <class S> struct Field {
    using Element = int& (*)(S&);
    std::string_view name;
    std::variant<int S::*, double S::*, std::string S::*, Element> member;
    double lo = 0, hi = 0; ///< the accepted range of a number; lo > hi accepts any
    /// When given, the only numbers accepted (a speed factor is 1, 2 or 4).
    std::span<const double> only{};
    LineKind kind = LineKind::value;
    bool accepts(double v) const {
        if (!only.empty()) return std::find(only.begin(), only.end(), v) != only.end();
        return lo > hi || (v >= lo && v <= hi);
    }
};

/// The speed factors a mode may run at.
inline constexpr std::array<double, 3> speedFactors{1, 2, 4};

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
        if (f.kind == LineKind::empty) {
            lines.emplace_back();
            continue;
        }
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

/// The whole number a line's number is, when it is one that an int holds.
std::optional<int> wholeNumber(double n);

/// The field whose rule a line follows: its own, or for a repeated line the first of its name.
template <class S> const Field<S>* ruleOf(std::span<const Field<S>> fields, std::size_t i) {
    if (fields[i].kind != LineKind::again) return &fields[i];
    for (std::size_t j = 0; j < i; ++j)
        if (fields[j].name == fields[i].name && fields[j].kind != LineKind::again)
            return &fields[j];
    return nullptr;
}

/// Reads a file into `into` field by field. A line that is missing, unreadable or out of range
/// leaves its field as `into` had it (the caller hands in start values) and is reported.
template <class S>
ReadReport readLines(std::string_view text, std::span<const Field<S>> fields, S& into) {
    ReadReport report;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string where =
            "line " + std::to_string(i + 1) + " (" + std::string(fields[i].name) + ")";
        const Field<S>* rule = ruleOf(fields, i);
        if (!rule) {
            report.problems.push_back(where + " repeats no line before it");
            continue;
        }
        if (i >= lines.size()) {
            report.problems.push_back(where + " is missing");
            continue;
        }
        const std::string_view line = lines[i];
        const auto wrong = [&] { report.problems.push_back(where + " reads " + quotedLine(line)); };
        if (rule->kind == LineKind::empty) {
            if (line.find_first_not_of(" \t") != std::string_view::npos) wrong();
            continue;
        }
        std::visit(
            [&](auto member) {
                auto& v = valueOf(into, member);
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    v = std::string(line);
                } else {
                    const auto n = readNumber(line);
                    if (!n || !rule->accepts(*n)) return wrong();
                    if constexpr (std::is_same_v<V, int>) {
                        const auto whole = wholeNumber(*n);
                        if (!whole) return wrong();
                        v = *whole;
                    } else {
                        v = *n;
                    }
                }
            },
            rule->member);
    }
    if (lines.size() > fields.size())
        report.problems.push_back(std::to_string(lines.size() - fields.size()) +
                                  " lines more than the " + std::to_string(fields.size()) +
                                  " expected");
    return report;
}

// A file declared once: a list macro names each line in file order with what it holds, and
// gives the struct its members (with their start values) and the file its table.
//
//     X(flag, NAME)                  a whole number 0 or 1, starting at 0
//     X(value, NAME, START, LO, HI)  a whole number from LO to HI, starting at START
//     X(speed, NAME)                 a speed factor, 1, 2 or 4, starting at 1
//     X(room, NAME, "START")         the name of a room of the mode
//     X(place)                       three lines: the saved room, and the player's x and y in
//                                    it (the members `room`, `playerX`, `playerY`), which the
//                                    file's reader holds to the room's size
//     X(empty)                       an empty line (the member `blank`, which stays empty)
//     X(again, NAME)                 NAME's value once more, held to NAME's range
//
// VORSA_LINE_MEMBERS(LIST) declares the values' members inside the struct, and
// VORSA_LINE_TABLE(S, LIST) is the table of the file whose struct is S.
#define VORSA_LINE_MEMBER(kind, ...) VORSA_LINE_MEMBER_##kind(__VA_ARGS__)
#define VORSA_LINE_MEMBER_flag(name) int name = 0;
#define VORSA_LINE_MEMBER_value(name, start, lo, hi) int name = start;
#define VORSA_LINE_MEMBER_speed(name) int name = 1;
#define VORSA_LINE_MEMBER_room(name, start) std::string name = start;
#define VORSA_LINE_MEMBER_place()
#define VORSA_LINE_MEMBER_empty()
#define VORSA_LINE_MEMBER_again(name)
#define VORSA_LINE_MEMBERS(LIST) LIST(VORSA_LINE_MEMBER)

#define VORSA_LINE_ROW(kind, ...) VORSA_LINE_ROW_##kind(__VA_ARGS__)
#define VORSA_LINE_ROW_flag(name) {#name, &Lines::name, 0, 1},
#define VORSA_LINE_ROW_value(name, start, lo, hi) {#name, &Lines::name, lo, hi},
#define VORSA_LINE_ROW_speed(name) {#name, &Lines::name, 1, 4, ::shell::speedFactors},
#define VORSA_LINE_ROW_room(name, start) {#name, &Lines::name, 0, 0, {}, ::shell::LineKind::room},
#define VORSA_LINE_ROW_place()                                                                     \
    {"room", &Lines::room, 0, 0, {}, ::shell::LineKind::room},                                     \
        {"player x", &Lines::playerX, 1, 0}, {"player y", &Lines::playerY, 1, 0},
#define VORSA_LINE_ROW_empty() {"empty", &Lines::blank, 0, 0, {}, ::shell::LineKind::empty},
#define VORSA_LINE_ROW_again(name) {#name, &Lines::name, 0, 0, {}, ::shell::LineKind::again},
#define VORSA_LINE_TABLE(S, LIST)                                                                  \
    [] {                                                                                           \
        using Lines = S;                                                                           \
        return std::to_array<::shell::Field<S>>({LIST(VORSA_LINE_ROW)});                           \
    }()

} // namespace shell
