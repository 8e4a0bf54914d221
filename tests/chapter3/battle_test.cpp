// The fight in the waiting room: it starts as the cop or John nears the front doors and cuts the
// cop's words short; the cross slows Jeffrey and never wounds him, each round sends him bleeding
// to a window and away, and the fifth kills him and gives John his way out; his touch kills
// John, and the cop does not follow John to the death room.

#include "chapter3_fixture.hpp"

#include <algorithm>
#include <vector>

#include "chapter3/clinic/battle.hpp"
#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/cops.hpp"
#include "chapter3/clinic/props.hpp"
#include "chapter3/clinic/riot.hpp"
#include "chapter3/town/street.hpp"
#include "chapter3/core/death.hpp"
#include "chapter3/core/warps.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Battle : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().DAY = 1;
        ch3().RESCUED = 1;
        ch3().HASCROWBAR = 1;
    }
    /// The waiting room with the fight just begun: John by the left wall, the cop in the middle.
    battleJeffrey& fight() {
        auto& j = enterWithJohn(rm_clinic01, 400, 600);
        j.x = 400;
        j.y = 600;
        world->destroy<CH3_cop>();
        world->create<CH3_battleCop>(648, 700);
        return world->create<battleJeffrey>(1027, 624);
    }
};

TEST_F(Battle, ItStartsNearTheFrontDoorsAndCutsTheCrowbarLineShort) {
    for (const bool johnAhead : {false, true}) {
        SCOPED_TRACE(johnAhead);
        ch3().JEFFREYBATTLE = 0;
        auto& j = enterWithJohn(rm_clinic01, 648, 900);
        auto* cop = world->first<CH3_cop>();
        ASSERT_NE(cop, nullptr);
        cop->x = 648;
        cop->y = 700;
        step();
        EXPECT_TRUE(world->exists<cop_needUrCrowbar>());
        // Whichever of them comes within 450 px of the top first starts it.
        if (johnAhead) {
            j.x = 600;
            j.y = 440;
        } else {
            cop->x = 648;
            cop->y = 440;
        }
        step();
        EXPECT_EQ(ch3().JEFFREYBATTLE, 1);
        EXPECT_FALSE(world->exists<cop_needUrCrowbar>());
        EXPECT_FALSE(world->exists<CH3_cop>());
        EXPECT_TRUE(world->exists<CH3_battleCop>());
        const auto* him = world->first<battleJeffrey>();
        ASSERT_NE(him, nullptr);
        EXPECT_TRUE(world->exists<barrierDOWN>()) << "no way out by the ward while he lives";
        const auto* window = world->nearest<bossFightWindow>(1027, 624);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->frame, bossFightWindow::broken);
        EXPECT_TRUE(world->sound().playing(tunes_basementDemon));
        EXPECT_FALSE(world->sound().playing(bgm_CHIII_creepyClinic));
        steps(30);
        EXPECT_TRUE(world->exists<cop_JeezWhatIsThat>()) << "the cop cries out on his 30th step";
        world->destroy<chapter3::john>();
        world->destroy<CH3_battleCop>();
    }
}

TEST_F(Battle, TheCrossSlowsHimButOnlyRoundsWoundHimAndTheFifthKillsHim) {
    auto& him = fight();
    auto& j = *john();
    world->destroy<CH3_battleCop>(); // the rounds here are the test's own
    ch3().HASCROSS = 1;
    // John faces him with the cross raised, out of his reach: it burns and slows, no more.
    j.x = him.x - 120;
    j.y = him.y;
    j.sprite = j.lastdir = spr_johnRIGHT;
    for (int n = 0; n < 30; ++n) {
        step(Frame().hold(Key::space));
        j.x = him.x - 120;
        j.y = him.y;
    }
    EXPECT_EQ(him.hp, battleJeffrey::fullHp);
    EXPECT_EQ(him.damaged, 1);
    EXPECT_EQ(him.aggroSpeed, 3);
    step();
    EXPECT_EQ(him.damaged, 0) << "out of the light he is himself again";
    // Five rounds, each while he is back in the room.
    j.x = 300;
    j.y = 950;
    for (int round = 1; round <= battleJeffrey::fullHp; ++round) {
        SCOPED_TRACE(round);
        him.mode = battleJeffrey::Mode::aggro;
        him.visible = true;
        him.x = 648;
        him.y = 600;
        if (round == battleJeffrey::fullHp) world->create<CH3_battleCop>(300, 400);
        world->create<copBullet>(600, 560);
        step();
        if (round < battleJeffrey::fullHp) {
            EXPECT_EQ(him.hp, battleJeffrey::fullHp - round);
            EXPECT_EQ(him.mode, battleJeffrey::Mode::retreat);
            EXPECT_EQ(world->first<jeffreyBulletHitbox>()->bleeding, 1);
        }
    }
    step();
    EXPECT_FALSE(world->exists<battleJeffrey>());
    EXPECT_TRUE(world->exists<deadJeffrey>());
    EXPECT_EQ(ch3().JEFFREYKILLED, 1);
    EXPECT_FALSE(world->exists<CH3_battleCop>());
    EXPECT_TRUE(world->exists<CH3_cop>()) << "the cop is at John's heels again";
    EXPECT_FALSE(world->sound().playing(tunes_basementDemon));
    steps(deadJeffrey::liesFor);
    EXPECT_TRUE(world->exists<CINE_JohnRemoveBoards>());
    EXPECT_LE(stepsUntil(rm_clinicEXT01, 120), 95);
    EXPECT_EQ(j.x, 648);
    EXPECT_EQ(j.y, 571);
}

