// The monkey's hands, the rules he checks, and his run from a start that a route reaches.
#include "tools/monkey/monkey.hpp"

#include "tools/route/route.hpp"

#include "hub/main_menu.hpp"
#include "kit/cinematic.hpp"
#include "kit/death.hpp"
#include "kit/lore_note.hpp"
#include "kit/notes_viewer.hpp"
#include "kit/pause.hpp"
#include "kit/player.hpp"
#include "kit/spoken_line.hpp"
#include "shell/mode.hpp"

#include "assets/chapter1/rooms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <set>

namespace monkey {

using engine::InputFrame;
using engine::Key;
using engine::PadButton;

namespace {

/// The goal of the routes that continue chapter 2 or its prologue from a save made in an area.
constexpr const char* resumed = "continue chapter 2 where it was saved";

const std::vector<Start>& table() {
    static const std::vector<Start> all = {
        {"menus", "hub-first-start", "watch the title to the main menu"},
        {"training", "hub-training", "walk to the three treats"},
        {"woods", "ch1-attic-door", "start a new chapter 1"},
        {"chase", "ch1-attic-door", "take the key"},
        {"house", "ch1-attic-door", "enter the house"},
        {"nightmare", "ch1-attic-door", "meet her in the ritual room"},
        {"girl", "ch1-attic-door", "live through the nightmare"},
        {"attic", "ch1-ending1", "start the fight in the attic"},
        // Chapter 2, an area each, most of them continued from a save made there.
        {"flat", "ch2-tutorial", "start a new chapter 2"},
        {"trail", "ch2-continue", resumed},
        {"cemetery", "ch2-cemetery", "walk up the avenue"},
        {"church", "ch2-church-grounds", resumed},
        {"tomb", "ch2-stalker", resumed},
        {"basement", "ch2-confession", resumed},
        {"clearing", "ch2-clearing", resumed},
        {"hell", "ch2-wretch", resumed},
        {"tunnels", "ch2-tunnels", resumed},
        {"sanctum", "ch2-sanctum", resumed},
        {"witch", "ch2-witch", resumed},
        {"home", "ch2-home-1", resumed},
        // The prologue: the road from its start, the scarecrow's field, the killing rooms.
        {"road", "ch2p-ending1", "start it"},
        {"scarecrow", "ch2p-ending2", resumed},
        {"killroom", "ch2p-knife", resumed},
        // Chapter 3: the drive of 1986, the Vuvudu house's front, its hall, its cellar.
        {"drive", "ch3-morning", "start it and see the car on the road of 1986"},
        {"vuvudu", "ch3-morning",
         "ride out with Allred, hear him in the car, and arrive at the house"},
        {"hall", "ch3-morning", "walk up to the porch and in at the door"},
        {"cellar", "ch3-morning",
         "hear Bob and Allred in the kitchen, and follow him down the stairs"},
    };
    return all;
}

/// The keys the game reads, and a few it does not.
constexpr Key keys[] = {Key::up,  Key::down, Key::left,  Key::right, Key::w,      Key::a,
                        Key::s,   Key::d,    Key::space, Key::enter, Key::escape, Key::backspace,
                        Key::tab, Key::z,    Key::x,     Key::f1,    Key::lshift, Key::num1};
constexpr int buttons = static_cast<int>(PadButton::count);

} // namespace

std::span<const Start> starts() { return table(); }

const Start* startNamed(std::string_view name) {
    for (const auto& s : table())
        if (s.name == name) return &s;
    return nullptr;
}

InputFrame Hands::frame(const engine::World& world) {
    InputFrame f;
    const auto before = keys_;
    // In an open pause menu he mostly leaves again rather than confirm a row, and on the main
    // menu's quit row he mostly holds back: quitting ends what he was let loose on, and the
    // hub's menus have a start of their own.
    const auto* pause = pauseMenu(world);
    const bool paused = pause && pause->pausestate != 0;
    const auto* menu = world.first<hub::ZQ_mainMenuHANDLER>();
    const bool wary = paused || (menu && menu->onRow(hub::ZQ_mainMenuHANDLER::quitRow));
    // A key changes now and then, so that most are held for a while; the pause key is pressed
    // more often than chance alone would.
    const int changes = below(3);
    for (int i = 0; i < changes; ++i)
        if (chance(0.35)) keys_.flip(static_cast<std::size_t>(keys[below(std::size(keys))]));
    if (chance(0.01)) keys_.flip(static_cast<std::size_t>(Key::escape));
    if (chance(0.01)) keys_.reset();
    if (wary && chance(0.9)) {
        keys_.reset(static_cast<std::size_t>(Key::space));
        keys_.reset(static_cast<std::size_t>(Key::enter));
    }
    if (paused && chance(0.05)) keys_.flip(static_cast<std::size_t>(Key::escape));
    const bool focusLost = chance(0.0005);
    if (focusLost) keys_.reset();
    f.focusLost = focusLost;
    f.keysDown = keys_;
    f.keysPressed = keys_ & ~before;
    f.keysReleased = before & ~keys_;

    // Pads: plugged and pulled, in known slots and in the plain joystick slots above them.
    if (chance(0.002)) {
        const int slot = below(6);
        auto& pad = pads_[static_cast<std::size_t>(slot)];
        const bool plugging = !pad.plugged;
        pad = Pad{};
        pad.plugged = plugging;
        f.padEvents.push_back(
            {pad.plugged ? engine::PadEvent::Kind::connected : engine::PadEvent::Kind::disconnected,
             slot});
    }
    for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
        auto& pad = pads_[slot];
        if (!pad.plugged) continue;
        auto& sample = f.pads[slot];
        const auto held = pad.down;
        if (chance(0.3)) pad.down.flip(static_cast<std::size_t>(below(buttons)));
        if (chance(0.01)) pad.down.flip(static_cast<std::size_t>(PadButton::start));
        if (wary && chance(0.9))
            for (auto b : {PadButton::face1, PadButton::face2, PadButton::face3})
                pad.down.reset(static_cast<std::size_t>(b));
        if (chance(0.05))
            pad.axes[static_cast<std::size_t>(below(static_cast<int>(engine::PadAxis::count)))] =
                chance(0.3) ? 0.0f : std::uniform_real_distribution<float>(-1, 1)(random_);
        if (chance(0.05)) pad.hat = static_cast<std::uint8_t>(below(16));
        sample.connected = true;
        sample.down = pad.down;
        sample.pressed = pad.down & ~held;
        sample.released = held & ~pad.down;
        sample.axes = pad.axes;
        sample.hat = pad.hat;
    }
    return f;
}

