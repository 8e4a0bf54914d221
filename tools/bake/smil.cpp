/*
 * Plays a subset of SVG animation on a libxml2 tree by writing the attribute values that hold at a
 * given time. Building a Timeline reads and checks the animation elements, remembers the
 * unanimated value of each attribute they change, and takes them out of the tree. Applying a time
 * restores those values and lays the active animations over them in document order, so times may
 * be asked for in any order. Values are blended token by token, as text, numbers and colours. The
 * timeline keeps raw node pointers, so the document must outlive it.
 */
#include "tools/bake/smil.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

namespace bake {

namespace {

// A number uses v[0], a colour uses all three as red, green and blue from 0 to 255, and text uses
// word.
struct Token {
    enum Kind { number, colour, text } kind = text;
    double v[3] = {0, 0, 0};
    std::string word;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Cuts an attribute value into parts that can be compared and blended: "M10-4 L5" gives the text
// M, the numbers 10 and -4, the text L and the number 5.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    auto addText = [&](char c) {
        // Neighbouring characters join one text token, so "translate(" is a single token. Spaces
        // do not end it, because they are dropped before they get here.
        if (out.empty() || out.back().kind != Token::text) out.push_back({});
        out.back().word += c;
    };
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        // A colour is "#rgb" or "#rrggbb" standing on its own, not the "#id" of a url().
        if (c == '#' && (i == 0 || s[i - 1] != '(')) {
            std::size_t n = 0;
            while (i + 1 + n < s.size() && isHex(s[i + 1 + n])) ++n;
            // Short colours double each digit, so "#f80" becomes 255, 136, 0, the same as
            // "#ff8800". With any other count of hex digits the '#' is treated as plain text.
            if (n == 3 || n == 6) {
                Token t{Token::colour, {}, {}};
                for (int k = 0; k < 3; ++k) {
                    const auto part =
                        n == 3 ? std::string(2, s[i + 1 + static_cast<std::size_t>(k)])
                               : std::string(s.substr(i + 1 + 2 * static_cast<std::size_t>(k), 2));
                    t.v[k] = std::stoi(part, nullptr, 16);
                }
                out.push_back(t);
                i += 1 + n;
                continue;
            }
        }
        // A sign belongs to a number only when a digit, or a dot and a digit, follows. The hyphen
        // in "ease-in" therefore stays text.
        const bool sign =
            (c == '-' || c == '+') && i + 1 < s.size() &&
            (isDigit(s[i + 1]) || (s[i + 1] == '.' && i + 2 < s.size() && isDigit(s[i + 2])));
        const bool starts =
            isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1])) || sign;
        if (starts) {
            std::size_t j = i + (sign ? 1 : 0);
            bool dot = false;
            // A second dot ends the number, as path data expects: "1.5.5" is 1.5 and then .5.
            while (j < s.size() && (isDigit(s[j]) || (s[j] == '.' && !dot))) {
                if (s[j] == '.') dot = true;
                ++j;
            }
            // An 'e' counts as an exponent only if digits follow it. "1e-3" is one number, while
            // "2em" is the number 2 and the text "em".
            if (j + 1 < s.size() && (s[j] == 'e' || s[j] == 'E') &&
                (isDigit(s[j + 1]) ||
                 ((s[j + 1] == '-' || s[j + 1] == '+') && j + 2 < s.size() && isDigit(s[j + 2])))) {
                // Steps over the 'e' and the sign or first digit after it; the loop then takes the
                // remaining digits.
                j += 2;
                while (j < s.size() && isDigit(s[j])) ++j;
            }
            Token t{Token::number, {}, {}};
            const auto text = std::string(s.substr(i, j - i));
            t.v[0] = std::strtod(text.c_str(), nullptr);
            out.push_back(t);
            i = j;
            continue;
        }
        // Spaces and commas only part the numbers; "L10-4" and "L10 -4" are the same value.
        if (c != ' ' && c != ',' && c != '\t' && c != '\n' && c != '\r') addText(c);
        ++i;
    }
    return out;
}

