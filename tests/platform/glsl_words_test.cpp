// The words of a filter's source: its declarations found wherever its author put spaces, line
// breaks and comments, and nothing found inside a comment or a longer name.

#include "platform/glsl_words.hpp"

#include <gtest/gtest.h>

namespace {

using platform::GlslWords;

const std::vector<GlslWords::Slot> clock{
    {{"uniform"}}, {{"highp", "mediump", "lowp"}, true}, {{"float"}}, {{"time"}}, {{";"}}};

TEST(GlslWords, FindsADeclarationHoweverItIsSpacedAndNothingElse) {
    const struct {
        const char* source;
        std::vector<std::string> want; // the runs found, as they stand
    } cases[] = {
        {"uniform float time;", {"uniform float time;"}},
        {"uniform highp float time ;", {"uniform highp float time ;"}},
        {"uniform\n  float /* the clock */ time\t;", {"uniform\n  float /* the clock */ time\t;"}},
        {"// uniform float time;\nuniform float time;", {"uniform float time;"}},
        {"/* uniform float time; */", {}},
        {"uniform float times; uniform float atime;", {}},
        {"uniform vec2 time;", {}},
        {"uniform float time", {}},
        {"uniform float time;uniform lowp float time;",
         {"uniform float time;", "uniform lowp float time;"}},
    };
    for (const auto& c : cases) {
        const std::string source = c.source;
        const GlslWords words(source);
        std::vector<std::string> found;
        for (const auto& s : words.find(clock))
            found.push_back(source.substr(s.from, s.to - s.from));
        EXPECT_EQ(found, c.want) << source;
    }
}

TEST(GlslWords, CountsWholeWordsAndMakesItsEditsInPlace) {
    const std::string source = "uniform float time; // time\n"
                               "void main() { float t = time * 2.0 + u.time + mytime + time2; }";
    const GlslWords words(source);
    const auto declared = words.find(clock);
    // A member of the name counts too: a filter in doubt is taken to read the clock.
    EXPECT_EQ(words.count("time"), 3u) << "the declaration, the name read and the member";
    EXPECT_EQ(words.count("time", declared), 2u) << "the declaration aside";
    EXPECT_EQ(words.count("2"), 0u) << "a number is one word with its point";

    const auto entry = words.find({{{"void"}}, {{"main"}}, {{"("}}, {{"void"}, true}, {{")"}}});
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_EQ(words.edited({{entry[0], "void inner()"}, {declared[0], ""}}),
              " // time\nvoid inner() { float t = time * 2.0 + u.time + mytime + time2; }")
        << "edits made in the order they stand, whatever order they come in";
}

} // namespace
