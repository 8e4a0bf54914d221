#pragma once
// The title pictures that the hub's screens show at their top: the game's, and one for each
// chapter's page, each in the text language.

#include "engine/object.hpp"

namespace hub {

/// The game's title. Faded in by the title intro; drawn over the black wipes everywhere else,
/// except on the main menu, whose fade from black covers it too.
struct ZQ_title : engine::Object<ZQ_title> {
    static constexpr double overWipes = -9798;
    void created() override;
    void step() override;
};

/// The title of a chapter's page. The English pictures are drawn scaled, the Japanese ones as
/// they are.
struct chapterTitle : engine::Object<chapterTitle> {
    void created() override;
    virtual engine::SpriteId englishTitle() const = 0;
    virtual engine::SpriteId japaneseTitle() const = 0;
};

struct ZQ_CH1title : engine::Object<ZQ_CH1title, chapterTitle> {
    engine::SpriteId englishTitle() const override;
    engine::SpriteId japaneseTitle() const override;
};
struct ZQ_CH2title : engine::Object<ZQ_CH2title, chapterTitle> {
    engine::SpriteId englishTitle() const override;
    engine::SpriteId japaneseTitle() const override;
};
struct ZQ_CH3title : engine::Object<ZQ_CH3title, chapterTitle> {
    engine::SpriteId englishTitle() const override;
    engine::SpriteId japaneseTitle() const override;
};

/// Puts the game's title at the top of a hub screen.
void showTitle(engine::World& world);

} // namespace hub
