#pragma once
// The pages of the notes of chapters 1 and 2 and of the prologue, as the game sets them out in
// each language: a note's writing must end within the lines its reader scrolls through, and
// inside the room.

#include "tools/devtool/pack.hpp"

#include <string>
#include <vector>

namespace devtool {

struct PageFault {
    std::string text; ///< the text file the page's words come from
    int line = 0;     ///< counted from 1
    std::string reason;
};

std::vector<PageFault> checkNotePages(const Pack& pack);

} // namespace devtool
