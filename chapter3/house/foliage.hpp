#pragma once
// The weeds in the lawns of Alder Street.

#include "engine/object.hpp"

namespace chapter3 {

/// A tuft of weed in a lawn, one of three looks. The calm walk's neighbour mows them down.
struct foliage : engine::Object<foliage> {
    static constexpr double scale = 6.75;
    void created() override;
};
struct foliage01 : engine::Object<foliage01, foliage> {
    void created() override;
};
struct foliage02 : engine::Object<foliage02, foliage> {
    void created() override;
};
struct foliage03 : engine::Object<foliage03, foliage> {
    void created() override;
};

} // namespace chapter3
