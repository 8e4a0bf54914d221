// The route player's hands and its loop: one goal at a time, a step at a time, from power-on.
#include "tools/route/route.hpp"

#include "tools/route/darkness.hpp"

#include "kit/light.hpp"

#include "shell/text.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter3/rooms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace route {

using engine::InputFrame;
using engine::Key;
using engine::PadButton;

void Hands::tap(Control c) {
    if (!heldBefore(c)) hold(c);
}

namespace {

constexpr int padSlot = 0; ///< the one pad a pad-only route plugs in

/// The keys a person uses for each control.
constexpr Key keyOf(Control c) {
    switch (c) {
    case Control::up:
        return Key::up;
    case Control::down:
        return Key::down;
    case Control::left:
        return Key::left;
    case Control::right:
        return Key::right;
    case Control::confirm:
        return Key::space;
    case Control::back:
        return Key::escape;
    case Control::skip:
        return Key::enter;
    case Control::pause:
        return Key::escape;
    case Control::count:
        break;
    }
    return Key::none;
}

/// The pad button for a control, as the README's table of controls tells a player: on a pad
/// the game knows, confirm (and the cross) is the bottom face button, back the right one, which
/// is also held to skip; pause is Start.
int buttonOf(Control c) {
    switch (c) {
    case Control::up:
        return static_cast<int>(PadButton::padUp);
    case Control::down:
        return static_cast<int>(PadButton::padDown);
    case Control::left:
        return static_cast<int>(PadButton::padLeft);
    case Control::right:
        return static_cast<int>(PadButton::padRight);
    case Control::confirm:
        return static_cast<int>(PadButton::face1);
    case Control::back:
    case Control::skip:
        return static_cast<int>(PadButton::face2);
    case Control::pause:
        return static_cast<int>(PadButton::start);
    case Control::count:
        break;
    }
    return -1;
}

} // namespace

InputFrame Hands::frame() {
    InputFrame f;
    if (padOnly_) {
        auto& pad = f.pads[padSlot];
        pad.connected = true;
        if (!plugged_) f.padEvents.push_back({engine::PadEvent::Kind::connected, padSlot});
        plugged_ = true;
    }
    for (std::size_t i = 0; i < controls; ++i) {
        const auto c = static_cast<Control>(i);
        const bool down = now_.test(i), wasDown = before_.test(i);
        if (padOnly_) {
            const int b = buttonOf(c);
            if (b < 0) continue;
            auto& pad = f.pads[padSlot];
            const auto bit = static_cast<std::size_t>(b);
            if (down) pad.down.set(bit);
            if (down && !wasDown) pad.pressed.set(bit);
            if (!down && wasDown) pad.released.set(bit);
        } else {
            const auto bit = static_cast<std::size_t>(keyOf(c));
            if (down) f.keysDown.set(bit);
            if (down && !wasDown) f.keysPressed.set(bit);
            if (!down && wasDown) f.keysReleased.set(bit);
        }
    }
    before_ = now_;
    now_.reset();
    return f;
}

std::vector<Sight::Sprite> Sight::all(engine::SpriteId s) const {
    std::vector<Sprite> found;
    for (const auto& d : sprites)
        if (d.sprite == s) found.push_back(d);
    return found;
}

std::optional<Sight::Sprite> Sight::first(engine::SpriteId s) const {
    for (const auto& d : sprites)
        if (d.sprite == s) return d;
    return std::nullopt;
}

bool Sight::hears(engine::SoundId s) const {
    for (const auto& v : sounds)
        if (v.sound == s && !v.paused && v.gain > 0) return true;
    return false;
}

namespace {

// Where a page of reading lies on the screen: its text from an eighth of the room in, moved up
// a line's height for each line scrolled; its closing prompt in yellow at the bottom.
constexpr double pageLine = 45, pagePromptBelow = 855;
constexpr engine::Colour promptYellow = 65535;

} // namespace

bool Sight::showsPage(double width, double height) const {
    for (const auto& t : texts) {
        const double scrolled = (height / 8 - t.y) / pageLine;
        if (t.x == width / 8 && scrolled >= 0 && scrolled == std::floor(scrolled)) return true;
    }
    return false;
}

bool Sight::showsPageEnd(double width, double height) const {
    for (const auto& t : texts)
        if (t.x == width / 8 && t.y == height / 8 + pagePromptBelow && t.colour == promptYellow)
            return true;
    return false;
}

namespace {

constexpr double rowLevel = 1; ///< how far off a row's height a thing on it may stand

/// The rows above a label: the labels lined up with it higher on the screen.
int rowsAbove(const std::vector<Sight::Text>& texts, const Sight::Text& label) {
    int above = 0;
    for (const auto& t : texts)
        if (t.x == label.x && t.y < label.y - rowLevel) ++above;
    return above;
}

} // namespace

