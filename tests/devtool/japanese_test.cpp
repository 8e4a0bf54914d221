// The Japanese of a note beside its English: a sentence cut from one paragraph shows even where
// another paragraph splits its sentences, and the glossary's forms of years and the larch hold.
#include "tools/devtool/japanese.hpp"

#include <gtest/gtest.h>

namespace {

// A gravestone's card: a heading, a line that the Japanese splits in two, and a closing line.
constexpr std::string_view card = "HOLT#of this parish##Laid outside the wall in 1891. Not "
                                  "here.##The tomb is for her. Room is kept for him.";

TEST(JapaneseNotes, ASentenceCutFromOneParagraphShowsThoughAnotherSplitsItsOwn) {
    const struct {
        const char* what;
        std::string_view japanese;
        bool sound;
    } cases[] = {
        {"every sentence, paragraph for paragraph",
         "ホルト家#当教区##1891年、塀の外に葬らる。ここには居らず。##墓はかの女のもの。この者の場所"
         "は取ってある。",
         true},
        {"paragraphs run on into one",
         "ホルト家　当教区##1891年、塀の外に葬らる。ここには居らず。#墓はかの女のもの。この者の"
         "場所は取ってある。",
         true},
        {"the last line cut and the first split: as many sentences in all",
         "ホルト家。当教区。##1891年、塀の外に葬らる。ここには居らず。##この者の場所は取ってある。",
         false},
        {"a paragraph of its own that the English lacks",
         "ホルト家##当教区##1891年、塀の外に葬らる。ここには居らず。##墓はかの女のもの。この者の"
         "場所は取ってある。",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(devtool::cutSentences(card, c.japanese).empty(), c.sound) << c.what;
}

TEST(JapaneseNotes, CapitalsAloneAreNoSentencesAndInitialsNoStops) {
    EXPECT_EQ(devtool::englishSentences("THE DEAD#ADA MAE VOSS, 8, OF CEMETERY LANE."), 0);
    EXPECT_EQ(devtool::englishSentences("W. Pike read it. He left."), 2);
}

TEST(JapaneseNotes, YearsAreInArabicDigitsAndTheLarchIsOneWord) {
    const struct {
        std::string_view text;
        std::size_t faults;
    } cases[] = {
        {"1891年11月2日。ジョサイア　1741～1803。4Bのルース。", 0},
        {"一八九一年十一月二日。", 1},
        {"ジョサイア　１７４１～１８０３", 2},
        {"１０月３日。", 2},
        {"二十一年待った。十一時に開ける。", 0},
        {"落葉松の下で。", 1},
        {"門のカラマツに。", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(devtool::styleFaults(c.text).size(), c.faults) << c.text;
}

} // namespace
