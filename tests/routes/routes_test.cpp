// Every route, played from power-on by keys alone over the game's own pack, must arrive; the
// chapter-1 route on a few seeds, since its woods and Mike come out differently on each.
#include "tools/route/chapter2_endings_goals.hpp"
#include "tools/route/chapter2_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/darkness.hpp"
#include "tools/route/route.hpp"

#include "chapter1/john.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter2/john.hpp"

#include "app/modes.hpp"
#include "chapter2/state.hpp"
#include "shell/mode.hpp"
#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/user_files.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/hub/rooms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

struct Case {
    std::string route;
    std::uint64_t seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.route << " on seed " << c.seed; }

// Under the sanitizers the game runs many times slower: each route is played once there, and the
// seeds that vary the woods are left to the plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const auto& r : route::routes()) {
        all.push_back({r.name, 1});
        // The chapter's own routes on more seeds: the shuffled woods and the chases vary.
        if (r.name.starts_with("ch1-") && !sanitized)
            for (std::uint64_t seed : {2, 3}) all.push_back({r.name, seed});
    }
    return all;
}

/// The game's pack, read once for every route, and the game's modes.
template <class Param> struct GamePack : ::testing::TestWithParam<Param> {
    fixture::PackFolder pack;
    std::unique_ptr<engine::AssetCatalog> catalog;

    void SetUp() override {
        const char* root = std::getenv("VORSA_PACK");
        ASSERT_NE(root, nullptr) << "the routes play the baked pack named by VORSA_PACK";
        pack.root = root;
        std::string error;
        catalog = engine::AssetCatalog::load(pack, error);
        ASSERT_TRUE(catalog) << error;
        shell::setModes(app::gameModes());
    }
};

struct Routes : GamePack<Case> {
    route::Outcome play(const route::Route& r, std::uint64_t seed) {
        route::Options options;
        options.seed = seed;
        return route::play(r, pack, *catalog, options);
    }
};

TEST_P(Routes, Arrive) {
    const auto* r = route::routeNamed(GetParam().route);
    ASSERT_NE(r, nullptr);
    const auto out = play(*r, GetParam().seed);
    EXPECT_TRUE(out.arrived) << out.message;
}

/// A death on the way: the player continues from the death room, the save brings the chapter
/// back, and the plan picks up again at the goal the save undid.
TEST_F(Routes, AfterADeathThePlayerContinuesAndThePlanGoesOn) {
    const auto& firstStart = *route::routeNamed("hub-first-start");
    route::Route r{.name = "caught once", .goals = firstStart.goals, .finalCheck = {}};
    for (auto goal : {route::startChapter1(), route::yieldToMike(), route::takeKey()})
        r.goals.push_back(goal);
    const auto out = play(r, 1);
    EXPECT_TRUE(out.arrived) << out.message;
    EXPECT_EQ(out.deaths, 1);
}

/// What a goal keeps him clear of is its own: the next goal walks free of it, in whatever room.
TEST_F(Routes, WhatAGoalKeptHimClearOfIsLetGoWhenItEnds) {
    const engine::Instance::Bounds doorway{100, 100, 200, 200};
    std::optional<bool> letGo;
    route::Route r{.name = "kept clear, then free", .goals = {}, .finalCheck = {}};
    r.goals.push_back({.name = "keep clear of a door",
                       .arrived = [](route::Run& run) { return run.step >= 2; },
                       .act =
                           [&](route::Run& run) {
                               run.avoid = {spr_CH1_door};
                               run.keepOff = {doorway};
                               run.keepOffEdges = true;
                           }});
    r.goals.push_back({.name = "walk anywhere",
                       .arrived =
                           [&](route::Run& run) {
                               letGo =
                                   run.avoid.empty() && run.keepOff.empty() && !run.keepOffEdges;
                               return true;
                           },
                       .act = [](route::Run&) {}});
    const auto out = play(r, 1);
    EXPECT_TRUE(out.arrived) << out.message;
    ASSERT_TRUE(letGo.has_value());
    EXPECT_TRUE(*letGo);
}

