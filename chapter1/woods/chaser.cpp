/*
 * Runs Mike's hunt from his arrival to John's death or his own flight. CH1_abeHANDLER creates him
 * at a border or in the cabin; his step() then steers toward the type held in target, which the
 * cross changes while it raises his counters. What differs by mode is read through binding, so
 * that must be set before created() runs. Touching John leads through catchJohn() to the kill
 * screen, whose end calls CH1_mikeyKillJohn(), while an edge zone removes a Mike who is not after
 * John. The fills at the end tie the hunt to scares, blockers, pausing and John's company.
 */
#include "chapter1/woods/chaser.hpp"
#include "engine/assets.hpp"

#include "chapter1/lines.hpp"

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"
#include "kit/warp.hpp"
#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

// Constant initialisation makes the list ready before the start-up code of any other file adds to
// it, in whatever order the files initialise.
constinit shell::HookList<engine::Type> later{"chapter 1's later Mikes"};

/// The kind of Mike who is about, the woods' before the later acts'; none when none is.
engine::Type mikeAbout(const engine::World& w) {
    if (w.exists<CH1_abe>()) return engine::Type::of<CH1_abe>();
    for (const engine::Type mike : later.entries())
        if (w.exists(mike)) return mike;
    return {};
}

/// A spawn point nearer than this to John is never used.
constexpr double spawnClearance = 200;
constexpr int borderNear = 36, borderFarX = 1260, borderFarY = 1044;
constexpr double cabinSpawnX = 552, cabinSpawnY = 780;

/// The voices of Mike's flights and of his cries, and how long each takes to fade once he is gone.
constexpr int fleeSlots[] = {fleeCry1, fleeCry2, fleeCry3, fleeCry4, fleeCry5};
constexpr int crySlots[] = {huntCry1, huntCry2, huntCry3, huntCry4, huntCry5, huntCry6, huntCry7};
constexpr double fleeFadeMs = 500, cryFadeMs = 1000;

bool inCabinRoom(const engine::World& w) { return w.room() == rm_CH1_cabinINSIDE; }

/// The warp of the border John faces, by the cross's angle: where a repelled Mike runs.
engine::Type woodsBorderFaced(const kit::Cross& cross) {
    // The angles are matched exactly, and down is 360: an angle of 0 falls through to the invalid
    // type, on which step() leaves both the target and the cross's light as they were.
    const double a = cross.angle;
    if (a == 360) return engine::Type::of<CH1_scrnwarpDOWN>();
    if (a == 180) return engine::Type::of<CH1_scrnwarpUP>();
    if (a == 90) return engine::Type::of<CH1_scrnwarpRIGHT>();
    if (a == 270) return engine::Type::of<CH1_scrnwarpLEFT>();
    return {};
}

} // namespace

ChaserCounters woodsCounters(CH1_abe& chaser) {
    CH1State& s = ch1(chaser.world());
    // These are references into the chapter's state, so repels outlive the Mike who took them and
    // the next one starts at the raised pace.
    return {s.CH1_MIKESCORE, s.CH1_MIKESPEED};
}

void dropMikesPage(CH1_abe& chaser) {
    chaser.world().create<CH1_lore_mike>(std::round(chaser.x), std::round(chaser.y));
}

const ChaserBinding& ownChaserBinding() {
    // Unbound he flees to whichever edge zone the room has, and counts for himself.
    static const ChaserBinding own{
        .borderFaced = [](const kit::Cross&) { return engine::Type::of<kit::screenEdgeWarp>(); },
        .counters =
            [](CH1_abe& m) {
                // Here the counters sit in the chaser himself: each unbound Mike starts at 0
                // repels and pace 18, and his count goes when he does.
                return ChaserCounters{m.repels, m.pace};
            }};
    return own;
}

