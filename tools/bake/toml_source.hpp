#pragma once
// A TOML source as the recipes read it: every mistake is reported at the line that holds it,
// and a key the format does not know is a mistake (a misspelt key would otherwise be ignored).

#include "tools/bake/common.hpp"

#include <toml++/toml.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace bake {

class TomlSource {
public:
    TomlSource(fs::path file, std::string_view text);

    const fs::path& file() const { return file_; }
    const toml::table& root() const { return root_; }

    static int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }
    [[noreturn]] void fail(const toml::node& at, std::string reason) const;
    [[noreturn]] void fail(int line, std::string reason) const;

    /// Fails on any key of `table` outside `known`.
    void only(const toml::table& table, std::initializer_list<std::string_view> known) const;

    std::optional<std::string> string(const toml::table& t, std::string_view key) const;
    std::string needString(const toml::table& t, std::string_view key) const;
    std::optional<double> number(const toml::table& t, std::string_view key) const;
    double needNumber(const toml::table& t, std::string_view key) const;
    std::optional<bool> boolean(const toml::table& t, std::string_view key) const;
    const toml::table* table(const toml::table& t, std::string_view key) const;
    const toml::array* array(const toml::table& t, std::string_view key) const;
    /// An array of exactly `count` numbers, as in `at = [12, 30]`.
    std::vector<double> numbers(const toml::node& n, std::size_t count,
                                std::string_view what) const;
    /// The tables of an array of tables (`[[layer]]`); none when the key is absent.
    std::vector<const toml::table*> tables(const toml::table& t, std::string_view key) const;

    /// The rows of a grid drawn in a multi-line string (a sprite frame, a glyph), without the
    /// blank rows at its end, and the file line of its first row.
    std::pair<std::vector<std::string>, int> grid(const toml::node& str) const;

    /// A value as it is written, for settings that keep their text.
    static std::string text(const toml::node& n);

private:
    fs::path file_;
    std::string text_;
    toml::table root_;
};

} // namespace bake
