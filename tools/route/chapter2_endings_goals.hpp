#pragma once
// The goals of chapter 2's close: John awake in his own house after her end, Garcia's letter
// read under the front door or the kitchen's back door found open, the ending watched or cut
// short, the end screen, and the hub again.

#include "tools/route/route.hpp"

#include <string>
#include <vector>

namespace route {

/// The save a continue finds John in his room with, the night's deeds already done: none for
/// the first ending, Garcia dead for the second, the three deeds for the third.
std::string savedAtHome(int ending);
/// From John awake in his room to the hub's main menu by way of the ending the night earned.
/// In the second ending he cuts the drive short with the skip control; the others he watches.
std::vector<Goal> homeToTheEnd(int ending);
/// What the close of the chapter must have left, as the files, the storefront and the picture
/// hold it, with `seenBefore` other endings of the chapter recorded before this one: an empty
/// text when all is there.
std::string endingRecorded(const Judge& judge, int ending, int seenBefore = 0);
/// The endings file of an earlier play that saw the chapter's first two endings.
std::string firstTwoEndingsSeen();

/// The short routes of the house, each from the save it names, after the goals that bring a
/// first start to the main menu.
std::vector<Route> homeRoutes(const std::vector<Goal>& toMenu);

} // namespace route