// At most four decimals, without trailing zeros: 2.5 gives "2.5" and 100 gives "100", whose own
// zeros are kept because the dot stops the trimming. A tiny negative such as -0.00001 rounds to
// "-0.0000" and comes out as "0".
std::string formatNumber(double v) {
    if (std::abs(v) < 1e-9) v = 0;
    auto s = fmt::format("{:.4f}", v);
    while (s.ends_with('0')) s.pop_back();
    if (s.ends_with('.')) s.pop_back();
    return s == "-0" ? "0" : s;
}

std::vector<std::string> splitList(std::string_view s, char by) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Uses <= so that the part after the last separator is taken even when it is empty. An empty
    // string thus gives one empty entry, and the result has at least one.
    while (start <= s.size()) {
        auto end = s.find(by, start);
        if (end == std::string_view::npos) end = s.size();
        auto part = s.substr(start, end - start);
        const auto first = part.find_first_not_of(" \t\r\n");
        const auto last = part.find_last_not_of(" \t\r\n");
        out.emplace_back(first == std::string_view::npos ? std::string_view{}
                                                         : part.substr(first, last - first + 1));
        start = end + 1;
    }
    // "a;b;" ends with an empty entry that browsers ignore.
    if (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

} // namespace

// Blends from a at t = 0 to b at t = 1, or returns nothing if the two differ in token count, token
// kinds or text. "M0 0 L10 10" and "M0 0 L20 30" at 0.5 give "M0 0L15 20".
std::optional<std::string> interpolateValues(std::string_view a, std::string_view b, double t) {
    const auto ta = tokenize(a), tb = tokenize(b);
    if (ta.size() != tb.size()) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < ta.size(); ++i) {
        const auto &x = ta[i], &y = tb[i];
        if (x.kind != y.kind) return std::nullopt;
        switch (x.kind) {
        case Token::text:
            if (x.word != y.word) return std::nullopt;
            out += x.word;
            break;
        case Token::number:
            // The separators were dropped by tokenize, so a space is put back between two numbers;
            // otherwise 10 and 20 would run together as 1020.
            if (i > 0 && ta[i - 1].kind == Token::number) out += ' ';
            out += formatNumber(x.v[0] + (y.v[0] - x.v[0]) * t);
            break;
        case Token::colour: {
            // Each channel is blended and rounded by itself: black to white at 0.5 gives 127.5,
            // then 128, written as "#808080".
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(static_cast<int>(std::lround(x.v[k] + (y.v[k] - x.v[k]) * t)), 0,
                                  255);
            out += fmt::format("#{:02x}{:02x}{:02x}", c[0], c[1], c[2]);
            break;
        }
        }
    }
    return out;
}

// Returns seconds: "250ms" is 0.25, "2min" is 120 and a bare "3" is 3. Text that is not a time
// gives nothing, and the caller decides what that means.
std::optional<double> clockValue(std::string_view text) {
    std::string s(text);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' '; }), s.end());
    if (s.empty()) return std::nullopt;
    double scale = 1;
    // "ms" has to be tested before "s", since it ends in that letter too.
    if (s.ends_with("ms"))
        scale = 0.001, s.resize(s.size() - 2);
    else if (s.ends_with("min"))
        scale = 60, s.resize(s.size() - 3);
    else if (s.ends_with("h"))
        scale = 3600, s.resize(s.size() - 1);
    else if (s.ends_with("s"))
        s.resize(s.size() - 1);
    // "mm:ss" and "hh:mm:ss"
    double total = 0;
    // Each further part multiplies what came before by 60: "1:02:03" goes 1, 62, 3723.
    for (const auto& part : splitList(s, ':')) {
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        // The empty test is needed because strtod reads nothing from "" and still stops at its
        // end. It also turns away a unit with no number, such as "ms".
        if (part.empty() || *end != '\0') return std::nullopt;
        total = total * 60 + v;
    }
    return total * scale;
}

