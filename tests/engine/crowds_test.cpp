// Crowds: the lists that queries by type walk, kept right through everything that makes,
// removes, wakes, retypes and carries instances; and the touch pass over a crowd, met in the
// order a walk over every pair would meet it.

#include "engine/assets.hpp"
#include "world_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

using namespace fixture;

namespace {

// ---- The lists by type --------------------------------------------------------------------------

struct IxBeast : Object<IxBeast> {};
struct IxWolf : Object<IxWolf, IxBeast> {};
struct IxCub : Object<IxCub, IxWolf> {};
/// Goes from room to room, as the player does.
struct IxGhost : Object<IxGhost, IxBeast> {
    static constexpr bool persistentByDefault = true;
};
struct IxStone : Object<IxStone> {};
VORSA_OBJECT(IxBeast);
VORSA_OBJECT(IxWolf);
VORSA_OBJECT(IxCub);
VORSA_OBJECT(IxGhost);
VORSA_OBJECT(IxStone);

/// What the world should hold, kept by hand: every instance in the order it was made.
struct Model {
    struct Entry {
        std::uint64_t id;
        Type type;
        bool active = true;
        double x, y;
    };
    std::vector<Entry> here;                          ///< the current room's, oldest first
    std::map<std::uint64_t, std::vector<Entry>> kept; ///< kept rooms' waiting instances

    std::vector<std::uint64_t> ids(Type type) const {
        std::vector<std::uint64_t> out;
        for (const Entry& e : here)
            if (e.active && e.type.isA(type)) out.push_back(e.id);
        return out;
    }
};

std::vector<std::uint64_t> idsOf(const std::vector<Instance*>& found) {
    std::vector<std::uint64_t> out;
    for (const Instance* i : found) out.push_back(i->id());
    return out;
}

using TypeLists = WorldTest;

TEST_F(TypeLists, QueriesByTypeAgreeWithTheWorldThroughEverythingThatChangesIt) {
    const Type types[] = {Type::of<IxBeast>(), Type::of<IxWolf>(), Type::of<IxCub>(),
                          Type::of<IxGhost>(), Type::of<IxStone>()};
    const RoomId rooms[] = {rm_first, rm_second, rm_third};
    world->enter(rm_first);
    world->setRoomPersistent(); // rm_first waits for the return
    Model model;
    std::mt19937 rng(11);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto anyone = [&]() -> Model::Entry* {
        return model.here.empty() ? nullptr
                                  : &model.here[std::size_t(pick(int(model.here.size())))];
    };
    const auto instance = [&](const Model::Entry& e) { return world->find(e.id); };
    const auto forget = [&](auto&& gone) { std::erase_if(model.here, gone); };

    for (int op = 0; op < 3000; ++op) {
        const Type type = types[pick(5)];
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            const double x = pick(1000), y = pick(1000);
            Instance* made = world->create(type, x, y);
            model.here.push_back({made->id(), type, true, x, y});
            break;
        }
        case 3:
            if (Model::Entry* e = anyone(); e && e->active) {
                instance(*e)->destroy();
                forget([&](const Model::Entry& m) { return m.id == e->id; });
            }
            break;
        case 4:
            if (pick(3) == 0) {
                world->deactivate(type);
                for (auto& e : model.here)
                    if (e.type.isA(type)) e.active = false;
            } else if (Model::Entry* e = anyone(); e && e->active) {
                world->deactivate(*instance(*e));
                e->active = false;
            }
            break;
        case 5:
            world->activate(type);
            for (auto& e : model.here)
                if (e.type.isA(type)) e.active = true;
            break;
        case 6:
            if (Model::Entry* e = anyone(); e && e->active) {
                world->changeType(*instance(*e), type);
                e->type = type;
            }
            break;
        case 7:
            if (pick(4)) break; // now and then, so that crowds can grow
            if (pick(2)) {
                world->destroy(type);
                forget([&](const Model::Entry& e) { return e.active && e.type.isA(type); });
            } else {
                world->destroyWithInactive(type);
                forget([&](const Model::Entry& e) { return e.type.isA(type); });
            }
            break;
        case 8:
            step(); // frees what was removed
            break;
        case 9: {
            if (pick(4)) break;
            const RoomId next = rooms[pick(3)];
            const std::uint64_t from = world->room().hash;
            world->goTo(next);
            step();
            // Persistent instances come along; the rest wait in a kept room or are gone.
            std::vector<Model::Entry> carried, left;
            for (const auto& e : model.here)
                (e.type.info().persistentByDefault ? carried : left).push_back(e);
            if (from == rm_first.hash) model.kept[from] = left;
            if (next == rm_first) {
                auto& waiting = model.kept[next.hash];
                carried.insert(carried.end(), waiting.begin(), waiting.end());
                waiting.clear();
                std::sort(carried.begin(), carried.end(),
                          [](const auto& a, const auto& b) { return a.id < b.id; });
            }
            model.here = carried;
            break;
        }
        }