const ChaserBinding& woodsBinding() {
    static constexpr double cabinPace = 12;
    // The binding holds bare pointers to this table and to the cabin's, and each chaser holds one
    // to the binding, so all three are static to outlast every Mike.
    static const ChaserPrey deer{
        .kind = engine::Type::of<CH1_deer>(),
        .fallen =
            [](const engine::Instance& d) { return static_cast<const CH1_deer&>(d).dead == 1; },
        .dying = sfx_CH1_killed};
    static const ChaserShelter cabin{
        .room = rm_CH1_cabinINSIDE, .pace = cabinPace, .refuge = engine::Type::of<CH1_shedwarp>()};
    static const ChaserBinding woods{.caught = &catchJohn,
                                     .borderFaced = &woodsBorderFaced,
                                     .counters = &woodsCounters,
                                     .lastRepel = &dropMikesPage,
                                     .tune = tunes_CH1_moonlight,
                                     .prey = &deer,
                                     .shelter = &cabin};
    return woods;
}

bool CH1_abe::sheltered() const {
    return binding->shelter && world().room() == binding->shelter->room;
}
bool CH1_abe::huntsJohn() const { return target == engine::Type::of<kit::Player>(); }

void CH1_abe::created() {
    auto& w = world();
    // An ended hunt removes him before he has a target or a cry, so an overriding created() must
    // check alive() after calling this one.
    if (!sheltered() && binding->counters(*this).repels >= ChaserRules::repelsToEnd) {
        destroy();
        return;
    }
    sprite = spr_CH1_abe;
    frameSpeed = 0;
    target = engine::Type::of<kit::Player>();
    // His prey, nearer than John, is taken first.
    if (const ChaserPrey* prey = binding->prey)
        if (const engine::Instance* p = w.nearest(prey->kind, x, y)) {
            // The prey wins only when strictly nearer, measured between boxes: at equal distance,
            // or with no player in the room, the target stays the player.
            const kit::Player* john = first<kit::Player>();
            if (john &&
                engine::World::boxDistance(*this, *p) < engine::World::boxDistance(*this, *john))
                target = prey->kind;
        }
    cry = choose({voice(w, huntCry1), voice(w, huntCry2), voice(w, huntCry3), voice(w, huntCry4),
                  voice(w, huntCry5), voice(w, huntCry6), voice(w, huntCry7), sfx_CH1_mikeaggro08});
    flee = choose({voice(w, fleeCry1), voice(w, fleeCry2), voice(w, fleeCry3), voice(w, fleeCry4),
                   voice(w, fleeCry5), sfx_CH1_mikeflee01, sfx_CH1_mikeflee02, sfx_CH1_mikeflee03});
    // An earlier Mike's exit or CH1_mikeEchoes may have faded these same sounds to 0, so their
    // gain is raised again before they are used.
    for (auto s2 : {cry, flee})
        if (s2.valid()) setGain(s2, 1);
    if (cry.valid()) play(cry);
}

void CH1_abeWoods::created() {
    // The base created() reads the counters and the prey through the binding at once, so it has to
    // be in place first.
    binding = &woodsBinding();
    CH1_abe::created();
    if (alive()) ch1(world()).CH1_DEADDIR = 270;
}