const engine::Instance* player(const engine::World& world) {
    // The running mode's player, as the game itself finds him; else any (the hub's trainee).
    if (const auto* mode = shell::playingMode(world))
        if (const auto* p = world.first(mode->player)) return p;
    return world.first<kit::Player>();
}

const kit::PauseMenu* pauseMenu(const engine::World& world) {
    for (const auto& mode : shell::modes())
        if (mode.pauseMenu.valid())
            if (const auto* open = dynamic_cast<const kit::PauseMenu*>(world.first(mode.pauseMenu)))
                return open;
    return nullptr;
}

engine::Type wallsOf(const engine::Instance& who) {
    const auto* p = dynamic_cast<const kit::Player*>(&who);
    return p ? p->rules().walls : engine::Type{};
}

std::optional<double> wallDepth(const engine::World& world, const engine::Instance& who) {
    const auto walls = wallsOf(who);
    if (!walls.valid() || !world.placeMeeting(who, who.x, who.y, walls)) return std::nullopt;
    // The deepest of the walls his box reaches into, each on its shallower side.
    double deepest = 0;
    const auto a = who.bounds();
    for (const engine::Instance* wall : world.all(walls)) {
        const auto b = wall->bounds();
        const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        deepest = std::max(deepest, std::min(across, down));
    }
    return deepest;
}

bool insideWall(const engine::World& world, const engine::Instance& who) {
    const auto* walker = dynamic_cast<const kit::Walker*>(&who);
    const auto depth = wallDepth(world, who);
    // Walls are met one axis at a time, each by its own component alone, so a diagonal step
    // past the very corner of a wall ends over it by up to one component of the step; he backs
    // out of that freely. Deeper than that he was put there, or walked through.
    const double corner = (walker ? walker->walkspeed : 10) / std::sqrt(2.0) + 0.01;
    return depth && *depth > corner;
}

namespace {

/// The things of the chapter that free the player at their end and are none of the kit's
/// kinds: the death road's pieces, the chaser's screens, the mirror's hand, the gun's shot.
/// (A reader, the pause and a notes viewer free him too, by his own hand.)
constexpr std::string_view freeingTypes[] = {
    "CH1_johnkill",   "CH1_mikeScrn", "CH1_mikeKillScreen",
    "CH1_mirrorHand", "CH1_bullet",   "CH1_girlKILL",
};

const kit::Walker* walkerOf(const engine::Instance& who) {
    return dynamic_cast<const kit::Walker*>(&who);
}

} // namespace