/// What a goal file keeps of a play by the play is gone when the play ends: the next play, though
/// it may stand at the very address the last one did, learns its maze and its star again.
TEST_F(Routes, WhatAGoalFileKeptOfAPlayGoesWithIt) {
    static std::map<const route::Run*, int> learned;
    [[maybe_unused]] static const bool forgets = route::forgottenWithEachPlay(learned);
    std::vector<bool> knewAtStart;
    bool begun = false;
    route::Route r{.name = "learn a thing", .goals = {}, .finalCheck = {}};
    r.goals.push_back({.name = "learn it",
                       .arrived = [](route::Run& run) { return run.step >= 2; },
                       .act =
                           [&](route::Run& run) {
                               if (!begun) knewAtStart.push_back(learned.count(&run) != 0);
                               begun = true;
                               learned[&run] = run.step;
                           }});
    for (int play = 0; play < 2; ++play) {
        begun = false;
        const auto out = this->play(r, 1);
        EXPECT_TRUE(out.arrived) << out.message;
        EXPECT_TRUE(learned.empty()) << "kept past the play's end";
    }
    EXPECT_EQ(knewAtStart, std::vector<bool>({false, false}));
}

/// What the player remembers having done, told only by the picture and the speakers, is what the
/// game keeps: the key, the house, the notes taken (and no other), and the save he saw being made
/// holds the place he took it for.
TEST_F(Routes, TheDeedsHeRemembersAreTheOnesTheGameKept) {
    using namespace chapter1;
    using engine::Type;
    const auto& firstStart = *route::routeNamed("hub-first-start");
    route::Route r{.name = "to the house", .goals = firstStart.goals, .finalCheck = {}};
    for (auto goal :
         {route::startChapter1(), route::takeNote(Type::of<CH1_lore_lost>(), rm_CH1_START),
          route::takeKey(), route::cabinChase(), route::enterHouse()})
        r.goals.push_back(goal);
    bool checked = false;
    route::Options options;
    options.arrived = [&](route::Run& run, engine::World& world) {
        checked = true;
        const CH1State& s = ch1(world);
        EXPECT_EQ(run.done.key, s.CH1_HASKEY == 1);
        EXPECT_EQ(run.done.house, s.CH1_HOUSE == 1);
        EXPECT_FALSE(run.done.atticBegun);
        for (Type note : notes().pages())
            EXPECT_EQ(run.done.took(note), noteFound(world, note)) << note.name();
        const auto text = shell::readUserFile(world, saveFile);
        ASSERT_TRUE(text && run.kept);
        std::vector<std::string> problems;
        const auto save = parseSave(world, *text, problems);
        ASSERT_TRUE(save);
        EXPECT_EQ(run.kept->room, save->room);
        EXPECT_NEAR(run.kept->x, save->playerX, 1);
        EXPECT_NEAR(run.kept->y, save->playerY, 1);
        EXPECT_TRUE(run.kept->deeds.house && run.kept->deeds.key);
    };
    const auto out = route::play(r, pack, *catalog, options);
    EXPECT_TRUE(out.arrived) << out.message;
    EXPECT_TRUE(checked);
}

/// The haunting after the nightmare, met with the cross down: she catches him, and the continue
/// wakes him where the game kept the nightmare, with no icon shown. He takes it that he has what
/// he had there: the page of the hall he took before it.
TEST_F(Routes, AContinueThatWakesHimAtAnUnannouncedSaveBringsBackWhatHeHadThere) {
    using namespace chapter1;
    using engine::Type;
    const Type hallPage = Type::of<CH1_lore_houseEntrance>();
    const auto& firstStart = *route::routeNamed("hub-first-start");
    route::Route r{.name = "caught in the house", .goals = firstStart.goals, .finalCheck = {}};
    const route::Goal yieldToGirl{.name = "let the girl catch him once",
                                  .limit = 20000,
                                  .arrived =
                                      [](route::Run& run) {
                                          return run.deaths >= 1 &&
                                                 run.map.room() != rm_CH1_mortem &&
                                                 route::chapter1Free(route::chapter1John(run));
                                      },
                                  .act =
                                      [](route::Run& run) {
                                          if (run.map.room() == rm_CH1_mortem) {
                                              run.hands.tap(route::Control::confirm);
                                              return;
                                          }
                                          if (route::readOpenNote(run)) return;
                                          const auto j = route::chapter1John(run);
                                          if (!route::chapter1Free(j)) return;
                                          // He waits where she haunts for her to come, and does not
                                          // raise the cross.
                                          route::chapter1ToRoom(run, j, rm_CH1_kitchen);
                                      }};
    for (auto goal : {route::startChapter1(), route::takeKey(), route::cabinChase(),
                      route::enterHouse(), route::takeNote(hallPage, rm_CH1_1F_entrance),
                      route::meetGirlInRitualRoom(), route::liveThroughNightmare(), yieldToGirl})
        r.goals.push_back(goal);
    route::Options options;
    bool checked = false;
    options.arrived = [&](route::Run& run, engine::World& world) {
        checked = true;
        ASSERT_TRUE(run.kept);
        EXPECT_NE(run.kept->room, "rm_CH1_NIGHTMARE_house") << "the nightmare shows no icon";
        EXPECT_TRUE(run.done.nightmare);
        EXPECT_TRUE(run.done.took(hallPage));
        for (Type note : notes().pages())
            EXPECT_EQ(run.done.took(note), noteFound(world, note)) << note.name();
        EXPECT_EQ(run.done.key, ch1(world).CH1_HASKEY == 1);
    };
    const auto out = route::play(r, pack, *catalog, options);
    EXPECT_TRUE(out.arrived) << out.message;
    EXPECT_EQ(out.deaths, 1);
    EXPECT_TRUE(checked);
}

