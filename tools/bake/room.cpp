// Rooms: floor layers, props stamped from the library with their solid footprints, bare solids,
// and the placed instances in order with their settings. A room may extend another.

#include "tools/bake/recipes.hpp"
#include "tools/bake/toml_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

/// One art pixel of a room, in world pixels (a room is 192 x 160 art pixels, 1296 x 1080 world).
constexpr double artPixel = 6.75;
// The room being baked is level 0, so up to 16 ancestors are read and a 17th is refused. That
// bound is what ends a circle; a straight chain of that length fails with the same message.
constexpr int maxExtends = 16;

// The one index shared by setNameIndex, nameIndex and the room code here; it is empty until
// setNameIndex fills it.
NameIndex& names() {
    static NameIndex index;
    return index;
}

std::uint32_t colourOf(const TomlSource& src, const toml::node& n) {
    const auto* s = n.as_string();
    // A node that is not a string becomes "" and fails the length test. Checking the digits first
    // also means stoul cannot throw.
    const std::string rgb = s ? std::string(s->get()) : "";
    if (rgb.size() != 6 || rgb.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        src.fail(n, "a colour is six hex digits, as \"3a2410\"");
    // "3a2410" is read as 0x3a2410 and returned as 0x10243a: red and blue change places and green
    // stays.
    const auto v = static_cast<std::uint32_t>(std::stoul(rgb, nullptr, 16));
    // Colours in the game keep red in the low byte.
    return ((v >> 16) & 0xff) | (v & 0xff00) | ((v & 0xff) << 16);
}

struct Prop {
    std::string sprite;
    // Rectangles as [left, top, right, bottom] in art pixels, measured from the point where the
    // prop is stamped.
    std::vector<std::vector<double>> footprint;
    std::optional<int> depth; ///< nothing: sorted by its foot
};

// room and line say where the stamp stands, so an unknown name is reported in the room's file,
// while faults in the prop itself are reported in the prop's file.
Prop readProp(Context& ctx, const std::string& name, const TomlSource& room, int line) {
    auto it = names().props.find(name);
    if (it == names().props.end()) room.fail(line, fmt::format("there is no prop '{}'", name));
    // Goes through depend, as the room's own file does, since the baked room is made from the
    // prop's text too.
    const auto& f = ctx.depend(it->second);
    TomlSource src(ctx.sources().full(it->second), f.text);
    src.only(src.root(), {"sprite", "footprint", "depth"});
    Prop p;
    p.sprite = src.needString(src.root(), "sprite");
    if (const auto* fp = src.array(src.root(), "footprint"))
        for (const auto& r : *fp)
            p.footprint.push_back(src.numbers(r, 4, "each footprint rectangle"));
    if (const auto* d = src.root().get("depth")) {
        // A number is rounded to the nearest whole depth. The word "y" leaves depth empty, just as
        // leaving the key out does.
        if (auto v = d->value<double>())
            p.depth = static_cast<int>(std::lround(*v));
        else if (!(d->is_string() && d->as_string()->get() == "y"))
            src.fail(*d, R"('depth' is "y" or a number)");
    }
    return p;
}

// Gathers a room and its ancestors into one RoomInfo. Call read once with level 0, then take,
// which moves the result out and leaves the builder spent.
class RoomBuilder {
public:
    RoomBuilder(Context& ctx, Output& out) : ctx_(ctx), out_(out) {}

    // The parent is read first into the same room_, and this file is then laid over it: size,
    // colour and walls replace the parent's, layers are matched by name, and stamps, solids and
    // instances are added after the parent's.
    void read(const fs::path& rel, int level) {
        const auto& f = ctx_.depend(rel);
        TomlSource src(ctx_.sources().full(rel), f.text);
        const auto& root = src.root();
        src.only(root,
                 {"extends", "size", "colour", "walls", "layer", "stamp", "solid", "instance"});
        if (auto parent = src.string(root, "extends")) {
            auto it = names().rooms.find(*parent);
            if (it == names().rooms.end())
                src.fail(*root.get("extends"),
                         fmt::format("there is no room {} to extend", *parent));
            if (level >= maxExtends)
                src.fail(*root.get("extends"), "rooms extend each other in a circle");
            read(it->second, level + 1);
        }
        if (const auto* size = root.get("size")) {
            const auto s = src.numbers(*size, 2, "'size'");
            room_.width = static_cast<int>(s[0]);
            room_.height = static_cast<int>(s[1]);
        }
        if (const auto* c = root.get("colour")) room_.colour = colourOf(src, *c);
        // Must be set before the stamps and solids below, because solid() uses walls_ as it stands
        // when called. A room that gives no walls keeps its parent's.
        if (auto w = src.string(root, "walls")) walls_ = *w;

        for (const auto* t : src.tables(root, "layer")) layer(src, *t);
        for (const auto* t : src.tables(root, "stamp")) stamp(src, *t);
        for (const auto* t : src.tables(root, "solid")) {
            src.only(*t, {"box"});
            const auto* box = t->get("box");
            if (!box) src.fail(*t, "a solid needs 'box' = [left, top, right, bottom]");
            // The offset is 0, 0 because a bare solid is already measured from the room's corner.
            solid(src, TomlSource::lineOf(*t), src.numbers(*box, 4, "'box'"), 0, 0);
        }
        for (const auto* t : src.tables(root, "instance")) instance(src, *t);
    }

    engine::RoomInfo take(std::string name) {
        room_.name = std::move(name);
        return std::move(room_);
    }

private:
    void layer(const TomlSource& src, const toml::table& t) {
        src.only(t, {"name", "sprite", "tiled", "depth", "visible", "x", "y", "hspeed", "vspeed",
                     "alpha"});
        engine::BackgroundLayer l;
        l.name = src.needString(t, "name");
        const auto sprite = src.needString(t, "sprite");
        l.sprite = engine::SpriteId{intern(sprite)};
        // Notes the sprite by name with the line that asked for it, beside the id stored in the
        // layer.
        out_.refs.push_back({"sprite", sprite, TomlSource::lineOf(*t.get("sprite"))});
        if (const auto* tiled = src.array(t, "tiled")) {
            if (tiled->size() != 2 || !(*tiled)[0].is_boolean() || !(*tiled)[1].is_boolean())
                src.fail(*tiled, "'tiled' is [across, down], as [true, false]");
            l.tiledX = (*tiled)[0].as_boolean()->get();
            l.tiledY = (*tiled)[1].as_boolean()->get();
        }
        // Fractions are cut off here, not rounded as a prop's depth is: -2.7 becomes -2.
        l.depth = static_cast<int>(src.number(t, "depth").value_or(0));
        l.visible = src.boolean(t, "visible").value_or(true);
        l.x = src.number(t, "x").value_or(0);
        l.y = src.number(t, "y").value_or(0);
        l.hspeed = src.number(t, "hspeed").value_or(0);
        l.vspeed = src.number(t, "vspeed").value_or(0);
        l.alpha = src.number(t, "alpha").value_or(1);
        // A room that extends another may give one of its layers a new picture.
        auto same =
            std::find_if(room_.layers.begin(), room_.layers.end(),
                         [&](const engine::BackgroundLayer& o) { return o.name == l.name; });
        // The layer is replaced whole and keeps its place in the list. Whatever the new one leaves
        // out takes the defaults above, not the old layer's values, so an override has to repeat
        // the settings it wants to keep.
        if (same != room_.layers.end())
            *same = l;
        else
            room_.layers.push_back(l);
    }

    void stamp(const TomlSource& src, const toml::table& t) {
        src.only(t, {"prop", "at"});
        const int line = TomlSource::lineOf(t);
        const auto name = src.needString(t, "prop");
        const auto* atNode = t.get("at");
        if (!atNode) src.fail(t, "a stamp needs 'at' = [x, y] in art pixels");
        const auto at = src.numbers(*atNode, 2, "'at'");
        const auto prop = readProp(ctx_, name, src, line);
        engine::Stamp s;
        s.sprite = engine::SpriteId{intern(prop.sprite)};
        // With at = [96, 80] the stamp stands at 648, 540 in world pixels. Unless the prop sets a
        // depth, it gets -540, so a stamp lower on the screen has a smaller depth.
        s.x = at[0] * artPixel;
        s.y = at[1] * artPixel;
        // Sorted with the figures by its foot, which is where its origin stands.
        s.depth = prop.depth.value_or(-static_cast<int>(std::lround(s.y)));
        room_.stamps.push_back(s);
        out_.refs.push_back({"sprite", prop.sprite, line});
        // The footprint is shifted while still in art pixels and scaled inside solid(). [-4, -2,
        // 4, 0] stamped at [96, 80] covers 92 to 100 across and 78 to 80 down, which is 621 to 675
        // and 526.5 to 540 in world pixels.
        for (const auto& fp : prop.footprint) solid(src, line, fp, at[0], at[1]);
    }

    // Takes the box and the offset in art pixels. line is the stamp's or the solid's own, so a bad
    // footprint is reported at the stamp that brought it in.
    void solid(const TomlSource& src, int line, const std::vector<double>& box, double dx,
               double dy) {
        // Checked here and not in read, so a room with no solids needs no walls.
        if (walls_.empty())
            src.fail(line, "this room has solids but no 'walls', the type that they become");
        // A box without width or height is refused too, since equal edges fail.
        if (box[2] <= box[0] || box[3] <= box[1])
            src.fail(line, "a solid's right and bottom lie past its left and top");
        room_.solids.push_back({walls_, (box[0] + dx) * artPixel, (box[1] + dy) * artPixel,
                                (box[2] + dx) * artPixel, (box[3] + dy) * artPixel});
    }

    // Positions here are world pixels and are not multiplied by artPixel, unlike those of stamps
    // and solids.
    void instance(const TomlSource& src, const toml::table& t) {
        src.only(t, {"type", "at", "scale", "angle", "colour", "settings"});
        engine::PlacedInstance p;
        p.type = src.needString(t, "type");
        const auto* at = t.get("at");
        if (!at) src.fail(t, "an instance needs 'at' = [x, y] in world pixels");
        const auto xy = src.numbers(*at, 2, "'at'");
        p.x = xy[0];
        p.y = xy[1];
        if (const auto* scale = t.get("scale")) {
            const auto s = src.numbers(*scale, 2, "'scale'");
            p.xscale = s[0];
            p.yscale = s[1];
        }
        p.angle = src.number(t, "angle").value_or(0);
        if (const auto* c = t.get("colour")) p.colour = colourOf(src, *c);
        if (const auto* settings = src.table(t, "settings")) {
            // In the order they are written: a setting may build on the one before.
            std::vector<std::pair<toml::source_position, engine::RoomSetting>> ordered;
            // The TOML library walks a table in key order, not in the order written, so each
            // setting is kept with its source position and sorted by it afterwards.
            for (const auto& [key, value] : *settings) {
                engine::RoomSetting s;
                s.key = std::string(key.str());
                // The text is kept for every setting. number is filled in as well for numbers and
                // booleans, with true as 1, and stays at its default for other values.
                s.text = TomlSource::text(value);
                if (auto v = value.value<double>())
                    s.number = *v;
                else if (auto b = value.value<bool>())
                    s.number = *b ? 1 : 0;
                ordered.emplace_back(value.source().begin, std::move(s));
            }
            std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
                return std::tie(a.first.line, a.first.column) <
                       std::tie(b.first.line, b.first.column);
            });
            for (auto& [pos, s] : ordered) p.settings.push_back(std::move(s));
        }
        room_.instances.push_back(std::move(p));
    }

    Context& ctx_;
    Output& out_;
    engine::RoomInfo room_;
    std::string walls_;
};

} // namespace

// Replaces the whole index, so names from an earlier call are gone.
void setNameIndex(NameIndex index) { names() = std::move(index); }
const NameIndex& nameIndex() { return names(); }

void bakeRoom(Context& ctx, Output& out, const fs::path& rel) {
    RoomBuilder builder(ctx, out);
    builder.read(rel, 0);
    // The name comes from the file asked for, not from a room it extends.
    out.add(builder.take(assetName(rel)));
}

} // namespace bake