TEST_F(Battle, HitHeRunsForAWindowAndComesInAgainAtOneOfTheFour) {
    auto& him = fight();
    auto& j = *john();
    j.x = 300;
    j.y = 950;
    steps(2);
    him.x = 900;
    him.y = 350;
    him.shot();
    EXPECT_LE(stepsUntil([&] { return him.mode == battleJeffrey::Mode::hide; }, 200), 200);
    EXPECT_FALSE(him.visible);
    step();
    EXPECT_EQ(world->first<CH3_battleCop>()->mode, CH3_battleCop::Mode::wait);
    EXPECT_LE(stepsUntil([&] { return him.mode == battleJeffrey::Mode::aggro; }, 130), 121);
    EXPECT_TRUE(him.visible);
    const double xs[] = {463, 818, 1030, 250};
    const bool atAWindow = std::find(std::begin(xs), std::end(xs), him.x) != std::end(xs);
    EXPECT_TRUE(atAWindow) << him.x;
    EXPECT_EQ(world->nearest<bossFightWindow>(him.x, him.y)->frame, bossFightWindow::broken);
}

TEST_F(Battle, TheCopFiresOnlyLevelWithHimClearOfJohnAndNotTooClose) {
    struct Case {
        const char* what;
        double copX, copY, johnX, johnY;
        bool fires;
    };
    const Case cases[] = {
        {"level and clear", 400, 600, 300, 950, true},
        {"John in the line", 400, 600, 520, 600, false},
        {"not level", 400, 700, 300, 950, false},
        {"too close", 600, 600, 300, 950, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& him = fight();
        auto& j = *john();
        auto& cop = *world->first<CH3_battleCop>();
        bool fired = false;
        for (int n = 0; n < 20 && !fired; ++n) {
            him.x = 700;
            him.y = 600;
            him.mode = battleJeffrey::Mode::aggro;
            j.x = c.johnX;
            j.y = c.johnY;
            cop.x = c.copX;
            cop.y = c.copY;
            cop.mode = CH3_battleCop::Mode::aim;
            cop.aimWait = 1;
            step();
            fired = world->exists<copBullet>();
        }
        EXPECT_EQ(fired, c.fires);
        world->destroy<copBullet>();
        world->destroy<battleJeffrey>();
        world->destroy<CH3_battleCop>();
        world->destroy<chapter3::john>();
    }
}

TEST_F(Battle, HisTouchKillsJohnAndTheCopStaysBehind) {
    auto& him = fight();
    auto& j = *john();
    j.x = him.x;
    j.y = him.y;
    step();
    EXPECT_TRUE(world->exists<johnkill>());
    EXPECT_LE(stepsUntil(rm_mortem, 400), 400);
    EXPECT_FALSE(world->exists<CH3_battleCop>());
}

TEST_F(Battle, NoCrannyBetweenWhatHeKeepsAwayFromIsJustWideEnoughToWedgeHim) {
    // Where two of the zones he keeps off leave a gap, it is shut to him (narrower than he
    // is) or wide enough for him to turn in at his quickest stride; a gap just his width is a
    // pocket his steering walks into and never leaves.
    auto& him = fight();
    const auto body = him.bounds();
    const double wide = body.right - body.left, tall = body.bottom - body.top;
    constexpr double stride = 8;
    std::vector<engine::Instance::Bounds> zones;
    world->each<jeffreyAvoid>([&](const jeffreyAvoid& z) { zones.push_back(z.bounds()); });
    ASSERT_GE(zones.size(), 4u);
    const auto fair = [&](double gap, double size) {
        return gap <= 0 || gap < size || gap >= size + stride;
    };
    for (std::size_t a = 0; a < zones.size(); ++a)
        for (std::size_t b = a + 1; b < zones.size(); ++b) {
            const auto &p = zones[a], &q = zones[b];
            SCOPED_TRACE(testing::Message() << "zones at " << p.left << "," << p.top << " and "
                                            << q.left << "," << q.top);
            if (p.top < q.bottom && q.top < p.bottom) {
                EXPECT_TRUE(fair(std::max(q.left - p.right, p.left - q.right), wide));
            }
            if (p.left < q.right && q.left < p.right) {
                EXPECT_TRUE(fair(std::max(q.top - p.bottom, p.top - q.bottom), tall));
            }
        }
}

} // namespace

