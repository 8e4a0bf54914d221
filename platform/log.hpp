#pragma once
// The game's log: short progress lines on standard error, nothing shown to the player.

#include "engine/services.hpp"

namespace platform {

class StderrLog final : public engine::Log {
public:
    void line(std::string_view text) override;
};

} // namespace platform
