#include "chapter3/walk/prompt.hpp"

#include "chapter3/core/lines.hpp"
#include "chapter3/walk/walk.hpp"

#include "kit/zone.hpp"

#include "shell/controller.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/walk.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr kit::PromptRow leave{.question = "Leave?",
                               .japaneseQuestion = "出発しますか?",
                               .colour = walkPromptColour,
                               .box = spr_ND_textbox,
                               .cursor = spr_ND_promptCursor,
                               .cursorScale = 6.75,
                               .cursorDrop = 18,
                               .closable = true,
                               .depth = lineDepth,
                               .textY = lineTextY};

/// A thought in the walk's own taller box.
constexpr kit::LineRules walkThought(int n) {
    kit::LineRules rules = thought(n);
    rules.boxSprite = spr_ND_textboxBigger;
    return rules;
}

/// The thought of each room that has one, and the entry of the voice it is said in (0: only
/// read).
struct Thought {
    engine::RoomId room;
    kit::LineRules rules;
    int slot;
};
const std::array<Thought, 7> thoughts{{
    {rm_NDW_johnRoom, walkThought(303), 0},
    {rm_NDW_johnHall, walkThought(275), 275},
    {rm_NDW_johnLiving, walkThought(304), 0},
    {rm_NDW_johnKitchen, walkThought(276), 276},
    {rm_NDW_JohnB1, walkThought(277), 277},
    {rm_NDW_JohnBackyard, walkThought(278), 278},
    {rm_NDW_johnHouseEXT, walkThought(305), 0},
}};
/// A spot is placed only in a room of the table; anywhere else it shows nothing.
constexpr kit::LineRules noThought = walkThought(-1);

const Thought* thoughtOf(engine::RoomId room) {
    for (const Thought& t : thoughts)
        if (t.room == room) return &t;
    return nullptr;
}
/// A new thought said aloud stops whichever is still being said.
constexpr std::array voicedSlots{275, 276, 277, 278};
constexpr int thoughtPriority = 1;

} // namespace

const kit::PromptRow& NDW_exitPrompt::row() const { return leave; }

void NDW_exitPrompt::yes() {
    world().sound().stopAll();
    shell::ZQ_restartGame(world());
}

engine::Type NDW_popupTrig::text() const { return engine::Type::of<NDW_popupText>(); }

void NDW_popupTrig::created() { kit::takeZoneShape(*this); }

void NDW_popupTrig::step() {
    auto& w = world();
    const bool had = w.exists<NDW_popupText>();
    proximityText::step();
    if (had || !w.exists<NDW_popupText>()) return;
    const Thought* thought = thoughtOf(w.room());
    if (!thought || thought->slot == 0) return;
    for (const int slot : voicedSlots)
        if (const auto v = voice(w, slot); v.valid()) w.sound().stop(v);
    if (const auto v = voice(w, thought->slot); v.valid())
        w.sound().play(v, false, thoughtPriority);
}

const kit::LineRules& NDW_popupText::rules() const {
    const Thought* thought = thoughtOf(world().room());
    return thought ? thought->rules : noThought;
}

VORSA_OBJECT(NDW_exitPrompt);
VORSA_OBJECT(NDW_popupTrig);
VORSA_OBJECT(NDW_popupText);

} // namespace chapter3
