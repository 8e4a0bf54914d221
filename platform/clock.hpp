#pragma once
// The wall clock, in the player's own time zone. Only screenshots' names read it.

#include "engine/services.hpp"

namespace platform {

class LocalClock final : public engine::Clock {
public:
    engine::LocalTime now() override;
};

} // namespace platform
