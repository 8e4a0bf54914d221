#include "engine/world.hpp"

#include "engine/assets.hpp"
#include "engine/box_grid.hpp"
#include "engine/steering.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <queue>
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

/// A room the player left while it was kept: its instances, layers and views wait for his
/// return, as its start code, which set them, does not run again.
struct KeptRoom {
    std::vector<Owned> instances;
    std::vector<BackgroundLayer> layers;
    std::array<View, 8> views{};
};

/// What an instance's shape is made from: while it stays the same, so does the shape.
/// Kept as bits, so that a value that is no number still equals itself.
struct Pose {
    std::array<std::uint64_t, 13> bits;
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
    RoomId roomId; ///< the current room's, named once on entry
    void setRoom(const RoomInfo* r) {
        room = r;
        roomId = r ? RoomId(r->name) : RoomId();
    }
    std::vector<BackgroundLayer> layers;
    std::array<View, 8> views{};
    bool roomChangePending = false, restartPending = false;
    RoomId pendingRoom;
    std::set<std::uint64_t> keptRooms;
    std::map<std::uint64_t, KeptRoom> waiting;

    std::deque<PadEvent> padEvents;
    std::map<const void*, std::unique_ptr<StateSlot>> states;
    /// By type number; made on first use and never changed, so a list may be held.
    std::vector<std::unique_ptr<const std::vector<TouchHandler>>> touchTables;

    /// Every instance of `instances`, active or not (and those removed in this step until they
    /// are freed), listed under its type and each of its ancestors, oldest first: what every
    /// query that names a type walks.
    std::vector<std::vector<Instance*>> ofType; ///< by type number
    std::vector<Instance*>& listingOf(const TypeInfo& type) {
        if (type.number >= ofType.size()) ofType.resize(type.number + 1);
        return ofType[type.number];
    }
    /// Takes in an instance newer than every other.
    void list(Instance& i);
    /// Lists `instances` afresh, after a room change.
    void relist();
    /// Moves an instance's listing to the object that replaces it in a change of type.
    void relistChanged(Instance& before, Instance& after);
    /// Forgets the removed ones, which are about to be freed.
    void unlistGone(const std::vector<const TypeInfo*>& types);
    const std::vector<Instance*>& listed(Type type) const;

    /// While touch handlers run, the instances the world hands them: those they may move.
    bool watching = false;
    std::vector<Instance*> shown;
    Instance* show(Instance* i) {
        if (i && watching) shown.push_back(i);
        return i;
    }

