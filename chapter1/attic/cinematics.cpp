/*
 * Plays the scenes around the attic fight and hands play back after each. The timeline makes the
 * four spoken lines and frees John at its last moment. The fight's controller makes the
 * cinematics, and each one's finish() puts the next thing into the attic: the girl, her true form
 * or the beaten girl. What the cinematics share sits in CH1_bossCinematic, so an override of its
 * created(), step() or destroyed() has to call it as well. The win is marked and saved only at the
 * end of the beaten girl's flight.
 */
#include "chapter1/attic/cinematics.hpp"
#include "engine/assets.hpp"

#include "chapter1/lines.hpp"

#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/fight.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/chapter1/paths.hpp"
#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

VORSA_OBJECT(CH1_myGod);
VORSA_OBJECT(CH1_uLikeMyFace);
VORSA_OBJECT(CH1_haveToFinish);
VORSA_OBJECT(CH1_sheIsMine);
VORSA_OBJECT(CH1_standIn);
VORSA_OBJECT(CH1_bossCine_02);
VORSA_OBJECT(CH1_bossCine_03);
VORSA_OBJECT(CH1_cineGirl2);

namespace {

// Red sits in the lowest byte and blue in the third: rgb(75, 1, 145) gives 75 + 256 + 9502720 =
// 9503051. That is why plain 255 below is full red.
constexpr engine::Colour rgb(int r, int g, int b) {
    return static_cast<engine::Colour>(r | g << 8 | b << 16);
}
constexpr engine::Colour girlColour = rgb(75, 1, 145);
constexpr engine::Colour red = 255;

using kit::LineEnd;
/// The intro's voices stand above everything else that sounds in the attic.
constexpr int introPriority = 50;
constexpr kit::LineRules myGod{.table = voiceTable,
                               .line = 9,
                               .colour = johnColour,
                               .end = LineEnd::removedAfterVoice,
                               .priority = introPriority};
constexpr kit::LineRules uLikeMyFace{.table = voiceTable,
                                     .line = 10,
                                     .colour = girlColour,
                                     .end = LineEnd::removedAfterVoice,
                                     .priority = introPriority};
constexpr kit::LineRules haveToFinish{.table = voiceTable,
                                      .line = 11,
                                      .colour = johnColour,
                                      .end = LineEnd::removedAfterVoice,
                                      .priority = introPriority};
constexpr kit::LineRules sheIsMine{.table = voiceTable,
                                   .line = 12,
                                   .colour = girlColour,
                                   .end = LineEnd::removedAfterVoice,
                                   .priority = introPriority};

constexpr int musicPriority = 5, handPriority = 10, screamPriority = 10;
constexpr double girlReturnsX = 650, girlReturnsY = 404;
constexpr double freshOverlayDepth = -3999;

// Sets every CH1_john in the world and does nothing when there is none.
void setJohnFree(engine::World& w, int canmove) {
    w.each<CH1_john>([&](CH1_john& john) { john.canmove = canmove; });
}

} // namespace

// A retry that enters at sheIsMine skips the first moment, the one that stops John, so
// CH1_sheIsMine freezes him itself. The moment at fightOn is what lets him move again on either
// way in.
const engine::Timeline<CH1_BOSSgirlHANDLER> tl_CH1_bossState0{
    "tl_CH1_bossState0",
    {
        {bossIntro::myGod,
         [](CH1_BOSSgirlHANDLER& h) {
             setJohnFree(h.world(), 0);
             h.create<CH1_myGod>(0, 0);
         }},
        {bossIntro::uLikeMyFace, [](CH1_BOSSgirlHANDLER& h) { h.create<CH1_uLikeMyFace>(0, 0); }},
        {bossIntro::haveToFinish, [](CH1_BOSSgirlHANDLER& h) { h.create<CH1_haveToFinish>(0, 0); }},
        {bossIntro::sheIsMine, [](CH1_BOSSgirlHANDLER& h) { h.create<CH1_sheIsMine>(0, 0); }},
        {bossIntro::fightOn, [](CH1_BOSSgirlHANDLER& h) { setJohnFree(h.world(), 1); }},
    }};