std::optional<int> Sight::cursorRow(engine::SpriteId cursor) const {
    const auto at = first(cursor);
    if (!at) return std::nullopt;
    const Text* label = nullptr;
    for (const auto& t : texts)
        if (std::abs(t.y - at->y) < rowLevel && t.x > at->x && (!label || t.x < label->x))
            label = &t;
    if (!label) return std::nullopt;
    return rowsAbove(texts, *label);
}

std::optional<int> Sight::rowAt(double y) const {
    const Text* label = nullptr;
    for (const auto& t : texts)
        if (std::abs(t.y - y) < rowLevel && (!label || t.x < label->x)) label = &t;
    if (!label) return std::nullopt;
    return rowsAbove(texts, *label);
}

std::optional<std::string> Sight::pageText(double width, double height) const {
    if (!showsPage(width, height)) return std::nullopt;
    for (const auto& t : texts)
        if (t.x == width / 8 && t.colour != promptYellow) return t.utf8;
    return std::nullopt;
}

void Sight::look(const engine::World& world, int atStep) {
    sounds = world.audio().voices;
    step = atStep;
    sprites.clear();
    texts.clear();
    darkness_.clear();
    // A step that changed the room shows the last picture of the room he left: nothing of the
    // room he is in yet.
    drawn = world.pictureReady();
    if (!drawn) return;
    const auto& list = world.drawList();
    // Only what a view shows of the room is on the screen; a sprite whose origin lies a little
    // outside may still show its edge.
    constexpr double edge = 64;
    const auto onScreen = [&](double x, double y) {
        bool anyView = false;
        for (const auto& v : list.views) {
            if (!v.visible) continue;
            anyView = true;
            if (x >= v.x - edge && x <= v.x + v.width + edge && y >= v.y - edge &&
                y <= v.y + v.height + edge)
                return true;
        }
        return !anyView;
    };
    // What lies under the darkness of a carried light shows only where its light falls, and
    // under a camera's darkness only in the light of a shot; what lies under an opaque cover
    // does not show at all.
    std::vector<engine::SpriteId> darkness;
    for (const engine::Instance* i : world.all(engine::Type::of<kit::Darkness>()))
        if (i->sprite.valid() &&
            std::find(darkness.begin(), darkness.end(), i->sprite) == darkness.end())
            darkness.push_back(i->sprite);
    thread_local std::optional<Pictures> pictures;
    if (!pictures || &pictures->assets() != &world.assets()) pictures.emplace(world.assets());
    pictures_ = &*pictures;
    for (const auto& c : list.world)
        if (const auto* d = std::get_if<engine::DrawSprite>(&c);
            d && d->alpha >= darknessHides &&
            std::find(darkness.begin(), darkness.end(), d->sprite) != darkness.end())
            darkness_.push_back(*d);
    const auto seen = seenOnScreen(list, darkness, *pictures);
    for (std::size_t i = 0; i < list.world.size(); ++i) {
        if (!seen.world[i]) continue;
        const auto& c = list.world[i];
        if (const auto* t = std::get_if<engine::DrawText>(&c); t && t->alpha > 0)
            texts.push_back({t->utf8, t->x, t->y, t->colour});
        const auto* d = std::get_if<engine::DrawSprite>(&c);
        if (!d || d->alpha <= 0 || !onScreen(d->x, d->y)) continue;
        sprites.push_back(
            {d->sprite, d->frame, d->x, d->y, d->alpha, d->colour, d->xscale, d->yscale});
    }
    for (std::size_t i = 0; i < list.screen.size(); ++i)
        if (const auto* t = std::get_if<engine::DrawText>(&list.screen[i]);
            t && t->alpha > 0 && seen.screen[i])
            texts.push_back({t->utf8, t->x, t->y, t->colour});
}

bool Sight::lit(double x, double y) const {
    return std::none_of(darkness_.begin(), darkness_.end(), [&](const engine::DrawSprite& d) {
        return hidesPoint(d, x, y, *pictures_);
    });
}

engine::RoomId Map::room() const { return world_->room(); }
std::string_view Map::roomName() const { return world_->roomName(); }
double Map::width() const { return world_->roomWidth(); }
double Map::height() const { return world_->roomHeight(); }

double Map::widthOf(engine::RoomId room) const {
    const auto* info = world_->assets().roomNamed(room.name);
    return info ? info->width : 0;
}