/// The facing a walking sprite of a player shows.
route::Facing facingShown(const kit::Facings& f, engine::SpriteId s) {
    return s == f.up      ? route::Facing::up
           : s == f.right ? route::Facing::right
           : s == f.left  ? route::Facing::left
                          : route::Facing::down;
}

template <class M>
concept AnswersByType = requires(const M& map, engine::Type type) {
    map.zones(type);
}
|| requires(const M& map, engine::Type type) { map.has(type); };
template <class T>
concept WalksToAType = requires(route::Run& run, const route::Body& who, T type) {
    route::walkInto(run, who, type, type);
};
// The map a route learns answers nothing by the game's types, and a route walks only to what it
// sees: a way out or a trigger that draws nothing is not his to read off the room's file.
static_assert(!AnswersByType<route::Map>);
static_assert(!WalksToAType<engine::Type>);

/// What a goal is handed is what the screen shows: John where his sprite stands and facing the way
/// it shows.
TEST_F(Routes, AGoalSeesJohnAsThePictureShowsHim) {
    const auto& firstStart = *route::routeNamed("hub-first-start");
    route::Route r{.name = "in the cabin", .goals = firstStart.goals, .finalCheck = {}};
    for (auto goal : {route::startChapter1(), route::takeKey()}) r.goals.push_back(goal);

    struct Seen {
        bool john = false;
        double x = 0, y = 0;
        engine::SpriteId facing;
    };
    std::map<int, Seen> world; // what the world held after each step
    int compared = 0;
    r.goals.push_back(
        {.name = "stand in the cabin a while",
         .limit = 60,
         .arrived = [](route::Run& run) { return run.goalStep >= 50; },
         .act =
             [&](route::Run& run) {
                 const Seen& w = world[run.step];
                 const auto j = route::chapter1John(run);
                 if (j && w.john) {
                     ++compared;
                     EXPECT_DOUBLE_EQ(j.x, w.x);
                     EXPECT_DOUBLE_EQ(j.y, w.y);
                     EXPECT_EQ(j.facing, facingShown(chapter1::johnFacings(), w.facing))
                         << "step " << run.step;
                 }
                 // He turns now and then, so that the facing is put to the test.
                 if (run.goalStep % 10 == 0)
                     run.hands.hold(run.goalStep % 20 == 0 ? route::Control::up
                                                           : route::Control::left);
             }});
    route::Options options;
    options.seed = 1;
    options.afterStep = [&](const route::Run& run, const engine::World& w) {
        Seen& seen = world[run.step];
        if (const auto* john = w.first<chapter1::CH1_john>()) {
            seen = {.john = true, .x = john->x, .y = john->y, .facing = john->lastdir};
        }
    };
    const auto out = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(out.arrived) << out.message;
    EXPECT_GT(compared, 40);
}

