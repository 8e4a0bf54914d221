#include "chapter1/house/haunting.hpp"

#include "chapter1/house/girl.hpp"

#include "chapter1/state.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

#include <algorithm>
#include <initializer_list>

namespace chapter1 {

namespace {

/// The scores, from 0, at which a room stays empty, one bit each.
struct Haunt {
    engine::RoomId room;
    unsigned emptyAt;
};

constexpr unsigned scores(std::initializer_list<int> list) {
    unsigned bits = 0;
    for (int s : list) bits |= 1u << s;
    return bits;
}

/// Six repels end the haunting everywhere; these are the rooms she skips on the way there.
constexpr int hauntingOver = 6;

constexpr Haunt schedule[] = {
    {rm_CH1_1F_entrance, scores({2, 4})},
    {rm_CH1_masterbedroom, scores({1, 3, 5})},
    {rm_CH1_living, scores({2, 4})},
    {rm_CH1_kitchen, scores({1, 3, 5})},
    {rm_CH1_B1_entrance, scores({1, 2})},
    {rm_CH1_B1_underkitchen, scores({1, 2})},
    {rm_CH1_B1_underliving, scores({1, 2, 3})},
    {rm_CH1_ritualroom, scores({0, 1, 2, 3, 4})},
    {rm_CH1_2F_entrance, scores({2, 3, 4})},
    {rm_CH1_2F_bathroom, scores({4, 5, 6})}, // every score above 3
};

const Haunt* hauntOf(engine::RoomId room) {
    const auto* h = std::find_if(std::begin(schedule), std::end(schedule),
                                 [&](const Haunt& s) { return s.room == room; });
    return h == std::end(schedule) ? nullptr : h;
}

} // namespace

void applyGirlRule(engine::World& world) {
    const int score = ch1(world).CH1_GIRLSCORE;
    const Haunt* h = hauntOf(world.room());
    if (!h) return;
    if (score >= 0 && score <= hauntingOver && (h->emptyAt & (1u << score)) != 0)
        world.destroy<CH1_girlHANDLER>();
}

void CH1_girlHANDLER::roomStart() {
    auto& w = world();
    const CH1State& s = ch1(w);
    if (s.CH1_GIRLUP == 0) {
        destroy();
        return;
    }
    create<CH1_girlHouse>(x, y);
    // While she still haunts the house, its music plays, and at its own pitch.
    if (s.CH1_GIRLUP == 1 && s.CH1_GIRLSCORE < hauntingOver) {
        if (!w.sound().playing(tunes_spookyhouse)) {
            w.sound().play(tunes_spookyhouse, true);
            w.sound().setPitch(tunes_spookyhouse, 1);
        } else if (w.sound().pitch(tunes_spookyhouse) != 1) {
            w.sound().setPitch(tunes_spookyhouse, 1);
        }
    }
}

VORSA_OBJECT(CH1_girlHANDLER);

} // namespace chapter1