void CH1_abe::step() {
    auto& w = world();
    // The struct is const but its members are references, so the increments below change the
    // binding's counters themselves.
    const ChaserCounters counted = binding->counters(*this);
    depth = -y;

    if (kit::Cross* cross = touching<kit::Cross>(); cross && cross->shines()) {
        // Setting repel to 1 makes a light held on him for many steps count once. The first repel
        // takes the woods' counters from 0 and 18 to 1 and 20, the tenth to 10 and 38. In the
        // shelter repel stays 0 and nothing is counted.
        if (!sheltered() && repel == 0) {
            counted.speed += ChaserRules::speedPerRepel;
            counted.repels += 1;
            if (counted.repels >= ChaserRules::repelsToEnd && binding->lastRepel)
                binding->lastRepel(*this);
            repel = 1;
        }
        if (flee.valid() && !playing(flee)) {
            if (cry.valid()) stop(cry);
            setGain(flee, 1);
            play(flee);
        }
        if (!sheltered()) {
            // The target is replaced and the cross put out only when there is a border to run to;
            // otherwise he keeps his target although the repel has counted.
            if (const engine::Type faced = binding->borderFaced(*cross); faced.valid()) {
                target = faced;
                cross->lit = 0;
            }
        } else {
            target = binding->shelter->refuge;
        }
    }

    // With framesEvery at 4, framecycle runs 1, 2, 3 and the picture changes on the fourth step.
    if (++framecycle >= ChaserRules::framesEvery) {
        frame += 1;
        framecycle = 0;
    }

    // The pace is read after the cross has been handled, so a repelled Mike already flees at the
    // raised speed.
    const double speed = sheltered() ? binding->shelter->pace : counted.speed;
    if (const engine::Instance* goal = w.first(target)) moveToward(goal->x, goal->y, speed);

    if (binding->tune.valid()) {
        const bool shouting = (flee.valid() && playing(flee)) || (cry.valid() && playing(cry));
        setGain(binding->tune, shouting ? 0 : 1);
    }

    // Over his fallen prey he stands while its death sounds, then turns on John.
    if (const ChaserPrey* prey = binding->prey)
        if (const engine::Instance* p = w.first(prey->kind); p && prey->fallen(*p) && repel == 0) {
            if (playing(prey->dying))
                setSpeed(0);
            else
                target = engine::Type::of<kit::Player>();
        }
}

void CH1_abe::touch(kit::screenEdgeWarp&) {
    // A Mike after John runs across edge zones unharmed. With any other target, prey included,
    // reaching one removes him.
    if (huntsJohn()) return;
    if (flee.valid() && playing(flee)) setGain(flee, 0, 2000);
    // The counters are read and cleared is called while he still stands; destroy() comes last.
    if (binding->cleared && !sheltered() &&
        binding->counters(*this).repels >= ChaserRules::repelsToEnd)
        binding->cleared(*this);
    destroy();
}

void CH1_mikeEchoes::step() {
    auto& w = world();
    if (!w.exists<kit::Player>() || mikeAbout(w).valid()) return;
    const auto fade = [&](engine::SoundId s, double ms) {
        if (s.valid() && w.sound().playing(s)) w.sound().setGain(s, 0, ms);
    };
    // Together with the slots below, these must cover every sound created() can choose, eight
    // flights and eight cries; one left out would not be faded after he is gone.
    for (engine::SoundId flee : {sfx_CH1_mikeflee01, sfx_CH1_mikeflee02, sfx_CH1_mikeflee03})
        fade(flee, fleeFadeMs);
    for (int slot : fleeSlots) fade(voice(w, slot), fleeFadeMs);
    for (int slot : crySlots) fade(voice(w, slot), cryFadeMs);
    fade(sfx_CH1_mikeaggro08, cryFadeMs);
}

shell::HookList<engine::Type>& laterMikes() { return later; }

void catchJohn(engine::World& w, kit::Player& john) {
    // John has already crossed out of this room in this step: the catch screen would go with the
    // room and leave him frozen out of sight in the next, so the room he has left keeps Mike.
    if (w.leavingRoom()) return;
    w.sound().stopAll();
    if (w.exists<CH1_mikeKillScreen>()) return;
    // Caught, he goes nowhere: whatever he had set going stops. On the house's doorstep the
    // door's count would carry him in under the catch screen and leave the death behind.
    john.alarms.fill(-1);
    // John is woken again after the general stop, because the kill screen's created() still has to
    // hide him. The screen itself is created last, so the stop does not reach it.
    w.deactivateAll();
    w.activate(john);
    shell::freezeWorld(w, john);
    shell::ZQ_freezeJohn<kit::Player>(w, true);
    w.create<CH1_mikeKillScreen>(0, 0, -9000);
}

void CH1_abe::touch(kit::Player& john) {
    // Fleeing or not, his touch is the catch.
    if (john.spared()) return;
    if (binding->caught)
        binding->caught(world(), john);
    else
        john.kill();
}