/// In the flat the player steers Father Garcia, with John unseen beneath him and Garcia's likeness
/// in the glass on the far wall: the figure a goal reads is Garcia's own, where John stands and
/// facing his way, from his first step out of his rest on.
TEST_F(Routes, TheOpeningIsPlayedWithGarciasOwnFigureNotHisReflection) {
    route::Route r{.name = "in the flat", .goals = {}, .finalCheck = {}};
    for (const auto& g : route::routeNamed("ch2-tutorial")->goals) {
        r.goals.push_back(g);
        if (g.name == "start a new chapter 2") break;
    }
    struct Seen {
        double x = 0, y = 0;
        engine::SpriteId sprite;
    };
    std::map<int, Seen> world; // John beneath him after each step
    int compared = 0;
    r.goals.push_back(
        {.name = "walk about the bedroom",
         .limit = 130,
         .arrived = [](route::Run& run) { return run.goalStep >= 120; },
         .act =
             [&](route::Run& run) {
                 const auto g = route::chapter2Garcia(run);
                 const auto it = world.find(run.step);
                 if (g && it != world.end()) {
                     ++compared;
                     EXPECT_DOUBLE_EQ(g.x, it->second.x) << "step " << run.step;
                     EXPECT_DOUBLE_EQ(g.y, it->second.y) << "step " << run.step;
                     // With the cross up the pose is his, whatever his facing was.
                     const auto shown = it->second.sprite;
                     if (shown != chapter2::johnFacings().cross) {
                         EXPECT_EQ(g.facing, facingShown(chapter2::johnFacings(), shown))
                             << "step " << run.step;
                     }
                 }
                 // Round the room a side at a time: the glass shows him every way.
                 constexpr route::Control ways[] = {route::Control::up, route::Control::left,
                                                    route::Control::down, route::Control::right};
                 run.hands.hold(ways[(run.goalStep / 15) % 4]);
             }});
    route::Options options;
    options.afterStep = [&](const route::Run& run, const engine::World& w) {
        if (const auto* john = w.first<chapter2::CH2_john>())
            world[run.step] = {john->x, john->y, john->sprite};
    };
    const auto out = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(out.arrived) << out.message;
    EXPECT_GT(compared, 100);
}

/// The game's own black covers hide the room from the player: what a fade at its blackest, the
/// sheet over a room being entered or the backdrop behind a page lies opaque over whole is not
/// seen, and what is drawn over the cover or stands elsewhere (the border round the view) is.
TEST_F(Routes, TheGamesBlackCoversHideWhatLiesUnderThem) {
    const auto& firstStart = *route::routeNamed("hub-first-start");
    route::Route r{.name = "to the cabin", .goals = firstStart.goals, .finalCheck = {}};
    for (auto goal : {route::startChapter1(),
                      route::takeNote(engine::Type::of<chapter1::CH1_lore_lost>(), rm_CH1_START),
                      route::takeKey()})
        r.goals.push_back(goal);

    enum Kind { fade, sheet, backdrop, kinds };
    const char* const named[] = {"a fade at its blackest", "the sheet over a room entered",
                                 "the backdrop behind a page"};
    int covered[kinds] = {}, seenUnder[kinds] = {};
    route::Options options;
    options.seed = 1;
    options.afterStep = [&](const route::Run& run, const engine::World& w) {
        if (!run.sight.drawn) return;
        const auto& list = w.drawList();
        // The covers the game lays over the room now, by kind.
        bool laid[kinds] = {};
        for (const engine::Instance* o : w.all(engine::Type::of<shell::overlay>())) {
            const auto& row = static_cast<const shell::overlay*>(o)->row();
            if (row.look == shell::OverlayLook::icon || o->alpha < route::coverHides) continue;
            laid[row.end == shell::OverlayEnd::fallsAway                       ? sheet
                 : row.end == shell::OverlayEnd::laidAndLeft && row.count == 0 ? backdrop
                                                                               : fade] = true;
        }
        // A sprite drawn wholly inside an opaque box of colour drawn after it, and not again
        // over it, is hidden.
        const auto box = [&](const engine::DrawSprite& d) {
            const auto b = run.map.spriteBox(d.sprite);
            const double k = std::max(std::abs(d.xscale), std::abs(d.yscale));
            return engine::Instance::Bounds{d.x + b.left * k, d.y + b.top * k, d.x + b.right * k,
                                            d.y + b.bottom * k};
        };
        std::vector<const engine::DrawSprite*> hidden;
        for (std::size_t c = 0; c < list.world.size(); ++c) {
            const auto* rect = std::get_if<engine::DrawRect>(&list.world[c]);
            if (!rect || rect->outline || rect->alpha < route::coverHides) continue;
            for (std::size_t i = 0; i < c; ++i) {
                const auto* d = std::get_if<engine::DrawSprite>(&list.world[i]);
                if (!d || d->alpha <= 0 || d->tileX || d->tileY) continue;
                const auto b = box(*d);
                if (b.left >= std::min(rect->x1, rect->x2) &&
                    b.right <= std::max(rect->x1, rect->x2) &&
                    b.top >= std::min(rect->y1, rect->y2) &&
                    b.bottom <= std::max(rect->y1, rect->y2))
                    hidden.push_back(d);
            }
        }
        const auto drawnAgainAfter = [&](const engine::DrawSprite& d) {
            return std::count_if(list.world.begin(), list.world.end(), [&](const auto& c) {
                       const auto* o = std::get_if<engine::DrawSprite>(&c);
                       return o && o->sprite == d.sprite && o->x == d.x && o->y == d.y;
                   }) > 1;
        };
        std::erase_if(hidden, [&](const engine::DrawSprite* d) { return drawnAgainAfter(*d); });
        if (hidden.empty()) return;
        const bool seen = std::any_of(hidden.begin(), hidden.end(), [&](const auto* d) {
            return std::any_of(run.sight.sprites.begin(), run.sight.sprites.end(),
                               [&](const route::Sight::Sprite& s) {
                                   return s.sprite == d->sprite && s.x == d->x && s.y == d->y;
                               });
        });
        for (int k = 0; k < kinds; ++k)
            if (laid[k]) {
                ++covered[k];
                if (seen) ++seenUnder[k];
            }
    };
    const auto out = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(out.arrived) << out.message;
    for (int k = 0; k < kinds; ++k) {
        EXPECT_GT(covered[k], 0) << named[k] << " never lay over anything";
        EXPECT_EQ(seenUnder[k], 0) << "something under " << named[k] << " was seen";
    }
}

