/*
 * Moves John through the woods by a cursor on a grid of rooms, and prepares those rooms as they
 * are entered. A crossing runs through crossSide: crossedCell names the next cell, the cursor
 * moves there, the drawn cells are rolled again, and the room now in that cell is entered. The
 * grid object persists between rooms, so the starts of the car, house and cabin rooms create one
 * only when neither kind exists. The final act replaces it with a grid of its own.
 */
#include "chapter1/woods/grid.hpp"

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/sightings.hpp"
#include "chapter1/woods/twins.hpp"

#include "kit/player.hpp"

#include "shell/settings.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

constexpr engine::RoomId pool[] = {rm_CH1_woods01, rm_CH1_woods02, rm_CH1_woods03, rm_CH1_woods04,
                                   rm_CH1_woods05, rm_CH1_woods06, rm_CH1_woods07, rm_CH1_woods08,
                                   rm_CH1_woods09, rm_CH1_woods10};

/// The road below the woods: west of the car, the car, east of it, and the lay-by at the end.
void layRoad(WoodsGrid& g, engine::RoomId end) {
    // Row 6 is the one row that fills all eight columns; the others use columns 0 to 4 at most.
    // The car's room at column 2 matches the cursor's default of (6,2).
    auto& road = g.woods[6];
    road = {rm_CH1_roadWEST, rm_CH1_roadWEST, rm_CH1_START,    rm_CH1_roadEAST,
            rm_CH1_roadEAST, rm_CH1_roadEAST, rm_CH1_roadEAST, end};
}

} // namespace

// Works from the numbers alone and never looks at the grid, so the result may be empty or outside
// it. Up from (0,2) gives (-1,2), which crossSide then refuses.
std::pair<int, int> crossedCell(int row, int col, Border border) {
    switch (border) {
    case Border::right:
        // The woods rows wrap after five columns: right from (3,4) leads to (3,0).
        if (col == 4 && row < 6) return {row, 0};
        // Going right from the car passes columns 3, 4, 5, 6 and 7 and then falls back to 3, so
        // the end cell comes round again after five more crossings.
        if (row == 6 && col == 7) return {6, 3};
        if (row == 6 && col == 0) return {6, 2};
        return {row, col + 1};
    case Border::left:
        // This test comes before the one for the road, so going left from the car runs through
        // columns 1, 0 and 4 and then back to 2.
        if (col == 0) return {row, 4};
        if (row == 6 && col > 3) return {6, 2};
        return {row, col - 1};
    case Border::up:
        // Column 2 is left out because the house stands above it at (0,2). The other columns wrap
        // round to row 5.
        if (row == 1 && col != 2) return {5, col};
        // The road is wider than the woods, so its columns 4 to 7 are folded onto woods columns 3
        // and 4. The way back differs: up from (6,6) gives (5,3), and down from there gives (6,3).
        if (row == 6 && col >= 4 && col <= 6) return {5, 3};
        if (row == 6 && col == 7) return {5, 4};
        return {row - 1, col};
    case Border::down:
        return {row + 1, col};
    }
    return {row, col};
}

void WoodsGrid::shuffle(engine::World& world) {
    // Each cell is drawn independently, so one room can stand in several cells at once.
    for (auto [r, c] : shuffled)
        woods[r][c] = pool[world.random().range(0, static_cast<int>(std::size(pool)) - 1)];
}