void CH1_abeHANDLER::created() {
    auto& w = world();
    const CH1State& s = ch1(w);
    // The end of the hunt and CH1_ENDDEMO bar him from the woods only; the cabin always gets its
    // Mike, 25 steps after the handler is created.
    if (!inCabinRoom(w) && (s.CH1_MIKESCORE >= ChaserRules::repelsToEnd || s.CH1_ENDDEMO == 1)) {
        destroy();
        return;
    }
    if (inCabinRoom(w)) {
        countdown = 25;
        return;
    }
    // A 2 brings him after 1 to 150 steps; a 1 leaves the handler idle, as step() then returns at
    // once.
    spawnchance = randomInt(1, 2);
    if (spawnchance == 2) countdown = randomInt(1, 150);
}

void CH1_abeHANDLER::step() {
    auto& w = world();
    const bool cabin = inCabinRoom(w);
    if (spawnchance != 2 && !cabin) return;
    if (countdown > 0) {
        --countdown;
        return;
    }
    if (cabin) {
        w.create<CH1_abeWoods>(cabinSpawnX, cabinSpawnY);
        destroy();
        return;
    }
    // Sides 1 and 2 are left and right, where along is a y up to 1044; 3 and 4 are top and bottom,
    // where it is an x up to 1260.
    abedir = randomInt(1, 4);
    const int along = randomInt(borderNear, abedir <= 2 ? borderFarY : borderFarX);
    double px = 0, py = 0;
    switch (abedir) {
    case 1:
        px = borderNear, py = along;
        break;
    case 2:
        px = borderFarX, py = along;
        break;
    case 3:
        px = along, py = borderNear;
        break;
    default:
        px = along, py = borderFarY;
        break;
    }
    const kit::Player* john = w.first<kit::Player>();
    // Too near, the handler stays with its countdown at 0 and draws a new side and point next
    // step. With John at (100, 500), the point (36, 500) is 64 away and refused, while (36, 700)
    // is about 210 away and taken.
    if (john && std::hypot(px - john->x, py - john->y) <= spawnClearance) return;
    w.create<CH1_abeWoods>(px, py);
    destroy();
}

void CH1_mikeKillScreen::created() {
    sprite = spr_CH1_mikeKillScreen;
    frame = 35;
    xscale = yscale = 7;
    // All sound is stopped before the screen's tune starts; the other way round would silence the
    // tune too.
    world().sound().stopAll();
    music = play(tunes_mikescreen);
    pitchMod = 1;
    each<kit::Player>([](kit::Player& j) {
        j.canmove = 0;
        j.alpha = 0;
    });
}

void CH1_mikeKillScreen::step() {
    auto& w = world();
    if (frame <= lastFrame) {
        pitchMod += 0.01;
        w.sound().setPitch(music, pitchMod);
        red = randomInt(1, 3) == 1;
        return;
    }
    destroy();
    // catchJohn() put Mike to sleep with the rest of the room, so everything is woken before
    // CH1_mikeyKillJohn() looks for him and his place.
    w.activateAll();
    w.sound().setPitch(music, 1);
    CH1_mikeyKillJohn(w);
}

void CH1_mikeKillScreen::drawScreen() {
    auto& s = drawSprite(sprite, frame, 312, 0);
    s.xscale = s.yscale = xscale;
    s.colour = red ? engine::Colour{255} : engine::white;
}

void CH1_mikeScrn::created() {
    sprite = spr_CH1_mikeScrn;
    xscale = yscale = 6.75;
    play(tunes_mikescreen, true);
    if (const auto* info = world().sprite(sprite)) frame = randomInt(0, info->frames - 1);
    create<shell::ZQ_rumbleFade>();
}

void CH1_mikeScrn::step() {
    auto& w = world();
    const int pad = shell::globals(w).GPSLOT;
    if (!(w.input().pressed(engine::Key::escape) ||
          w.input().padPressed(pad, engine::PadButton::start)))
        return;
    // This undoes refuseWhileHunted(): the screen's own tune ends, the paused sounds go on, and
    // the world and the sleeping menu wake.
    stop(tunes_mikescreen);
    w.sound().resumeAll();
    w.activateAll();
    destroy();
}

void CH1_mikeScrn::drawScreen() {
    auto& s = drawSprite(sprite, frame, 312, 0);
    s.xscale = s.yscale = xscale;
}

