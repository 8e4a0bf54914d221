// Every page of every book of notes, read to its end in each text language: its last written
// row ends above the closing prompt, as drawn, whatever the distance between rows.

#include "shell/shell_fixture.hpp"

#include "chapter1/notes.hpp"
#include "chapter2/clipping.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/state.hpp"

#include "kit/lore_note.hpp"

#include "shell/text.hpp"

#include "assets/shell/rooms.hpp"

#include <span>
#include <string>
#include <vector>

namespace {

using namespace fixture;

constexpr engine::Colour promptYellow = 65535;

struct NotePages : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(rm_ZQ_config);
    }

    /// Opens the note scrolled to its end and says how its last written row stands to the
    /// prompt, or why it cannot.
    void expectEndsAbovePrompt(Type type, const std::string& what) {
        auto* made = world->create(type, -1000, -1000);
        auto* note = made ? made->as<kit::loreNote>() : nullptr;
        ASSERT_NE(note, nullptr) << what;
        note->reading = 1;
        note->scroll = std::max(0, note->lines - kit::NotePage::window);
        ASSERT_TRUE(note->atEnd()) << what;
        step();
        const DrawText* page = nullptr;
        const DrawText* prompt = nullptr;
        const auto text = shell::lineBreaks(note->loreText);
        for (const auto& c : world->drawList().world)
            if (const auto* t = std::get_if<DrawText>(&c)) {
                if (t->colour == promptYellow)
                    prompt = t;
                else if (t->utf8 == text)
                    page = t;
            }
        ASSERT_NE(page, nullptr) << what;
        ASSERT_NE(prompt, nullptr) << what << ": no prompt at the end";
        int last = -1, row = 0;
        for (std::size_t at = 0; at <= text.size(); ++row) {
            const auto end = std::min(text.find('\n', at), text.size());
            if (text.substr(at, end - at).find_first_not_of(" \r") != std::string::npos) last = row;
            at = end + 1;
        }
        const auto* font = catalog->find(page->font);
        ASSERT_NE(font, nullptr);
        const double pitch = page->lineSpacing > 0 ? page->lineSpacing : font->lineHeight;
        if (last >= 0) {
            EXPECT_LE(page->y + pitch * (last + 1), prompt->y)
                << what << ": row " << last + 1 << " of " << note->lines << " lines";
        }
        made->destroy();
        step();
    }
};

TEST_F(NotePages, EveryPageEndsAboveItsClosingPromptInBothLanguages) {
    using chapter2::CH2_lore_bodies;
    using chapter2::CH2_lore_bodiesJP;
    using chapter2::CH2_lore_garcia;
    chapter2::prologue::ch2p(*world).CH2P_FINALDEMON = 1; // else the basement's page never lies
    const struct {
        const char* book;
        std::span<const Type> pages;
    } books[] = {
        {"chapter 1", chapter1::notes().pages()},
        {"chapter 2", chapter2::notes().pages()},
        {"the prologue", chapter2::prologue::notes().pages()},
    };
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, 0);
        const std::string in = language == shell::japanese ? " in Japanese" : " in English";
        for (const auto& book : books)
            for (std::size_t at = 0; at < book.pages.size(); ++at) {
                Type type = book.pages[at];
                // The clearing lays the clipping of the text language.
                if (type == Type::of<CH2_lore_bodies>() && language == shell::japanese)
                    type = Type::of<CH2_lore_bodiesJP>();
                const std::string what =
                    std::string(book.book) + " page " + std::to_string(at + 1) + in;
                // Garcia's letter has words only after an ending, and other words after each.
                if (type == Type::of<CH2_lore_garcia>()) {
                    for (const int ending : {1, 2}) {
                        chapter2::ch2(*world).CH2_ENDING = ending;
                        expectEndsAbovePrompt(type,
                                              what + " after ending " + std::to_string(ending));
                    }
                    chapter2::ch2(*world).CH2_ENDING = 0;
                    continue;
                }
                expectEndsAbovePrompt(type, what);
            }
    }
}

} // namespace