/// What lies under a carried light's darkness in a play: each sprite drawn before the darkness,
/// not drawn again over it, whole in the room, and in its black as `inTheBlack` judges it from
/// the place and turn the darkness is drawn at; and how often the player saw one of those.
struct UnderTheDark {
    int inTheBlack = 0, seenInTheBlack = 0;
};
using InTheBlack = std::function<bool(const engine::DrawSprite& dark, double left, double top,
                                      double right, double bottom)>;
route::Options watchTheDark(const engine::AssetCatalog& catalog, engine::SpriteId darkness,
                            InTheBlack inTheBlack, UnderTheDark& under) {
    route::Options options;
    options.afterStep = [&catalog, darkness, inTheBlack, &under](const route::Run& run,
                                                                 const engine::World& w) {
        if (!run.sight.drawn) return;
        const auto& list = w.drawList();
        const auto dark = std::find_if(list.world.begin(), list.world.end(), [&](const auto& c) {
            const auto* d = std::get_if<engine::DrawSprite>(&c);
            return d && d->sprite == darkness && d->alpha >= 1;
        });
        if (dark == list.world.end()) return;
        const auto& over = std::get<engine::DrawSprite>(*dark);
        for (auto c = list.world.begin(); c != dark; ++c) {
            const auto* d = std::get_if<engine::DrawSprite>(&*c);
            if (!d || d->alpha <= 0 || d->tileX || d->tileY || d->part || d->xscale != 1 ||
                d->yscale != 1 || d->angle != 0)
                continue;
            // What is drawn again over the dark (the border round the view) shows.
            if (std::any_of(dark, list.world.end(), [&](const auto& o) {
                    const auto* again = std::get_if<engine::DrawSprite>(&o);
                    return again && again->sprite == d->sprite && again->x == d->x &&
                           again->y == d->y;
                }))
                continue;
            // The whole picture round its place, not just its shape, and only what lies wholly
            // in the room: the border round it shows past the dark's field.
            const auto* info = catalog.find(d->sprite);
            if (!info) continue;
            const double k = info->pixelSize;
            const double left = d->x - static_cast<double>(info->originX) * k;
            const double top = d->y - static_cast<double>(info->originY) * k;
            const double right = left + info->width * k, bottom = top + info->height * k;
            if (left < 0 || top < 0 || right > run.map.width() || bottom > run.map.height())
                continue;
            if (!inTheBlack(over, left, top, right, bottom)) continue;
            ++under.inTheBlack;
            if (std::any_of(run.sight.sprites.begin(), run.sight.sprites.end(),
                            [&](const route::Sight::Sprite& s) {
                                return s.sprite == d->sprite && s.x == d->x && s.y == d->y;
                            }))
                ++under.seenInTheBlack;
        }
    };
    return options;
}

