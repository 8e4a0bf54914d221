#pragma once
// Hooks: what a mode's core asks of the areas that come later in the story and that it must
// not name. The core declares a hook and calls it; an area fills it from its own file with a
// static `Fill`, so that the include points from the area down to the core and never back up.
// A `Hook` is filled once (a binding: the sanctum's battle tells the prayers whether Garcia
// lies dead), a `HookList` by as many areas as have something to add (every area's scares).
//
// The core also says which hooks its rooms need (`Needed`). The data check reads them all:
// one that nothing filled, or a single hook that two areas filled, fails it by its name. A
// table that a family's types find their rows in says so too (`Covers`), and the check fails
// on every type of the family that has no row.

#include "engine/object.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace shell {

/// What the data check knows of a hook: its name, how many fills it had, and whether a second
/// one is a fault.
struct HookBase {
    std::string_view name;
    int fills = 0;
    bool single = true;
};

/// One binding, filled once. Until it is, it holds an empty `T` (every member null), which the
/// core reads as "not in this game".
template <class T> class Hook : public HookBase {
public:
    constexpr explicit Hook(std::string_view hookName) : HookBase{hookName} {}
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    void fill(const T& value) {
        value_ = value;
        ++fills;
    }
    /// A test that stands in for the area puts its own in and gives the old back after; a
    /// stand-in is no fill.
    T standIn(const T& value) {
        T old = value_;
        value_ = value;
        return old;
    }

private:
    T value_{};
};

/// Entries that many areas add, in no order that matters.
template <class T, std::size_t Capacity = 16> class HookList : public HookBase {
public:
    constexpr explicit HookList(std::string_view listName) : HookBase{listName, 0, false} {}
    std::span<const T> entries() const { return {entries_.data(), count_}; }
    void add(const T& entry);

private:
    std::array<T, Capacity> entries_{};
    std::size_t count_ = 0;
};

/// A hook that is full beyond its capacity stops the game at its start: it is a fault of the
/// code, found by the first run.
[[noreturn]] void hookOverflow(std::string_view name);

template <class T, std::size_t Capacity> void HookList<T, Capacity>::add(const T& entry) {
    if (count_ == Capacity) hookOverflow(name);
    entries_[count_++] = entry;
    ++fills;
}

/// A list of tests, each an area's: one of them holds for these arguments.
template <class T, std::size_t N, class... Args>
bool anyHolds(const HookList<T, N>& list, const Args&... args) {
    for (const T& test : list.entries())
        if (test(args...)) return true;
    return false;
}

/// Fills a hook from an area's file, at namespace scope:
///     const shell::Fill revealed{clearingReveal, ClearingReveal{.reveal = &revealClearing}};
/// Hooks are constant-initialised (declare them `constinit`), so a fill may run before the
/// core's own file is initialised.
struct Fill {
    template <class T> Fill(Hook<T>& hook, const T& value) { hook.fill(value); }
    template <class T, std::size_t N> Fill(HookList<T, N>& list, const T& entry) {
        list.add(entry);
    }
};

/// The core's word that its rooms need a hook filled, at namespace scope in its own file.
struct Needed {
    explicit Needed(const HookBase& hook);
};

/// Every hook some core needs, for the data check.
std::span<const HookBase* const> neededHooks();

/// Why a needed hook is at fault, or empty when it is sound.
std::string_view hookFault(const HookBase& hook);

/// A table of rows that every type of a family that can stand alone finds its row in, at
/// namespace scope in the file of the lookup:
///     const shell::Covers covered{"chapter 2's cursed props", Type::of<CH2_cleansable>(),
///                                 [](engine::Type t) { return cleansableRow(t) != nullptr; }};
struct Covers {
    std::string_view table;
    engine::Type family;
    bool (*has)(engine::Type);
    Covers(std::string_view tableName, engine::Type familyType, bool (*hasRow)(engine::Type));
};
/// Every such table, for the data check.
std::span<const Covers* const> coveringTables();

/// For a type that looks its row up as it is made: without one it says so in the log, naming
/// the table its family keeps, and is gone. True when it has its row.
bool hasItsRow(engine::Instance& self, bool found);

} // namespace shell