void CH1_woodsnavHANDLER::created() {
    const engine::RoomId L[] = {rm_CH1_landmark01, rm_CH1_landmark02, rm_CH1_landmark03,
                                rm_CH1_landmark04, rm_CH1_landmark05, rm_CH1_landmark06,
                                rm_CH1_landmark07};
    woods[0][2] = rm_CH1_houseEXT;
    woods[1][1] = L[0];
    woods[2][3] = L[1];
    woods[2][4] = rm_CH1_cabinEXT;
    woods[3][0] = L[2];
    woods[3][2] = L[3];
    woods[4][1] = L[4];
    woods[4][4] = L[5];
    woods[5][1] = L[6];
    // Whatever is still empty here becomes a drawn cell: 25 in the block less the 8 fixed above
    // leaves 17. A room fixed after this loop would be overwritten by the next shuffle.
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c <= 4; ++c)
            if (!woods[r][c]) shuffled.emplace_back(r, c);
    layRoad(*this, rm_CH1_roadSECRET);
    shuffle(world());

    // The grid may first be made at the cabin or the house. The cursor must then match that room,
    // or the first crossing would be reckoned from the car at (6,2).
    const auto room = world().room();
    if (room == rm_CH1_cabinEXT)
        roomrow = 2, roomcol = 4;
    else if (room == rm_CH1_houseEXT)
        roomrow = 0, roomcol = 2;
}

void CH1_ENDDEMO_woodsnavHANDLER::created() {
    // The final act keeps four landmarks; its thirteen rooms of its own stand in the other cells.
    woods[0][2] = rm_CH1_woods_house;
    woods[1][1] = rm_CH1_woods_a;
    woods[1][2] = rm_CH1_woods_b;
    woods[2][0] = rm_CH1_woods_c;
    woods[2][1] = rm_CH1_woods_d;
    woods[2][2] = rm_CH1_woods_e;
    woods[2][4] = rm_CH1_woods_f;
    woods[3][2] = rm_CH1_woods_g;
    woods[3][3] = rm_CH1_woods_h;
    woods[3][4] = rm_CH1_woods_i;
    woods[4][1] = rm_CH1_woods_j;
    woods[4][2] = rm_CH1_woods_k;
    woods[4][3] = rm_CH1_woods_l;
    woods[5][2] = rm_CH1_woods_m;
    woods[2][3] = rm_CH1_landmark02;
    woods[3][0] = rm_CH1_landmark03;
    woods[4][4] = rm_CH1_landmark06;
    woods[5][1] = rm_CH1_landmark07;
    // These are the 25 cells of the block less the 13 rooms and 4 landmarks above. A cell missing
    // from this list would stay empty, and crossSide would refuse to enter it.
    shuffled = {{1, 0}, {1, 3}, {1, 4}, {3, 1}, {4, 0}, {5, 0}, {5, 3}, {5, 4}};
    // The last cell is an ordinary stretch of road here, so rm_CH1_roadSECRET has no place in this
    // grid.
    layRoad(*this, rm_CH1_roadEAST);
    shuffle(world());
    roomrow = 0;
    roomcol = 2;
}

void CH1_shufflewoods(engine::World& world) {
    // Once CH1_ENDDEMO is set the first grid is passed over, even if it still exists.
    if (auto* g = world.first<CH1_woodsnavHANDLER>(); g && ch1(world).CH1_ENDDEMO == 0)
        g->shuffle(world);
    else if (auto* e = world.first<CH1_ENDDEMO_woodsnavHANDLER>())
        e->shuffle(world);
}

void CH1_scrnwarp::crossSide(kit::Player& john, Border b) {
    auto& w = world();
    w.destroy<CH1_runningBoy>();
    CH1_woodsnavHANDLER* normal = w.first<CH1_woodsnavHANDLER>();
    WoodsGrid* grid = normal;
    if (!grid) grid = w.first<CH1_ENDDEMO_woodsnavHANDLER>();
    if (grid) {
        const auto [row, col] = crossedCell(grid->roomrow, grid->roomcol, b);
        // A cell outside the grid is never offered by the rooms; should one be, John stays put.
        if (row >= 0 && row < gridRows && col >= 0 && col < gridCols && grid->woods[row][col]) {
            // The order matters: the target cell may itself be a drawn one, so the shuffle has to
            // come before roomAt reads it. Turning straight back can therefore lead to a different
            // room from the one just left.
            grid->roomrow = row;
            grid->roomcol = col;
            CH1_shufflewoods(w);
            w.goTo(grid->roomAt());
            // CH1_spawnBoys reads the cursor to choose a direction, so the cursor must already be
            // on the new cell. With the final act's grid, normal is null and no boys are sent.
            if (normal && ch1(w).CH1_SPAWNBOYS == 1) CH1_spawnBoys(w, b);
        }
    }
    kit::arrive(john, woodsArrival, b);
}