/// Chapter 1's lantern leaves the player a pool of light round John: what lies wholly in the
/// black past it is not seen, while the room it stands in is played (the woods, the cabin).
TEST_F(Routes, TheLanternsDarkHidesWhatLiesPastItsLight) {
    const auto& lantern = *route::routeNamed("ch1-lantern");
    const auto chosen =
        std::find_if(lantern.goals.begin(), lantern.goals.end(),
                     [](const route::Goal& g) { return g.name.ends_with("lantern"); });
    ASSERT_NE(chosen, lantern.goals.end());
    // On from the new game to the key and Mike at the cabin.
    route::Route r{.name = "the lantern to the cabin",
                   .goals = {lantern.goals.begin(), chosen + 3},
                   .finalCheck = {}};
    // The pool's light reaches 41 of the field's pixels past the one in its middle, each drawn
    // seven times over, and a little more where a pixel of the thing is tried at its corners.
    constexpr double lightReach = 42 * 7 + 8;
    UnderTheDark under;
    const auto options = watchTheDark(
        *catalog, spr_CH1_lanternOverlay,
        [](const engine::DrawSprite& pool, double left, double top, double right, double bottom) {
            const double nearX = std::clamp(pool.x, left, right);
            const double nearY = std::clamp(pool.y, top, bottom);
            return std::hypot(nearX - pool.x, nearY - pool.y) > lightReach;
        },
        under);
    const auto out = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(out.arrived) << out.message;
    EXPECT_GT(under.inTheBlack, 1000);
    EXPECT_EQ(under.seenInTheBlack, 0);
}

/// Chapter 1's flashlight throws its beam ahead of John: what lies wholly behind him, past the
/// little light round his feet, is not seen, in the woods and in the cabin with Mike at its
/// door.
TEST_F(Routes, TheFlashlightsDarkHidesWhatLiesBehindItsBeam) {
    const auto& firstStart = *route::routeNamed("hub-first-start");
    shell::Unlocks unlocks;
    unlocks.UNLOCK_CH1MODES = 1;
    shell::Endings endings;
    endings.SP_CH1E1 = endings.SP_CH1E2 = endings.SP_CH1E3 = endings.SP_CH1E4 = endings.SP_CH1E5 =
        1;
    route::Route r{
        .name = "the flashlight to the cabin",
        .goals = firstStart.goals,
        .finalCheck = {},
        .startsWith = {
            {std::string(shell::unlocksFile), shell::writeLines(unlocks, shell::unlockFields())},
            {std::string(shell::endingsFile), shell::writeLines(endings, shell::endingFields())}}};
    for (auto goal : {route::chooseUnlockedMode(1), route::takeKey(), route::cabinChase()})
        r.goals.push_back(goal);
    // How far the field's light reaches behind its origin, the middle of the little light round
    // his feet, from its clear pixels as drawn: the beam itself points the way of its turn.
    const auto* field = catalog->find(spr_CH1_flashlightOverlay);
    ASSERT_NE(field, nullptr);
    const auto pixels = catalog->framePixels(spr_CH1_flashlightOverlay, 0);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(field->width) * field->height);
    const auto& palette = catalog->palette().rgba;
    double behind = 0; // art pixels
    for (int v = 0; v < field->height; ++v)
        for (int u = 0; u < field->width; ++u) {
            const auto index = pixels[static_cast<std::size_t>(v) * field->width + u];
            if (index != 0 && index < palette.size() &&
                (palette[index] >> 24) / 255.0 >= route::darknessHides)
                continue;
            behind = std::max(behind, static_cast<double>(field->originX) - u);
        }
    ASSERT_LT(behind, field->width / 4.0) << "the field's light lies all round its origin";
    UnderTheDark under;
    const auto options = watchTheDark(
        *catalog, spr_CH1_flashlightOverlay,
        [&](const engine::DrawSprite& beam, double left, double top, double right, double bottom) {
            const double turn = beam.angle * std::numbers::pi / 180;
            const double ax = std::cos(turn), ay = -std::sin(turn);
            const double reach =
                behind * static_cast<double>(field->pixelSize) * std::abs(beam.xscale) + 8;
            for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top},
                                       std::pair{left, bottom}, std::pair{right, bottom}})
                if ((x - beam.x) * ax + (y - beam.y) * ay > -reach) return false;
            return true;
        },
        under);
    const auto out = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(out.arrived) << out.message;
    EXPECT_GT(under.inTheBlack, 100);
    EXPECT_EQ(under.seenInTheBlack, 0);
}

