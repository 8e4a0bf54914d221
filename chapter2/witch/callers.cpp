// What Miriam's fight tells the tunnels' creatures that serve her: the darkness of her second
// battle, and her thralls (which battle she fights, the call home of one that has fled back to
// its door, and Garcia, whom they may go for instead of John).

#include "chapter2/garcia/garcia.hpp"
#include "chapter2/tunnels/light.hpp"
#include "chapter2/tunnels/thrall.hpp"
#include "chapter2/witch/witch.hpp"

#include "engine/world.hpp"

#include <algorithm>

namespace chapter2 {

namespace {

const shell::Fill hidden{darkBattle(), DarkBattle{.hiding = [](const engine::World& w) {
                             const auto* witch = w.first<CH2_witch>();
                             return witch && witch->darkensRoom();
                         }}};

const shell::Fill called{thrallCaller(),
                         ThrallCaller{.battle =
                                          [](const engine::World& w) {
                                              const auto* witch = w.first<CH2_witch>();
                                              return witch ? witch->battle : 0;
                                          },
                                      .cameHome =
                                          [](engine::World& w) {
                                              if (auto* witch = w.first<CH2_witch>())
                                                  witch->thralls = std::max(0, witch->thralls - 1);
                                          },
                                      .companion = [](const engine::World& w) -> engine::Instance* {
                                          return w.first<CH2_coopGarcia>();
                                      },
                                      .companionCaught =
                                          [](engine::World&, engine::Instance& companion) {
                                              if (auto* garcia = companion.as<CH2_coopGarcia>())
                                                  garcia->killed();
                                          },
                                      .steersAround = engine::Type::of<CH2_witch>(),
                                      .arches = engine::Type::of<CH2_BEAUT_sanct_final>()}};

} // namespace

} // namespace chapter2
