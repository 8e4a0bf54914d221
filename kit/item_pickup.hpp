#pragma once
// The things a player picks up and carries: a key, a camera, a crowbar. Each lies where its room
// puts it until he walks into it; then the mode's flag says he has it, the pickup sound plays and
// it is gone. While he carries it, or once it is used up, it is gone from its room as the room is
// made, so a room entered again or built again from a save never shows it twice. Each item is a
// row of the mode's state, and its type a line over the mode's parent:
//
//     constexpr kit::ItemRow<CH3State> crowbarRow{.awayWhile = {&CH3State::HASCROWBAR},
//                                                 .carried = &CH3State::HASCROWBAR,
//                                                 .lowersCross = true, .sound = sfx_itempickup,
//                                                 .stops = true, .depth = kit::ItemDepth::floor,
//                                                 .picture = spr_crowbar, .scale = 6.75};
//     struct crowbar : kit::Item<crowbar, item, CH3State, &crowbarRow> {};

#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>

namespace kit {

/// Where an item lies in the draw order: by its feet among the room's things, or on the floor
/// under all of them.
enum class ItemDepth : std::uint8_t { feet, floor };

template <class State> struct ItemRow {
    using Flag = int State::*;
    /// Any of these at 1 keeps it from its room: the flag of his carrying it, and the mark of
    /// its having been used up (the door it opened).
    std::array<Flag, 3> awayWhile{};
    /// A rule of a room's own besides, read at its creation; null for none.
    bool (*alsoAway)(const engine::World&) = nullptr;
    /// Set to 1 by the touch.
    Flag carried = nullptr;
    /// Set to 0 by the touch: what he gives up for it.
    std::array<Flag, 2> givesUp{};
    /// The touch puts the raised cross's light out.
    bool lowersCross = false;
    /// Played once by the touch; none for a silent one.
    engine::SoundId sound{};
    int priority = 10;
    /// He stands still after the touch, until what the touch starts lets him go.
    bool stops = false;
    ItemDepth depth = ItemDepth::feet;
    /// How it lies in the room.
    engine::SpriteId picture{};
    double scale = 1;
};

/// The parent of every item: it is touched by whichever player walks into it, and its mode
/// says whether he takes it and what taking it starts.
struct itemPickup : engine::Object<itemPickup> {
    using touches = engine::Types<Player>;
    void touch(Player& player);
    /// Whether this player takes it: by default every one does.
    virtual bool takenBy(const Player&) const { return true; }
    /// What taking it starts besides its row's part (the line he says about it).
    virtual void taken(Player&) {}

protected:
    /// The item's row: its flags set, then `take`.
    virtual void pickUp(Player& player) = 0;
    /// At creation: gone while `away`, else laid at its depth with its picture.
    void lie(bool away, ItemDepth lies, engine::SpriteId picture, double scale);
    /// The row's part of the touch once the flags are set: the light out, the sound, the player
    /// stopped, then what the mode's item starts, and the item gone.
    void take(Player& player, bool lowersCross, engine::SoundId sound, int priority, bool stops);
};

/// An item of a mode, made from its row.
template <class Self, class Parent, class State, const ItemRow<State>* Row>
struct Item : engine::Object<Self, Parent> {
    static const ItemRow<State>& row() { return *Row; }
    static void set(State& s, typename ItemRow<State>::Flag flag, int value) {
        if (flag) s.*flag = value;
    }

    /// Whether the row keeps it away from its room now.
    static bool away(const engine::World& world) {
        const State& s = const_cast<engine::World&>(world).state<State>();
        for (const auto flag : Row->awayWhile)
            if (flag && s.*flag == 1) return true;
        return Row->alsoAway && Row->alsoAway(world);
    }

    void created() override {
        this->lie(away(this->world()), Row->depth, Row->picture, Row->scale);
    }

protected:
    void pickUp(Player& player) override {
        State& s = this->world().template state<State>();
        set(s, Row->carried, 1);
        for (const auto flag : Row->givesUp) set(s, flag, 0);
        this->take(player, Row->lowersCross, Row->sound, Row->priority, Row->stops);
    }
};

} // namespace kit