/// A goal that cannot arrive fails the route with the goal, room, step and seed.
TEST_F(Routes, AGoalThatTakesTooLongFailsTheRouteSayingWhere) {
    route::Route r{.name = "stuck",
                   .goals = {route::reachRoom("reach the credits", rm_ZQ_credits, 300)},
                   .finalCheck = {}};
    const auto out = play(r, 7);
    EXPECT_FALSE(out.arrived);
    EXPECT_EQ(out.message, "goal \"reach the credits\" not reached in 300 steps: room "
                           "rm_ZQ_languageOptions, step 300, seed 7");
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.route + "_seed" + std::to_string(info.param.seed);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, Routes, ::testing::ValuesIn(cases()), caseName);

} // namespace

namespace {

struct PadHands : fixture::ShellTest {};

/// A pad-only route touches no key: confirm is the button the README names for it, which is the
/// one the game takes from the pad's profile, pressed once and then held until let go.
TEST_F(PadHands, PressNoKeyAndUseThePadsOwnButtons) {
    route::Hands hands(true);
    step(hands.frame()); // the pad is plugged in and seen
    const int confirm = g().GP_cross;
    ASSERT_GE(confirm, 0);
    const auto bit = static_cast<std::size_t>(confirm);

    std::vector<engine::InputFrame> frames;
    for (bool held : {true, true, false}) {
        if (held) hands.hold(route::Control::confirm);
        frames.push_back(hands.frame());
    }
    for (const auto& f : frames) EXPECT_TRUE(f.keysDown.none() && f.keysPressed.none());
    EXPECT_TRUE(frames[0].pads[0].pressed.test(bit));
    EXPECT_TRUE(frames[1].pads[0].down.test(bit));
    EXPECT_FALSE(frames[1].pads[0].pressed.test(bit));
    EXPECT_TRUE(frames[2].pads[0].released.test(bit));
}

} // namespace

// Each of chapter 2's endings played by keys from a save made on waking in John's house with
// that ending's deeds done: continued from the hub, through the house to Garcia's letter or the
// open back door, the ending watched, the end screen read, and back to the hub with it seen.
namespace {

struct Chapter2Endings : GamePack<int> {
    fixture::MemoryFiles user;

    /// The save the house makes of John waking in his room, with the deeds of an ending done.
    static std::string wakingSave(int ending) {
        chapter2::CH2Save s;
        s.room = "rm_CH2_johnRoom";
        s.playerX = 789;
        s.playerY = 419;
        s.CH2_AUDIOGROUP = 9;
        s.CH2_GARCIAISALIVE = ending == 1 ? 1 : 0;
        const int deeds = ending == 3 ? 1 : 0;
        s.CH2_STALKER = s.CH2_CONFESSIONDEMON = s.CH2_MURDER = deeds;
        return chapter2::saveText(s);
    }
};

TEST_P(Chapter2Endings, AreReachedByKeysFromTheHouseAndSeenOnTheEndScreen) {
    const int ending = GetParam();
    user.files["ZQ_LOC.csv"] = "1\n0\n0";
    user.files[std::string(chapter2::saveFile)] = wakingSave(ending);
    route::Route r{.name = "ch2-ending" + std::to_string(ending),
                   .goals = {route::reachRoom("boot to the main menu", rm_ZQ_mainMenu, 3000),
                             route::continueChapter2At(rm_CH2_johnRoom)},
                   .finalCheck = {}};
    for (auto& g : route::homeToTheEnd(ending)) r.goals.push_back(std::move(g));
    route::Options options;
    options.user = &user;
    const auto outcome = route::play(r, pack, *catalog, options);
    ASSERT_TRUE(outcome.arrived) << outcome.message;
    const auto seen = user.lines(shell::endingsFile);
    ASSERT_EQ(seen.size(), 18u);
    // Lines 7 to 9 of the progress file are chapter 2's endings.
    for (int e = 1; e <= 3; ++e)
        EXPECT_EQ(seen[static_cast<std::size_t>(5 + e)], e == ending ? "1" : "0") << "ending " << e;
    // Line 16 of the unlocks file opens the prologue.
    EXPECT_EQ(user.lines(shell::unlocksFile)[15], "1") << "the prologue is open";
}

INSTANTIATE_TEST_SUITE_P(All, Chapter2Endings, ::testing::Values(1, 2, 3));

} // namespace
