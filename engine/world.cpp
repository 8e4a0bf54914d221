#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {

// ---- Room start code ------------------------------------------------------------------------

namespace {
std::map<std::uint64_t, RoomStart::Code>& roomCode() {
    static std::map<std::uint64_t, RoomStart::Code> code;
    return code;
}
} // namespace

RoomStart::RoomStart(RoomId room, Code code) {
    if (!roomCode().emplace(room.hash, code).second) {
        // Two start codes for one room would run in an order nobody chose.
        std::fprintf(stderr, "room %.*s has two start codes\n", static_cast<int>(room.name.size()),
                     room.name.data());
        std::abort();
    }
}

RoomStart::Code RoomStart::find(RoomId room) {
    const auto it = roomCode().find(room.hash);
    return it == roomCode().end() ? nullptr : it->second;
}

// ---- The world's insides ----------------------------------------------------------------------

namespace {
using Owned = std::unique_ptr<Instance>;

enum class Drawing : std::uint8_t { none, world, screen };

/// A room the player left while it was kept: its instances and layers wait for his return.
struct KeptRoom {
    std::vector<Owned> instances;
    std::vector<BackgroundLayer> layers;
};

/// At most this many rooms are entered in one step; a start code that keeps sending the game
/// on is a fault, and the world stops following it rather than hanging.
constexpr int maxRoomChangesInAStep = 64;
} // namespace

struct World::Impl {
    std::vector<Owned> instances; ///< oldest first
    std::vector<Owned> freed;     ///< gone, or replaced by a change of type; freed after the step
    std::unordered_map<std::uint64_t, Instance*> byId;
    std::uint64_t nextId = 100001, nextSerial = 1, pass = 1;
    std::uint64_t typeChanges = 0; ///< changes of type so far, which the touch pass's lists follow
    Drawing drawing = Drawing::none;

    DrawList picture;
    bool pictureReady = false;
    double stepRate = 15;
    bool quit = false, started = false;
    std::uint64_t steps = 0;

    const RoomInfo* room = nullptr;
    std::vector<BackgroundLayer> layers;
    std::array<View, 8> views{};
    bool roomChangePending = false, restartPending = false;
    RoomId pendingRoom;
    std::set<std::uint64_t> keptRooms;
    std::map<std::uint64_t, KeptRoom> waiting;

    std::deque<PadEvent> padEvents;
    std::map<const void*, std::unique_ptr<StateSlot>> states;
    std::unordered_map<const TypeInfo*, std::vector<TouchHandler>> touchTables;

    bool live(const Instance& i, std::uint64_t passId) const;
    /// Runs an event on every live instance, oldest first; those made or woken meanwhile sit out.
    template <class Fn> void eachLive(Fn&& fn) {
        const std::uint64_t passId = ++pass;
        const std::size_t n = instances.size();
        for (std::size_t i = 0; i < n; ++i) {
            Instance& inst = *instances[i];
            if (live(inst, passId)) fn(inst);
        }
    }
    const std::vector<TouchHandler>& touchesOf(const TypeInfo& type);
};

/// The world's own reach into an instance.
struct WorldAccess {
    static bool& active(Instance& i) { return i.active_; }
    static bool& gone(Instance& i) { return i.gone_; }
    static std::uint64_t& joined(Instance& i) { return i.joinedPass_; }
    static std::uint64_t serial(const Instance& i) { return i.serial_; }
    static std::uint64_t id(const Instance& i) { return i.id_; }
    static void bind(Instance& i, World& w, const TypeInfo& t, std::uint64_t id,
                     std::uint64_t serial) {
        i.world_ = &w;
        i.type_ = &t;
        i.id_ = id;
        i.serial_ = serial;
    }
    static void retype(Instance& i, const TypeInfo& t) { i.type_ = &t; }
    static const TypeInfo& type(const Instance& i) { return *i.type_; }
    static void copyCommon(Instance& to, const Instance& from) { to = from; }
    static void walkPath(Instance& i) {
        const PathStep s = advance(i.walk_, *i.path_, i.direction_);
        // An empty path has nowhere to put its walker.
        if (i.path_->size() > 0) {
            i.x = s.x;
            i.y = s.y;
        }
        if (s.moved) i.direction_ = s.direction;
        if (s.reachedEnd) i.pathEnd();
    }
    static void advanceTimeline(Instance& i) {
        const TimelineBase* tl = i.timeline_;
        if (!tl) return;
        const int at = i.timelinePosition_;
        tl->runAt(i, at);
        if (i.timeline_ != tl || i.timelinePosition_ != at) return;
        if (++i.timelinePosition_ > tl->last()) i.timeline_ = nullptr;
    }
};

