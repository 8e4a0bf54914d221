#pragma once
// The end of chapter 2: the ending's title, recorded as seen, then on into chapter 3 in a
// marathon or back to the hub.

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace chapter2 {

/// What an ending shows on the end screen: the UI text of its title (its subtitle follows it)
/// and the colour of the title.
struct EndingTitle {
    int title;
    engine::Colour colour;
};
/// The title of ending 1 to 3; null for any other.
const EndingTitle* endingTitle(int ending);

struct CH2_gameOver : engine::Object<CH2_gameOver> {
    static constexpr double titleY = 480, subtitleY = 550;
    void created() override;
    void step() override;
    void draw() override;

private:
    void leave();
};

} // namespace chapter2