bool somethingWillFree(const engine::World& world) {
    if (world.room() == rm_CH1_mortem) return true;
    for (const auto name : freeingTypes)
        if (const auto* info = engine::typeNamed(name); info && world.exists(engine::Type(*info)))
            return true;
    for (const engine::Instance* i : world.all()) {
        if (dynamic_cast<const kit::SpokenLine*>(i) || dynamic_cast<const kit::cineObject*>(i) ||
            dynamic_cast<const kit::notesViewer*>(i) || dynamic_cast<const kit::KillBody*>(i))
            return true;
        if (const auto* pause = dynamic_cast<const kit::PauseMenu*>(i);
            pause && pause->pausestate != 0)
            return true;
        if (const auto* note = dynamic_cast<const kit::loreNote*>(i); note && note->reading == 1)
            return true;
    }
    return false;
}

std::optional<std::string> Watch::grew(std::string_view what, std::vector<int>& minima,
                                       int margin) {
    const auto n = static_cast<std::size_t>(rules_.risingWindows) + 1;
    if (minima.size() < n) return std::nullopt;
    const auto from = minima.end() - static_cast<std::ptrdiff_t>(n);
    // Never down, up in most windows, and up by the margin in all: a room that merely holds
    // more than the last one rises once and then stays.
    if (std::adjacent_find(from, minima.end(), std::greater<>{}) != minima.end())
        return std::nullopt;
    int rises = 0;
    for (auto i = from + 1; i != minima.end(); ++i) rises += *i > *(i - 1);
    if (rises * 5 < rules_.risingWindows * 3 || minima.back() - *from < margin) return std::nullopt;
    return fmt::format("{} rose steadily over the last {} windows of {} steps, from {} to {}", what,
                       rules_.risingWindows, rules_.window, *from, minima.back());
}

std::optional<std::string> Watch::after(const engine::World& world) {
    const auto* who = player(world);
    const auto* walker = who ? walkerOf(*who) : nullptr;
    if (who && walker) {
        if (insideWall(world, *who)) {
            const auto box = world.placeMeeting(*who, who->x, who->y, wallsOf(*who))->bounds();
            return fmt::format("the player stands inside a wall at ({:.1f}, {:.1f}), from "
                               "({:.1f}, {:.1f}) in the step before, in {}; the wall covers "
                               "({:.0f}, {:.0f}) to ({:.0f}, {:.0f})",
                               who->x, who->y, who->xprevious, who->yprevious, world.roomName(),
                               box.left, box.top, box.right, box.bottom);
        }
    }
    // Held: standing frozen, or missing from a playable room whose pause menu runs with no one
    // to pause (a world frozen round him shows no player at all).
    // A body on the floor says which room the death road leads to; there the player is gone.
    for (const engine::Instance* body : world.all(engine::Type::of<kit::KillBody>()))
        if (const auto* b = dynamic_cast<const kit::KillBody*>(body))
            deathRoom_ = (b->road ? b->road->rules : b->ownRules()).deathRoom;
    const auto* pause = pauseMenu(world);
    const bool held = who ? walker && walker->canmove == 0 : pause && pause->pausestate == 0;
    const bool dead = deathRoom_.valid() && world.room() == deathRoom_;
    frozenFor_ = held && !dead && !somethingWillFree(world) ? frozenFor_ + 1 : 0;
    longestFreeze_ = std::max(longestFreeze_, frozenFor_);
    if (frozenFor_ > rules_.freezeGrace) {
        if (who)
            return fmt::format("the player has stood frozen for {} steps at ({}, {}) in {}, with "
                               "nothing under way that would free him",
                               frozenFor_, who->x, who->y, world.roomName());
        return fmt::format("the player has been missing from {} for {} steps while its pause "
                           "menu runs, with nothing under way that would bring him back",
                           world.roomName(), frozenFor_);
    }

    const int instances = static_cast<int>(world.all().size());
    const int voices = static_cast<int>(world.audio().voices.size());
    if (instances > rules_.instanceCeiling)
        return fmt::format("{} instances in {}", instances, world.roomName());
    if (voices > rules_.voiceCeiling)
        return fmt::format("{} voices sounding in {}", voices, world.roomName());
    if (stepInWindow_ == 0 || instances < leastInstances_) leastInstances_ = instances;
    if (stepInWindow_ == 0 || voices < leastVoices_) leastVoices_ = voices;
    if (++stepInWindow_ < rules_.window) return std::nullopt;
    stepInWindow_ = 0;
    instanceMinima_.push_back(leastInstances_);
    voiceMinima_.push_back(leastVoices_);
    if (auto g = grew("the instances", instanceMinima_, rules_.instanceMargin)) return g;
    return grew("the voices", voiceMinima_, rules_.voiceMargin);
}

