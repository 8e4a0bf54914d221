// The ways from room to room of a fixture mode, as the kit crosses them for its player: its
// arrival rule measured in the room being left, cells that give their own point, a room that
// chooses by story state, what every crossing does, stairs chosen by where he stands, and a
// cover laid in the step of the change that comes with him and lets him go. The mode's four zones
// are rows of one parent: the one he walks into crosses its own side by the mode's table, and a
// room's rows may tell its zones apart by where each stands.

#include "shell/shell_fixture.hpp"

#include "kit/player.hpp"
#include "kit/warp.hpp"
#include "kit/zone.hpp"

#include "shell/mode.hpp"
#include "shell/overlays.hpp"

using namespace fixture;

namespace {

struct wayfarer : Object<wayfarer, kit::Player> {
    static constexpr bool persistentByDefault = true;
    const kit::PlayerRules& rules() const override {
        static const kit::PlayerRules r{};
        return r;
    }
    void draw() override {}
};
VORSA_OBJECT(wayfarer);

/// The fixture mode's story: a maze solved by going right, then up.
struct MazeState {
    int path = 0, crossings = 0;
};

engine::RoomId maze(kit::Crossing& c) {
    auto& s = c.world.state<MazeState>();
    s.path = c.side == kit::Side::right ? 1 : (s.path == 1 ? 2 : 0);
    return s.path == 2 ? rm_ZQ_config
                       : rm_ZQ_languageOptions; // the maze leads into itself until solved
}
void counted(kit::Crossing& c) { ++c.world.state<MazeState>().crossings; }
void cover(kit::Crossing& c) { c.bring<shell::blackDelay>(); }
void lostCover(kit::Crossing& c) { c.world.create<shell::blackDelay>(); }

// Outdoors: 36 in from the side he enters by, measured in the room he leaves.
constexpr kit::ArrivalRule outdoors{.afterUp = kit::far(42),
                                    .afterDown = kit::near(42),
                                    .afterLeft = kit::far(36),
                                    .afterRight = kit::near(36)};
constexpr kit::WarpRow rows[] = {
    {.room = rm_ZQ_languageOptions,
     .up = kit::WarpCell().choosing(&maze),
     .down = kit::WarpCell(rm_ZQ_config).at(648, 746).doing(&cover),
     .left = kit::WarpCell(rm_ZQ_config).doing(&lostCover),
     .right = kit::WarpCell().choosing(&maze)},
    {.room = rm_ZQ_config, .up = kit::WarpCell(rm_ZQ_languageOptions).at(std::nullopt, 635)},
};
constexpr kit::WarpTable table{.rows = rows, .arrival = outdoors, .always = &counted};
constexpr kit::WarpTable onlyByRows{
    .rows = rows, .arrival = outdoors, .always = &counted, .moveWithoutRow = false};

bool lowerFlight(double, double y, double, double height) { return y > height / 2; }
bool upperFlight(double x, double y, double w, double h) { return !lowerFlight(x, y, w, h); }
constexpr kit::StairRow stairs[] = {
    {.from = rm_ZQ_languageOptions, .to = rm_ZQ_config, .y = 183, .takes = &lowerFlight},
    {.from = rm_ZQ_languageOptions, .to = rm_ZQ_config, .x = 674, .y = 840, .takes = &upperFlight},
};

// A shop with two doors down: the lower one to the cellar, any other to the street, which is
// also the way out to the left wherever that zone stands.
bool lowerDoor(double, double y, double, double) { return y >= 700; }
constexpr kit::WarpRow shopRows[] = {
    {.room = rm_ZQ_config,
     .through = &lowerDoor,
     .down = kit::WarpCell(rm_ZQ_languageOptions).at(100, 100)},
    {.room = rm_ZQ_config,
     .down = kit::WarpCell(rm_ZQ_config).at(200, 200),
     .left = rm_ZQ_languageOptions},
};
constexpr kit::WarpTable shop{.rows = shopRows, .arrival = outdoors, .moveWithoutRow = false};

struct FIX_shopZones : Object<FIX_shopZones, kit::sideZone> {
    void crossSide(kit::Player& p, kit::Side side) override {
        kit::cross(world(), shop, side, p, this);
    }
};
struct FIX_shopDOWN : kit::SideZone<FIX_shopDOWN, FIX_shopZones, kit::Side::down> {};
struct FIX_shopLEFT : kit::SideZone<FIX_shopLEFT, FIX_shopZones, kit::Side::left> {};
VORSA_OBJECT(FIX_shopDOWN);
VORSA_OBJECT(FIX_shopLEFT);

/// The fixture mode's zones: each crosses its side by the table.
struct FIX_zones : Object<FIX_zones, kit::sideZone> {
    void crossSide(kit::Player& p, kit::Side side) override { kit::cross(world(), table, side, p); }
};
struct FIX_zoneUP : kit::SideZone<FIX_zoneUP, FIX_zones, kit::Side::up> {};
struct FIX_zoneDOWN : kit::SideZone<FIX_zoneDOWN, FIX_zones, kit::Side::down> {};
struct FIX_zoneLEFT : kit::SideZone<FIX_zoneLEFT, FIX_zones, kit::Side::left> {};
struct FIX_zoneRIGHT : kit::SideZone<FIX_zoneRIGHT, FIX_zones, kit::Side::right> {};
VORSA_OBJECT(FIX_zoneUP);
VORSA_OBJECT(FIX_zoneDOWN);
VORSA_OBJECT(FIX_zoneLEFT);
VORSA_OBJECT(FIX_zoneRIGHT);

struct Warps : ShellTest {
    shell::Mode mode;
    void SetUp() override {
        ShellTest::SetUp();
        mode.name = "wayfarers";
        mode.player = Type::of<wayfarer>();
        mode.holdPlayer = [](Instance& p, bool frozen) {
            if (auto* w = p.as<wayfarer>()) w->canmove = frozen ? 0 : 1;
        };
        mode.fadeHold = shell::FadeHold::fastFadeAndCover;
        shell::setModes(std::span(&mode, 1));
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(rm_ZQ_languageOptions);
        world->state<MazeState>() = MazeState{};
    }
    void TearDown() override { shell::setModes({}); }
    wayfarer& at(double x, double y) {
        auto& p = world->create<wayfarer>(x, y);
        return p;
    }
    /// He stands at (x, y) after the crossing, and is gone for the next case.
    void arrivedAt(const wayfarer& p, double x, double y) {
        EXPECT_DOUBLE_EQ(p.x, x);
        EXPECT_DOUBLE_EQ(p.y, y);
        world->destroy<wayfarer>();
        step();
    }
};

TEST_F(Warps, TheArrivalIsMeasuredInTheRoomLeftAndACellsPointStandsInForIt) {
    const double w = world->roomWidth();
    struct Case {
        kit::Side side;
        double x, y;
    };
    for (const Case& c : {Case{kit::Side::left, w - 36, 500}, Case{kit::Side::down, 648, 746}}) {
        world->enter(rm_ZQ_languageOptions);
        auto& p = at(700, 500);
        EXPECT_TRUE(kit::cross(*world, table, c.side, p));
        arrivedAt(p, c.x, c.y);
    }
    // A cell that gives only its y keeps the x; a side without a cell moves him all the same,
    // and not at all where the table moves only by its rows.
    world->enter(rm_ZQ_config);
    auto& p = at(700, 500);
    kit::cross(*world, table, kit::Side::up, p);
    EXPECT_DOUBLE_EQ(p.x, 700);
    EXPECT_DOUBLE_EQ(p.y, 635);
    p.y = 500;
    EXPECT_FALSE(kit::cross(*world, table, kit::Side::down, p));
    EXPECT_DOUBLE_EQ(p.y, 42);
    p.y = 500;
    EXPECT_FALSE(kit::cross(*world, onlyByRows, kit::Side::down, p));
    EXPECT_DOUBLE_EQ(p.y, 500);
    EXPECT_EQ(world->state<MazeState>().crossings, 5) << "every crossing, row or not";
}

TEST_F(Warps, ARoomThatChoosesByStoryStateLeadsIntoItselfUntilTheWayIsFound) {
    auto& p = at(700, 500);
    const auto crossing = [&](kit::Side side) {
        kit::cross(*world, table, side, p);
        step();
        return roomName();
    };
    EXPECT_EQ(crossing(kit::Side::up), "rm_ZQ_languageOptions") << "up first leads back in";
    EXPECT_EQ(crossing(kit::Side::right), "rm_ZQ_languageOptions");
    EXPECT_EQ(crossing(kit::Side::right), "rm_ZQ_languageOptions")
        << "right again starts over at 1";
    EXPECT_EQ(crossing(kit::Side::up), "rm_ZQ_config");
    EXPECT_EQ(world->first<wayfarer>(), &p) << "he came along";
}

TEST_F(Warps, ACoverLaidInTheCrossingComesAlongAndLetsHimGo) {
    auto& p = at(700, 500);
    kit::cross(*world, table, kit::Side::down, p);
    EXPECT_EQ(p.canmove, 0);
    step();
    ASSERT_EQ(roomName(), "rm_ZQ_config");
    EXPECT_TRUE(world->exists<shell::blackDelay>()) << "the cover hides the new room";
    steps(15);
    EXPECT_EQ(p.canmove, 1);

    // Made as an ordinary overlay, the cover stays behind with the old room, and he would
    // stand frozen for good: that is why a crossing brings what it makes.
    world->enter(rm_ZQ_languageOptions);
    kit::cross(*world, table, kit::Side::left, p);
    step();
    EXPECT_FALSE(world->exists<shell::blackDelay>());
    steps(20);
    EXPECT_EQ(p.canmove, 0);
}

TEST_F(Warps, StairsAreTheFlightHeStandsOn) {
    const double h = world->roomHeight();
    EXPECT_EQ(kit::stairsFrom(stairs, rm_ZQ_languageOptions, 0, h / 2 + 1, 0, h), &stairs[0]);
    EXPECT_EQ(kit::stairsFrom(stairs, rm_ZQ_languageOptions, 0, h / 2, 0, h), &stairs[1]);
    EXPECT_EQ(kit::stairsFrom(stairs, rm_ZQ_config, 0, 0, 0, h), nullptr);

    auto& p = at(300, 100);
    EXPECT_TRUE(kit::climb(*world, stairs, p));
    EXPECT_DOUBLE_EQ(p.x, 674);
    EXPECT_DOUBLE_EQ(p.y, 840);
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_config");
    EXPECT_FALSE(kit::climb(*world, stairs, p));
}

TEST_F(Warps, AZoneHeWalksIntoCrossesItsOwnSideByTheModesTable) {
    const double w = world->roomWidth(), h = world->roomHeight();
    const struct {
        const char* side;
        Type zone;
        double x, y;
    } zones[] = {
        {"up", Type::of<FIX_zoneUP>(), 700, h - 42},
        {"down", Type::of<FIX_zoneDOWN>(), 648, 746},
        {"left", Type::of<FIX_zoneLEFT>(), w - 36, 500},
        {"right", Type::of<FIX_zoneRIGHT>(), 36, 500},
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.side);
        world->enter(rm_ZQ_languageOptions);
        world->state<MazeState>() = MazeState{};
        auto& p = at(700, 500);
        kit::takeZoneShape(p);
        world->create(z.zone, 700, 500);
        step();
        EXPECT_EQ(world->state<MazeState>().crossings, 1) << "one crossing, by the table";
        arrivedAt(p, z.x, z.y);
    }
}