    /// The touch pass's lists; kept between steps only to spare their memory.
    struct Touches;
    std::unique_ptr<Touches> touches;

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
    static std::optional<Box> plainBox(const Instance& i) { return i.plainBoxAt(i.x, i.y); }
    /// A box sure to hold the shape of one that is no plain box, found without going over a
    /// mask's pixels: the box round its mask's whole picture.
    static Box roughBounds(const Instance& i) {
        const SpriteInfo* sprite = i.hasBox_ ? nullptr : i.shapeSprite();
        if (!sprite || sprite->shape != ShapeKind::mask) return i.shape().bounds();
        const double pixel = sprite->pixelSize, ox = sprite->originX, oy = sprite->originY;
        const Placement at{
            .x = i.x, .y = i.y, .xscale = i.xscale, .yscale = i.yscale, .angle = i.angle};
        const Box b = Shape::localBox({-ox * pixel, -oy * pixel, (sprite->width - ox) * pixel,
                                       (sprite->height - oy) * pixel},
                                      at)
                          .bounds();
        // A mask covers the world pixels whose centres it holds, which may reach past its edge.
        return {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
    }
    static Pose pose(const Instance& i) {
        const auto b = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        return {{b(i.x), b(i.y), b(i.xscale), b(i.yscale), b(i.angle), b(i.frame), i.sprite.hash,
                 i.mask.hash, std::uint64_t(i.hasBox_), b(i.boxLeft_), b(i.boxTop_), b(i.boxRight_),
                 b(i.boxBottom_)}};
    }
    /// Whether the instance still stands as it stood: `pose(i)` compared with `p`, in one
    /// sweep without a copy.
    static bool samePose(const Instance& i, const Pose& p) {
        const auto b = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        const auto& q = p.bits;
        return ((b(i.x) ^ q[0]) | (b(i.y) ^ q[1]) | (b(i.xscale) ^ q[2]) | (b(i.yscale) ^ q[3]) |
                (b(i.angle) ^ q[4]) | (b(i.frame) ^ q[5]) | (i.sprite.hash ^ q[6]) |
                (i.mask.hash ^ q[7]) | (std::uint64_t(i.hasBox_) ^ q[8]) | (b(i.boxLeft_) ^ q[9]) |
                (b(i.boxTop_) ^ q[10]) | (b(i.boxRight_) ^ q[11]) | (b(i.boxBottom_) ^ q[12])) == 0;
    }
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
    if (type.number >= touchTables.size()) touchTables.resize(type.number + 1);
    if (touchTables[type.number]) return *touchTables[type.number];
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
    touchTables[type.number] = std::make_unique<const std::vector<TouchHandler>>(std::move(table));
    return *touchTables[type.number];
}

namespace {
bool olderThan(const Instance* i, std::uint64_t serial) { return WorldAccess::serial(*i) < serial; }

/// The world's list is in the order its instances were made, so one is found by halving it;
/// `last` when it is not there.
std::vector<Owned>::iterator placeOf(std::vector<Owned>::iterator first,
                                     std::vector<Owned>::iterator last, const Instance& i) {
    const auto it = std::lower_bound(
        first, last, WorldAccess::serial(i),
        [](const Owned& o, std::uint64_t serial) { return WorldAccess::serial(*o) < serial; });
    return it != last && it->get() == &i ? it : last;
}
} // namespace

void World::Impl::list(Instance& i) {
    for (const TypeInfo* t = &WorldAccess::type(i); t; t = t->parent) listingOf(*t).push_back(&i);
}

void World::Impl::relist() {
    for (auto& listed : ofType) listed.clear();
    for (const auto& i : instances) list(*i);
}

void World::Impl::relistChanged(Instance& before, Instance& after) {
    const TypeInfo &from = WorldAccess::type(before), &to = WorldAccess::type(after);
    const std::uint64_t serial = WorldAccess::serial(before);
    for (const TypeInfo* t = &from; t; t = t->parent) {
        auto& listing = listingOf(*t);
        const auto it = std::lower_bound(listing.begin(), listing.end(), serial, olderThan);
        if (it == listing.end() || *it != &before) continue;
        if (to.isA(*t))
            *it = &after;
        else
            listing.erase(it);
    }
    for (const TypeInfo* t = &to; t; t = t->parent) {
        if (from.isA(*t)) continue;
        auto& listing = listingOf(*t);
        listing.insert(std::lower_bound(listing.begin(), listing.end(), serial, olderThan), &after);
    }
}

void World::Impl::unlistGone(const std::vector<const TypeInfo*>& types) {
    for (const TypeInfo* t : types)
        if (t->number < ofType.size())
            std::erase_if(ofType[t->number], [](const Instance* i) { return !i->alive(); });
}

const std::vector<Instance*>& World::Impl::listed(Type type) const {
    static const std::vector<Instance*> none;
    if (!type.valid()) return none;
    const std::uint32_t number = type.info().number;
    return number < ofType.size() ? ofType[number] : none;
}

/// The touch pass's lists; see the touch pass below.
struct World::Impl::Touches {
    struct Filed {
        std::uint64_t listing = 0;         ///< a handler names the type in this listing
        std::vector<std::uint32_t> places; ///< oldest first
        bool laidOut = false;              ///< the grid holds `places`
        BoxGrid grid;
    };
    double roomWidth = 0, roomHeight = 0;
    /// Counts the listings: one at the start of each pass, one after each change of type.
    std::uint64_t listing = 0;
    /// A list's grid, laid out when first asked for: most passes never ask for some.
    BoxGrid& gridOf(Filed& f) {
        if (!f.laidOut) {
            std::vector<Box> filedBoxes;
            filedBoxes.reserve(f.places.size());
            for (std::uint32_t place : f.places) filedBoxes.push_back(boxes[place]);
            f.grid.build(std::move(filedBoxes), roomWidth, roomHeight);
            f.laidOut = true;
        }
        return f.grid;
    }
    /// By the type a handler names: its instances, and those that handle it.
    struct Lists {
        Filed named, handlers;
    };
    std::vector<std::unique_ptr<Lists>> byType; ///< by type number
    Lists& listsFor(const TypeInfo& type) {
        if (type.number >= byType.size()) byType.resize(type.number + 1);
        auto& lists = byType[type.number];
        if (!lists) lists = std::make_unique<Lists>();
        return *lists;
    }
    // By place in the world's list, as they were last filed.
    std::vector<Box> boxes;
    std::vector<Pose> poses;
    /// Counts the runs of handlers: between two, nobody moves, so one found standing as he was
    /// filed (`checked` at this count) need not be looked at again.
    std::uint64_t handlerRuns = 0;
    std::vector<std::uint64_t> checked;
    /// Whether the one at a place stands as he was filed.
    bool asFiled(std::uint32_t place, const Instance& i) {
        if (checked[place] == handlerRuns) return true;
        if (!WorldAccess::samePose(i, poses[place])) return false;
        checked[place] = handlerRuns;
        return true;
    }
    /// The handlers that run when one of a type meets one of another, those of the first
    /// (`mine`) and of the second: kept for the pairs of types that come again and again.
    struct Meeting {
        const TypeInfo *a = nullptr, *b = nullptr;
        std::vector<const TouchHandler*> mine, theirs;
    };
    std::array<Meeting, 64> meetings;
    const Meeting& meetingOf(Impl& m, const TypeInfo& a, const TypeInfo& b) {
        Meeting& k = meetings[(a.number * 11 + b.number) % meetings.size()];
        if (k.a != &a || k.b != &b) {
            k.a = &a;
            k.b = &b;
            k.mine.clear();
            k.theirs.clear();
            for (const TouchHandler& h : m.touchesOf(a))
                if (b.isA(*h.other)) k.mine.push_back(&h);
            for (const TouchHandler& h : m.touchesOf(b))
                if (a.isA(*h.other)) k.theirs.push_back(&h);
        }
        return k;
    }
    std::vector<char> filed, plain;
    std::vector<const std::vector<TouchHandler>*> handlers;
    std::vector<std::size_t> searched; ///< boxes tried for one moved, in this listing
    std::vector<char> everyone;        ///< queued with everyone he may touch
    /// A pair is the older one's place in the high half and the other's in the low one, so that
    /// pairs sort in the order they are met.
    std::vector<std::uint64_t> pairs, sorting;
    std::vector<std::uint32_t> counts;
    /// Sorts the pairs of a listing of n, found in no order and some twice.
    void sortPairs(std::uint32_t n);
    std::size_t next = 0;
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> later;
    std::uint64_t last = 0; ///< the pair met last; none before it is met again

