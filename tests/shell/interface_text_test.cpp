// The interface text files as the game loads them from the pack. Screens find their words by line
// number, so one line lost or added shifts every text after it; and two screens compare lines
// with each other rather than with codes.

#include "assets/shell/text.hpp"
#include "engine/assets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

class PackFolder : public engine::ReadFiles {
public:
    explicit PackFolder(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> read(std::string_view path) override {
        std::ifstream in(root_ + "/" + std::string(path), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return std::move(s).str();
    }

private:
    std::string root_;
};

std::unique_ptr<engine::AssetCatalog> loadPack() {
    const char* root = std::getenv("VORSA_PACK");
    if (!root) return nullptr;
    PackFolder files(root);
    std::string error;
    return engine::AssetCatalog::load(files, error);
}

TEST(InterfaceText, BothLanguagesHoldEveryLineAndTheLinesScreensCompare) {
    const auto pack = loadPack();
    ASSERT_TRUE(pack) << "VORSA_PACK must name the baked pack";
    // The highest line any screen reads is the chapter page's word on a save the game may not
    // read, 244.
    constexpr std::size_t linesRead = 245;
    for (const auto id : {txt_EN_UITEXT, txt_JP_UITEXT}) {
        const auto* text = pack->find(id);
        ASSERT_TRUE(text) << id.name;
        const auto& l = text->lines;
        ASSERT_EQ(l.size(), linesRead) << text->name;
        // The language screen tells its two choices apart by their labels.
        EXPECT_NE(l[237], l[238]) << text->name;
        // The settings screen's Left acts on full screen and window scale only when its on and
        // off labels read as Right's.
        EXPECT_EQ(l[75], l[69]) << text->name;
        EXPECT_EQ(l[76], l[70]) << text->name;
        // Filter index 7 and border entry 13 both show "none".
        EXPECT_EQ(l[67], l[41]) << text->name;
    }
}

} // namespace