TEST_F(Warps, ARoomsRowsToldApartByTheZonesPlace) {
    const double w = world->roomWidth();
    const struct {
        const char* what;
        Type zone;
        double zoneX, zoneY;
        const char* room;
        double x, y;
    } cases[] = {
        {"the lower door", Type::of<FIX_shopDOWN>(), 300, 750, "rm_ZQ_languageOptions", 100, 100},
        {"the door above it", Type::of<FIX_shopDOWN>(), 300, 699, "rm_ZQ_config", 200, 200},
        {"low down on the left, the row that leads left", Type::of<FIX_shopLEFT>(), 10, 750,
         "rm_ZQ_languageOptions", w - 36, 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->enter(rm_ZQ_config);
        auto& p = at(c.zoneX, c.zoneY);
        kit::takeZoneShape(p);
        world->create(c.zone, c.zoneX, c.zoneY);
        step();
        EXPECT_EQ(roomName(), c.room);
        arrivedAt(p, c.x, c.y);
    }
    // A crossing made by code comes through no zone, so no row that asks a zone's place holds.
    world->enter(rm_ZQ_config);
    auto& p = at(300, 750);
    EXPECT_TRUE(kit::cross(*world, shop, kit::Side::down, p));
    EXPECT_DOUBLE_EQ(p.y, 200);
}

TEST_F(Warps, ACrossingFromARoomItsTableHoldsNoRowForSaysSoByRoomAndSide) {
    // A side its row leaves out leads nowhere, as the row says, and says nothing.
    world->enter(rm_ZQ_config);
    auto& p = at(300, 500);
    EXPECT_FALSE(kit::cross(*world, shop, kit::Side::up, p));
    EXPECT_FALSE(log.has("has no row"));
    // A room with no row at all is a fault of the table: named in the log, and he stays.
    world->enter(rm_ZQ_languageOptions);
    EXPECT_FALSE(kit::cross(*world, shop, kit::Side::down, p));
    EXPECT_TRUE(log.has(
        "rm_ZQ_languageOptions has no row in its warp table: its bottom zone leads nowhere"));
    EXPECT_DOUBLE_EQ(p.y, 500);
}

} // namespace