    static std::uint64_t pairOf(std::uint64_t i, std::uint64_t j) {
        return i < j ? i << 32 | j : j << 32 | i;
    }
    void put(std::uint32_t i, std::uint32_t j) {
        if (i != j && pairOf(i, j) > last) pairs.push_back(pairOf(i, j));
    }
    /// The next pair to meet; false when none is left.
    bool take(std::uint32_t& i, std::uint32_t& j) {
        for (;;) {
            std::uint64_t pair = 0;
            const bool listed = next < pairs.size();
            if (!listed && later.empty()) return false;
            if (listed && (later.empty() || pairs[next] <= later.top())) {
                pair = pairs[next++];
            } else {
                pair = later.top();
                later.pop();
            }
            if (pair <= last) continue; // found twice
            last = pair;
            i = static_cast<std::uint32_t>(pair >> 32);
            j = static_cast<std::uint32_t>(pair & 0xffffffff);
            return true;
        }
    }

    void collect(Impl& m, std::uint64_t passId, std::uint32_t n, double roomW, double roomH);
    /// The lists of a type that a handler names in this listing; null for another type.
    Lists* listsOf(const TypeInfo* type) {
        Lists* lists = type->number < byType.size() ? byType[type->number].get() : nullptr;
        return lists && lists->named.listing == listing ? lists : nullptr;
    }
    /// Files one again after a handler moved him.
    void refile(Impl& m, std::uint32_t place);
};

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
    impl_->list(*made);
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
    auto& all = impl_->instances;
    if (const auto slot = placeOf(all.begin(), all.end(), instance); slot != all.end()) {
        slot->swap(made);
        impl_->relistChanged(instance, *raw);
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
    for (const Instance* i : impl_->listed(type))
        if (i->alive() && i->active()) ++n;
    return n;
}

Instance* World::first(Type type) const {
    for (Instance* i : impl_->listed(type))
        if (i->alive() && i->active()) return impl_->show(i);
    return nullptr;
}

Instance* World::nearest(Type type, double x, double y) const {
    // Distances are those of std::hypot, and the oldest of equals wins. The square of a
    // distance, far cheaper, passes over one plainly farther than the best so far: a margin of
    // a billionth is far beyond what rounding moves either. Close calls are measured in full.
    Instance* best = nullptr;
    double bestDistance = 0, bestSquare = 0;
    bool squareRules = false; ///< the best's square is neither too small nor too large to trust
    for (Instance* i : impl_->listed(type)) {
        if (!i->alive() || !i->active()) continue;
        const double dx = i->x - x, dy = i->y - y, square = dx * dx + dy * dy;
        if (squareRules && square > bestSquare * (1 + 1e-9)) continue;
        const double d = std::hypot(dx, dy);
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
            bestSquare = square;
            squareRules = square >= 1e-300 && square <= 1e300;
            if (d == 0) break; // none can be nearer
        }
    }
    return impl_->show(best);
}

