#pragma once
// The Japanese texts beside their English: every sentence of a note has its Japanese, no line
// the game reads is left in English under Japanese (names and Latin aside), and the glossary's
// forms hold (years in Arabic digits, the larch as カラマツ).

#include "tools/devtool/pack.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace devtool {

struct TextFault {
    std::string text; ///< the Japanese file
    int line = 0;     ///< counted from 1
    std::string reason;
};

std::vector<TextFault> checkJapanese(const Pack& pack);

/// Sentences of an English text: runs that end in a full stop, a question or an exclamation
/// and hold at least two words. Dates and signatures ("Nov 9.", "- R.") are no sentences, and
/// an initial is no full stop.
int englishSentences(std::string_view text);
/// Sentences of a Japanese text: those that end in 。？！ or a closing quotation.
int japaneseSentences(std::string_view text);
/// A note's text split at its blank rows.
std::vector<std::string_view> paragraphs(std::string_view text);
/// Why the Japanese of a note has lost a sentence, or nothing. Taken in order, each Japanese
/// paragraph renders one English paragraph or several running on, and holds no fewer sentences
/// than they do: a sentence split in one paragraph cannot hide one cut from another.
std::string cutSentences(std::string_view english, std::string_view japanese);
/// Where a Japanese text leaves the glossary's forms: a year or date in kanji numerals or
/// full-width digits, or the larch by another name.
std::vector<std::string> styleFaults(std::string_view japanese);
/// The English words of a Japanese line that are neither names nor Latin.
std::vector<std::string> englishWordsIn(std::string_view japanese);

} // namespace devtool
