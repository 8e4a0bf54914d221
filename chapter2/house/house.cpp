/*
 * Sets up the rooms of John's house and the things in them. Entering the bedroom works out the
 * ending from the deeds in CH2State and stores it in CH2_ENDING, which the kitchen's back door
 * reads as it is created, so the bedroom has to come first. The refusal doorways keep their flags
 * in the same state and hold John still through the line they create.
 */
#include "chapter2/house/house.hpp"

#include "chapter2/pause.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "assets/chapter2/house.hpp"
#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

constexpr kit::LineRules notGoingInThere =
    spokenLine(71, johnColour, kit::LineEnd::removedAfterVoice);

constexpr int endingTruth = 1, endingPenance = 2, endingDamned = 3;

const engine::RoomStart johnRoom{rm_CH2_johnRoom, [](engine::World& w) {
                                     shell::views(w);
                                     auto& snd = w.sound();
                                     snd.setGain(tunes_CH1_endDemo, 1);
                                     // A loop already playing runs on unbroken when John comes
                                     // back in; only its gain is set again.
                                     if (!snd.playing(tunes_CH1_endDemo))
                                         snd.play(tunes_CH1_endDemo, true);
                                     if (!w.exists<CH2_pauseHANDLER>())
                                         w.create<CH2_pauseHANDLER>(0, 0);
                                     auto& s = ch2(w);
                                     s.CH2_HASLIGHT = 0;
                                     s.CH2_ENDING = CH2_chooseEnding(s);
                                     w.log(s.CH2_ENDING == endingDamned  ? "GOT ENDING 3!!!"
                                           : s.CH2_ENDING == endingTruth ? "GOT ENDING 1!!!"
                                                                         : "GOT ENDING 2!!!");
                                     shell::ZQ_rumble(w, 0);
                                 }};

/// The other rooms of the house keep the pause menu to hand; their music is the bedroom's.
void houseRoom(engine::World& w) {
    shell::views(w);
    if (!w.exists<CH2_pauseHANDLER>()) w.create<CH2_pauseHANDLER>(0, 0);
}
const engine::RoomStart johnHall{rm_CH2_johnHall, houseRoom};
const engine::RoomStart johnLiving{rm_CH2_johnLiving, houseRoom};
const engine::RoomStart johnKitchen{rm_CH2_johnKitchen, houseRoom};

} // namespace

int CH2_chooseEnding(const CH2State& s) {
    // With CH2_STALKER at 1 and the other two at 0, deeds is 1 and both tests fail, giving 2. No
    // deeds but CH2_GARCIAISALIVE at 0 also gives 2.
    const int deeds = s.CH2_STALKER + s.CH2_CONFESSIONDEMON + s.CH2_MURDER;
    if (s.CH2_STALKER == 1 && s.CH2_CONFESSIONDEMON == 1 && s.CH2_MURDER == 1) return endingDamned;
    if (deeds == 0 && s.CH2_GARCIAISALIVE == 1) return endingTruth;
    return endingPenance;
}

const kit::LineRules& CH2_john_notGoingInThere::rules() const { return notGoingInThere; }
void CH2_john_notGoingInThere::began() {
    each<CH2_john>([](CH2_john& j) { j.canmove = 0; });
}
// Lets John go again; CH2_john::step only reads canmove, so it would not free him by itself.
void CH2_john_notGoingInThere::ended() {
    each<CH2_john>([](CH2_john& j) { j.canmove = 1; });
}

void CH2_refusalTrig::created() {
    kit::takeZoneShape(*this);
    if (flag(ch2(world())) == 1) destroy();
}

void CH2_refusalTrig::touch(kit::Player&) {
    int& said = flag(ch2(world()));
    if (said == 1) return;
    // The reference writes into the chapter's state itself, so later touches return above and the
    // doorway destroys itself when next created.
    said = 1;
    create<CH2_john_notGoingInThere>(0, 0, lineDepth);
}

void CH2_johnBackDoor::created() {
    if (ch2(world()).CH2_ENDING == endingDamned) {
        destroy();
        return;
    }
    sprite = spr_CH2_johnBackDoor;
    frameSpeed = 0;
    // Set once, as the door never moves; John renews his own -y each step, so the two sort by
    // height on screen.
    depth = -y;
}

void CH2_pelo::created() {
    sprite = spr_CH2_pelo;
    frameSpeed = 0.125;
    depth = -y;
}

void CH2_pelo::step() {
    const auto* p = kit::player(world());
    // A cat at x 200 is mirrored for John at 260, but not at 200 or less.
    if (p) xscale = p->x > x ? -1 : 1;
}

VORSA_OBJECT(CH2_john_notGoingInThere);
VORSA_OBJECT(CH2_refusalTrig);
VORSA_OBJECT(CH2_johnHallDoorTrig);
VORSA_OBJECT(CH2_johnB1trig);
VORSA_OBJECT(CH2_johnBackDoor);
VORSA_OBJECT(CH2_pelo);

} // namespace chapter2