bool World::Impl::live(const Instance& i, std::uint64_t passId) const {
    return i.alive() && i.active() && WorldAccess::joined(const_cast<Instance&>(i)) != passId;
}

const std::vector<TouchHandler>& World::Impl::touchesOf(const TypeInfo& type) {
    auto it = touchTables.find(&type);
    if (it != touchTables.end()) return it->second;
    // A type handles what it declares, and what its ancestors declare for other types.
    std::vector<TouchHandler> table;
    for (const TypeInfo* t = &type; t; t = t->parent) {
        if (!t->declaresTouches) continue;
        for (const TouchHandler& h : t->ownTouches) {
            const bool handled =
                std::any_of(table.begin(), table.end(),
                            [&](const TouchHandler& o) { return o.other == h.other; });
            if (!handled) table.push_back(h);
        }
    }
    return touchTables.emplace(&type, std::move(table)).first->second;
}

// ---- Construction ---------------------------------------------------------------------------

World::World(Services services, const AssetCatalog& assets)
    : impl_(std::make_unique<Impl>()), services_(services), assets_(assets),
      input_(std::make_unique<InputState>()), sound_(std::make_unique<SoundClock>(&assets)),
      random_(std::make_unique<Random>(services.seed)) {}

World::~World() = default;

void World::log(std::string_view line) const {
    if (services_.log) services_.log->line(line);
}

std::unique_ptr<World::StateSlot>& World::stateSlot(const void* key) { return impl_->states[key]; }

// ---- The runner's side ----------------------------------------------------------------------

const DrawList& World::drawList() const { return impl_->picture; }
bool World::pictureReady() const { return impl_->pictureReady; }
AudioState World::audio() const { return sound_->state(); }
double World::stepRate() const { return impl_->stepRate; }
void World::setStepRate(double stepsPerSecond) {
    if (stepsPerSecond > 0) impl_->stepRate = stepsPerSecond;
}
void World::quit() { impl_->quit = true; }
bool World::quitRequested() const { return impl_->quit; }
std::uint64_t World::steps() const { return impl_->steps; }

void World::gameEnd() {
    for (std::size_t i = 0; i < impl_->instances.size(); ++i) {
        Instance& inst = *impl_->instances[i];
        if (inst.alive()) inst.gameEnd();
    }
}

std::vector<DrawCommand>* World::drawTarget() const {
    switch (impl_->drawing) {
    case Drawing::world:
        return &impl_->picture.world;
    case Drawing::screen:
        return &impl_->picture.screen;
    case Drawing::none:
        break;
    }
    return nullptr;
}

// ---- Instances ------------------------------------------------------------------------------

Instance& World::adopt(Instance* made, const TypeInfo& type, double x, double y,
                       const double* depth) {
    Owned owned(made);
    WorldAccess::bind(*made, *this, type, impl_->nextId++, impl_->nextSerial++);
    WorldAccess::joined(*made) = impl_->pass;
    made->x = made->xstart = made->xprevious = x;
    made->y = made->ystart = made->yprevious = y;
    if (depth) made->depth = *depth;
    made->persistent = type.persistentByDefault;
    impl_->byId[made->id()] = made;
    impl_->instances.push_back(std::move(owned));
    made->created();
    return *made;
}

Instance* World::create(Type type, double x, double y) {
    if (!type.valid() || !type.info().make) return nullptr;
    return &adopt(type.info().make(), type.info(), x, y, nullptr);
}

Instance* World::create(Type type, double x, double y, double depth) {
    if (!type.valid() || !type.info().make) return nullptr;
    return &adopt(type.info().make(), type.info(), x, y, &depth);
}

