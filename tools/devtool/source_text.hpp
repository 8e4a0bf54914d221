#pragma once
// The game's sources read as text by the checks that the compiler cannot make.

#include <cstddef>
#include <filesystem>
#include <string>

namespace devtool {

std::string readText(const std::filesystem::path& path);

/// The text with its comments made spaces, and the insides of its string literals too unless
/// they are kept, so that lines keep their numbers and a word in a comment is not taken for
/// code.
std::string codeOnly(const std::string& text, bool keepStrings = false);

/// The line, counted from 1, of a place in a text.
int lineAt(const std::string& text, std::size_t pos);

} // namespace devtool
