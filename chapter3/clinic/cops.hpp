#pragma once
// The town's policeman on John's first day: on guard in front of the clinic, telling John to
// go home; down the basement stairs when the gurney has stopped, to cut John loose; and after
// that at John's heels wherever he goes in the clinic.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/follower.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The cop on guard by his car: the first time John comes near, he says his piece.
struct CH3_copGuarding : engine::Object<CH3_copGuarding> {
    int dialogue = 0;
    void created() override;
    void step() override;
};

/// The cop who comes down the basement stairs for John once the gurney has stopped.
struct CH3_copB1a : engine::Object<CH3_copB1a> {
    enum class Mode { wait, descendStairs, pose, goToJohn };
    Mode mode = Mode::wait;
    int t = 15;
    int dialogue = 0;
    void created() override;
    void step() override;
};

/// The cop at John's heels after the rescue. While he stands he holds his walking pose a
/// moment, then waits, then looks about with his pistol out, and starts over.
struct CH3_cop : engine::Object<CH3_cop, kit::followerNPC> {
    static constexpr bool persistentByDefault = true;
    enum class State { wait, check };
    State state = State::wait;
    int t = 60, i = 60, settle = 30;
    int clinic01dialogue1 = 0;
    const kit::FollowerLooks& looks() const override;
    engine::Type obstacle() const override { return engine::Type::of<COLL>(); }
    void created() override;
    void step() override;

private:
    void standAbout();
    /// Jeffrey comes in, and the cop turns to fight him.
    void startTheFight();
};

/// The cops' lines: told off at the door, found on the gurney, taken along, and the crowbar.
struct cop_goAwayJohn : engine::Object<cop_goAwayJohn, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct cop_wth : engine::Object<cop_wth, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct cop_urCominWithMe : engine::Object<cop_urCominWithMe, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct cop_needUrCrowbar : engine::Object<cop_needUrCrowbar, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
/// The cop at the sight of Jeffrey in the fight, and to the crowd outside after it.
struct cop_JeezWhatIsThat : engine::Object<cop_JeezWhatIsThat, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct cop_damnHippies : engine::Object<cop_damnHippies, dialogueLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter3
