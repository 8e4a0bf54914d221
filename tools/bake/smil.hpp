#pragma once
// The keyframes of a picture: the <animate>, <animateTransform> and <set> elements that a
// browser plays, evaluated at any moment so each frame can be rendered as a still.

#include "tools/bake/common.hpp"

#include <libxml/tree.h>

#include <limits>
#include <optional>
#include <vector>

namespace bake {

/// A value between two keyframes, number by number: path data, transform lists, lengths and
/// #rrggbb colours. Nothing when the two are not of one shape (different path commands).
std::optional<std::string> interpolateValues(std::string_view a, std::string_view b, double t);

class Timeline {
public:
    /// Takes every animation element out of `doc`; fails at its line on what the subset lacks.
    Timeline(xmlDocPtr doc, const fs::path& file);
    /// Puts every animated attribute at its value at `seconds`.
    void apply(double seconds);

private:
    enum class Kind { animate, transform, set };
    struct Animation {
        Kind kind = Kind::animate;
        xmlNodePtr target = nullptr;
        std::string attribute, transformType;
        bool sum = false, freeze = false, discrete = false;
        double begin = 0, dur = std::numeric_limits<double>::infinity();
        double repeat = 1;
        std::vector<std::string> values;
        std::vector<double> keyTimes;
    };
    struct Base {
        xmlNodePtr target;
        std::string attribute;
        std::optional<std::string> value;
    };
    std::optional<std::string> valueAt(const Animation& a, double seconds) const;

    std::vector<Animation> animations_;
    std::vector<Base> bases_;
};

/// An attribute's value, if it is there.
std::optional<std::string> attribute(xmlNodePtr node, const char* name);
void setAttribute(xmlNodePtr node, const std::string& name,
                  const std::optional<std::string>& value);
/// The element an attribute such as `href` or `xlink:href` points at.
std::optional<std::string> hrefOf(xmlNodePtr node);
/// "2s", "250ms", "1.5", "0:02"; nothing when it is none of these.
std::optional<double> clockValue(std::string_view text);

} // namespace bake
