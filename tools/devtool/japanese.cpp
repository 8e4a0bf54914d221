/*
 * Checks the Japanese texts line by line against the English ones they render, and gathers what it
 * finds as faults with a file name and a line number. Notes are cut into paragraphs, the sentences
 * of each are counted by rules suited to its language, and the counts are matched up to show
 * whether a sentence was dropped. Each Japanese line is also searched for numerals and tree names
 * against the house style, and for English words left in it. The helpers keep no state and work on
 * UTF-8 bytes, with '#' as the line break.
 */
#include "tools/devtool/japanese.hpp"

#include "shell/settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace devtool {

namespace {

/// Words that stand in Latin letters in the Japanese texts as they do in the English: the
/// town's and the game's names, the keys' names, the language row that every player must find
/// whatever the language shown, the rite's Latin, and the makers'.
constexpr std::string_view keptInLatinLetters[] = {
    "VORSA",       "Vorsa",    "Quorvane",    "v1",    "WASD",  "KO",       "LANGUAGE",
    "DotGothic16", "TimGM6mb", "Exorcizamus", "te",    "omnis", "immundus", "spiritus",
    "In",          "nomine",   "Patris",      "et",    "Filii", "Spiritus", "Sancti",
    "Amen",        "Ave",      "Maria",       "Pater", "noster"};

// The cast is needed because bytes of UTF-8 text may be negative as char, which isalpha does not
// accept. The apostrophe counts as a letter, so "don't" has five.
bool isWordByte(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; }

/// The texts' line breaks are '#'; words are split at them too.
std::vector<std::string_view> words(std::string_view s) {
    // The pieces are views into `s`, so they last only as long as its text does. Runs of
    // separators yield no empty pieces.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '#')) ++i;
        const auto start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '#') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

int letters(std::string_view token) {
    return static_cast<int>(std::count_if(token.begin(), token.end(), isWordByte));
}

} // namespace

