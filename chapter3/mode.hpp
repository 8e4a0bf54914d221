#pragma once
// Chapter 3 and the calm walk as the shell and the hub see them.

#include "shell/hooks.hpp"
#include "shell/mode.hpp"

#include <span>

namespace chapter3 {

/// What the calm walk brings to its mode record: its player, how the fades hold him, and the
/// recordings of his thoughts. The walk fills it from its own file.
struct WalkMode {
    engine::Type player{};
    void (*holdPlayer)(engine::Instance& player, bool frozen) = nullptr;
    std::span<const shell::VoiceLine> voices{};
};
struct WalkModeFill {
    explicit WalkModeFill(const WalkMode& walk);
};

/// A moment the screen filter shudders at; each area adds its own.
using Scare = bool (*)(const engine::World&);
shell::HookList<Scare>& areaScares();

const shell::Mode& chapter3Mode();
/// The world without demons, walked by John on an ordinary afternoon; its rooms come with it.
const shell::Mode& walkMode();
} // namespace chapter3
