#pragma once
// One setting of an instance placed in a room file, as the instance is handed it.

#include <string>

namespace engine {

struct RoomSetting {
    std::string key;
    std::string text;  ///< as written in the room file
    double number = 0; ///< the same value read as a number, when it is one
};

} // namespace engine
