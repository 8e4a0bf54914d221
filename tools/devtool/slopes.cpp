/*
 * Looks for banks that would press John into a wall. Each room that places a bank is entered in a
 * headless world of its own, and every bank standing there is measured by its bounds, widened by
 * its type's push. A wall inside that widened box becomes one fault, told with the room's name and
 * the bank's position.
 */
#include "tools/devtool/slopes.hpp"

#include "chapter2/john.hpp"

#include "engine/headless.hpp"
#include "engine/world.hpp"

#include <algorithm>
#include <memory>

namespace devtool {

namespace {

class Silent final : public engine::Log {
public:
    void line(std::string_view) override {}
};

struct Bank {
    engine::Type type;
    double push;
};

} // namespace

std::vector<WayFault> checkSlopes(const Pack& pack) {
    using chapter2::CH2_ditchSlope;
    using chapter2::CH2_ditchSlope2;
    const Bank banks[] = {{engine::Type::of<CH2_ditchSlope>(), CH2_ditchSlope::push},
                          {engine::Type::of<CH2_ditchSlope2>(), CH2_ditchSlope2::push}};
    std::vector<WayFault> faults;
    for (const auto* room : pack.catalog->rooms()) {
        // The placed names alone decide whether a room is worth entering, so no world is built for
        // a room without banks.
        const bool hasBank = std::any_of(
            room->instances.begin(), room->instances.end(), [&](const engine::PlacedInstance& p) {
                return std::any_of(std::begin(banks), std::end(banks),
                                   [&](const Bank& b) { return b.type.name() == p.type; });
            });
        if (!hasBank) continue;
        engine::headless::Outside outside;
        Silent silent;
        auto services = outside.services(*pack.files);
        services.log = &silent;
        // The world is given pointers to the log and the files, so it is declared after `outside`
        // and `silent` and destroyed before them.
        auto world = std::make_unique<engine::World>(services, *pack.catalog);
        world->enter(engine::RoomId{room->name});
        for (const Bank& bank : banks) {
            for (engine::Instance* slope : world->all(bank.type)) {
                // Only the right edge moves: a bank whose right edge is at 200, with a push of 4,
                // is tested out to 204 over its full height.
                const auto box = slope->bounds();
                // Where the bank carries a man standing at its far end in one step.
                if (world->collisionBox(box.left, box.top, box.right + bank.push, box.bottom,
                                        engine::Type::of<chapter2::CH2_COLL>()))
                    faults.push_back({room->name, std::string(bank.type.name()) + " at (" +
                                                      std::to_string(int(slope->x)) + ", " +
                                                      std::to_string(int(slope->y)) +
                                                      ") ends in a wall, which would hold John "
                                                      "against it"});
            }
        }
    }
    return faults;
}

} // namespace devtool
