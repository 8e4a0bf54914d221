#pragma once
// A prologue play over the game's pack, with the prologue's rooms laid bare: each room the
// prologue's code names stands in the pack as an empty room of its name (the pack's own
// prologue rooms, their props and their warps, give way to these), so that a test puts down
// exactly what it is about. The prologue and chapter 2 are in the list of modes.

#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/mode.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/warps.hpp"

#include "chapter2/mode.hpp"
#include "chapter2/state.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "shell/shell_fixture.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/sprites.hpp"

#include <array>

namespace fixture {

namespace CH2P = chapter2::prologue;

/// The prologue's rooms, bare, in the room list's order.
inline const std::array<RoomId, 31>& prologueRooms() {
    using namespace chapter2::prologue;
    static const std::array<RoomId, 31> rooms{
        rm_CH2P_gameStart,       rm_CH2P_demoSTART,
        rm_CH2P_thrallWreck,     rm_CH2P_L_emptyRoad,
        rm_CH2P_R_emptyRoad,     rm_CH2P_cornField01,
        rm_CH2P_scarecrow,       rm_CH2P_demonCornField,
        rm_CH2P_cornDetour01,    rm_CH2P_cornDetour02,
        rm_CH2P_E_churchGrounds, rm_CH2P_W_churchGrounds,
        rm_CH2P_oldChurchEXT,    rm_CH2P_deathAwaits,
        rm_CH2P_churchEntrance,  rm_CH2P_loreDemonRoom,
        rm_CH2P_crossRoom,       rm_CH2P_killRoom,
        rm_CH2P_thouRoom,        rm_CH2P_shaltRoom,
        rm_CH2P_notRoom,         rm_CH2P_darknessSurroundsThee,
        rm_CH2P_basement,        rm_CH2P_finalDemon,
        rm_CH2P_hell01,          rm_CH2P_hell02,
        rm_CH2P_hell03,          rm_CH2P_demoFinal,
        rm_CH2P_demoEnding01,    rm_CH2P_vorsa2Title,
        rm_CH2P_mortem};
    return rooms;
}

/// The game's pack with the bare prologue rooms, made once for the whole run of the tests.
inline const AssetCatalog& prologuePack(const AssetCatalog& real) {
    static const std::unique_ptr<AssetCatalog> made = [&] {
        PackContents c;
        c.palette = real.palette();
        for (const auto* s : real.sprites()) c.sprites.push_back({*s, {}});
        for (const auto* s : real.sounds()) c.sounds.push_back({*s, {}});
        const auto bare = [](std::string_view name) {
            for (const RoomId r : prologueRooms())
                if (r.name == name) return true;
            return false;
        };
        for (const auto* r : real.rooms())
            if (!bare(r->name)) c.rooms.push_back(*r);
        int order = 100000;
        for (const RoomId r : prologueRooms())
            if (std::none_of(c.rooms.begin(), c.rooms.end(),
                             [&](const RoomInfo& i) { return i.name == r.name; })) {
                RoomInfo room;
                room.name = std::string(r.name);
                room.order = order++;
                c.rooms.push_back(std::move(room));
            }
        for (const char* file :
             {"EN_UITEXT.csv", "JP_UITEXT.csv", "EN_CH2_DIALOGUETEXT.csv",
              "JP_CH2_DIALOGUETEXT.csv", "EN_CH2_NOTESTEXT.csv", "JP_CH2_NOTESTEXT.csv",
              "EN_CH2P_NOTESTEXT.csv", "JP_CH2P_NOTESTEXT.csv", "EN_CH2P_DIALOGUETEXT.csv",
              "JP_CH2P_DIALOGUETEXT.csv"})
            if (const auto* t = real.textNamed(file)) c.texts.push_back(*t);
        for (const char* font : {"fnt_ZQ_EN", "fnt_ZQ_JP", "fnt_zelda"})
            if (const auto* f = real.find(FontId(font))) c.fonts.push_back(*f);
        return AssetCatalog::fromContents(std::move(c));
    }();
    return *made;
}

struct PrologueTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter2::prologue::prologueMode(), chapter2::chapter2Mode()};
        shell::setModes(modes);
        freshPlay();
    }
    /// A new run of the program over the bare rooms, in English.
    void freshPlay() {
        playsOn = &prologuePack(*catalog);
        startProgram();
        shell::LOC_initLanguage(*world, shell::english, shell::english);
    }
    /// Enters a room with John standing at (x, y) and his aura with him.
    CH2P::CH2P_john& enterWithJohn(RoomId room, double x, double y) {
        // He walks in where he stands: the room's start code sees him there.
        if (auto* walking = john()) {
            walking->x = x;
            walking->y = y;
        }
        world->enter(room);
        auto* j = john();
        if (!j) j = &world->create<CH2P::CH2P_john>(x, y);
        j->x = x;
        j->y = y;
        if (!aura()) world->create<CH2P::CH2P_holy>(x, y);
        return *j;
    }
    CH2P::CH2PState& ch2p() { return CH2P::ch2p(*world); }
    CH2P::CH2P_john* john() { return world->first<CH2P::CH2P_john>(); }
    CH2P::CH2P_holy* aura() { return world->first<CH2P::CH2P_holy>(); }
    bool saved() const { return user.files.contains(std::string(CH2P::saveFile)); }
    std::string saveText() const { return user.files.at(std::string(CH2P::saveFile)); }
};

inline Frame keysHeld(std::initializer_list<Key> keys) {
    Frame f;
    for (Key k : keys) f.hold(k);
    return f;
}

} // namespace fixture
