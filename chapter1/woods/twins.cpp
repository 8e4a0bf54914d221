#include "chapter1/woods/twins.hpp"

#include "chapter1/state.hpp"

#include "assets/chapter1/sprites.hpp"

#include <array>

namespace chapter1 {

namespace {

/// Rows 1 to 5 by columns 0 to 4 of the woods block: the ways the boys may run after a crossing
/// into that cell. L left, R right, U up, D down; two letters are a coin toss; "" no hint. They
/// never run back out by the border John has just come in by.
using WayTable = std::array<std::array<std::string_view, 5>, 5>;

/// Without the key, toward the cabin at (2,4).
constexpr WayTable toCabinAfterUp{{
    {"L", "L", "R", "R", ""},
    {"L", "L", "R", "R", ""},
    {"LU", "LU", "RU", "RU", "U"},
    {"LU", "LU", "RU", "RU", "U"},
    {"LU", "LU", "RU", "RU", "U"},
}};
constexpr WayTable toCabinAfterDown{{
    {"L", "L", "R", "R", ""},
    {"L", "L", "R", "R", ""},
    {"L", "L", "R", "R", ""},
    {"L", "L", "R", "R", ""},
    {"L", "L", "R", "R", ""},
}};
constexpr WayTable toCabinAfterLeft{{
    {"LD", "LD", "D", "D", "D"},
    {"L", "L", "", "", ""},
    {"LU", "LU", "U", "U", "U"},
    {"LU", "LU", "U", "U", "U"},
    {"LU", "LU", "U", "U", "U"},
}};
constexpr WayTable toCabinAfterRight{{
    {"D", "D", "RD", "RD", "D"},
    {"", "", "R", "R", ""},
    {"U", "U", "RU", "RU", "U"},
    {"U", "U", "RU", "RU", "U"},
    {"U", "U", "RU", "RU", "U"},
}};

/// With the key, toward the house by way of (1,2).
constexpr WayTable toHouseAfterUp{{
    {"R", "R", "U", "L", "L"},
    {"R", "UR", "U", "LU", "L"},
    {"R", "UR", "U", "LU", "L"},
    {"R", "UR", "U", "LU", "L"},
    {"R", "UR", "U", "LU", "L"},
}};
constexpr WayTable toHouseAfterDown{{
    {"R", "R", "", "L", "L"},
    {"R", "R", "", "L", "L"},
    {"R", "R", "", "L", "L"},
    {"R", "R", "", "L", "L"},
    {"R", "R", "", "L", "L"},
}};
constexpr WayTable toHouseAfterLeft{{
    {"", "", "U", "L", "L"},
    {"", "U", "U", "LU", "L"},
    {"", "U", "U", "LU", "L"},
    {"", "U", "U", "LU", "L"},
    {"", "U", "U", "LU", "L"},
}};
constexpr WayTable toHouseAfterRight{{
    {"R", "R", "U", "", ""},
    {"R", "UR", "U", "U", ""},
    {"R", "UR", "U", "U", ""},
    {"R", "UR", "U", "U", ""},
    {"R", "UR", "U", "U", ""},
}};

const WayTable& tableFor(bool hasKey, Border crossed) {
    switch (crossed) {
    case Border::up:
        return hasKey ? toHouseAfterUp : toCabinAfterUp;
    case Border::down:
        return hasKey ? toHouseAfterDown : toCabinAfterDown;
    case Border::left:
        return hasKey ? toHouseAfterLeft : toCabinAfterLeft;
    case Border::right:
        break;
    }
    return hasKey ? toHouseAfterRight : toCabinAfterRight;
}

/// Where the lead boy starts: 100 px inside the border he will run out by.
struct Start {
    char way;
    double x, y;
};
constexpr Start starts[] = {{'R', 1196, 540}, {'L', 100, 540}, {'U', 648, 100}, {'D', 648, 980}};

constexpr double brotherOffset = 100;
/// Boys this far outside the room are gone.
constexpr double goneBeyond = 400;

/// Both boys flip their picture every other step as they run, and leave once well off screen.
void run(engine::Instance& boy, int& i) {
    boy.depth = -boy.y;
    if (++i % 2 == 0) boy.xscale = -boy.xscale;
    const auto& w = boy.world();
    if (boy.x < -goneBeyond || boy.y < -goneBeyond || boy.x > w.roomWidth() + goneBeyond ||
        boy.y > w.roomHeight() + goneBeyond)
        boy.destroy();
}

} // namespace

std::string_view twinsWay(bool hasKey, Border crossed, int row, int col) {
    if (row < 1 || row > 5 || col < 0 || col > 4) return {};
    return tableFor(hasKey,
                    crossed)[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
}

void CH1_spawnBoys(engine::World& w, Border crossed) {
    const auto* grid = w.first<CH1_woodsnavHANDLER>();
    if (!grid) return;
    const std::string_view ways =
        twinsWay(ch1(w).CH1_HASKEY == 1, crossed, grid->roomrow, grid->roomcol);
    if (ways.empty()) return;
    const char way =
        ways[static_cast<std::size_t>(w.random().range(0, static_cast<int>(ways.size()) - 1))];
    for (const Start& s : starts)
        if (s.way == way) w.create<CH1_runningBoy>(s.x, s.y);
}

void CH1_woodsTimer::created() {
    if (ch1(world()).CH1_HOUSE == 1) destroy();
}

void CH1_woodsTimer::step() {
    CH1State& s = ch1(world());
    if (s.CH1_HOUSE == 1) {
        destroy();
        return;
    }
    if (++t >= hintAfter) s.CH1_SPAWNBOYS = 1;
}

void CH1_runningBoy::created() {
    sprite = spr_CH1_runningBoy;
    const auto& w = world();
    const double width = w.roomWidth(), height = w.roomHeight();
    if (x > width * 3 / 4)
        setMotion(pace, 0);
    else if (x < width / 4)
        setMotion(pace, 180);
    else if (y > height * 3 / 4)
        setMotion(pace, 270);
    else
        setMotion(pace, 90);
    const double bx = x + choose({-brotherOffset, brotherOffset});
    const double by = y + choose({-brotherOffset, brotherOffset});
    auto& brother = create<CH1_runningBoy1>(bx, by);
    brother.setHspeed(hspeed());
    brother.setVspeed(vspeed());
}

void CH1_runningBoy::step() { run(*this, i); }

void CH1_runningBoy1::created() { sprite = spr_CH1_runningBoy; }

void CH1_runningBoy1::step() { run(*this, i); }

VORSA_OBJECT(CH1_woodsTimer);
VORSA_OBJECT(CH1_runningBoy);
VORSA_OBJECT(CH1_runningBoy1);

} // namespace chapter1
