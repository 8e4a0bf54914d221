#include "tools/devtool/japanese.hpp"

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

bool isWordByte(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '\''; }

/// The texts' line breaks are '#'; words are split at them too.
std::vector<std::string_view> words(std::string_view s) {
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

int englishSentences(std::string_view text) {
    int sentences = 0, wordsSoFar = 0;
    for (auto token : words(text)) {
        const int n = letters(token);
        // A word is two letters or more of the alphabet, and more letters than other signs.
        if (n >= 2 && n * 2 > static_cast<int>(token.size())) ++wordsSoFar;
        while (!token.empty() && (token.back() == '"' || token.back() == ')'))
            token.remove_suffix(1);
        if (token.empty()) continue;
        const char end = token.back();
        const bool initial =
            token.size() == 2 && std::isupper(static_cast<unsigned char>(token[0]));
        if ((end == '.' || end == '?' || end == '!') && !initial) {
            if (wordsSoFar >= 2) ++sentences;
            wordsSoFar = 0;
        }
    }
    return sentences;
}

int japaneseSentences(std::string_view text) {
    int sentences = 0;
    bool ended = false; // the last mark closed a sentence
    for (std::size_t i = 0; i < text.size();) {
        const auto at = text.substr(i);
        const bool stop = at.starts_with("。") || at.starts_with("？") || at.starts_with("！");
        const bool quote = at.starts_with("」");
        if (stop || (quote && !ended)) ++sentences;
        if (stop || quote)
            ended = stop || ended;
        else if (at.starts_with(" ") || at.starts_with("#") || at.starts_with("　")) {
        } else {
            ended = false;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return sentences;
}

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
        if (std::find(std::begin(keptInLatinLetters), std::end(keptInLatinLetters), word) !=
            std::end(keptInLatinLetters))
            continue;
        found.emplace_back(word);
    }
    return found;
}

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
            if (notes) {
                const int want = englishSentences(e), have = japaneseSentences(j);
                if (have < want)
                    faults.push_back({jpName, line,
                                      fmt::format("the Japanese note has {} sentences, the "
                                                  "English {}",
                                                  have, want)});
            }
            const auto englishWords = words(e);
            const bool englishHasWords =
                std::any_of(englishWords.begin(), englishWords.end(),
                            [](std::string_view w) { return letters(w) >= 2; });
            if (!englishHasWords) continue;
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
