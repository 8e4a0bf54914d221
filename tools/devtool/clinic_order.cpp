#include "tools/devtool/clinic_order.hpp"

#include "chapter3/clinic/cops.hpp"
#include "chapter3/clinic/gurney.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/clinic.hpp"

namespace devtool {

std::vector<WayFault> checkClinicRescueOrder(const Pack& pack) {
    std::vector<WayFault> faults;
    for (const auto* room : pack.catalog->rooms()) {
        if (room->name != rm_clinicB1a.name) continue;
        std::vector<std::string_view> placed;
        for (const auto& p : room->instances) placed.emplace_back(p.type);
        // The second search begins as its Jeffrey is made; the cop stays only once it has.
        if (const auto fault =
                orderFault(placed, engine::Type::of<chapter3::hideAndSeekJeffrey2>().name(),
                           engine::Type::of<chapter3::CH3_copB1a>().name()))
            faults.push_back({room->name, *fault});
    }
    return faults;
}

} // namespace devtool