void removeEdgeWarps(engine::World& world) { world.destroy<CH1_scrnwarp>(); }

namespace {

void woodsStart(engine::World& w) {
    shell::views(w);
    addPauseMenu(w);
}

bool noGrid(const engine::World& w) {
    return !w.exists<CH1_woodsnavHANDLER>() && !w.exists<CH1_ENDDEMO_woodsnavHANDLER>();
}

void startWoodsMusic(engine::World& w) {
    // A tune that is already playing is left to run on rather than started over.
    if (!w.sound().playing(tunes_CH1_moonlight)) w.sound().play(tunes_CH1_moonlight, true);
}

} // namespace

const engine::RoomStart startRoom{rm_CH1_START, [](engine::World& w) {
                                      woodsStart(w);
                                      if (ch1(w).CH1_ENDDEMO != 1) startWoodsMusic(w);
                                      addLightOverlay(w, -3999);
                                      if (noGrid(w)) w.create<CH1_woodsnavHANDLER>();
                                      w.each<CH1_lightOverlay>(
                                          [](CH1_lightOverlay& o) { o.alpha = 1; });
                                  }};

void startWoodsTimer(engine::World& w) {
    // An existing timer keeps its count, so coming back to the house or the cabin does not put off
    // the boys.
    if (!w.exists<CH1_woodsTimer>()) w.create<CH1_woodsTimer>();
}

/// Where the girl is seen at the house: walking in at the door, or standing once it is over.
constexpr double girlWalksX = 570, girlWalksY = 390, girlStandsX = 510, girlStandsY = 108;
constexpr double girlDepth = 30;

const engine::RoomStart houseExterior{
    rm_CH1_houseEXT, [](engine::World& w) {
        woodsStart(w);
        CH1State& s = ch1(w);
        // The flag is set together with her creation, so later entries with the key do not repeat
        // the walk.
        if (s.CH1_HASKEY == 1 && s.CH1_GIRLSPAWN == 0) {
            w.create<CH1_thegirl>(girlWalksX, girlWalksY, girlDepth);
            s.CH1_GIRLSPAWN = 1;
        }
        if (s.CH1_GIRLSCORE == CH1_thegirl::repelsToEnd)
            w.create<CH1_thegirl>(girlStandsX, girlStandsY, girlDepth);
        if (noGrid(w)) w.create<CH1_woodsnavHANDLER>();
        startWoodsTimer(w);
    }};

const engine::RoomStart cabinExterior{rm_CH1_cabinEXT, [](engine::World& w) {
                                          woodsStart(w);
                                          // The cabin's inside stops every sound on entry, so the
                                          // tune has to be started again out here.
                                          startWoodsMusic(w);
                                          if (noGrid(w)) w.create<CH1_woodsnavHANDLER>();
                                          startWoodsTimer(w);
                                      }};

/// The clearing before the dark house: the final act begins, with its own woods.
const engine::RoomStart finalActHouse{rm_CH1_woods_house, [](engine::World& w) {
                                          woodsStart(w);
                                          ch1(w).CH1_ENDDEMO = 1;
                                          // On a return the grid is already there, and only its
                                          // cursor has to be put back on the house.
                                          if (auto* g = w.first<CH1_ENDDEMO_woodsnavHANDLER>()) {
                                              g->roomrow = 0;
                                              g->roomcol = 2;
                                              return;
                                          }
                                          // crossSide looks for the first grid before the final
                                          // act's, so leaving it in place would keep John walking
                                          // the old woods.
                                          w.destroy<CH1_woodsnavHANDLER>();
                                          w.create<CH1_ENDDEMO_woodsnavHANDLER>();
                                      }};