        for (const Type t : types) {
            const auto expected = model.ids(t);
            ASSERT_EQ(idsOf(world->all(t)), expected) << t.name() << " after op " << op;
            ASSERT_EQ(world->count(t), int(expected.size()));
            ASSERT_EQ(world->exists(t), !expected.empty());
            const Instance* first = world->first(t);
            ASSERT_EQ(first ? first->id() : 0, expected.empty() ? 0 : expected.front());
            // The nearest to a corner: the oldest of the nearest, as a walk over all finds it.
            std::uint64_t nearest = 0;
            double best = 0;
            for (const auto& e : model.here) {
                if (!e.active || !e.type.isA(t)) continue;
                const double d = std::hypot(e.x, e.y);
                if (!nearest || d < best) nearest = e.id, best = d;
            }
            const Instance* near = world->nearest(t, 0, 0);
            ASSERT_EQ(near ? near->id() : 0, nearest);
        }
    }
}

TEST_F(TypeLists, NearestIsTheOldestOfTheNearestAsAWalkOverAllFindsIt) {
    // Crowds on a coarse lattice, so that many stand at equal distances from the point asked
    // about, with some a rounding apart, some far out or right on the point, some asleep and
    // some removed in this step; asked about by the parent type and by the children.
    const Type types[] = {Type::of<IxBeast>(), Type::of<IxWolf>(), Type::of<IxCub>()};
    const auto plainScan = [&](Type type, double x, double y) -> const Instance* {
        const Instance* best = nullptr;
        double bestDistance = 0;
        for (const Instance* i : world->all()) {
            if (!i->is(type)) continue;
            const double d = std::hypot(i->x - x, i->y - y);
            if (!best || d < bestDistance) best = i, bestDistance = d;
        }
        return best;
    };
    std::mt19937 rng(5);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int crowd = 0; crowd < 40; ++crowd) {
        world->enter(rm_first);
        std::vector<Instance*> made;
        for (int k = 0, n = 1 + pick(300); k < n; ++k) {
            double x = 3.0 * (pick(21) - 10), y = 4.0 * (pick(21) - 10);
            switch (pick(12)) {
            case 0: // nearer the middle by less than its distance can tell
                x = std::nextafter(x, 0.0);
                break;
            case 1:
                y = std::nextafter(y, 0.0);
                break;
            case 2:
                y *= 1e140;
                break;
            case 3:
                x *= 1e-160;
                break;
            default:
                break;
            }
            made.push_back(world->create(types[pick(3)], x, y));
        }
        for (Instance* i : made) {
            if (pick(8) == 0)
                i->destroy();
            else if (pick(8) == 0)
                i->deactivate();
        }
        for (int ask = 0; ask < 30; ++ask) {
            const bool middle = ask % 3 == 0;
            const double x = middle ? 0 : 3.0 * (pick(11) - 5),
                         y = middle ? 0 : 4.0 * (pick(11) - 5);
            for (const Type t : types)
                ASSERT_EQ(world->nearest(t, x, y), plainScan(t, x, y))
                    << t.name() << " at " << x << "," << y << " in crowd " << crowd;
        }
    }
}

// ---- Touches in a crowd -------------------------------------------------------------------------

/// Whoever touches notes it as "toucher>touched" by id.
void heard(const Instance& self, const Instance& other) {
    note(std::to_string(self.id()) + ">" + std::to_string(other.id()));
}

struct TcWall : Object<TcWall> {};
struct TcLamb;
struct TcWolf : Object<TcWolf> {
    using touches = Types<TcLamb, TcWall>;
    void touch(TcLamb& l);
    void touch(TcWall& w);
};
struct TcCub : Object<TcCub, TcWolf> {};
struct TcLamb : Object<TcLamb> {
    using touches = Types<TcWolf>;
    void touch(TcWolf& w) {
        heard(*this, w);
        if (id() % 7 == 0) destroy();
    }
};
struct TcRam;
/// A lamb that the first wolf to find it turns into a wolf.
struct TcChangeling : Object<TcChangeling, TcLamb> {
    using touches = Types<TcWolf, TcRam>;
    void touch(TcWolf& w) {
        heard(*this, w);
        world().changeType<TcWolf>(*this);
    }
    void touch(TcRam& r);
};
/// Shoves every lamb it meets away to the right.
struct TcRam : Object<TcRam> {
    using touches = Types<TcLamb>;
    void touch(TcLamb& l) {
        heard(*this, l);
        l.x += 330;
    }
};
void TcWolf::touch(TcWall& w) {
    heard(*this, w);
    // Startles the lamb nearest the wall, which may bring it onto someone later in the pass.
    if (Instance* l = world().nearest<TcLamb>(w.x, w.y); l && id() % 3 == 0) l->y += 90;
}
void TcChangeling::touch(TcRam& r) { heard(*this, r); }
void TcWolf::touch(TcLamb& l) {
    heard(*this, l);
    if (id() % 2 == 0) x -= 270;
}
VORSA_OBJECT(TcWall);
VORSA_OBJECT(TcWolf);
VORSA_OBJECT(TcCub);
VORSA_OBJECT(TcLamb);
VORSA_OBJECT(TcChangeling);
VORSA_OBJECT(TcRam);

