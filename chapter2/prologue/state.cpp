#include "chapter2/prologue/state.hpp"
#include "engine/assets.hpp"

#include "chapter2/prologue/john.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"

#include "kit/player.hpp"

namespace chapter2::prologue {

namespace {

constexpr auto saveLayout = VORSA_LINE_TABLE(CH2PSave, CH2P_SAVE_LINES);
static_assert(saveLayout.size() == saveLines);

const kit::SaveFile<CH2PSave> save{saveLayout, "rm_CH2P_"};

/// Chapter 2's saving icon, laid at the prologue's depth; it keeps to its own.
constexpr double savingDepth = -9000;

/// The game mode and the speed factor belong to chapter 2 as much as to the prologue: the
/// prologue keeps them in its file and chapter 2 plays on with them.
void shareWithChapter2(engine::World& world, const CH2PSave& s) {
    ch2(world).CH2_GAMEMODE = s.CH2_GAMEMODE;
    ch2(world).CH2_TURBO = s.CH2_TURBO;
}

} // namespace

void addScore(engine::World& world, int points) {
    auto& score = ch2p(world).CH2P_CURRENTSCORE;
    score = std::min(score + points, topScore);
}

void CH2P_initGlobals(engine::World& world) {
    // The starter sets the mode and the speed.
    kit::startAfresh(ch2p(world), &CH2PState::CH2_GAMEMODE, &CH2PState::CH2_TURBO);
}

std::string saveText(const CH2PSave& s) { return save.text(s); }

std::optional<CH2PSave> parseSave(const engine::World& world, std::string_view text,
                                  std::vector<std::string>& problems) {
    return save.parse(world, text, problems);
}

void CH2P_writeSave(engine::World& world, bool drawIcon) {
    const bool kept = save.write(world, saveFile, ch2p(world), world.first<CH2P_john>());
    // The icon says that the save is on disk.
    if (kept && drawIcon) world.create<CH2_saving>(CH2_saving::atX, CH2_saving::atY, savingDepth);
}

bool CH2P_loadSave(engine::World& world) {
    return save.load(world, saveFile, ch2p(world), engine::Type::of<CH2P_john>(),
                     engine::Type::of<CH2P_holy>(), &shareWithChapter2);
}

} // namespace chapter2::prologue
