/*
 * Wraps a parsed TOML file in typed getters that turn mistakes into failures carrying the file and
 * line. The optional getters return nothing for an absent key but fail on a wrong type, and the
 * need variants build on them to refuse absence too. The source text is kept beside the parsed
 * tree because grid looks at it again to find where rows begin. Returned table and array pointers
 * point into that tree, so they must not outlive it.
 */
#include "tools/bake/toml_source.hpp"

#include "tools/bake/sources.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace bake {

TomlSource::TomlSource(fs::path file, std::string_view text) : file_(std::move(file)), text_(text) {
    try {
        root_ = toml::parse(text, file_.string());
    } catch (const toml::parse_error& e) {
        // The qualifier is needed: the member functions called fail hide the free one.
        bake::fail(file_, static_cast<int>(e.source().begin.line), std::string(e.description()));
    }
}

void TomlSource::fail(const toml::node& at, std::string reason) const {
    bake::fail(file_, lineOf(at), std::move(reason));
}
void TomlSource::fail(int line, std::string reason) const {
    bake::fail(file_, line, std::move(reason));
}

// Checks this table's own keys; nested tables need their own call.
void TomlSource::only(const toml::table& table,
                      std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : table) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end())
            fail(value, fmt::format("unknown key '{}'", key.str()));
    }
}

std::optional<std::string> TomlSource::string(const toml::table& t, std::string_view key) const {
    const auto* node = t.get(key);
    if (!node) return std::nullopt;
    if (!node->is_string()) fail(*node, fmt::format("'{}' must be a string", key));
    return std::string(node->as_string()->get());
}

std::string TomlSource::needString(const toml::table& t, std::string_view key) const {
    auto s = string(t, key);
    // An absent key has no line of its own, so the line of the table stands in.
    if (!s) fail(t, fmt::format("'{}' is missing", key));
    return *s;
}

std::optional<double> TomlSource::number(const toml::table& t, std::string_view key) const {
    const auto* node = t.get(key);
    if (!node) return std::nullopt;
    // Whole numbers are converted, so 2 reads as 2.0.
    if (auto v = node->value<double>()) return *v;
    fail(*node, fmt::format("'{}' must be a number", key));
}

double TomlSource::needNumber(const toml::table& t, std::string_view key) const {
    auto v = number(t, key);
    if (!v) fail(t, fmt::format("'{}' is missing", key));
    return *v;
}

std::optional<bool> TomlSource::boolean(const toml::table& t, std::string_view key) const {
    const auto* node = t.get(key);
    if (!node) return std::nullopt;
    if (!node->is_boolean()) fail(*node, fmt::format("'{}' must be true or false", key));
    return node->as_boolean()->get();
}

const toml::table* TomlSource::table(const toml::table& t, std::string_view key) const {
    const auto* node = t.get(key);
    if (!node) return nullptr;
    if (!node->is_table()) fail(*node, fmt::format("'{}' must be a table", key));
    return node->as_table();
}

const toml::array* TomlSource::array(const toml::table& t, std::string_view key) const {
    const auto* node = t.get(key);
    if (!node) return nullptr;
    if (!node->is_array()) fail(*node, fmt::format("'{}' must be an array", key));
    return node->as_array();
}

std::vector<double> TomlSource::numbers(const toml::node& n, std::size_t count,
                                        std::string_view what) const {
    const auto* a = n.as_array();
    if (!a || a->size() != count)
        fail(n, fmt::format("{} must be an array of {} numbers", what, count));
    std::vector<double> out;
    for (const auto& v : *a) {
        auto d = v.value<double>();
        // Reported at the entry, which may stand on a later line than the array's opening bracket.
        if (!d) fail(v, fmt::format("{} must be an array of {} numbers", what, count));
        out.push_back(*d);
    }
    return out;
}

std::vector<const toml::table*> TomlSource::tables(const toml::table& t,
                                                   std::string_view key) const {
    std::vector<const toml::table*> out;
    const auto* a = array(t, key);
    if (!a) return out;
    for (const auto& v : *a) {
        // An array may mix types, so each entry is checked before its pointer is handed out.
        if (!v.is_table()) fail(v, fmt::format("'{}' must be written as [[{}]] tables", key, key));
        out.push_back(v.as_table());
    }
    return out;
}

std::pair<std::vector<std::string>, int> TomlSource::grid(const toml::node& node) const {
    const auto* str = node.as_string();
    if (!str) fail(node, "a grid is a string of rows, written between ''' and '''");
    auto rows = splitLines(str->get());
    // Only blank rows at the end go; those above or between drawn rows stay, or the row numbers
    // would shift.
    while (!rows.empty() && rows.back().find_first_not_of(" \t") == std::string::npos)
        rows.pop_back();
    // The first row stands on the line after the opening quotes when they end their line.
    const auto& begin = node.source().begin;
    const auto lines = splitLines(text_);
    int first = static_cast<int>(begin.line);
    // Lines and columns count from 1. The checks keep a position of 0 from wrapping around in the
    // subtractions.
    if (begin.line > 0 && begin.line <= lines.size()) {
        const std::string_view raw = lines[begin.line - 1];
        const auto after = begin.column > 0 && begin.column - 1 < raw.size()
                               ? raw.substr(begin.column - 1)
                               : std::string_view{};
        const bool multi = after.starts_with("'''") || after.starts_with("\"\"\"");
        if (multi && after.substr(3).find_first_not_of(" \t\r") == std::string_view::npos) ++first;
    }
    // Row i of the result stands on file line first + i, which lets a caller report a bad row
    // exactly.
    return {std::move(rows), first};
}

std::string TomlSource::text(const toml::node& n) {
    // Strings come back without quotes or escapes; other values are formatted as TOML, so true
    // gives "true".
    if (const auto* s = n.as_string()) return std::string(s->get());
    std::ostringstream out;
    n.visit([&](const auto& v) { out << toml::toml_formatter(v); });
    return std::move(out).str();
}

} // namespace bake
