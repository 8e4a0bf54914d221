#pragma once
// A hook that a binding must be given. It has no default and takes no null, so a binding that
// leaves it out does not compile, and the creature that calls it never checks it.
//
//     struct ChaserBinding {
//         kit::Required<engine::Type (*)(const kit::Cross&)> borderFaced;
//         void (*lastRepel)(CH1_abe&) = nullptr; // may be left out
//     };

#include <cstddef>

namespace kit {

template <class Fn> class Required;

template <class R, class... Args> class Required<R (*)(Args...)> {
public:
    /// A function, or a lambda that captures nothing.
    template <class F> constexpr Required(F f) : fn_(f) {}
    Required(std::nullptr_t) = delete;

    constexpr R operator()(Args... args) const { return fn_(static_cast<Args&&>(args)...); }

private:
    R (*fn_)(Args...);
};

} // namespace kit