Instance* World::changeType(Instance& instance, Type type, bool runEvents) {
    if (!type.valid() || !type.info().make || !instance.alive()) return &instance;
    if (runEvents) {
        instance.destroyed();
        if (!instance.alive()) return &instance;
    }
    Owned made(type.info().make());
    WorldAccess::copyCommon(*made, instance);
    WorldAccess::retype(*made, type.info());
    ++impl_->typeChanges;
    made->persistent = type.info().persistentByDefault;
    // A timeline written for the old type cannot run on one that is no such type.
    if (made->timeline() && !type.info().isA(made->timeline()->owner())) made->stopTimeline();
    Instance* raw = made.get();
    for (auto& slot : impl_->instances) {
        if (slot.get() != &instance) continue;
        slot.swap(made);
        break;
    }
    // The old object lives on until the step ends, for code that still runs on it.
    WorldAccess::gone(instance) = true;
    instance.stopTimeline();
    impl_->freed.push_back(std::move(made));
    impl_->byId[raw->id()] = raw;
    if (runEvents) raw->created();
    return raw;
}

bool World::exists(Type type) const { return first(type) != nullptr; }

int World::count(Type type) const {
    int n = 0;
    for (const auto& i : impl_->instances)
        if (i->alive() && i->active() && i->is(type)) ++n;
    return n;
}

Instance* World::first(Type type) const {
    for (const auto& i : impl_->instances)
        if (i->alive() && i->active() && i->is(type)) return i.get();
    return nullptr;
}

