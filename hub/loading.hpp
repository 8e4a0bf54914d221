#pragma once
// The loading room between a chapter page's continue and the saved room: it loads the sounds
// that the save's place needs, then hands over to the chapter's save reader.

#include "shell/mode.hpp"

#include "engine/object.hpp"

#include <string>
#include <string_view>

namespace hub {

struct ChapterInfo;

struct ZQ_loading : engine::Object<ZQ_loading> {
    /// The loading text shows only when the wait is long enough to notice.
    static constexpr int fadeInFrom = 15, fadeStep = 15;

    void created() override;
    void step() override;
    void draw() override;

    int t = 0;
    double alph = 0;

private:
    /// Back to the chapter's page, saying why: the save cannot be continued.
    void giveUp(std::string_view why);
    const ChapterInfo* chapter_ = nullptr;
    const shell::Mode* mode_ = nullptr;
    std::string group_, problem_;
    bool handedOver_ = false;
};

} // namespace hub