// ---- The intro's lines ------------------------------------------------------------------------

void CH1_bossLine::created() {
    // Silence comes before speech: the other way round, the line would cut off its own voice as
    // well as the one before it.
    world().sound().stopAll();
    speak(*this, rules());
}

void CH1_bossLine::step() {
    if (!lasts(*this, rules())) return;
    // heard() runs while the line still exists, and once only, since the line is destroyed right
    // after.
    heard();
    destroy();
}

void CH1_bossLine::draw() { drawBox(*this, rules()); }

// The names returned here are the LineRules constants above, not the steps of the same names in
// bossIntro.
const kit::LineRules& CH1_myGod::rules() const { return myGod; }
const kit::LineRules& CH1_uLikeMyFace::rules() const { return uLikeMyFace; }
const kit::LineRules& CH1_haveToFinish::rules() const { return haveToFinish; }
const kit::LineRules& CH1_sheIsMine::rules() const { return sheIsMine; }

void CH1_haveToFinish::heard() {
    // The mark is set before the save so that the save carries it; the fight's controller reads it
    // to choose where the intro begins.
    ch1(world()).CH1_SHEISMINE = 1;
    CH1_writeSave(world(), false);
}

void CH1_sheIsMine::created() {
    // The override replaces the base's created(), so without this call the line would neither
    // silence the others nor speak.
    CH1_bossLine::created();
    shell::ZQ_freezeJohn<CH1_john>(world(), false);
}

// ---- The cinematics ---------------------------------------------------------------------------

void CH1_bossCinematic::created() {
    auto& w = world();
    // picture() is pure virtual, so this has to happen in created(): a call from the base's
    // constructor could not reach the derived class.
    begin(picture(), scale, cineDepth);
    w.deactivate<CH1_pauseHANDLER>();
    w.sound().stopAll();
    w.sound().play(tunes_haunter, false, musicPriority);
    shell::ZQ_freezeJohn<CH1_john>(w, true);
}

void CH1_bossCinematic::step() {
    // The tune is started again whenever it has run out, for as long as hauntsNow() holds.
    if (hauntsNow() && !playing(tunes_haunter))
        world().sound().play(tunes_haunter, false, musicPriority);
    kit::cineObject::step();
}

// Only John is let go here. Waking the pause handler is left to each finish(), so a new cinematic
// has to do that itself.
void CH1_bossCinematic::destroyed() { shell::ZQ_unfreezeJohn<CH1_john>(world()); }

engine::SpriteId CH1_standIn::picture() const { return spr_CH1_standIn; }

void CH1_standIn::finish() {
    auto& w = world();
    kit::lowerCross(w);
    create<CH1_bossGirl>(girlReturnsX, girlReturnsY);
    // Undoes the canmove = 0 that nextForm() set before this cinematic.
    setJohnFree(w, 1);
    w.activate<CH1_pauseHANDLER>();
    // Everything is silenced first, so that the tune of the new stage is the one left playing.
    w.sound().stopAll();
    w.sound().play(tunes_CH1_boss02, true, musicPriority);
}

engine::SpriteId CH1_bossCine_02::picture() const { return spr_CH1_bossCine_02; }

void CH1_bossCine_02::created() {
    CH1_bossCinematic::created();
    // Set after the base's created(), so nothing done there can replace the limit.
    endsInStep = longest;
}

// Has to turn false at the hand: reached() stops the tune on that frame, and the base's step()
// would otherwise start it again.
bool CH1_bossCine_02::hauntsNow() const { return shownFrame() < cue("hand"); }

void CH1_bossCine_02::step() {
    CH1_bossCinematic::step();
    // The hand's shake has the pad to itself while it lasts; otherwise the pad is still.
    if (!world().exists<shell::ZQ_rumbleFade>()) shell::ZQ_rumble(world(), 0);
}

void CH1_bossCine_02::reached(int f) {
    if (f != cue("hand")) return;
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(sfx_CH1_handReveal, false, handPriority);
    create<shell::ZQ_rumbleFade>(0, 0);
}