FolderAsItWas::FolderAsItWas(std::filesystem::path root) : root_(std::move(root)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto kind = fs::symlink_status(root_, ec).type();
    if (kind == fs::file_type::not_found || ec) return;
    if (kind != fs::file_type::directory) {
        was_ = Was::other;
        return;
    }
    was_ = Was::folder;
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const auto inside = it->path().lexically_relative(root_);
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            folders_.push_back(inside);
        } else if (it->is_regular_file(kindError)) {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files_.push_back({inside, bytes.str(), it->status(kindError).permissions()});
        }
    }
}

void FolderAsItWas::restore() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (was_ == Was::other) return;
    if (was_ == Was::missing) {
        fs::remove_all(root_, ec);
        return;
    }
    // The folder itself stays, with its own permissions; what is in it is laid again.
    for (const auto& entry : fs::directory_iterator(root_, ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
    }
    for (const auto& folder : folders_) fs::create_directories(root_ / folder, ec);
    for (const auto& f : files_) {
        std::ofstream(root_ / f.path, std::ios::binary) << f.bytes;
        fs::permissions(root_ / f.path, f.perms, ec);
    }
}

std::string replayLine(std::string_view start, std::uint64_t seed, int steps) {
    return fmt::format("devtool monkey --from {} --seed {} --steps {}", start, seed, steps);
}

Outcome loose(const Start& start, engine::ReadFiles& pack, const engine::AssetCatalog& catalog,
              const Options& options) {
    Outcome out;
    const auto* r = route::routeNamed(start.route);
    if (!r) {
        out.failure = fmt::format("there is no route {} to start {} from", start.route, start.name);
        return out;
    }
    route::Route until = *r;
    const auto at = std::find_if(until.goals.begin(), until.goals.end(),
                                 [&](const route::Goal& g) { return g.name == start.afterGoal; });
    if (at == until.goals.end()) {
        out.failure = fmt::format("the route {} has no goal \"{}\"", start.route, start.afterGoal);
        return out;
    }
    until.goals.erase(at + 1, until.goals.end());
    until.finalCheck = {};
    // A folder of an earlier play has its languages chosen: the game starts on past the
    // language screen, and the way to the start takes the screen it finds.
    constexpr std::string_view firstStartOnly[] = {"see the language screen",
                                                   "choose the languages", "see the title intro"};
    for (auto& goal : until.goals)
        if (std::find(std::begin(firstStartOnly), std::end(firstStartOnly), goal.name) !=
            std::end(firstStartOnly))
            goal.arrived = [was = goal.arrived](route::Run& run) {
                return was(run) || run.timesIn("rm_CH1_intro") > 0 ||
                       run.timesIn("rm_ZQ_mainMenu") > 0;
            };
    // On his way to the start the player closes any note he walks into and reads, as a person
    // would, before he goes on with his goal.
    for (auto& goal : until.goals)
        goal.act = [act = goal.act](route::Run& run) {
            if (run.sight.showsPage(run.map.width(), run.map.height()))
                run.hands.tap(route::Control::confirm);
            else
                act(run);
        };

    // Once the route has arrived the monkey plays all his steps in one go, with his own hands.
    route::Options play;
    play.arrived = [&](route::Run& run, engine::World& world) {
        out.reached = true;
        if (options.say)
            options.say(fmt::format("from {} after {} steps of the route {}", start.name, run.step,
                                    start.route));
        Hands hands(options.seed);
        Watch watch(options.rules);
        std::set<std::string, std::less<>> seen;
        engine::RoomId last = world.room();
        for (; out.steps < options.steps; ++out.steps) {
            if (options.stepping) options.stepping(out.steps + 1);
            world.step(hands.frame(world));
            if (world.quitRequested()) {
                out.quit = true;
                ++out.steps;
                break;
            }
            if (world.room() != last) {
                last = world.room();
                seen.emplace(world.roomName());
                out.deaths += last == rm_CH1_mortem || last == watch.deathRoom();
            }
            if (auto broken = watch.after(world)) {
                out.failure = fmt::format("{}: from {}, seed {}, step {}; replay: {}", *broken,
                                          start.name, options.seed, out.steps + 1,
                                          replayLine(start.name, options.seed, out.steps + 1));
                ++out.steps;
                break;
            }
        }
        out.rooms = static_cast<int>(seen.size());
        out.longestFreeze = watch.longestFreeze();
    };
    play.seed = 1; // the start is the same for every seed of the monkey
    play.user = options.user;
    const auto routed = route::play(until, pack, catalog, play);
    if (!out.reached && out.failure.empty())
        out.failure = fmt::format("the route {} did not reach the start {}: {}", start.route,
                                  start.name, routed.message);
    return out;
}

} // namespace monkey
