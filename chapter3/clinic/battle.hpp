#pragma once
// The fight in the waiting room. Once the cop has brought John back up, Jeffrey comes in through
// a window as either of them nears the front doors, and goes for John. The cross only slows
// him; the cop's pistol makes him bleed and run for the nearest window, and he is gone a while
// before he comes in again at one of the four. The fifth round kills him, and John pries the
// boards off the front doors.

#include "chapter3/clinic/cops.hpp"

#include "chapter3/core/john.hpp"

#include "kit/follower.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Where Jeffrey keeps away from: the waiting room's walls, its doorways and the reception desk.
/// He goes through chairs and gurneys, and never round these.
struct jeffreyAvoid : engine::Object<jeffreyAvoid> {
    void created() override;
    void draw() override {}
};

/// One of the waiting room's windows: whole, or broken by Jeffrey coming in or going out.
struct bossFightWindow : engine::Object<bossFightWindow> {
    static constexpr int whole = 0, broken = 1;
    void created() override;
    void step() override { depth = -5; }
    /// Breaks it with a crash of glass, if it is still whole.
    void shatter();
    /// The middle of it as it is drawn.
    double middleX() const;
    double middleY() const;
};

/// A chair of the waiting room and its two gurneys: they block John and the cop, and Jeffrey
/// smashes what he runs into.
struct clinicChair : engine::Object<clinicChair, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
struct gurney_h : engine::Object<gurney_h, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
struct gurney_v : engine::Object<gurney_v, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
/// What is left of a gurney, and of a chair.
struct pinkRubble1 : engine::Object<pinkRubble1> {
    void created() override;
};
struct pinkRubble2 : engine::Object<pinkRubble2> {
    void created() override;
};

/// Jeffrey in the fight. The lit cross burns him and halves his pace but never wounds him;
/// only the cop's rounds do.
struct battleJeffrey : engine::Object<battleJeffrey> {
    using touches = engine::Types<holy, bossFightWindow, clinicChair, gurney_h, gurney_v, john>;
    enum class Mode { aggro, retreat, hide };
    static constexpr int fullHp = 5;
    /// He cries out to the cop on his 30th step.
    static constexpr int copSeesHimAt = 30;
    int hp = fullHp;
    Mode mode = Mode::aggro;
    double aggroSpeed = 6;
    int damaged = 0;
    /// The cross would not touch him; never set in this fight.
    int invincible = 0;
    int hideTimer = 0;
    int k = 0;
    int copDialogue2 = 0;
    engine::SoundId cry{};

    void created() override;
    void step() override;
    void endStep() override;
    void touch(holy& light);
    void touch(bossFightWindow& window);
    void touch(clinicChair& chair);
    void touch(gurney_h& gurney);
    void touch(gurney_v& gurney);
    void touch(john& him);

    /// A round has hit him.
    void shot();

private:
    bool underTheLight_ = false;
    void cryOut();
    void burstIn();
    void die();
    void smash(engine::Instance& thing, engine::Type rubble);
};

/// What the cop's rounds hit: it keeps to Jeffrey, and once hit it bleeds.
struct jeffreyBulletHitbox : engine::Object<jeffreyBulletHitbox> {
    int bleeding = 0;
    int bleedTimer = 1;
    void created() override;
    void step() override;
    void draw() override {}
};

/// A round from the cop's pistol; it flies on until the room ends.
struct copBullet : engine::Object<copBullet> {
    using touches = engine::Types<jeffreyBulletHitbox>;
    void created() override;
    void touch(jeffreyBulletHitbox& box);
};

/// The cop in the fight: he takes a spot level with Jeffrey on John's side of him, aims, and
/// fires when the line is clear of John; too close, he backs off first. While Jeffrey is gone
/// he stands and waits.
struct CH3_battleCop : engine::Object<CH3_battleCop, kit::followerNPC> {
    static constexpr bool persistentByDefault = true;
    enum class Mode { pickPos, getInPos, aim, fire, retreat, wait };
    Mode mode = Mode::pickPos;
    double destX = 0, destY = 0;
    int j = 60, aimWait = 15, t = 60, i = 60, settle = 30;

    const kit::FollowerLooks& looks() const override;
    engine::Type obstacle() const override { return engine::Type::of<COLL>(); }
    void created() override;
    void step() override;

    /// Level with Jeffrey, and John not in the line of fire.
    bool aligned(const battleJeffrey& him) const;

private:
    void pickPos(const battleJeffrey& him, const john& jo);
    void fire(const battleJeffrey& him);
};

/// Jeffrey dead on the floor; a little later John goes for the front doors.
struct deadJeffrey : engine::Object<deadJeffrey> {
    static constexpr int liesFor = 75;
    int t = 0;
    void created() override;
    void step() override;
};

} // namespace chapter3
