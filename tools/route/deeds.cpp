// What the player takes in after every step, whatever his goal: the deeds of chapter 1 as the
// picture and the speakers tell them, the saves he sees being made, and the pages he reads.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/route.hpp"
#include "tools/route/woods_map.hpp"

#include "chapter1/notes.hpp"

#include "assets/chapter1.hpp"
#include "assets/shell/sprites.hpp"

#include "shell/text.hpp"

#include <cmath>
#include <string_view>

namespace route {

using namespace chapter1;

namespace {

/// Something of the story lying in a room, seen there and then seen gone from its lit place:
/// taken.
bool seenGone(const Run& run, bool& seenHere, std::pair<double, double>& at,
              engine::SpriteId thing) {
    if (const auto there = run.sight.first(thing)) {
        seenHere = true;
        at = {there->x, there->y};
        return false;
    }
    if (!seenHere) return false;
    // Its place and a little round it in the light, so that a thing at the light's edge is not
    // taken for gone.
    constexpr double round = 8;
    for (const auto& [dx, dy] :
         {std::pair{0.0, 0.0}, {-round, -round}, {round, -round}, {-round, round}, {round, round}})
        if (!run.sight.lit(at.first + dx, at.second + dy)) return false;
    return true;
}

/// A spoken line in a box, not a page of reading.
bool lineSpoken(const Run& run) {
    return !run.sight.texts.empty() && !run.sight.showsPage(run.map.width(), run.map.height());
}

void noticeDeeds(Run& run, const Body& j) {
    auto& d = run.done;
    auto& w = run.watch;
    const auto room = run.map.room();
    if (room == rm_CH1_cabinINSIDE && seenGone(run, w.keySeen, w.keyAt, spr_CH1_key)) d.key = true;
    if (room == rm_CH1_roadSECRET && seenGone(run, w.noseSeen, w.noseAt, spr_CH1_nose))
        d.nose = true;
    if (room == rm_CH1_1F_entrance) d.house = true;
    if (room == rm_CH1_NIGHTMARE_house) d.nightmare = true;
    if (room == rm_CH1_landmark07 && j && lineSpoken(run))
        if (const auto fox = run.sight.first(spr_CH1_fox)) {
            constexpr double beside = 120;
            if (std::hypot(fox->x - j.x, fox->y - j.y) < beside) d.foxMet = true;
        }
    if (room == rm_CH1_ATTIC_boss) {
        if (run.sight.shows(spr_CH1_bossBarrier)) d.atticBegun = true;
        if (seenGone(run, w.barrierSeen, w.barrierAt, spr_CH1_bossBarrier)) d.atticWon = true;
    }
    // The glass broken through its last crack.
    constexpr int shattered = 3;
    const auto glass = run.sight.first(spr_CH1_brokenMirror);
    if (run.sight.hears(sfx_CH1_mirrorShatter) || (glass && glass->frame >= shattered))
        d.mirrorShattered = true;
    if (room == rm_CH1_hellzone && run.sight.shows(spr_CH1_lore)) d.demonBeaten = true;
    // The final act's one shot: the target that lies felled.
    if (run.finalAct && d.ending == 0) {
        constexpr int foxDead = 1, deerLying = 4;
        const auto fox = run.sight.first(spr_CH1_fox);
        const auto deer = run.sight.first(spr_CH1_deer);
        if (run.sight.shows(spr_CH1_deadGirl))
            d.ending = 1;
        else if (run.sight.shows(spr_CH1_deadClown))
            d.ending = 2;
        else if (fox && fox->frame == foxDead)
            d.ending = 3;
        else if (deer && deer->frame == deerLying)
            d.ending = 4;
        else if (run.sight.shows(spr_CH1_mikeShot))
            d.ending = 5;
    }
}

/// The note whose page is open, told by the page as he reads it: a picture note by its picture
/// over the screen, any other by its words.
std::optional<engine::Type> noteOnThePage(const Run& run, const std::string& page) {
    for (const engine::Type note : notes().pages()) {
        const auto* row = notes().row(note);
        if (!row) continue;
        if (row->picture.valid()
                ? run.sight.shows(row->picture)
                : row->textLine >= 0 &&
                      page.starts_with(run.map.noteWords(shell::textChapter1, row->textLine)))
            return note;
    }
    return std::nullopt;
}

/// A page opening over the room where a note lay on the picture before it: he took that note,
/// and the page tells him which it was.
void noticePages(Run& run, const Body& j) {
    const double width = run.map.width(), height = run.map.height();
    const auto page = run.sight.pageText(width, height);
    if (page) run.pagesRead.insert(*page);
    const bool opened = page && !run.pageOpen;
    run.pageOpen = page.has_value();
    if (j) run.watch.stoodAt = std::pair{j.x, j.y};
    if (opened && run.watch.noteLying)
        if (const auto note = noteOnThePage(run, *page))
            run.done.notes.insert(std::string(note->name()));
    if (page) return;
    if (run.sight.drawn) run.watch.noteLying = run.sight.shows(spr_CH1_lore);
}

bool hubRoom(std::string_view room) { return room.starts_with("rm_ZQ_"); }

/// The road's start, where a play begins with nothing done.
bool roadStart(engine::RoomId room) { return room == rm_CH1_STARTINTRO || room == rm_CH1_START; }

} // namespace

void continued(Run& run) {
    // A play begins at the road's start with nothing done; a continue brings back the save he
    // saw made, or, waking elsewhere, what he had when last there.
    const std::string_view room = run.map.roomName();
    if (roadStart(run.map.room())) {
        run.done = {};
        run.doneIn.clear();
    } else if (run.kept && run.kept->room == room) {
        run.done = run.kept->deeds;
    } else if (const auto there = run.doneIn.find(room); there != run.doneIn.end()) {
        run.done = there->second;
    } else {
        run.done = run.kept ? run.kept->deeds : Deeds{};
    }
}

void notice(Run& run) {
    const std::string_view room = run.map.roomName();
    // Into the chapter from the hub: a new play at the road's start, or a continue.
    if (room != run.noticedIn) {
        if (!run.noticedIn.empty()) run.doneIn[run.noticedIn] = run.done;
        if (hubRoom(run.noticedIn) && room.starts_with("rm_CH1_")) continued(run);
        run.noticedIn = room;
    }
    if (!run.sight.drawn) return;
    // John's body as the chapter's goals read it in this step; another chapter's player is
    // read by its own goals.
    const bool inChapter1 = room.starts_with("rm_CH1_");
    const Body j = inChapter1 ? chapter1John(run) : Body{};
    woods::reckon(run, j ? std::optional(std::pair{j.x, j.y}) : std::nullopt);
    noticePages(run, j);
    // A page read over the room hides what lies there.
    if (!run.pageOpen) noticeDeeds(run, j);
    // The saving icon come up in the chapter: it keeps where he stands and what he has done.
    // It shows for a third of a second: seen again within that, it is the same save.
    constexpr int iconShows = 20;
    if (!run.sight.shows(spr_saving)) return;
    if (inChapter1 && run.sight.step - run.savingSeenAt > iconShows)
        run.kept = Run::Saved{std::string(room), j.x, j.y, run.done};
    run.savingSeenAt = run.sight.step;
}

} // namespace route
