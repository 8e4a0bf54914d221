#pragma once
// The languages the player chose on the language screen: the one he reads the game's words in
// and the one he hears its voices in, which may differ.

namespace engine {
class World;
}

namespace kit {

/// The words on the screen are Japanese: the lettered pictures and cards show their Japanese
/// layer.
bool japaneseText(const engine::World& world);
/// The voices speak Japanese: the scenes play their Japanese lines and timelines.
bool japaneseVoice(const engine::World& world);

} // namespace kit