/// A type's handlers, its own first and then its ancestors' for other types.
const std::vector<TouchHandler>& handlersOf(const TypeInfo& type) {
    static std::map<const TypeInfo*, std::vector<TouchHandler>> known;
    auto [it, fresh] = known.try_emplace(&type);
    for (const TypeInfo* t = &type; fresh && t; t = t->parent)
        for (const TouchHandler& h : t->ownTouches)
            if (std::none_of(it->second.begin(), it->second.end(),
                             [&](auto& o) { return o.other == h.other; }))
                it->second.push_back(h);
    return it->second;
}

/// The touch pass as a walk over every pair: by the older one's place, then the other's.
void everyPair(World& world) {
    std::vector<std::uint64_t> ids = idsOf(world.all());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Instance* a = world.find(ids[i]);
        for (std::size_t j = i + 1; a && j < ids.size() && a->alive() && a->active(); ++j) {
            Instance* b = world.find(ids[j]);
            if (!b) continue;
            std::vector<const TouchHandler*> mine, theirs;
            for (const auto& h : handlersOf(a->type().info()))
                if (b->is(Type(*h.other))) mine.push_back(&h);
            for (const auto& h : handlersOf(b->type().info()))
                if (a->is(Type(*h.other))) theirs.push_back(&h);
            if ((mine.empty() && theirs.empty()) || !overlaps(a->shape(), b->shape())) continue;
            for (const auto* h : mine) h->run(*a, *b);
            for (const auto* h : theirs) h->run(*b, *a);
        }
    }
}

/// A crowd thick enough to overlap a lot, some of it outside the room, some turned (met by
/// its pixels), some without a shape and some asleep.
void crowd(World& world, unsigned seed) {
    const Type types[] = {Type::of<TcWall>(), Type::of<TcWolf>(), Type::of<TcCub>(),
                          Type::of<TcLamb>(), Type::of<TcRam>()};
    std::mt19937 rng(seed);
    const auto within = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    for (int k = 0; k < 240; ++k) {
        // Changelings in every sixth place or every fortieth: each change of type lists the crowd
        // again, which would hide a fault in filing again those that handlers move.
        const unsigned changelings = seed % 2 ? 6 : 40;
        const Type type = rng() % changelings == 0 ? Type::of<TcChangeling>() : types[rng() % 5];
        const double x = std::round(within(-200, 1480)), y = within(-200, 1280);
        Instance* i = world.create(type, x, y);
        if (rng() % 10 == 0) continue; // no shape at all
        const double w = std::round(within(1, rng() % 8 == 0 ? 900 : 160)), h = within(1, 160);
        i->setBox(-w / 2, -h / 2, w / 2, h / 2);
        if (w <= 160 && rng() % 5 == 0) i->angle = 30;
        if (rng() % 10 == 0) i->deactivate();
    }
}

struct CrowdTouches : WorldTest {
    void SetUp() override {
        journal().clear();
        PackContents pack = samplePack();
        RoomInfo& room = roomIn(pack, "rm_first");
        room.width = 1280;
        room.height = 1080;
        build(pack);
    }
};

TEST_F(CrowdTouches, AreMetInTheOrderOfAWalkOverEveryPair) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Services services;
        services.log = &log;
        World walked(services, *catalog);
        walked.enter(rm_first);
        crowd(walked, seed);
        journal().clear();
        everyPair(walked);
        const std::vector<std::string> expected = journal();

        world = std::make_unique<World>(services, *catalog);
        world->enter(rm_first);
        crowd(*world, seed);
        journal().clear();
        step();
        ASSERT_GT(expected.size(), 100u) << "a crowd that hardly touches proves little";
        ASSERT_EQ(journal(), expected) << "seed " << seed;
    }
}

} // namespace

// ---- Queries against masks
// ------------------------------------------------------------------------

struct MqSpeck : Object<MqSpeck> {};
VORSA_OBJECT(MqSpeck);

TEST_F(WorldTest, AMaskIsPassedOverByItsBoxOnlyWhenNoPixelItCoversIsReached) {
    // One art pixel at 1 px: standing at 10.3 it covers the world pixel 10, whose centre it holds.
    PackContents pack = samplePack();
    SpriteData speck;
    speck.info.name = "spr_speck";
    speck.info.width = speck.info.height = 1;
    speck.info.shape = ShapeKind::mask;
    speck.info.box = {0, 0, 0, 0};
    speck.info.masks = {{1}};
    pack.sprites.push_back(speck);
    build(pack);
    world->enter(rm_first);
    auto& s = world->create<MqSpeck>(10.3, 0.3);
    s.sprite = SpriteId{"spr_speck"};
    const Type speckType = Type::of<MqSpeck>();
    EXPECT_EQ(world->collisionBox(10.0, 0, 10.2, 0.2, speckType), &s);
    EXPECT_EQ(world->collisionBox(8.0, 0, 10.0, 1, speckType), nullptr);
}