// Counts a sentence at each closing mark that has at least two words and one small letter before
// it since the previous mark. "Mr. Smith left." gives one: "Mr." closes a stretch of a single
// word, which is dropped, and "Smith left." makes the sentence. Text after the last closing mark
// is not counted.
int englishSentences(std::string_view text) {
    int sentences = 0, wordsSoFar = 0;
    bool written = false; // a small letter: capitals alone are a heading, a notice or a list
    for (auto token : words(text)) {
        // The second test keeps out tokens that are mostly digits or signs: "No.12" has two
        // letters among five bytes, and 4 is not more than 5.
        const int n = letters(token);
        // A word is two letters or more of the alphabet, and more letters than other signs.
        if (n >= 2 && n * 2 > static_cast<int>(token.size())) ++wordsSoFar;
        if (std::any_of(token.begin(), token.end(),
                        [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
            written = true;
        // Closing quotes and brackets are taken off first so that the mark inside them is seen, as
        // in `gone.")`. A token made of nothing else ends up empty and is skipped.
        while (!token.empty() && (token.back() == '"' || token.back() == ')'))
            token.remove_suffix(1);
        if (token.empty()) continue;
        const char end = token.back();
        // A capital and one more sign, such as "J.", is taken for a name's initial, so "J. Smith
        // left." stays one sentence.
        const bool initial =
            token.size() == 2 && std::isupper(static_cast<unsigned char>(token[0]));
        if ((end == '.' || end == '?' || end == '!') && !initial) {
            if (wordsSoFar >= 2 && written) ++sentences;
            wordsSoFar = 0;
            written = false;
        }
    }
    return sentences;
}

// Counts the full-width closing marks, and a closing quote when no such mark came just before it.
// "「行く。」" and "「行く」" both give one: in the first the stop is counted and the quote is not, in the
// second the quote itself is.
int japaneseSentences(std::string_view text) {
    int sentences = 0;
    bool ended = false; // the last mark closed a sentence
    for (std::size_t i = 0; i < text.size();) {
        const auto at = text.substr(i);
        const bool stop = at.starts_with("。") || at.starts_with("？") || at.starts_with("！");
        const bool quote = at.starts_with("」");
        if (stop || (quote && !ended)) ++sentences;
        // Spaces and line breaks leave `ended` as it is, so a quote that closes on the next row
        // after a stop is still not counted again. Any other character clears it.
        if (stop || quote)
            ended = stop || ended;
        else if (at.starts_with(" ") || at.starts_with("#") || at.starts_with("　")) {
        } else {
            ended = false;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the character, so the scan moves by whole characters
        // and the marks are compared only where a character begins.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return sentences;
}

// Splits at rows that are blank, not at every '#', so a paragraph may run over several rows.
// "A#B##C" gives "A#B#" and "C". The results are views into `text`.
std::vector<std::string_view> paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool inParagraph = false;
    std::size_t rowStart = 0;
    // The loop runs one step past the last byte, so that the end of the text closes the final row
    // as a '#' would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '#') continue;
        const auto row = text.substr(rowStart, i - rowStart);
        const bool blank = row.find_first_not_of(" \r") == std::string_view::npos;
        if (blank && inParagraph) {
            out.push_back(text.substr(start, rowStart - start));
            inParagraph = false;
        } else if (!blank && !inParagraph) {
            start = rowStart;
            inParagraph = true;
        }
        rowStart = i + 1;
    }
    if (inParagraph) out.push_back(text.substr(start));
    return out;
}

// Returns an empty string when the English paragraphs can be shared out in order among the
// Japanese ones, each Japanese paragraph holding at least as many sentences as the English it
// covers. Merging paragraphs is allowed, splitting one is not, and extra Japanese sentences are
// accepted.
std::string cutSentences(std::string_view english, std::string_view japanese) {
    std::vector<int> want, have;
    for (auto p : paragraphs(english)) want.push_back(englishSentences(p));
    for (auto p : paragraphs(japanese)) have.push_back(japaneseSentences(p));
    const std::size_t n = want.size(), m = have.size();
    // Each Japanese paragraph must cover at least one English paragraph, so more of them than the
    // English has can never match.
    if (m > n) return fmt::format("the Japanese note has {} paragraphs, the English {}", m, n);
    // rendered[i][j]: the first i English paragraphs are the first j Japanese ones, each
    // Japanese paragraph one or more English ones in order, with no fewer sentences.
    std::vector<std::vector<char>> rendered(n + 1, std::vector<char>(m + 1, 0));
    // Nothing renders nothing: every match grows from this entry, and two texts without paragraphs
    // pass.
    rendered[0][0] = 1;
    for (std::size_t j = 1; j <= m; ++j)
        for (std::size_t i = j; i <= n; ++i) {
            int sum = 0;
            // Tries the last Japanese paragraph on English paragraphs k+1 to i, adding one earlier
            // paragraph each time. For English 2 1 3 and Japanese 3 3, the first takes 2+1 and the
            // second takes 3. For Japanese 2 3 it fails, since the second would need 1+3.
            for (std::size_t k = i; k-- > j - 1;) {
                sum += want[k];
                // Counts are never negative, so once the sum is too large, reaching further back
                // cannot help.
                if (sum > have[j - 1]) break;
                if (rendered[k][j - 1]) {
                    rendered[i][j] = 1;
                    break;
                }
            }
        }
    if (rendered[n][m]) return {};
    return fmt::format("the Japanese note's paragraphs hold {} sentences, the English {}: a "
                       "sentence is missing",
                       fmt::join(have, " "), fmt::join(want, " "));
}

std::vector<std::string> styleFaults(std::string_view japanese) {
    // The text as code points, to read the kanji and full-width digits one by one.
    std::u32string t;
    for (std::size_t i = 0; i < japanese.size();) {
        const auto c = static_cast<unsigned char>(japanese[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift keeps the payload bits of the lead byte, four of them for a three-byte
        // character: E4 BA 8C becomes U+4E8C, 二. The loop after it adds six bits from each further
        // byte and stops at the end of the text.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < japanese.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(japanese[i + k]) & 0x3F);
        t.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    constexpr std::u32string_view kanjiDigits = U"〇一二三四五六七八九";
    const auto kanji = [&](char32_t c) { return kanjiDigits.find(c) != std::u32string_view::npos; };
    const auto wide = [](char32_t c) { return c >= U'０' && c <= U'９'; };
    const auto dated = [](char32_t c) {
        return c == U'年' || c == U'月' || c == U'日' || c == U'～';
    };
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t j = i;
        if (kanji(t[i])) {
            while (j < t.size() && kanji(t[j])) ++j;
            // Two or more digits are required, so 二年 for a span of two years passes while 一九八七年 is
            // a fault. A run after ～ is taken as the second year of a range. 十 is not among the
            // digits and breaks a run.
            const bool year = j - i >= 2 && ((j < t.size() && (t[j] == U'年' || t[j] == U'～')) ||
                                             (i > 0 && t[i - 1] == U'～'));
            if (year) faults.emplace_back("a year in kanji numerals; years are in Arabic digits");
        } else if (wide(t[i])) {
            while (j < t.size() && wide(t[j])) ++j;
            // Short full-width numbers are allowed where nothing marks them as dates: １２ alone
            // passes, while ３月 and any run of four or more digits are faults.
            if (j - i >= 4 || (j < t.size() && dated(t[j])) || (i > 0 && t[i - 1] == U'～'))
                faults.emplace_back("a date in full-width digits; dates are in Arabic digits");
        }
        // Jumps past a whole run, so each run gives at most one fault; where no run began, `j`
        // still equals `i` and the scan moves on by one.
        i = std::max(j, i + 1);
    }
    // The glossary's one word for the tree.
    for (std::string_view other : {"落葉松", "唐松"})
        if (japanese.find(other) != std::string_view::npos)
            faults.push_back(fmt::format("the larch is カラマツ, not {}", other));
    return faults;
}

// A word starts at a letter and may go on with digits and apostrophes, so that "TimGM6mb" is
// looked up whole. Single letters pass, which covers "v1" as well.
std::vector<std::string> englishWordsIn(std::string_view japanese) {
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < japanese.size()) {
        if (!std::isalpha(static_cast<unsigned char>(japanese[i]))) {
            ++i;
            continue;
        }
        const auto start = i;
        while (i < japanese.size() &&
               (std::isalnum(static_cast<unsigned char>(japanese[i])) || japanese[i] == '\''))
            ++i;
        const auto word = japanese.substr(start, i - start);
        if (letters(word) < 2) continue;
        // The lookup is exact and minds the case: "LANGUAGE" is accepted, "Language" is reported.
        if (std::find(std::begin(keptInLatinLetters), std::end(keptInLatinLetters), word) !=
            std::end(keptInLatinLetters))
            continue;
        found.emplace_back(word);
    }
    return found;
}

/// Whether a line of the interface text is a name that the settings show the same in both
/// languages: a screen filter's or a border picture's (the last border is none, said in the
/// language's own word).
bool shownAlikeInBoth(std::string_view textName, int line) {
    if (textName != "JP_UITEXT.csv") return false;
    const auto borders = shell::borderList();
    // `nameLine` counts from 0 while `line` counts from 1, hence the added one.
    const auto named = [&](int nameLine) { return nameLine + 1 == line; };
    // The last entry of both lists is left out of the search, so neither list may be empty.
    return std::any_of(shell::filterList().begin(), shell::filterList().end() - 1,
                       [&](const shell::FilterEntry& f) { return named(f.nameLine); }) ||
           std::any_of(borders.begin(), borders.end() - 1,
                       [&](const shell::BorderEntry& b) { return named(b.nameLine); });
}

// The English texts lead: each "EN_" name is paired with the same name under "JP_", and a pair
// lacking either text is passed over here. Lines are compared up to the end of the shorter text,
// and faults carry the Japanese name.
std::vector<TextFault> checkJapanese(const Pack& pack) {
    std::vector<TextFault> faults;
    for (const auto& l : pack.listed) {
        if (l.kind != "text" || !l.name.starts_with("EN_")) continue;
        const auto jpName = "JP_" + l.name.substr(3);
        const auto* en = pack.catalog->textNamed(l.name);
        const auto* jp = pack.catalog->textNamed(jpName);
        if (!en || !jp) continue;
        const bool notes = l.name.find("NOTES") != std::string::npos;
        for (std::size_t i = 0; i < en->lines.size() && i < jp->lines.size(); ++i) {
            const auto& e = en->lines[i];
            const auto& j = jp->lines[i];
            const int line = static_cast<int>(i) + 1;
            if (notes)
                if (auto why = cutSentences(e, j); !why.empty())
                    faults.push_back({jpName, line, why});
            for (auto& why : styleFaults(j)) faults.push_back({jpName, line, why});
            const auto englishWords = words(e);
            const bool englishHasWords =
                std::any_of(englishWords.begin(), englishWords.end(),
                            [](std::string_view w) { return letters(w) >= 2; });
            // Where the English itself has no word of two letters or more, or the name is shown
            // alike in both languages, Latin letters in the Japanese are no fault. The checks
            // above this line still apply to such lines.
            if (!englishHasWords || shownAlikeInBoth(jpName, line)) continue;
            const auto left = englishWordsIn(j);
            if (!left.empty())
                faults.push_back(
                    {jpName, line,
                     fmt::format("English left under Japanese: {}", fmt::join(left, " "))});
        }
    }
    return faults;
}

} // namespace devtool