void CH1_miketarg::created() { kit::takeZoneShape(*this); }

void CH1_eventmike::created() {
    sprite = spr_CH1_abe;
    frameSpeed = 0;
    depth = 20;
}

void CH1_eventmike::step() {
    if (++framecycle >= ChaserRules::framesEvery) {
        frame += 1;
        framecycle = 0;
    }
    if (const auto* mark = first<CH1_miketarg>()) moveToward(mark->x, mark->y, pace);
}

void CH1_eventmike::touch(CH1_miketarg&) {
    destroy();
    world().destroy<CH1_miketarg>();
}

void CH1_miketrig::created() { kit::takeZoneShape(*this); }

void CH1_miketrig::touch(kit::Player&) {
    // The trigger goes at the first touch even when the key is already held and no Mike is sent.
    destroy();
    if (ch1(world()).CH1_HASKEY == 0) world().create<CH1_eventmike>(774, 186);
}

void CH1_mikeyKillJohn(engine::World& w) {
    const kit::Player* john = kit::player(w);
    if (!john || john->spared()) return;
    // When John has no way, CH1_DEADDIR keeps its earlier value, such as the 270 set when a Mike
    // of the woods was created.
    if (const auto way = john->way()) ch1(w).CH1_DEADDIR = static_cast<int>(way->angle);
    // The Mike of the woods when there is one, else the Mike of a later act.
    const engine::Type caught = mikeAbout(w);
    std::optional<kit::DeathPlace> place;
    if (caught.valid())
        if (const engine::Instance* mike = w.first(caught))
            place = kit::DeathPlace{mike->x, mike->y, std::nullopt};
    kit::runKillRoad(w, killRoad(Death::chaserCatch), place);
    // Mike is removed only now, since the place of death was read from him above.
    if (caught.valid()) w.destroy(caught);
}

VORSA_OBJECT(CH1_abe);
VORSA_OBJECT(CH1_abeWoods);
VORSA_OBJECT(CH1_miketarg);
VORSA_OBJECT(CH1_eventmike);
VORSA_OBJECT(CH1_miketrig);
VORSA_OBJECT(CH1_abeHANDLER);
VORSA_OBJECT(CH1_mikeKillScreen);
VORSA_OBJECT(CH1_mikeEchoes);
VORSA_OBJECT(CH1_mikeScrn);

namespace {
/// Mike's face over the frozen world, his kill screen, or their music: with John about or not.
bool mikeScreens(const engine::World& w) {
    return w.sound().playing(tunes_mikescreen) || w.exists<CH1_mikeScrn>() ||
           w.exists<CH1_mikeKillScreen>();
}
const shell::Fill chaserScares[] = {
    {areaMoments(), Moment{[](const engine::World& w) { return w.exists<CH1_abe>(); }}},
    {playerlessMoments(), Moment{&mikeScreens}}};
const shell::Fill chaserBlocks{blockerTypes(),
                               BlockerType{Blocker::mike, engine::Type::of<CH1_abe>()}};
} // namespace

namespace {
/// While Mike hunts, there is no pausing: the world freezes under his scare screen.
bool refuseWhileHunted(engine::Instance& menu) {
    auto& w = menu.world();
    bool hunted = false;
    // One Mike not yet repelled is enough to refuse the pause. In the cabin the cross leaves repel
    // at 0, so pausing stays refused there even while he runs for the refuge.
    w.each<CH1_abe>([&](CH1_abe& mike) { hunted = hunted || mike.repel == 0; });
    if (!hunted) return false;
    // Pausing comes before the scare screen is created, so the tune that screen starts is not
    // paused with the others.
    w.sound().pauseAll();
    shell::freezeWorld(w, menu);
    menu.deactivate();
    w.create<CH1_mikeScrn>(0, 0);
    return true;
}

const shell::Fill huntRefusesPause{pauseRefusal(), PauseRefusal{&refuseWhileHunted}};
} // namespace

namespace {
const shell::Fill echoesKeepCompany{johnsCompany(), engine::Type::of<CH1_mikeEchoes>()};
} // namespace

} // namespace chapter1
