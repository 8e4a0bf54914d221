// The road from the boot to the main menu with the hub's screens in place: which rooms a start
// passes through, the first one and the later ones.
#include "shell/shell_fixture.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

namespace {

using namespace fixture;

struct BootRoad : ShellTest {
    /// The rooms shown, in order, until `last` (at most 2000 steps); the boot room passes
    /// within its first step.
    std::vector<std::string> roadTo(RoomId last) {
        std::vector<std::string> rooms;
        for (int n = 0; n < 2000 && world->room() != last; ++n) {
            step();
            if (rooms.empty() || rooms.back() != roomName()) rooms.push_back(roomName());
        }
        return rooms;
    }
};

TEST_F(BootRoad, AFirstStartShowsBothLogosThenAsksForTheLanguages) {
    EXPECT_EQ(roadTo(rm_ZQ_languageOptions),
              (std::vector<std::string>{"rm_ZQ_initLoad", "rm_ZQ_Kolvest", "rm_ZQ_RK",
                                        "rm_ZQ_languageOptions"}));
}

TEST_F(BootRoad, OnceTheLanguagesAreSetTheLogosLeadToTheTitleIntroAndTheMenu) {
    user.files["ZQ_LOC.csv"] = "1\n0\n0";
    const auto road = roadTo(rm_ZQ_mainMenu);
    EXPECT_EQ(road, (std::vector<std::string>{"rm_ZQ_initLoad", "rm_ZQ_Kolvest", "rm_ZQ_RK",
                                              "rm_CH1_intro", "rm_ZQ_mainMenu"}));
}

TEST_F(BootRoad, SomethingNewIsToldBeforeTheLogos) {
    user.files["ZQunlocks.csv"] = "1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0"
                                  "\n0\n0\n0";
    const auto road = roadTo(rm_ZQ_RK);
    EXPECT_EQ(road, (std::vector<std::string>{"rm_ZQ_initLoad", "rm_ZQ_newUnlocks", "rm_ZQ_Kolvest",
                                              "rm_ZQ_RK"}));
}

} // namespace