// Nothing means that the attribute is absent; an attribute written as "" comes back as an empty
// string. libxml2 hands out a copy that the caller owns, so it is freed once the string is made.
std::optional<std::string> attribute(xmlNodePtr node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// An empty optional removes the attribute, which lets apply restore an element that did not have
// it to begin with.
void setAttribute(xmlNodePtr node, const std::string& name,
                  const std::optional<std::string>& value) {
    const auto* n = reinterpret_cast<const xmlChar*>(name.c_str());
    if (value)
        xmlSetProp(node, n, reinterpret_cast<const xmlChar*>(value->c_str()));
    else
        xmlUnsetProp(node, n);
}

// Accepts the link written either as href or as xlink:href.
std::optional<std::string> hrefOf(xmlNodePtr node) {
    if (auto h = attribute(node, "href")) return h;
    xmlChar* v = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("href"),
                              reinterpret_cast<const xmlChar*>("http://www.w3.org/1999/xlink"));
    if (!v) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

namespace {

// Goes depth first, so anims ends up in document order, which apply depends on when two animations
// set the same attribute. If an id occurs twice, emplace keeps the first.
void collect(xmlNodePtr node, std::vector<xmlNodePtr>& anims,
             std::map<std::string, xmlNodePtr>& ids) {
    for (auto* c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        const std::string_view name = reinterpret_cast<const char*>(c->name);
        if (name == "animate" || name == "animateTransform" || name == "set") anims.push_back(c);
        if (auto id = attribute(c, "id")) ids.emplace(*id, c);
        collect(c, anims, ids);
    }
}

} // namespace

// Everything is read and checked before the first element is removed, since ids and parents are
// looked up in the whole tree.
Timeline::Timeline(xmlDocPtr doc, const fs::path& file) {
    std::vector<xmlNodePtr> nodes;
    std::map<std::string, xmlNodePtr> ids;
    collect(xmlDocGetRootElement(doc), nodes, ids);
    for (auto* node : nodes) {
        const int line = static_cast<int>(xmlGetLineNo(node));
        const std::string_view name = reinterpret_cast<const char*>(node->name);
        // The code below relies on this call not returning: several values are dereferenced right
        // after the test that rejects them.
        auto bad = [&](std::string reason) { fail(file, line, std::move(reason)); };
        for (const char* unsupported :
             {"end", "repeatDur", "min", "max", "by", "accumulate", "keySplines", "restart"})
            if (attribute(node, unsupported))
                bad(fmt::format("'{}' is not part of the animation subset the bake plays",
                                unsupported));

        Animation a;
        a.kind = name == "set" ? Kind::set : name == "animate" ? Kind::animate : Kind::transform;
        // Without an href, an animation acts on the element that contains it.
        a.target = node->parent;
        if (auto h = hrefOf(node)) {
            if (!h->starts_with('#'))
                bad("an animation's href names an element of the same file, as \"#arm\"");
            auto it = ids.find(h->substr(1));
            if (it == ids.end()) bad(fmt::format("no element has the id '{}'", h->substr(1)));
            a.target = it->second;
        }
        if (a.kind == Kind::transform) {
            a.attribute = "transform";
            a.transformType = attribute(node, "type").value_or("translate");
            if (a.transformType != "translate" && a.transformType != "rotate" &&
                a.transformType != "scale")
                bad(fmt::format("animateTransform type '{}' is not one of translate, rotate, scale",
                                a.transformType));
        } else {
            auto attr = attribute(node, "attributeName");
            if (!attr || attr->empty()) bad("'attributeName' is missing");
            a.attribute = *attr;
        }
        if (auto additive = attribute(node, "additive")) {
            // With additive="sum" the transform is added after the one already there, as apply
            // does; "replace" is the default.
            if (*additive == "sum" && a.kind == Kind::transform)
                a.sum = true;
            else if (*additive != "replace")
                bad("only animateTransform may be additive=\"sum\"");
        }

        // Reads a time attribute. "indefinite" becomes infinity, and a missing attribute takes the
        // default or, where there is none, fails.
        auto clock = [&](const char* attr, std::optional<double> def) -> double {
            auto v = attribute(node, attr);
            if (!v) {
                if (!def) bad(fmt::format("'{}' is missing", attr));
                return *def;
            }
            if (*v == "indefinite") return std::numeric_limits<double>::infinity();
            auto c = clockValue(*v);
            if (!c) bad(fmt::format("'{}' is not a time such as \"2s\" or \"250ms\"", *v));
            return *c;
        };
        a.begin = clock("begin", 0.0);
        // Turns away begin="indefinite", which clock returns as infinity.
        if (!std::isfinite(a.begin)) bad("an animation must begin at a time");
        // A <set> without 'dur' holds its value without end; the other kinds must give one.
        a.dur = clock("dur", a.kind == Kind::set
                                 ? std::optional<double>(std::numeric_limits<double>::infinity())
                                 : std::nullopt);
        if (a.dur <= 0) bad("'dur' must be above 0");
        if (auto r = attribute(node, "repeatCount")) {
            if (*r == "indefinite")
                a.repeat = std::numeric_limits<double>::infinity();
            else {
                char* end = nullptr;
                a.repeat = std::strtod(r->c_str(), &end);
                if (*end != '\0' || a.repeat <= 0)
                    bad("'repeatCount' is a number above 0 or \"indefinite\"");
            }
        }
        a.freeze = attribute(node, "fill").value_or("remove") == "freeze";

        if (a.kind == Kind::set) {
            auto to = attribute(node, "to");
            if (!to) bad("a <set> needs 'to'");
            a.values = {*to};
            // A <set> has one value and nothing to blend, and the || below keeps it discrete
            // whatever calcMode says.
            a.discrete = true;
        } else if (auto values = attribute(node, "values")) {
            a.values = splitList(*values, ';');
        } else {
            auto from = attribute(node, "from"), to = attribute(node, "to");
            if (!to) bad("an animation needs 'values', or 'from' and 'to'");
            a.values = from ? std::vector<std::string>{*from, *to} : std::vector<std::string>{*to};
        }
        const auto mode =
            attribute(node, "calcMode").value_or(a.kind == Kind::set ? "discrete" : "linear");
        if (mode != "linear" && mode != "discrete")
            bad(fmt::format("calcMode '{}' is not linear or discrete", mode));
        a.discrete = a.discrete || mode == "discrete";
        // Each neighbouring pair is blended once as a trial, so a mismatch is reported here with
        // its line. Later, valueAt can count on the blend to succeed.
        if (!a.discrete) {
            for (std::size_t i = 1; i < a.values.size(); ++i)
                if (!interpolateValues(a.values[i - 1], a.values[i], 0))
                    bad(fmt::format("values {} and {} are not of one shape, so they cannot be "
                                    "interpolated (path data keeps its commands)",
                                    i, i + 1));
        }
        if (auto kt = attribute(node, "keyTimes")) {
            for (const auto& k : splitList(*kt, ';')) {
                char* end = nullptr;
                const double v = std::strtod(k.c_str(), &end);
                if (k.empty() || *end != '\0') bad(fmt::format("keyTime '{}' is not a number", k));
                a.keyTimes.push_back(v);
            }
            if (a.keyTimes.size() != a.values.size())
                bad("'keyTimes' must have as many entries as 'values'");
            // Key times must start at 0 and not fall. A linear animation must end at 1, but a
            // discrete one may stop earlier, as "0;0.5" does, because its last value holds until
            // the cycle ends.
            if (!std::is_sorted(a.keyTimes.begin(), a.keyTimes.end()) || a.keyTimes.front() != 0 ||
                a.keyTimes.back() > 1 || (!a.discrete && a.keyTimes.back() != 1))
                bad("'keyTimes' rise from 0 to 1");
        }

        // One base is kept per element and attribute, however many animations share it. It is read
        // before apply has changed anything, so it is the value as written in the file.
        bool known = false;
        for (const auto& b : bases_)
            known = known || (b.target == a.target && b.attribute == a.attribute);
        if (!known)
            bases_.push_back({a.target, a.attribute, attribute(a.target, a.attribute.c_str())});
        animations_.push_back(std::move(a));
    }
    // The elements go only now because the loop above still reads their attributes and parents.
    // libxml2 wants a node unlinked before it is freed.
    for (auto* node : nodes) {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
}

// Gives the animation's value at t, or nothing when it has no effect: before it begins, or after
// it ends without fill="freeze".
std::optional<std::string> Timeline::valueAt(const Animation& a, double t) const {
    if (t < a.begin) return std::nullopt;
    const double active = a.dur * a.repeat; // may be infinite
    double progress;
    // An endless duration stays at the first value. The case is handled apart because dividing by
    // an infinite duration makes no sense as progress.
    if (!std::isfinite(a.dur)) {
        progress = 0;
    } else if (t - a.begin >= active) {
        if (!a.freeze) return std::nullopt;
        const double whole = std::floor(a.repeat);
        // A frozen animation holds the point where it stopped. After 2.5 repeats that is 0.5 of a
        // cycle; after exactly 2 it is the end, 1.0, not the start of a third.
        progress = a.repeat > whole ? a.repeat - whole : 1.0;
    } else {
        // With begin 1 and dur 2, t = 4.5 is 3.5 seconds in, 1.5 into the second cycle, so
        // progress is 0.75.
        progress = std::fmod(t - a.begin, a.dur) / a.dur;
    }
    const auto n = a.values.size();
    if (n == 1) return a.values[0];
    // Without keyTimes the values are spread evenly. Three discrete values start at 0, 1/3 and
    // 2/3, each with an equal share of the cycle, while three linear ones sit at 0, 0.5 and 1.
    auto key = [&](std::size_t i) {
        return a.keyTimes.empty()
                   ? static_cast<double>(i) / static_cast<double>(a.discrete ? n : n - 1)
                   : a.keyTimes[i];
    };
    if (a.discrete) {
        // Picks the last value whose key time has been reached: with four even values, progress
        // 0.5 gives the third.
        std::size_t i = 0;
        while (i + 1 < n && key(i + 1) <= progress) ++i;
        return a.values[i];
    }
    // Stops at the last pair at the latest, so i + 1 stays a valid index even at progress 1.0.
    std::size_t i = 0;
    while (i + 2 < n && key(i + 1) <= progress) ++i;
    const double span = key(i + 1) - key(i);
    // Two equal key times leave a span of 0; the later value is then used at once, without
    // dividing by zero. With three even values, progress 0.75 lies in the second pair at 0.5.
    const double local = span > 0 ? std::clamp((progress - key(i)) / span, 0.0, 1.0) : 1.0;
    return interpolateValues(a.values[i], a.values[i + 1], local);
}

// Sets the tree to the state at that many seconds. Restoring every base first removes what an
// earlier call left behind; without it, summed transforms would pile up from frame to frame.
void Timeline::apply(double seconds) {
    for (const auto& b : bases_) setAttribute(b.target, b.attribute, b.value);
    for (const auto& a : animations_) {
        auto v = valueAt(a, seconds);
        // The attribute keeps its base, or what an animation earlier in the list gave it.
        if (!v) continue;
        if (a.kind == Kind::transform) {
            auto value = a.transformType + "(" + *v + ")";
            // The current attribute already holds the base and any earlier animation, so a base of
            // "scale(2)" and a summed rotate of 45 give "scale(2) rotate(45)". Without sum the
            // transform is replaced.
            if (a.sum) {
                auto now = attribute(a.target, "transform");
                if (now && !now->empty()) value = *now + " " + value;
            }
            setAttribute(a.target, "transform", value);
        } else {
            setAttribute(a.target, a.attribute, *v);
        }
    }
}

} // namespace bake
