#pragma once
// Timelines: a named table of moments, each a position and what happens there, run by one
// instance that owns it. The position moves on by one each step; the moments at a position run
// in the step it is reached. A timeline can start anywhere, be read and stopped, and it ends
// after its last moment or with its owner.
//
//     const Timeline<CH2_coopGarcia> tl_CH2_garciaMono02{"tl_CH2_garciaMono02", {
//         {0, [](CH2_coopGarcia& g) { g.say<CH2_garciaMono2_01>(); }},
//         {40, [](CH2_coopGarcia& g) { g.say<CH2_garciaMono2_02>(); }},
//     }};

#include "engine/object.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TimelineBase {
public:
    virtual ~TimelineBase() = default;

    const std::string& name() const { return name_; }
    /// The position of the last moment; the timeline ends once it has passed it.
    int last() const { return last_; }
    /// The type that may run it.
    virtual const TypeInfo& owner() const = 0;
    /// Runs every moment at `position`, in table order. Stops early when a moment ends or
    /// replaces the owner's timeline.
    virtual void runAt(Instance& owner, int position) const = 0;

protected:
    explicit TimelineBase(std::string_view name) : name_(name) {}
    std::string name_;
    int last_ = -1;
};

template <class Owner> class Timeline final : public TimelineBase {
public:
    using Action = void (*)(Owner&);
    struct Moment {
        int at = 0;
        Action run = nullptr;
    };

    Timeline(std::string_view name, std::initializer_list<Moment> moments)
        : TimelineBase(name), moments_(moments) {
        for (const auto& m : moments_)
            if (m.at > last_) last_ = m.at;
    }

    const std::vector<Moment>& moments() const { return moments_; }
    const TypeInfo& owner() const override { return Owner::typeInfo(); }

    void runAt(Instance& owner, int position) const override {
        for (const auto& m : moments_) {
            if (m.at != position) continue;
            m.run(static_cast<Owner&>(owner));
            if (owner.timeline() != this || owner.timelinePosition() != position || !owner.alive())
                return;
        }
    }

private:
    std::vector<Moment> moments_;
};

} // namespace engine