Instance* World::nearest(Type type, double x, double y) const {
    Instance* best = nullptr;
    double bestDistance = 0;
    for (const auto& i : impl_->instances) {
        if (!i->alive() || !i->active() || !i->is(type)) continue;
        const double d = std::hypot(i->x - x, i->y - y);
        if (!best || d < bestDistance) {
            best = i.get();
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Instance*> World::all(Type type) const {
    std::vector<Instance*> found;
    for (const auto& i : impl_->instances)
        if (i->alive() && i->active() && i->is(type)) found.push_back(i.get());
    return found;
}

std::vector<Instance*> World::all() const {
    std::vector<Instance*> found;
    for (const auto& i : impl_->instances)
        if (i->alive() && i->active()) found.push_back(i.get());
    return found;
}

Instance* World::findAny(std::uint64_t id) const {
    const auto it = impl_->byId.find(id);
    if (it == impl_->byId.end() || !it->second->alive()) return nullptr;
    return it->second;
}

Instance* World::find(std::uint64_t id) const {
    Instance* i = findAny(id);
    return i && i->active() ? i : nullptr;
}

void World::destroy(Type type) {
    for (Instance* i : all(type)) i->destroy();
}

void World::destroyWithInactive(Type type) {
    std::vector<Instance*> found;
    for (const auto& i : impl_->instances)
        if (i->alive() && i->is(type)) found.push_back(i.get());
    for (Instance* i : found) i->destroy();
}

void World::deactivate(Instance& instance) { WorldAccess::active(instance) = false; }

void World::activate(Instance& instance) {
    if (instance.active() || !instance.alive()) return;
    WorldAccess::active(instance) = true;
    // Woken during a pass, it waits for the next one.
    WorldAccess::joined(instance) = impl_->pass;
}

void World::deactivate(Type type) {
    for (Instance* i : all(type)) deactivate(*i);
}

void World::activate(Type type) {
    for (std::size_t n = 0; n < impl_->instances.size(); ++n) {
        Instance& i = *impl_->instances[n];
        if (i.is(type)) activate(i);
    }
}

void World::deactivateAll() {
    for (auto& i : impl_->instances) deactivate(*i);
}

void World::deactivateAllBut(const Instance& keep) {
    for (auto& i : impl_->instances)
        if (i.get() != &keep) deactivate(*i);
}

void World::activateAll() {
    for (std::size_t n = 0; n < impl_->instances.size(); ++n) activate(*impl_->instances[n]);
}

// ---- Contact --------------------------------------------------------------------------------

namespace {
double gap(double lo1, double hi1, double lo2, double hi2) {
    if (hi1 < lo2) return lo2 - hi1;
    if (hi2 < lo1) return lo1 - hi2;
    return 0;
}

bool candidate(const Instance& i, Type type, const Instance* skip) {
    return &i != skip && i.alive() && i.active() && i.is(type);
}
} // namespace

/// Whether two instances' shapes overlap, box against box where both are plain boxes.
bool World::shapesMeet(const Instance& a, const Instance& b) {
    const auto boxA = a.plainBoxAt(a.x, a.y), boxB = b.plainBoxAt(b.x, b.y);
    if (boxA && boxB) return overlaps(*boxA, *boxB);
    return overlaps(a.shape(), b.shape());
}

Instance* World::meeting(const Shape& shape, Type type, const Instance* skip) const {
    if (shape.empty()) return nullptr;
    const Box reach = shape.bounds();
    for (const auto& i : impl_->instances) {
        if (!candidate(*i, type, skip)) continue;
        const auto box = i->plainBoxAt(i->x, i->y);
        if (box ? overlaps(reach, *box) && (shape.isBox() || overlaps(shape, Shape::box(*box)))
                : overlaps(shape, i->shape()))
            return i.get();
    }
    return nullptr;
}

Instance* World::placeMeeting(const Instance& self, double x, double y, Type type) const {
    return meeting(self.shapeAt(x, y), type, &self);
}

Instance* World::collisionPoint(double x, double y, Type type, const Instance* skip) const {
    for (const auto& i : impl_->instances)
        if (candidate(*i, type, skip) && i->shape().contains(x, y)) return i.get();
    return nullptr;
}

Instance* World::collisionBox(double left, double top, double right, double bottom, Type type,
                              const Instance* skip) const {
    return meeting(Shape::box({left, top, right, bottom}), type, skip);
}

Instance* World::collisionLine(double x1, double y1, double x2, double y2, Type type,
                               const Instance* skip) const {
    for (const auto& i : impl_->instances)
        if (candidate(*i, type, skip) && i->shape().crossedBy(x1, y1, x2, y2)) return i.get();
    return nullptr;
}

Blocked World::blockedBy(const Instance& self, Type around) const {
    const double fromX = self.x, fromY = self.y;
    const Shape here = self.shape();
    // A shapeless walker is a point, as it is for distances.
    if (here.empty())
        return [this, &self, around](double px, double py) {
            return collisionPoint(px, py, around, &self) != nullptr;
        };
    return [this, &self, around, here, fromX, fromY](double px, double py) {
        return meeting(here.offset(px - fromX, py - fromY), around, &self) != nullptr;
    };
}

namespace {
/// An instance without a shape is measured from its position.
Instance::Bounds boxOrPoint(const Instance& i) {
    const auto b = i.bounds();
    return b.empty() ? Instance::Bounds{i.x, i.y, i.x, i.y} : b;
}
} // namespace

double World::boxDistance(const Instance& a, const Instance& b) {
    const auto p = boxOrPoint(a), q = boxOrPoint(b);
    return std::hypot(gap(p.left, p.right, q.left, q.right), gap(p.top, p.bottom, q.top, q.bottom));
}

double World::boxDistance(const Instance& a, double x, double y) {
    const auto p = boxOrPoint(a);
    return std::hypot(gap(p.left, p.right, x, x), gap(p.top, p.bottom, y, y));
}

// ---- Rooms ----------------------------------------------------------------------------------

void World::goTo(RoomId room) {
    impl_->roomChangePending = true;
    impl_->restartPending = false;
    impl_->pendingRoom = room;
}

void World::restart() {
    impl_->restartPending = true;
    impl_->roomChangePending = false;
}

bool World::leavingRoom() const { return impl_->roomChangePending || impl_->restartPending; }

RoomId World::room() const { return impl_->room ? RoomId(impl_->room->name) : RoomId(); }
std::string_view World::roomName() const {
    return impl_->room ? std::string_view(impl_->room->name) : std::string_view();
}
const RoomInfo* World::roomInfo() const { return impl_->room; }
int World::roomWidth() const { return impl_->room ? impl_->room->width : 0; }
int World::roomHeight() const { return impl_->room ? impl_->room->height : 0; }

RoomId World::roomAfter(RoomId room) const {
    const auto& rooms = assets_.rooms();
    for (std::size_t i = 0; i + 1 < rooms.size(); ++i)
        if (RoomId(rooms[i]->name) == room) return RoomId(rooms[i + 1]->name);
    return {};
}

RoomId World::roomBefore(RoomId room) const {
    const auto& rooms = assets_.rooms();
    for (std::size_t i = 1; i < rooms.size(); ++i)
        if (RoomId(rooms[i]->name) == room) return RoomId(rooms[i - 1]->name);
    return {};
}

void World::setRoomPersistent(bool keep) {
    if (!impl_->room) return;
    const auto hash = RoomId(impl_->room->name).hash;
    if (keep)
        impl_->keptRooms.insert(hash);
    else
        impl_->keptRooms.erase(hash);
}

bool World::roomPersistent() const {
    return impl_->room && impl_->keptRooms.count(RoomId(impl_->room->name).hash) > 0;
}

BackgroundLayer* World::layer(std::string_view name) {
    for (auto& l : impl_->layers)
        if (l.name == name) return &l;
    return nullptr;
}

View& World::view(int index) {
    return impl_->views[static_cast<std::size_t>(std::clamp(index, 0, 7))];
}
void World::setBackground(Colour colour) { impl_->picture.background = colour; }
void World::setFilter(const PostFilter& filter) { impl_->picture.filter = filter; }
void World::setFit(FitMode fit) { impl_->picture.fit = fit; }

// ---- Entering and leaving rooms --------------------------------------------------------------

namespace {
View wholeRoom(const RoomInfo& room) {
    View v;
    v.visible = true;
    v.width = v.portWidth = room.width;
    v.height = v.portHeight = room.height;
    return v;
}
} // namespace

void World::leaveRoom() {
    Impl& m = *impl_;
    if (!m.room) return;
    m.eachLive([](Instance& i) { i.roomEnd(); });
    const auto roomHash = RoomId(m.room->name).hash;
    const bool keep = m.keptRooms.count(roomHash) > 0;
    KeptRoom kept;
    std::vector<Owned> carried;
    for (auto& owned : m.instances) {
        Instance& i = *owned;
        if (!i.alive()) {
            m.freed.push_back(std::move(owned));
        } else if (i.persistent) {
            carried.push_back(std::move(owned));
        } else if (keep) {
            m.byId.erase(i.id());
            kept.instances.push_back(std::move(owned));
        } else {
            // Gone with its room, without its removal event.
            WorldAccess::gone(i) = true;
            m.freed.push_back(std::move(owned));
        }
    }
    m.instances = std::move(carried);
    if (keep) {
        kept.layers = m.layers;
        m.waiting[roomHash] = std::move(kept);
    }
    m.room = nullptr;
}

void World::arrive(const RoomInfo& room) {
    Impl& m = *impl_;
    m.room = &room;
    m.layers = room.layers;
    m.views = {};
    m.views[0] = wholeRoom(room);
    m.picture.background = room.colour;
    const auto roomHash = RoomId(room.name).hash;

    if (auto it = m.waiting.find(roomHash); it != m.waiting.end()) {
        // A kept room comes back as it was left: nothing is made, no start code runs.
        for (auto& owned : it->second.instances) {
            m.byId[owned->id()] = owned.get();
            m.instances.push_back(std::move(owned));
        }
        m.layers = std::move(it->second.layers);
        m.waiting.erase(it);
        std::stable_sort(m.instances.begin(), m.instances.end(),
                         [](const Owned& a, const Owned& b) {
                             return WorldAccess::serial(*a) < WorldAccess::serial(*b);
                         });
        m.eachLive([](Instance& i) { i.roomStart(); });
        return;
    }

    std::vector<const TypeInfo*> carriedTypes;
    for (const auto& i : m.instances) carriedTypes.push_back(&WorldAccess::type(*i));
    const auto carried = [&](const TypeInfo& type) {
        return std::any_of(carriedTypes.begin(), carriedTypes.end(),
                           [&](const TypeInfo* t) { return t->isA(type); });
    };

    // Every placed instance comes into being before any of them runs its creation.
    struct Placed {
        Instance* instance;
        const PlacedInstance* from;
    };
    std::vector<Placed> placed;
    const auto bring = [&](const TypeInfo& type, double x, double y) -> Instance* {
        Instance* made = type.make();
        Owned owned(made);
        WorldAccess::bind(*made, *this, type, m.nextId++, m.nextSerial++);
        WorldAccess::joined(*made) = m.pass;
        made->x = made->xstart = made->xprevious = x;
        made->y = made->ystart = made->yprevious = y;
        made->persistent = type.persistentByDefault;
        m.byId[made->id()] = made;
        m.instances.push_back(std::move(owned));
        return made;
    };
    // A room that names a type the game lacks says so once per type, not once per placement.
    std::set<std::string_view> unknown;
    const auto missing = [&](const std::string& name, std::string_view what) {
        if (unknown.insert(name).second)
            log("room " + room.name + ": no object type " + name + std::string(what));
    };
    for (const Solid& s : room.solids) {
        const TypeInfo* type = typeNamed(s.type);
        if (!type || !type->make) {
            missing(s.type, " for its solids");
            continue;
        }
        Instance* wall = bring(*type, s.left, s.top);
        wall->setBox(0, 0, s.right - s.left, s.bottom - s.top);
        placed.push_back({wall, nullptr});
    }
    for (const PlacedInstance& p : room.instances) {
        const TypeInfo* type = typeNamed(p.type);
        if (!type || !type->make) {
            missing(p.type, "");
            continue;
        }
        if (type->persistentByDefault && carried(*type)) continue;
        Instance* made = bring(*type, p.x, p.y);
        made->xscale = p.xscale;
        made->yscale = p.yscale;
        made->angle = p.angle;
        made->colour = p.colour;
        placed.push_back({made, &p});
    }
    for (const Placed& p : placed) {
        if (!p.instance->alive()) continue;
        p.instance->created();
        if (!p.from) continue;
        for (const RoomSetting& setting : p.from->settings) {
            if (!p.instance->alive()) break;
            p.instance->setting(setting);
        }
    }
    if (RoomStart::Code code = RoomStart::find(RoomId(room.name))) code(*this);
    m.eachLive([](Instance& i) { i.roomStart(); });
}

void World::restartNow() {
    Impl& m = *impl_;
    gameEnd();
    for (auto& owned : m.instances) {
        WorldAccess::gone(*owned) = true;
        m.freed.push_back(std::move(owned));
    }
    m.instances.clear();
    m.byId.clear();
    m.waiting.clear();
    m.keptRooms.clear();
    m.room = nullptr;
    sound_->stopAll();
    m.padEvents.clear();
    for (int slot : input_->connectedPads())
        m.padEvents.push_back({PadEvent::Kind::connected, slot});
    if (!assets_.rooms().empty()) arrive(*assets_.rooms().front());
}

void World::enter(RoomId room) {
    goTo(room);
    followRoomRequests(false);
}

bool World::followRoomRequests(bool drawBetween) {
    Impl& m = *impl_;
    bool changed = false;
    for (int n = 0; m.roomChangePending || m.restartPending; ++n) {
        if (n == maxRoomChangesInAStep) {
            log("rooms keep changing within one step; staying in " + std::string(roomName()));
            m.roomChangePending = m.restartPending = false;
            break;
        }
        // A room that sends the game on at once is drawn once and left without a step.
        if (changed && drawBetween) drawPass();
        changed = true;
        if (m.restartPending) {
            m.restartPending = false;
            restartNow();
            continue;
        }
        m.roomChangePending = false;
        const RoomInfo* next = assets_.find(m.pendingRoom);
        if (!next) {
            log("no room named " + std::string(m.pendingRoom.name));
            continue;
        }
        leaveRoom();
        arrive(*next);
    }
    return changed;
}

// ---- The step -------------------------------------------------------------------------------

void World::drawPass() {
    Impl& m = *impl_;
    m.picture.clear();
    m.picture.views = m.views;
    struct Item {
        double depth;
        int kind; ///< at equal depth: layers, then stamps, then instances
        std::uint64_t order;
        const void* what;
    };
    std::vector<Item> items;
    const std::uint64_t passId = ++m.pass;
    for (std::size_t i = 0; i < m.layers.size(); ++i)
        if (m.layers[i].visible && m.layers[i].sprite.valid())
            items.push_back({static_cast<double>(m.layers[i].depth), 0, i, &m.layers[i]});
    if (m.room)
        for (std::size_t i = 0; i < m.room->stamps.size(); ++i)
            items.push_back(
                {static_cast<double>(m.room->stamps[i].depth), 1, i, &m.room->stamps[i]});
    std::vector<Instance*> drawn;
    for (const auto& i : m.instances) {
        if (!m.live(*i, passId) || !i->visible) continue;
        drawn.push_back(i.get());
        items.push_back({i->depth, 2, WorldAccess::serial(*i), i.get()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });

    m.drawing = Drawing::world;
    for (const Item& item : items) {
        if (item.kind == 0) {
            const auto& l = *static_cast<const BackgroundLayer*>(item.what);
            m.picture.world.emplace_back(DrawSprite{.sprite = l.sprite,
                                                    .x = l.x,
                                                    .y = l.y,
                                                    .alpha = l.alpha,
                                                    .tileX = l.tiledX,
                                                    .tileY = l.tiledY,
                                                    .tileRight = double(roomWidth()),
                                                    .tileBottom = double(roomHeight())});
        } else if (item.kind == 1) {
            const auto& s = *static_cast<const Stamp*>(item.what);
            m.picture.world.emplace_back(DrawSprite{.sprite = s.sprite,
                                                    .frame = s.frame,
                                                    .x = s.x,
                                                    .y = s.y,
                                                    .xscale = s.xscale,
                                                    .yscale = s.yscale});
        } else {
            auto* inst = static_cast<Instance*>(const_cast<void*>(item.what));
            if (inst->alive() && inst->active()) inst->draw();
        }
    }
    m.drawing = Drawing::screen;
    for (const Item& item : items) {
        if (item.kind != 2) continue;
        auto* inst = static_cast<Instance*>(const_cast<void*>(item.what));
        if (inst->alive() && inst->active()) inst->drawScreen();
    }
    m.drawing = Drawing::none;
}

void World::touchPass() {
    Impl& m = *impl_;
    const std::uint64_t passId = ++m.pass;
    const std::size_t n = m.instances.size();

    // Only a pair in which one side has a handler for the other can touch. So that the pass
    // costs what the touching pairs cost and not the square of the crowd, each instance is
    // listed under its type and every ancestor of it, and each type named by a handler knows the
    // types that declare one for it. The pairs are then met in the same order as a walk over all
    // of them would meet them: by the first one's place, then by the second one's.
    std::unordered_map<const TypeInfo*, std::vector<std::size_t>> ofType;
    std::unordered_map<const TypeInfo*, std::vector<const TypeInfo*>> declaredFor;
    std::uint64_t listedTypes = 0;
    const auto listTypes = [&] {
        ofType.clear();
        declaredFor.clear();
        std::set<const TypeInfo*> seen;
        for (std::size_t i = 0; i < n; ++i) {
            for (const TypeInfo* t = &WorldAccess::type(*m.instances[i]); t; t = t->parent) {
                ofType[t].push_back(i);
                if (!seen.insert(t).second) continue;
                for (const TouchHandler& h : t->ownTouches) {
                    auto& declarers = declaredFor[h.other];
                    if (std::find(declarers.begin(), declarers.end(), t) == declarers.end())
                        declarers.push_back(t);
                }
            }
        }
        listedTypes = m.typeChanges;
    };
    listTypes();
    const auto listed = [&](const TypeInfo* t) -> const std::vector<std::size_t>* {
        const auto it = ofType.find(t);
        return it == ofType.end() ? nullptr : &it->second;
    };

    // The places after `after` of those that could touch the one at place i, in order.
    std::vector<std::size_t> partners;
    const auto findPartners = [&](std::size_t i, std::size_t after) {
        // A handler that changed someone's type moved him to other lists.
        if (listedTypes != m.typeChanges) listTypes();
        partners.clear();
        const auto addAfter = [&](const std::vector<std::size_t>* places) {
            if (!places) return;
            for (auto it = std::upper_bound(places->begin(), places->end(), after);
                 it != places->end(); ++it)
                partners.push_back(*it);
        };
        const TypeInfo& type = WorldAccess::type(*m.instances[i]);
        for (const TouchHandler& h : m.touchesOf(type)) addAfter(listed(h.other));
        for (const TypeInfo* t = &type; t; t = t->parent)
            if (const auto it = declaredFor.find(t); it != declaredFor.end())
                for (const TypeInfo* declarer : it->second) addAfter(listed(declarer));
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    };

    std::vector<const TouchHandler*> mine, theirs;
    for (std::size_t i = 0; i < n; ++i) {
        Instance* a = m.instances[i].get();
        if (!m.live(*a, passId)) continue;
        findPartners(i, i);
        for (std::size_t k = 0; k < partners.size() && m.live(*a, passId); ++k) {
            const std::size_t j = partners[k];
            Instance* b = m.instances[j].get();
            if (!m.live(*b, passId)) continue;
            mine.clear();
            theirs.clear();
            for (const TouchHandler& h : m.touchesOf(WorldAccess::type(*a)))
                if (b->is(Type(*h.other))) mine.push_back(&h);
            for (const TouchHandler& h : m.touchesOf(WorldAccess::type(*b)))
                if (a->is(Type(*h.other))) theirs.push_back(&h);
            if (mine.empty() && theirs.empty()) continue;
            if (!shapesMeet(*a, *b)) continue;
            // Both sides hear of the touch, whatever the first one does to either.
            for (const TouchHandler* h : mine) h->run(*a, *b);
            for (const TouchHandler* h : theirs) h->run(*b, *a);
            if (listedTypes != m.typeChanges) {
                findPartners(i, j);
                k = static_cast<std::size_t>(-1); // the next round starts at the first of them
            }
        }
    }
}

void World::pathPass() {
    impl_->eachLive([](Instance& i) {
        if (i.onPath()) WorldAccess::walkPath(i);
    });
}

void World::animate() {
    Impl& m = *impl_;
    m.eachLive([&](Instance& i) {
        const SpriteInfo* info = sprite(i.sprite);
        if (!info || info->frames <= 0 || i.frameSpeed == 0) return;
        const double count = info->frames, before = i.frame;
        double next = before + i.frameSpeed;
        bool wrapped = false;
        if (i.frameSpeed > 0 && next >= count) {
            // The last frame is always seen before the wrap.
            if (before < count - 1) {
                next = count - 1;
            } else {
                next = std::fmod(next, count);
                wrapped = true;
            }
        } else if (i.frameSpeed < 0 && next < 0) {
            if (before >= 1) {
                next = 0;
            } else {
                next = std::fmod(next, count) + count;
                if (next >= count) next = 0;
                wrapped = true;
            }
        }
        i.frame = next;
        if (wrapped) i.animationEnd();
    });
}

void World::deliverPadEvents(const InputFrame& frame) {
    Impl& m = *impl_;
    m.padEvents.insert(m.padEvents.end(), frame.padEvents.begin(), frame.padEvents.end());
    if (m.padEvents.empty()) return;
    const bool heard = std::any_of(m.instances.begin(), m.instances.end(), [](const Owned& i) {
        return i->alive() && i->active() && WorldAccess::type(*i).listensToPads;
    });
    if (!heard) return; // they wait for a listener
    std::deque<PadEvent> events;
    events.swap(m.padEvents);
    for (const PadEvent& e : events) {
        m.eachLive([&](Instance& i) {
            if (!WorldAccess::type(i).listensToPads) return;
            if (e.kind == PadEvent::Kind::connected)
                i.padConnected(e.slot);
            else
                i.padDisconnected(e.slot);
        });
    }
}

void World::step(const InputFrame& frame) {
    Impl& m = *impl_;
    if (!m.started) {
        m.started = true;
        if (!m.room && !m.roomChangePending && !assets_.rooms().empty())
            goTo(RoomId(assets_.rooms().front()->name));
        followRoomRequests(false);
    }
    ++m.steps;
    sound_->advance(1.0 / m.stepRate);
    // Alarms count down as a step begins, so one set to n in any event rings n steps later.
    m.eachLive([](Instance& i) {
        for (int& a : i.alarms)
            if (a > 0) --a;
    });

    input_->update(frame);
    deliverPadEvents(frame);

    m.eachLive([](Instance& i) { i.beginStep(); });
    m.eachLive([](Instance& i) { i.step(); });
    m.eachLive([](Instance& i) {
        for (int n = 0; n < static_cast<int>(i.alarms.size()) && i.alive(); ++n) {
            if (i.alarms[static_cast<std::size_t>(n)] != 0) continue;
            i.alarms[static_cast<std::size_t>(n)] = -1;
            i.alarm(n);
        }
    });
    m.eachLive([](Instance& i) { WorldAccess::advanceTimeline(i); });
    m.eachLive([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
        i.x += i.hspeed();
        i.y += i.vspeed();
    });
    pathPass();
    for (auto& l : m.layers) {
        l.x += l.hspeed;
        l.y += l.vspeed;
    }
    touchPass();
    m.eachLive([](Instance& i) { i.endStep(); });
    drawPass();
    animate();
    m.pictureReady = !followRoomRequests(true);
    freeGone();
}

void World::freeGone() {
    Impl& m = *impl_;
    std::erase_if(m.instances, [&](Owned& i) {
        if (i->alive()) return false;
        if (auto it = m.byId.find(i->id()); it != m.byId.end() && it->second == i.get())
            m.byId.erase(it);
        m.freed.push_back(std::move(i));
        return true;
    });
    for (auto& i : m.freed) {
        if (auto it = m.byId.find(i->id()); it != m.byId.end() && it->second == i.get())
            m.byId.erase(it);
    }
    m.freed.clear();
}

} // namespace engine