namespace {

struct Riot : Battle {};

TEST_F(Riot, TheCrowdStandsTillTheCopWalksAtItAndJohnIsHeldTillHeIsGone) {
    ch3().JEFFREYKILLED = 1;
    ch3().JEFFREYBATTLE = 1;
    auto& j = enterWithJohn(rm_clinicEXT01, 648, 571);
    world->destroy<trafficHANDLER>();
    EXPECT_FALSE(world->exists<CH3_copGuarding>());
    EXPECT_EQ(world->count<riotThrall>(), 6);
    EXPECT_EQ(world->count<flamesAtBodies>(), 2);
    EXPECT_TRUE(user.exists("sav_CH3.csv")) << "the way out is saved while the crowd is there";
    const auto* cop = world->first<CH3_riotCop>();
    ASSERT_NE(cop, nullptr);
    EXPECT_LT(cop->x, riotThrall::breaksAt);
    step();
    EXPECT_EQ(j.canmove, 0);
    steps(22);
    EXPECT_TRUE(world->exists<cop_damnHippies>()) << "he shouts on his 23rd step";
    bool heldThroughout = true, brokeBehindHim = true;
    for (int n = 0; n < 400 && world->exists<CH3_riotCop>(); ++n) {
        j.canmove = 1; // a line ending meanwhile frees him; the cop holds him still
        step();
        if (!world->exists<CH3_riotCop>()) break;
        heldThroughout = heldThroughout && j.canmove == 0;
        const bool fled = world->first<riotThrall>() && world->first<riotThrall>()->flee == 1;
        if (fled && world->first<CH3_riotCop>()->x <= riotThrall::breaksAt) brokeBehindHim = false;
    }
    EXPECT_TRUE(heldThroughout);
    EXPECT_TRUE(brokeBehindHim) << "the crowd breaks only once he is among it";
    EXPECT_FALSE(world->exists<CH3_riotCop>());
    EXPECT_FALSE(world->exists<riotThrall>());
    EXPECT_EQ(ch3().COPRIOT, 1);
    EXPECT_EQ(j.canmove, 1);
    // Back in the street later: no crowd, no save, and the cop lies where the bird was.
    user.files.erase("sav_CH3.csv");
    world->enter(rm_clinicEXT01);
    EXPECT_FALSE(world->exists<riotThrall>());
    EXPECT_FALSE(world->exists<CH3_riotCop>());
    EXPECT_FALSE(user.exists("sav_CH3.csv"));
    EXPECT_TRUE(world->exists<CH3_copDead>());
    EXPECT_FALSE(world->exists<deadBird>());
}

TEST_F(Riot, BeforeJeffreysDeathTheStreetHasNoneOfIt) {
    enterWithJohn(rm_clinicEXT01, 648, 571);
    EXPECT_FALSE(world->exists<riotThrall>());
    EXPECT_FALSE(world->exists<flamesAtBodies>());
    EXPECT_FALSE(world->exists<CH3_riotCop>());
    EXPECT_FALSE(world->exists<CH3_clinicSave1>());
    EXPECT_EQ(john()->canmove, 1);
}

} // namespace