std::vector<Map::Zone> Map::edge(kit::Side side, const engine::Instance::Bounds& body,
                                 engine::Type walls) const {
    // He stands as near the edge as a walk toward it brings him, and tries along it.
    constexpr double inset = 12, along = 8, past = 40, deep = 60;
    const double w = width(), h = height();
    const bool across = side == kit::Side::up || side == kit::Side::down;
    const double length = across ? w : h;
    std::vector<Zone> found;
    constexpr double none = -1; ///< no stretch begun
    double from = none;
    const auto close = [&](double to) {
        if (from == none) return;
        const double a = from - along / 2, b = to + along / 2;
        const engine::Instance::Bounds box =
            side == kit::Side::up     ? engine::Instance::Bounds{a, -past - deep, b, -past}
            : side == kit::Side::down ? engine::Instance::Bounds{a, h + past, b, h + past + deep}
            : side == kit::Side::left ? engine::Instance::Bounds{-past - deep, a, -past, b}
                                      : engine::Instance::Bounds{w + past, a, w + past + deep, b};
        found.push_back({box});
        from = none;
    };
    double last = 0;
    for (double t = inset; t <= length - inset; t += along) {
        const double x = across ? t : side == kit::Side::left ? inset : w - inset;
        const double y = !across ? t : side == kit::Side::up ? inset : h - inset;
        if (blocked(body, x, y, walls)) {
            close(last);
        } else {
            if (from == none) from = t;
            last = t;
        }
    }
    close(last);
    return found;
}

bool Map::blocked(const engine::Instance::Bounds& body, double x, double y,
                  engine::Type type) const {
    return world_->collisionBox(x + body.left, y + body.top, x + body.right, y + body.bottom,
                                type) != nullptr;
}

engine::Instance::Bounds Map::spriteBox(engine::SpriteId sprite) const {
    const auto* info = world_->sprite(sprite);
    if (!info) return {-8, -8, 8, 8};
    const double px = info->pixelSize, ox = info->originX, oy = info->originY;
    return {(info->box.left - ox) * px, (info->box.top - oy) * px, (info->box.right + 1 - ox) * px,
            (info->box.bottom + 1 - oy) * px};
}

int Map::frames(engine::SpriteId sprite) const {
    const auto* info = world_->sprite(sprite);
    return info ? info->frames : 1;
}

std::string Map::noteWords(int chapter, int line) const {
    return shell::lineBreaks(shell::LOC_gimmeNoteText(*world_, chapter, line));
}

const engine::PathInfo* Map::path(engine::PathId path) const { return world_->assets().find(path); }

/// The runner's hold on what the player is handed.
struct Runner {
    static void show(Map& map, const engine::World& world, const Sight& sight) {
        map.world_ = &world;
        map.sight_ = &sight;
    }
};

namespace {

/// The rooms a death takes him to, one for each mode that has one.
constexpr std::array deathRooms{rm_CH1_mortem, rm_CH2_mortem, rm_CH2P_mortem, rm_mortem};

/// A step that took him out of a room he keeps clear of the ways out of, without his meaning
/// to leave it: the floor his body stood on then is a way out, and he remembers it.
void learnThrown(Run& run, std::string_view from, double width, double height, engine::RoomId to) {
    if (run.avoid.empty() || !run.self.seen || run.self.at < run.step - 2) return;
    if (std::find(deathRooms.begin(), deathRooms.end(), to) != deathRooms.end()) return;
    // A way he meant to take (walking into a thing, through a drawn way or off a side) may take
    // a while to carry him: a fade, a door's swing.
    constexpr int meantWithin = 60;
    if (run.step - run.meantAt <= meantWithin) return;
    constexpr Control walking[] = {Control::up, Control::down, Control::left, Control::right};
    const bool stepped = std::any_of(std::begin(walking), std::end(walking),
                                     [&](Control c) { return run.hands.heldBefore(c); });
    if (!stepped) return;
    const auto body = run.map.spriteBox(run.self.sprite);
    const double by = run.self.pace;
    // Over the picture's edge, where the floor runs out, is a way he knows of already.
    constexpr double nearEdge = 40;
    const double x = run.self.x, y = run.self.y;
    const bool atEdge = x + body.left < nearEdge || y + body.top < nearEdge ||
                        x + body.right > width - nearEdge || y + body.bottom > height - nearEdge;
    if (atEdge) return;
    run.thrown.push_back({std::string(from),
                          {run.self.x + body.left - by, run.self.y + body.top - by,
                           run.self.x + body.right + by, run.self.y + body.bottom + by}});
}

} // namespace

const Route* routeNamed(std::string_view name) {
    for (const auto& r : routes())
        if (r.name == name) return &r;
    return nullptr;
}

