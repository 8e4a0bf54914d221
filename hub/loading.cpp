/*
 * Resumes a saved chapter in two stages. On creation it finds the chapter, the mode and the audio
 * group and starts loading that group; the steps then wait for the group and call the mode's
 * loadSave once. A problem found on creation is kept as text until the first step, which gives up,
 * notes the failure in the hub state and returns to the chapter's page.
 */
#include "hub/loading.hpp"
#include "engine/assets.hpp"

#include "hub/chapter_pages.hpp"

#include "shell/menu.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/hub/rooms.hpp"

#include <algorithm>

namespace hub {

VORSA_OBJECT(ZQ_loading);

namespace {

constexpr int loadingText = 200;

const engine::RoomStart loadingRoom{rm_ZQ_loading,
                                    [](engine::World& world) { shell::views(world); }};

bool groupExists(const engine::World& w, std::string_view group) {
    const auto& sounds = w.assets().sounds();
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const engine::SoundInfo* s) { return s->group == group; });
}

} // namespace

void ZQ_loading::created() {
    auto& w = world();
    chapter_ = chapterInfo(hubState(w).CHAPTERTOLOAD);
    // No chapter and no resumable mode both leave mode_ null, so the one test below covers them.
    mode_ = chapter_ ? resumedMode(w, *chapter_) : nullptr;
    if (!mode_) {
        problem_ = "there is no save of that chapter to continue";
        return;
    }
    // A mode without savedAudioGroup has one fixed group. Otherwise the group comes from the save,
    // and an empty result means the save could not be read. An empty group name is valid and means
    // there is nothing to wait for.
    if (!mode_->savedAudioGroup) {
        group_ = std::string(mode_->audioGroup);
    } else if (auto named = mode_->savedAudioGroup(w)) {
        group_ = std::move(*named);
        w.log("OKAY! NOW LOADING AUDIO GROUP: " + group_);
    } else {
        problem_ = "its save cannot be read";
        return;
    }
    // A group that no sound belongs to would never be worth the wait: the save is damaged.
    if (!group_.empty() && !groupExists(w, group_)) {
        problem_ = "its save names audio group \"" + group_ + "\", which the game does not have";
        return;
    }
    if (!group_.empty()) w.sound().loadGroup(group_);
}

void ZQ_loading::step() {
    ++t;
    // The division is between integers, so the text brightens in quarters: 0 up to t = 14, 0.25
    // from 15, 0.5 from 30, and full from 60 on.
    alph = t < fadeInFrom ? 0 : std::min(1.0, (t / fadeStep) * 0.25);
    // Steps may still come after the hand-over or after giving up; this keeps them from reading
    // the save or changing room a second time.
    if (handedOver_) return;
    if (!problem_.empty()) {
        giveUp(problem_);
        return;
    }
    if (!group_.empty() && !world().sound().groupLoaded(group_)) return;
    handedOver_ = true;
    if (!mode_->loadSave(world())) giveUp("its save cannot be read");
}

void ZQ_loading::giveUp(std::string_view why) {
    auto& w = world();
    handedOver_ = true;
    w.log("Continue is called off, " + std::string(why) + "; back to the chapter's page.");
    // A save that is there but will not serve is damaged, or one the game may not read, and
    // the page says which.
    if (chapter_ && mode_) {
        hubState(w).continueFailed = chapter_->number;
        // True for a file that exists but cannot be read. A file that reads well but was refused
        // leaves it false, which the page takes as damage.
        hubState(w).continueUnread =
            shell::userFileExists(w, mode_->saveFile) && !shell::readUserFile(w, mode_->saveFile);
    }
    w.goTo(chapter_ ? chapter_->page : rm_ZQ_begin);
}

void ZQ_loading::draw() {
    auto& w = world();
    auto& text = drawText(shell::textFont(w), shell::LOC_gimmeUIText(w, loadingText),
                          w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    text.halign = engine::HAlign::centre;
    text.colour = shell::menuWhite;
    text.alpha = alph;
}

} // namespace hub
