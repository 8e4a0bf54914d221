#pragma once
// The language screen: the text language and the voice language, English or Japanese each,
// chosen with the keys or a pad and stored in "ZQ_LOC.csv". On the very first start it cannot
// be left without confirming, and it leads on to the title.

#include "shell/menu.hpp"
#include "shell/state.hpp"

#include "engine/object.hpp"

#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view languageFile = "ZQ_LOC.csv";

void ZQ_writeLOC(engine::World& world);
/// Reads the languages (the defaults for a missing file or a code that is neither language)
/// and applies them.
void ZQ_loadLOC(engine::World& world);
void ZQ_setDefaultLOC(engine::World& world);

struct languageOptionsHANDLER : engine::Object<languageOptionsHANDLER> {
    static constexpr int textRow = 6, voiceRow = 7, confirmRow = 8;

    void created() override;
    void step() override;
    void draw() override;

    MenuCursor menu{textRow};
    armedConfirm confirmCheck;
    /// The staged choices, as language codes.
    int myText = 0, myVoice = 0;

    // The labels, in the language in force when the screen opened.
    std::string title, textLabel, voiceLabel, confirmLabel, englishLabel, japaneseLabel;
    std::string hint, twiceHint, againHint;

private:
    void apply();
};

} // namespace shell