namespace {

/// The first goal of play that no longer holds, from the first goal of play on: where a
/// person who has just continued after a death picks up his plan.
std::size_t resumeAt(const Route& route, Run& run, std::size_t current) {
    // The play he is in begins after the last goal outside play (a menu, an ending's scene): a
    // route that plays the chapter again does not go back into the play before.
    std::size_t firstPlay = current;
    for (std::size_t i = current; i-- > 0;) {
        if (!route.goals[i].inPlay) break;
        firstPlay = i;
    }
    for (std::size_t i = firstPlay; i < current; ++i)
        if (!route.goals[i].arrived(run)) return i;
    return current;
}

/// What a goal keeps for itself while it is played, let go once it ends or is given up: its
/// memory and what it keeps him clear of. What he has learned of the map stays.
void forgetTheGoal(Run& run) {
    run.goalStep = 0;
    run.memory = {};
    run.keepOffEdges = false;
    run.keepOff.clear();
    run.avoid.clear();
}

} // namespace

namespace {
std::vector<std::function<void(const Run*)>>& forgetters() {
    static std::vector<std::function<void(const Run*)>> all;
    return all;
}
} // namespace

void whenAPlayEnds(std::function<void(const Run*)> forget) {
    forgetters().push_back(std::move(forget));
}

Run::~Run() {
    for (const auto& forget : forgetters()) forget(this);
}

Outcome play(const Route& route, engine::ReadFiles& pack, const engine::AssetCatalog& catalog,
             const Options& options) {
    engine::headless::Outside outside;
    outside.log.quiet = true;
    auto services = outside.services(pack, options.seed);
    if (options.user) services.user = options.user;
    for (const auto& [file, text] : route.startsWith) services.user->write(file, text);
    for (const auto& [stat, value] : route.storefrontHolds) outside.store.stats[stat] = value;
    engine::World world(services, catalog);
    Run run(route.padOnly, options.seed);
    Runner::show(run.map, world, run.sight);
    run.japanese = options.japanese || route.japanese;
    const auto say = [&](std::string_view text) {
        if (options.say) options.say(text);
    };

    // Power-on: the first room of the game, as the platform's loop enters it.
    world.enter(engine::RoomId{catalog.roomNames().front()});
    std::string lastRoom{world.roomName()};
    ++run.entered[lastRoom];

    Outcome out;
    std::size_t g = 0;
    bool wasDead = false;
    while (g < route.goals.size()) {
        const Goal& goal = route.goals[g];
        if (goal.arrived(run)) {
            say(fmt::format("step {:6}  {:<22}  {}", run.step, world.roomName(), goal.name));
            ++g;
            forgetTheGoal(run);
            continue;
        }
        if (run.goalStep >= goal.limit) {
            out.message =
                fmt::format("goal \"{}\" not reached in {} steps: room {}, step {}, "
                            "seed {}",
                            goal.name, goal.limit, world.roomName(), run.step, options.seed);
            break;
        }
        // A plan that dies and dies again at the same place is no proof of anything.
        constexpr int deathsAtMost = 300;
        if (run.deaths > deathsAtMost) {
            out.message =
                fmt::format("died {} times, the last during goal \"{}\": room {}, "
                            "step {}, seed {}",
                            run.deaths, goal.name, world.roomName(), run.step, options.seed);
            break;
        }
        if (world.quitRequested()) {
            out.message = fmt::format("the game quit during goal \"{}\": room {}, step {}, seed {}",
                                      goal.name, world.roomName(), run.step, options.seed);
            break;
        }
        goal.act(run);
        const double width = world.roomWidth(), height = world.roomHeight();
        world.step(run.hands.frame());
        ++run.step;
        ++run.goalStep;
        run.sight.look(world, run.step);
        if (options.afterStep) options.afterStep(run, world);
        if (world.roomName() != lastRoom) {
            learnThrown(run, lastRoom, width, height, world.room());
            lastRoom = world.roomName();
            ++run.entered[lastRoom];
            run.watch = {};
            run.self.stillPresses = 0;
        }
        notice(run);

        // A death: once the death room is left again, pick up the plan where the continue put us.
        const bool dead =
            std::find(deathRooms.begin(), deathRooms.end(), world.room()) != deathRooms.end();
        if (dead && !wasDead) {
            ++run.deaths;
            say(fmt::format("step {:6}  {:<22}  died (goal \"{}\")", run.step, world.roomName(),
                            goal.name));
        }
        if (!dead && wasDead) {
            continued(run);
            const auto back = resumeAt(route, run, g);
            if (back != g) {
                g = back;
                forgetTheGoal(run);
            }
        }
        wasDead = dead;
    }
    if (out.message.empty() && options.arrived) options.arrived(run, world);
    if (out.message.empty() && route.finalCheck) {
        out.message = route.finalCheck(Judge(run, world, outside.store));
        if (!out.message.empty())
            out.message += fmt::format(" (room {}, step {}, seed {})", world.roomName(), run.step,
                                       options.seed);
    }
    if (options.atEnd) options.atEnd(run, outside.user);
    out.arrived = out.message.empty();
    out.steps = run.step;
    out.deaths = run.deaths;
    return out;
}

} // namespace route
