#include "tools/devtool/pages.hpp"

#include "chapter1/notes.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter3/core/notes.hpp"

#include "shell/text.hpp"

#include "engine/headless.hpp"
#include "engine/text.hpp"
#include "engine/world.hpp"

#include <algorithm>
#include <span>

namespace devtool {

namespace {

/// A page's line of its notes file; -1, as for a picture, for a type with no row.
template <class Row> int textLineOf(const Row* row) { return row ? row->textLine : -1; }

class Quiet final : public engine::Log {
public:
    void line(std::string_view) override {}
};

/// The reader moves the writing up this far for each line it scrolls.
constexpr double scrollStep = 45;
constexpr double japaneseRow = 62;

} // namespace

std::vector<PageFault> checkNotePages(const Pack& pack) {
    std::vector<PageFault> faults;
    for (int language : {0, shell::japanese}) {
        engine::headless::Outside outside;
        Quiet quiet;
        auto services = outside.services(*pack.files);
        services.log = &quiet;
        engine::World w(services, *pack.catalog);
        w.enter(engine::RoomId{pack.catalog->roomNames().front()});
        shell::LOC_initLanguage(w, language, language);
        w.step({});
        const auto* font = pack.catalog->find(shell::textFont(w));
        if (!font) continue;
        // The page stands an eighth of the room in from the left, and must end inside the room.
        const double pageWidth = w.roomWidth() * 7.0 / 8.0;
        const bool jp = language == shell::japanese;
        const struct {
            std::string file;
            std::span<const engine::Type> pages;
            int (*textLine)(engine::Type);
        } chapters[] = {
            {jp ? "JP_CH1_NOTESTEXT.csv" : "EN_CH1_NOTESTEXT.csv", chapter1::notes().pages(),
             [](engine::Type t) { return textLineOf(chapter1::noteInfo(t)); }},
            {jp ? "JP_CH2_NOTESTEXT.csv" : "EN_CH2_NOTESTEXT.csv", chapter2::notes().pages(),
             [](engine::Type t) { return textLineOf(chapter2::noteInfo(t)); }},
            {jp ? "JP_CH2P_NOTESTEXT.csv" : "EN_CH2P_NOTESTEXT.csv",
             chapter2::prologue::notes().pages(),
             [](engine::Type t) { return textLineOf(chapter2::prologue::notes().row(t)); }},
            // Karen's letter is chapter 2's page, and measured there.
            {jp ? "JP_CH3_NOTESTEXT.csv" : "EN_CH3_NOTESTEXT.csv", chapter3::notes().pages(),
             [](engine::Type t) {
                 return t == engine::Type::of<chapter3::lore_karen>()
                            ? -1
                            : textLineOf(chapter3::noteInfo(t));
             }},
        };
        for (const auto& chapter : chapters) {
            for (engine::Type type : chapter.pages) {
                const int textLine = chapter.textLine(type);
                if (textLine < 0) continue;
                auto* made = w.create(type, -1000, -1000);
                const auto* note = made ? made->as<kit::loreNote>() : nullptr;
                if (!note) continue;
                auto rows = engine::wrapLines(*font, shell::lineBreaks(note->loreText));
                // Empty rows at the end show nothing, wherever they fall.
                while (!rows.empty() && rows.back().find_first_not_of(" \r") == std::string::npos)
                    rows.pop_back();
                const double pitch = jp ? japaneseRow : font->lineHeight;
                // A note whose words wait on the play (Garcia's, before an ending) has none yet.
                if (rows.empty()) {
                    made->destroy();
                    continue;
                }
                // A row takes its whole pitch: the prompt stands where a row after the last
                // would, as it does under English, and not under the last row's letters.
                const double high = pitch * static_cast<double>(rows.size());
                // The window's last line, once scrolled to the end, is the closing prompt's.
                const double room = scrollStep * (note->lines - 1);
                double wide = 0;
                for (const auto& r : rows) wide = std::max(wide, engine::lineWidth(*font, r));
                const std::string name(type.name());
                if (high > room)
                    faults.push_back({chapter.file, textLine + 1,
                                      name + " is " + std::to_string(rows.size()) + " rows, " +
                                          std::to_string(static_cast<int>(high)) +
                                          " px; its reader scrolls through " +
                                          std::to_string(static_cast<int>(room))});
                if (wide > pageWidth)
                    faults.push_back({chapter.file, textLine + 1,
                                      name + " has a row " +
                                          std::to_string(static_cast<int>(wide)) +
                                          " px wide; the page holds " +
                                          std::to_string(static_cast<int>(pageWidth))});
                made->destroy();
            }
        }
    }
    return faults;
}

} // namespace devtool
