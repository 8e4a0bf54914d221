#pragma once
// What John picks up in chapter 3 and carries in his inventory. Each item lies in the room that
// places it until he walks into it, and is gone from there while he carries it or once it is
// used up. The consumers (the boarded doors, the locked ones) read and clear the flags; the pause
// menu shows them.
//
// What John says as he takes an item is his line of the area where it lies, which the area gives
// from its own file; the item holds him still until that line lets him go, and without one he
// walks straight on. The clinic gives the crowbar's:
//
//     const shell::Fill crowbarSaid{chapter3::crowbarLine, chapter3::ItemLine{&sayCrowbarLine}};

#include "kit/item_pickup.hpp"

#include "chapter3/core/state.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// An area's line for an item: what makes it.
struct ItemLine {
    void (*say)(engine::World& world) = nullptr;
};

/// What the chapter's items share: only John takes them, and he says his line as he does.
struct item : engine::Object<item, kit::itemPickup> {
    bool takenBy(const kit::Player& player) const override;
    void taken(kit::Player& player) override;
    /// The item's line, where it has one.
    virtual const shell::Hook<ItemLine>* line() const { return nullptr; }
};

/// The crowbar from the clinic's dock: the boarded doors give way only to it. Taking it puts
/// the light out.
extern const kit::ItemRow<CH3State> crowbarRow;
extern constinit shell::Hook<ItemLine> crowbarLine;
struct crowbar : kit::Item<crowbar, item, CH3State, &crowbarRow> {
    const shell::Hook<ItemLine>* line() const override { return &crowbarLine; }
};

/// The key of apartment 5A, and the building's maintenance key: each opens its one door and is
/// used up there; John walks on as he takes it.
extern const kit::ItemRow<CH3State> keyRow;
extern const kit::ItemRow<CH3State> maintKeyRow;
struct key : kit::Item<key, item, CH3State, &keyRow> {};
struct maintKey : kit::Item<maintKey, item, CH3State, &maintKeyRow> {};

} // namespace chapter3