/// The final act's deer, until it has been shot.
const engine::RoomStart finalActDeer{rm_CH1_woods_h, [](engine::World& w) {
                                         woodsStart(w);
                                         if (ch1(w).CH1_ENDING != 4)
                                             w.create<CH1_ending4Deer>(918, 602, 0);
                                     }};

/// The rooms with nothing of their own but the view and the pause menu.
#define VORSA_WOODS_ROOM(room)                                                                     \
    const engine::RoomStart start_##room { room, &woodsStart }
// The macro builds the variable's name from the room's, so listing a room twice would not compile.
VORSA_WOODS_ROOM(rm_CH1_woods01);
VORSA_WOODS_ROOM(rm_CH1_woods02);
VORSA_WOODS_ROOM(rm_CH1_woods03);
VORSA_WOODS_ROOM(rm_CH1_woods04);
VORSA_WOODS_ROOM(rm_CH1_woods05);
VORSA_WOODS_ROOM(rm_CH1_woods06);
VORSA_WOODS_ROOM(rm_CH1_woods07);
VORSA_WOODS_ROOM(rm_CH1_woods08);
VORSA_WOODS_ROOM(rm_CH1_woods09);
VORSA_WOODS_ROOM(rm_CH1_woods10);
VORSA_WOODS_ROOM(rm_CH1_landmark01);
VORSA_WOODS_ROOM(rm_CH1_landmark02);
VORSA_WOODS_ROOM(rm_CH1_landmark03);
VORSA_WOODS_ROOM(rm_CH1_landmark04);
VORSA_WOODS_ROOM(rm_CH1_landmark05);
VORSA_WOODS_ROOM(rm_CH1_landmark06);
VORSA_WOODS_ROOM(rm_CH1_landmark07);
VORSA_WOODS_ROOM(rm_CH1_roadWEST);
VORSA_WOODS_ROOM(rm_CH1_roadEAST);
VORSA_WOODS_ROOM(rm_CH1_roadSECRET);
VORSA_WOODS_ROOM(rm_CH1_woods_a);
VORSA_WOODS_ROOM(rm_CH1_woods_b);
VORSA_WOODS_ROOM(rm_CH1_woods_c);
VORSA_WOODS_ROOM(rm_CH1_woods_d);
VORSA_WOODS_ROOM(rm_CH1_woods_e);
VORSA_WOODS_ROOM(rm_CH1_woods_f);
VORSA_WOODS_ROOM(rm_CH1_woods_g);
// rm_CH1_woods_h is left out of this run because finalActDeer already starts it and calls
// woodsStart itself.
VORSA_WOODS_ROOM(rm_CH1_woods_i);
VORSA_WOODS_ROOM(rm_CH1_woods_j);
VORSA_WOODS_ROOM(rm_CH1_woods_k);
VORSA_WOODS_ROOM(rm_CH1_woods_l);
VORSA_WOODS_ROOM(rm_CH1_woods_m);
#undef VORSA_WOODS_ROOM

VORSA_OBJECT(CH1_woodsnavHANDLER);
VORSA_OBJECT(CH1_ENDDEMO_woodsnavHANDLER);
VORSA_OBJECT(CH1_scrnwarp);
VORSA_OBJECT(CH1_scrnwarpRIGHT);
VORSA_OBJECT(CH1_scrnwarpLEFT);
VORSA_OBJECT(CH1_scrnwarpUP);
VORSA_OBJECT(CH1_scrnwarpDOWN);

namespace {
const shell::Fill edgeWarpsTakenDown{takenDownAtDeath(), &removeEdgeWarps};
// Both grids are persistent, so a change of room does not remove them; they are entered here in
// the goneWithJohn() list.
const shell::Fill gridsGone[] = {{goneWithJohn(), engine::Type::of<CH1_woodsnavHANDLER>()},
                                 {goneWithJohn(), engine::Type::of<CH1_ENDDEMO_woodsnavHANDLER>()}};
} // namespace

} // namespace chapter1
