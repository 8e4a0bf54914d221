#pragma once
// The Japanese texts beside their English: every sentence of a note has its Japanese, and no
// line the game reads is left in English under Japanese (names and Latin aside).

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
/// The English words of a Japanese line that are neither names nor Latin.
std::vector<std::string> englishWordsIn(std::string_view japanese);

} // namespace devtool