std::vector<Instance*> World::all(Type type) const {
    std::vector<Instance*> found;
    for (Instance* i : impl_->listed(type))
        if (i->alive() && i->active()) found.push_back(impl_->show(i));
    return found;
}

std::vector<Instance*> World::all() const {
    std::vector<Instance*> found;
    for (const auto& i : impl_->instances)
        if (i->alive() && i->active()) found.push_back(impl_->show(i.get()));
    return found;
}

Instance* World::findAny(std::uint64_t id) const {
    const auto it = impl_->byId.find(id);
    if (it == impl_->byId.end() || !it->second->alive()) return nullptr;
    return it->second;
}

Instance* World::find(std::uint64_t id) const {
    Instance* i = findAny(id);
    return i && i->active() ? impl_->show(i) : nullptr;
}

void World::destroy(Type type) {
    for (Instance* i : all(type)) i->destroy();
}

void World::destroyWithInactive(Type type) {
    std::vector<Instance*> found;
    for (Instance* i : impl_->listed(type))
        if (i->alive()) found.push_back(i);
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
    for (Instance* i : impl_->listed(type)) activate(*i);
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

bool candidate(const Instance& i, const Instance* skip) {
    return &i != skip && i.alive() && i.active();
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
    for (Instance* i : impl_->listed(type)) {
        if (!candidate(*i, skip)) continue;
        const auto box = i->plainBoxAt(i->x, i->y);
        if (box ? overlaps(reach, *box) && (shape.isBox() || overlaps(shape, Shape::box(*box)))
                : overlaps(reach, WorldAccess::roughBounds(*i)) && overlaps(shape, i->shape()))
            return impl_->show(i);
    }
    return nullptr;
}

Instance* World::placeMeeting(const Instance& self, double x, double y, Type type) const {
    // No shape is made for a type with no one to meet.
    if (impl_->listed(type).empty()) return nullptr;
    return meeting(self.shapeAt(x, y), type, &self);
}

Instance* World::collisionPoint(double x, double y, Type type, const Instance* skip) const {
    for (Instance* i : impl_->listed(type))
        if (candidate(*i, skip) && i->shape().contains(x, y)) return impl_->show(i);
    return nullptr;
}

Instance* World::collisionBox(double left, double top, double right, double bottom, Type type,
                              const Instance* skip) const {
    return meeting(Shape::box({left, top, right, bottom}), type, skip);
}

Instance* World::collisionLine(double x1, double y1, double x2, double y2, Type type,
                               const Instance* skip) const {
    for (Instance* i : impl_->listed(type))
        if (candidate(*i, skip) && i->shape().crossedBy(x1, y1, x2, y2)) return impl_->show(i);
    return nullptr;
}

Blocked BlockedBy::of(const World& world, const Instance& self, Type around) {
    const double fromX = self.x, fromY = self.y;
    const Shape here = self.shape();
    // A shapeless walker is a point, as it is for distances.
    if (here.empty())
        return [&world, &self, around](double px, double py) {
            return world.collisionPoint(px, py, around, &self) != nullptr;
        };
    return [&world, &self, around, here, fromX, fromY](double px, double py) {
        return world.meeting(here.offset(px - fromX, py - fromY), around, &self) != nullptr;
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

RoomId World::room() const { return impl_->roomId; }
std::string_view World::roomName() const {
    return impl_->room ? std::string_view(impl_->room->name) : std::string_view();
}
const RoomInfo* World::roomInfo() const { return impl_->room; }
const SpriteInfo* World::sprite(SpriteId id) const { return assets_.find(id); }
const FontInfo* World::font(FontId id) const { return assets_.find(id); }
int World::roomWidth() const { return impl_->room ? impl_->room->width : 0; }
int World::roomHeight() const { return impl_->room ? impl_->room->height : 0; }

RoomId World::roomAfter(RoomId room) const {
    const auto& rooms = assets_.roomNames();
    for (std::size_t i = 0; i + 1 < rooms.size(); ++i)
        if (RoomId(rooms[i]) == room) return RoomId(rooms[i + 1]);
    return {};
}

RoomId World::roomBefore(RoomId room) const {
    const auto& rooms = assets_.roomNames();
    for (std::size_t i = 1; i < rooms.size(); ++i)
        if (RoomId(rooms[i]) == room) return RoomId(rooms[i - 1]);
    return {};
}

void World::setRoomPersistent(bool keep) {
    if (!impl_->room) return;
    const auto hash = impl_->roomId.hash;
    if (keep)
        impl_->keptRooms.insert(hash);
    else
        impl_->keptRooms.erase(hash);
}

bool World::roomPersistent() const {
    return impl_->room && impl_->keptRooms.count(impl_->roomId.hash) > 0;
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
    const auto roomHash = m.roomId.hash;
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
    m.relist();
    if (keep) {
        kept.layers = m.layers;
        kept.views = m.views;
        m.waiting[roomHash] = std::move(kept);
    }
    m.setRoom(nullptr);
}

void World::arrive(const RoomInfo& room) {
    Impl& m = *impl_;
    m.setRoom(&room);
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
        m.views = it->second.views;
        m.waiting.erase(it);
        std::stable_sort(m.instances.begin(), m.instances.end(),
                         [](const Owned& a, const Owned& b) {
                             return WorldAccess::serial(*a) < WorldAccess::serial(*b);
                         });
        m.relist();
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
        m.list(*made);
        return made;
    };
    // A room that names a type the game lacks says so once per type, not once per placement.
    std::set<std::string_view> unknown;
    const auto missing = [&](const std::string& name, std::string_view what) {
        if (unknown.insert(name).second)
            log("room " + room.name + ": no object type " + name + std::string(what));
    };
    for (const Solid& s : room.solids) {
        const TypeInfo* type = typeOf(s);
        if (!type || !type->make) {
            missing(s.type, " for its solids");
            continue;
        }
        Instance* wall = bring(*type, s.left, s.top);
        wall->setBox(0, 0, s.right - s.left, s.bottom - s.top);
        placed.push_back({wall, nullptr});
    }
    for (const PlacedInstance& p : room.instances) {
        const TypeInfo* type = typeOf(p);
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
    m.relist();
    m.byId.clear();
    m.waiting.clear();
    m.keptRooms.clear();
    m.setRoom(nullptr);
    sound_->stopAll();
    m.padEvents.clear();
    for (int slot : input_->connectedPads())
        m.padEvents.push_back({PadEvent::Kind::connected, slot});
    if (assets_.roomNames().empty()) return;
    const RoomId first(assets_.roomNames().front());
    if (const RoomInfo* room = assets_.find(first))
        arrive(*room);
    else
        log("no room named " + std::string(first.name));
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

namespace {
/// Sorts deepest first, keeping the order of equals, by counting the depths' bits into
/// place a byte at a time. Every depth must be a number; 0 and -0 are one depth.
template <class T, class DepthOf> void sortByDepth(std::vector<T>& items, DepthOf depthOf) {
    struct Keyed {
        std::uint64_t key; ///< ascending as depths descend
        std::uint32_t at;
    };
    std::vector<Keyed> keyed(items.size()), spare(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto bits = std::bit_cast<std::uint64_t>(depthOf(items[k]) + 0.0);
        const std::uint64_t ascending = bits >> 63 ? ~bits : bits | std::uint64_t(1) << 63;
        keyed[k] = {~ascending, static_cast<std::uint32_t>(k)};
    }
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<std::uint32_t, 257> counts{};
        for (const Keyed& e : keyed) ++counts[((e.key >> shift) & 0xff) + 1];
        // A byte that every depth shares orders nothing.
        if (std::find(counts.begin(), counts.end(), keyed.size()) != counts.end()) continue;
        for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
        for (const Keyed& e : keyed) spare[counts[(e.key >> shift) & 0xff]++] = e;
        keyed.swap(spare);
    }
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const Keyed& e : keyed) sorted.push_back(items[e.at]);
    items.swap(sorted);
}
} // namespace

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
    items.reserve(m.layers.size() + (m.room ? m.room->stamps.size() : 0) + m.instances.size());
    const std::uint64_t passId = ++m.pass;
    for (std::size_t i = 0; i < m.layers.size(); ++i)
        if (m.layers[i].visible && m.layers[i].sprite.valid())
            items.push_back({static_cast<double>(m.layers[i].depth), 0, i, &m.layers[i]});
    if (m.room)
        for (std::size_t i = 0; i < m.room->stamps.size(); ++i)
            items.push_back(
                {static_cast<double>(m.room->stamps[i].depth), 1, i, &m.room->stamps[i]});
    bool numbers = true; ///< no depth is NaN
    for (const auto& i : m.instances) {
        if (!m.live(*i, passId) || !i->visible) continue;
        numbers = numbers && !std::isnan(i->depth);
        items.push_back({i->depth, 2, WorldAccess::serial(*i), i.get()});
    }
    const auto deeperFirst = [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    };
    // No two items share a kind and an order, so while every depth is a number any sort gives
    // the one order there is. They are listed by kind and order already, so they are counted
    // into place by depth alone, which costs the same for each however many there are. A NaN
    // is neither deeper nor shallower than anything: with one among them the stable sort
    // decides, as it always has.
    // Below this many a sort costs less than the counting's fixed part.
    constexpr std::size_t countedFrom = 512;
    const bool listedInOrder =
        std::is_sorted(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.order < b.order;
        });
    if (!numbers)
        std::stable_sort(items.begin(), items.end(), deeperFirst);
    else if (!listedInOrder || items.size() < countedFrom)
        std::sort(items.begin(), items.end(), deeperFirst);
    else
        sortByDepth(items, [](const Item& item) { return item.depth; });

    m.drawing = Drawing::world;
    for (const Item& item : items) {
        if (item.kind == 0) {
            const auto& l = *static_cast<const BackgroundLayer*>(item.what);
            m.picture.world.emplace_back(DrawSprite{.sprite = l.sprite,
                                                    .frame = l.frame,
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

// ---- The touch pass ---------------------------------------------------------------------------
//
// Only a pair in which one side has a handler for the other can touch, and only when their
// boxes overlap. For each type a handler names, the pass files two lists by their boxes: the
// live instances of the type, and those with a handler for it. Each of the second looks in
// the first for boxes that overlap its own, and the pairs found are met in the order a walk over
// all of them would meet them: by the older one's place, then by the other's.
//
// A handler may move or reshape someone; he is filed again at once, and the pairs his new box
// makes that are still to come join the queue. A handler that changes a type changes who may
// touch whom, and the lists are made again for the pairs still to come.

void World::Impl::Touches::collect(Impl& m, std::uint64_t passId, std::uint32_t n, double roomW,
                                   double roomH) {
    ++listing;
    roomWidth = roomW;
    roomHeight = roomH;
    pairs.clear();
    next = 0;
    later = {};
    boxes.assign(n, Box{});
    poses.resize(n);
    filed.assign(n, 0);
    plain.assign(n, 0);
    handlers.assign(n, nullptr);
    checked.assign(n, handlerRuns);
    searched.assign(n, 0);
    everyone.assign(n, 0);
    const auto start = [&](Filed& f) {
        if (f.listing == listing) return;
        f.listing = listing;
        f.places.clear();
        f.laidOut = false;
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const Instance& a = *m.instances[i];
        if (!m.live(a, passId)) continue;
        handlers[i] = &m.touchesOf(WorldAccess::type(a));
        for (const TouchHandler& h : *handlers[i]) {
            Lists& lists = listsFor(*h.other);
            start(lists.named);
            start(lists.handlers);
            lists.handlers.places.push_back(i);
        }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!handlers[i]) continue;
        const Instance& b = *m.instances[i];
        bool listed = !handlers[i]->empty();
        for (const TypeInfo* t = &WorldAccess::type(b); t; t = t->parent) {
            if (Lists* lists = listsOf(t)) {
                lists->named.places.push_back(i);
                listed = true;
            }
        }
        if (!listed) continue;
        const auto box = WorldAccess::plainBox(b);
        boxes[i] = box ? *box : b.shape().bounds();
        plain[i] = box.has_value();
        poses[i] = WorldAccess::pose(b);
        filed[i] = 1;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!handlers[i]) continue;
        for (const TouchHandler& h : *handlers[i]) {
            Filed& named = listsFor(*h.other).named;
            gridOf(named).overlapping(boxes[i], [&](std::size_t k) { put(i, named.places[k]); });
        }
    }
    sortPairs(n);
}

void World::Impl::Touches::sortPairs(std::uint32_t n) {
    // A crowd can hold more pairs than instances: then they are counted into place by the
    // newer one and then by the older, which costs the same for each pair however many there
    // are.
    if (pairs.size() < 64 || pairs.size() < n / 4) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    const auto countedBy = [&](const std::vector<std::uint64_t>& from,
                               std::vector<std::uint64_t>& to, int shift) {
        counts.assign(std::size_t(n) + 1, 0);
        for (std::uint64_t p : from) ++counts[((p >> shift) & 0xffffffff) + 1];
        for (std::size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
        to.resize(from.size());
        for (std::uint64_t p : from) to[counts[(p >> shift) & 0xffffffff]++] = p;
    };
    countedBy(pairs, sorting, 0);
    countedBy(sorting, pairs, 32);
}

void World::Impl::Touches::refile(Impl& m, std::uint32_t place) {
    const Instance& i = *m.instances[place];
    const Box was = boxes[place];
    const auto box = WorldAccess::plainBox(i);
    boxes[place] = box ? *box : i.shape().bounds();
    plain[place] = box.has_value();
    poses[place] = WorldAccess::pose(i);
    // The lists he is in, and those of whom he may touch.
    std::vector<Filed*> in, near;
    for (const TypeInfo* t = &WorldAccess::type(i); t; t = t->parent) {
        if (Lists* lists = listsOf(t)) {
            in.push_back(&lists->named);
            near.push_back(&lists->handlers);
        }
    }
    for (const TouchHandler& h : *handlers[place]) {
        Lists& lists = listsFor(*h.other);
        in.push_back(&lists.handlers);
        near.push_back(&lists.named);
    }
    // A grid not yet laid out will be laid out from the boxes as they are then.
    for (Filed* f : in) {
        const auto it = std::lower_bound(f->places.begin(), f->places.end(), place);
        if (f->laidOut && it != f->places.end() && *it == place)
            f->grid.move(static_cast<std::size_t>(it - f->places.begin()), boxes[place]);
    }
    if (everyone[place]) return;
    // Every pair still to come whose boxes overlap is queued already, so only those that his
    // new box brings are added. One moved so often that his searches would cost more than his
    // whole lists is queued with all of them at once, and costs nothing more in this pass.
    std::size_t whole = 0;
    for (const Filed* f : near) whole += f->places.size();
    const auto add = [&](std::uint32_t other) {
        if (other != place && pairOf(place, other) > last) later.push(pairOf(place, other));
    };
    if (searched[place] >= whole) {
        everyone[place] = 1;
        for (const Filed* f : near)
            for (std::uint32_t other : f->places) add(other);
        return;
    }
    for (Filed* f : near) {
        searched[place] += gridOf(*f).overlapping(boxes[place], [&](std::size_t k) {
            const std::uint32_t other = f->places[k];
            if (!overlaps(was, boxes[other])) add(other);
        });
    }
}

void World::touchPass() {
    Impl& m = *impl_;
    const std::uint64_t passId = ++m.pass;
    const auto n = static_cast<std::uint32_t>(m.instances.size());
    if (!m.touches) m.touches = std::make_unique<Impl::Touches>();
    Impl::Touches& t = *m.touches;
    std::uint64_t listedTypes = m.typeChanges;
    t.last = 0;
    t.collect(m, passId, n, roomWidth(), roomHeight());

    // Whether a handler moved or reshaped one that the lists hold; if so he is filed again.
    const auto refiledAt = [&](std::size_t place) {
        const Instance& i = *m.instances[place];
        if (!t.filed[place] || !m.live(i, passId) || t.asFiled(std::uint32_t(place), i)) return;
        t.refile(m, static_cast<std::uint32_t>(place));
        t.checked[place] = t.handlerRuns;
    };
    std::uint32_t firstPlace = n, i = 0, j = 0;
    Instance* a = nullptr;
    while (t.take(i, j)) {
        // The older one is taken as its turn begins: one that a handler turns into another
        // type meets no one else in this pass.
        if (i != firstPlace) {
            firstPlace = i;
            a = m.instances[i].get();
        }
        Instance* b = m.instances[j].get();
        // In a crowd the pairs of one turn run over many others, too many to stay at hand: the
        // next one is asked for while this one is met.
        if (t.next < t.pairs.size()) {
            const auto* ahead =
                reinterpret_cast<const char*>(m.instances[t.pairs[t.next] & 0xffffffff].get());
            for (std::size_t line = 0; line < sizeof(Instance); line += 64)
                __builtin_prefetch(ahead + line);
        }
        if (!m.live(*a, passId) || !m.live(*b, passId)) continue;
        const Impl::Touches::Meeting& meeting =
            t.meetingOf(m, WorldAccess::type(*a), WorldAccess::type(*b));
        if (meeting.mine.empty() && meeting.theirs.empty()) continue;
        // Two plain boxes that have not changed since they were filed meet as their boxes do.
        const bool asFiled = t.plain[i] && t.plain[j] && t.asFiled(i, *a) && t.asFiled(j, *b);
        if (asFiled ? !overlaps(t.boxes[i], t.boxes[j]) : !shapesMeet(*a, *b)) continue;
        // Both sides hear of the touch, whatever the first one does to either.
        m.shown.clear();
        m.watching = true;
        ++t.handlerRuns;
        for (const TouchHandler* h : meeting.mine) h->run(*a, *b);
        for (const TouchHandler* h : meeting.theirs) h->run(*b, *a);
        m.watching = false;
        if (listedTypes != m.typeChanges) {
            listedTypes = m.typeChanges;
            t.collect(m, passId, n, roomWidth(), roomHeight());
            continue;
        }
        refiledAt(i);
        refiledAt(j);
        for (const Instance* s : m.shown) {
            const auto end = m.instances.begin() + n, it = placeOf(m.instances.begin(), end, *s);
            if (it != end) refiledAt(static_cast<std::size_t>(it - m.instances.begin()));
        }
    }
    m.shown.clear();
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
        if (!m.room && !m.roomChangePending && !assets_.roomNames().empty())
            goTo(RoomId(assets_.roomNames().front()));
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
    std::vector<const TypeInfo*> emptied;
    std::erase_if(m.instances, [&](Owned& i) {
        if (i->alive()) return false;
        for (const TypeInfo* t = &WorldAccess::type(*i); t; t = t->parent) emptied.push_back(t);
        if (auto it = m.byId.find(i->id()); it != m.byId.end() && it->second == i.get())
            m.byId.erase(it);
        m.freed.push_back(std::move(i));
        return true;
    });
    if (!emptied.empty()) {
        std::sort(emptied.begin(), emptied.end());
        emptied.erase(std::unique(emptied.begin(), emptied.end()), emptied.end());
        m.unlistGone(emptied);
    }
    for (auto& i : m.freed) {
        if (auto it = m.byId.find(i->id()); it != m.byId.end() && it->second == i.get())
            m.byId.erase(it);
    }
    m.freed.clear();
}

} // namespace engine