void CH1_bossCine_02::finish() {
    auto& w = world();
    kit::lowerCross(w);
    w.sound().play(tunes_CH1_boss03, true, musicPriority);
    create<CH1_trueGirl>(girlReturnsX, girlReturnsY);
    // The two sounds are stopped by name because the new tune is already playing, and stopAll()
    // here would silence it too.
    stop(tunes_haunter);
    stop(sfx_CH1_handReveal);
    shell::ZQ_rumble(w, 0);
    w.activate<CH1_pauseHANDLER>();
}

void CH1_bossCine_02::destroyed() {
    CH1_bossCinematic::destroyed();
    // Stills the pad also when the cinematic is removed without reaching finish().
    shell::ZQ_rumble(world(), 0);
}

engine::SpriteId CH1_bossCine_03::picture() const { return spr_CH1_bossCine_03; }

void CH1_bossCine_03::created() {
    CH1_bossCinematic::created();
    // The middle of the room is only a fallback: endFight() writes the true form's place over it
    // once create() has returned.
    lastx = world().roomWidth() / 2.0;
    lasty = world().roomHeight() / 2.0;
}

void CH1_bossCine_03::finish() {
    auto& w = world();
    create<CH1_cineGirl2>(lastx, lasty);
    // endFight() put both to sleep, so they are woken before the cross is lowered.
    w.activate<CH1_john>();
    w.activate<CH1_holy>();
    kit::lowerCross(w);
    w.activate<CH1_pauseHANDLER>();
    w.sound().stopAll();
    // The light went out with John while he was away; he gets a new one.
    addLightOverlay(w, freshOverlayDepth);
}

// ---- The beaten girl --------------------------------------------------------------------------

void CH1_cineGirl2::created() {
    sprite = spr_CH1_cineGirl2;
    frameSpeed = 0;
    depth = -y;
    if (const engine::PathInfo* info = world().assets().find(path_CH1_cineGirl2)) {
        engine::Path crawl(*info);
        // Moves the first point of the path to where she was made, so the crawl starts at the spot
        // where the true form fell. The size test guards front(), which needs at least one point.
        if (crawl.size() > 0) crawl.change(0, x, y, info->points.front().speed);
        pathStart(crawl, crawlPace, engine::PathEnd::stop, true);
    } else {
        // Without the path no pathEnd() would come, so she goes straight to waiting; otherwise she
        // would never flee and the win would never be recorded.
        waiting = true;
    }
    colour = red;
}

void CH1_cineGirl2::step() {
    depth = -y;
    flash = !flash;
    colour = flash ? engine::white : red;
    if (!waiting) return;
    if (!fleeing) {
        // Forty steps pass standing; the next one falls through and already moves her.
        if (wait > 0) {
            --wait;
            return;
        }
        fleeing = true;
    }
    y -= fleePace;
    if (!playing(sfx_CH1_aaaa)) world().sound().play(sfx_CH1_aaaa, false, screamPriority);
    // At 30 a step, a flight from y = 500 passes 230 on the ninth step and reaches 200 on the
    // tenth, which is the win.
    if (y < goneAbove) win();
}

// CH1_BOSSWIN is set before the save and the unlock before its own write, so both reach the disk.
// After destroy() the calls go through w and not through her.
void CH1_cineGirl2::win() {
    auto& w = world();
    ch1(w).CH1_BOSSWIN = 1;
    w.destroy<CH1_bossBarrier>();
    if (playing(sfx_CH1_aaaa)) {
        stop(sfx_CH1_aaaa);
        play(sfx_CH1_killed);
    }
    CH1_writeSave(w, true);
    destroy();
    shell::ZQ_gimmeCheev(w, "CHEEV_CH1_Amy2");
    shell::globals(w).unlocks.UNLOCK_CBG1 = 1;
    shell::ZQ_writeUnlocks(w);
}

namespace {
/// The sheet coming off, the hand out of her and her true form falling apart.
const shell::Fill cinematicScare{
    areaMoments(), Moment{[](const engine::World& w) { return w.exists<CH1_bossCinematic>(); }}};
} // namespace

} // namespace chapter1
