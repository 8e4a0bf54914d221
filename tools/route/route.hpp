#pragma once
// Routes: the game played from power-on by a player who sees the screen, hears the speakers and
// acts only by pressing keys or pad buttons. A route is a short list of goals; each goal knows how
// to tell that it has arrived and what to press until it does. The player never writes a flag,
// moves anyone or spares himself: he may die, and then he continues as a person would.
//
// What a goal is handed, `Run`, is all a person at the screen has and nothing more:
// - `run.sight`: the last picture (sprites with frame, place, opacity and tint; texts) and the
//   sounds playing;
// - `run.map`: the map he learns: the room he is in (he tells it by the picture), its size, its
//   walls and where its floor runs out to the picture's edge; what is in it he finds on the
//   picture (`drawn`, moves.hpp) or by trying, and chapter 1's woods he maps for himself as he
//   walks them (`run.woods`, woods_map.hpp);
// - his own body, read from his sprite on the picture (`body` in moves.hpp): where it stands, the
//   way it faces, how fast he has seen it walk and whether it answered his last presses;
// - what he remembers: `run.memory` (the goal's), `run.watch` (the room's) and the rest of `Run`
//   (his deaths, the rooms he has entered, what he saw of the attic).
// - what he has done, as he saw it happen (`run.done`), and what the last save he saw made holds
//   (`run.kept`): a continue brings that back.
// The world itself stays inside the runner, for stepping, drawing, the judge of the play
// (`Judge`, handed to a route's `finalCheck` only) and the tools that take over from a route
// (`Options`). A goal is handed `Run` and nothing else, and nothing in `Run` leads to the world.

#include "engine/assets.hpp"
#include "engine/audio_state.hpp"
#include "engine/draw_list.hpp"
#include "engine/headless.hpp"
#include "engine/input_frame.hpp"
#include "engine/world.hpp"

#include "kit/warp.hpp"

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace route {

class Pictures;

/// What a person can do with his hands: the four directions, confirm (also the cross), back,
/// skip (held through a cinematic) and pause. On a pad they are the buttons the README's table
/// of controls names.
enum class Control : std::uint8_t { up, down, left, right, confirm, back, skip, pause, count };

/// The keyboard or the pad in the player's hands, turning what he holds in a step into the
/// step's input with its presses and releases.
class Hands {
public:
    explicit Hands(bool padOnly) : padOnly_(padOnly) {}
    void hold(Control c) { now_.set(static_cast<std::size_t>(c)); }
    /// Holds it only if it was up in the last step, so that every call is a fresh press.
    void tap(Control c);
    bool heldBefore(Control c) const { return before_.test(static_cast<std::size_t>(c)); }
    /// The input of this step; what was held is forgotten for the next one.
    engine::InputFrame frame();
    bool padOnly() const { return padOnly_; }

private:
    static constexpr std::size_t controls = static_cast<std::size_t>(Control::count);
    bool padOnly_;
    bool plugged_ = false;
    std::bitset<controls> now_, before_;
};

struct Run;
struct Judge;

/// One thing to reach on the way. `act` runs each step until `arrived` holds; a goal that takes
/// more than `limit` steps fails the route.
struct Goal {
    std::string name;
    int limit = 3000;
    std::function<bool(Run&)> arrived;
    std::function<void(Run&)> act;
    /// A goal of play: after a death and continue the route goes back to the first such goal
    /// that no longer holds.
    bool inPlay = false;
};

struct Route {
    std::string name;
    std::vector<Goal> goals;
    bool padOnly = false;
    /// Played in Japanese, chosen on the language screen.
    bool japanese = false;
    /// Checks on the world once every goal has arrived (files written, flags kept); an empty
    /// text means all is well. The judge of the play, not the player: it alone reads the world.
    std::function<std::string(const Judge&)> finalCheck;
    /// Files of an earlier play that lie in the user folder at power-on, by name: the save a
    /// route starts from.
    std::vector<std::pair<std::string, std::string>> startsWith = {};
    /// The storefront's statistics as an earlier play left them, by name.
    std::vector<std::pair<std::string, std::int64_t>> storefrontHolds = {};
};

/// Hands `forget` every play as it ends, for what a goal file keeps of each play by the play.
void whenAPlayEnds(std::function<void(const Run*)> forget);

/// Lets go of `kept`'s entry for each play as the play ends: a goal file's store of what it
/// keeps of each play beside `Run::memory` (what he learned of a maze, the order of a star),
/// so that a play begun after it in the same process, even at the same address, starts knowing
/// nothing. Answers true, to be kept in a static beside the store.
template <class Kept> bool forgottenWithEachPlay(Kept& kept) {
    whenAPlayEnds([&kept](const Run* run) { kept.erase(run); });
    return true;
}

/// The routes of the game, in the order `devtool list routes` prints them.
std::span<const Route> routes();
const Route* routeNamed(std::string_view name);

/// Under the sheet in the attic: burning her from a side, or drawing the shadows off her by
/// way of the attic's corners.
enum class SheetMove : std::uint8_t { burn, lure, across, back };
struct SheetPlan {
    SheetMove move = SheetMove::burn;
    int corner = 0; ///< the corner he is walking to: 0 left, 1 right
};

/// What a goal may keep between its steps: the way it is walking and how it is going.
struct Memory {
    std::vector<std::pair<double, double>> way; ///< the points still to walk to
    double goalX = -1, goalY = -1;
    std::optional<std::pair<double, double>> zone; ///< the centre of the zone he is walking into
    int pushing = 0; ///< steps he has pressed on from the spot into that zone
    /// Pressing on through a drawn way that does not let him by: the steps it has held him, and
    /// the way (-1 or 1) he edges along it to find the gap.
    int throughHeld = 0, edging = 1;
    /// The height he keeps through a doorway in a side wall, chosen as he sets off for it.
    struct Lane {
        std::string room;
        int side = -1; ///< a kit::Side, or none
        double at = 0;
    } lane;
    std::vector<std::pair<double, double>> badSpots; ///< spots a wall kept him from it at
    std::string wayRoom;
    int wayAge = 0;
    double lastX = 0, lastY = 0;
    int stuck = 0;    ///< steps without moving while walking
    int liningUp = 0; ///< steps in a row he has stepped across onto the line of a gap
    int wiggle = 0;   ///< steps left of a sidestep out of a jam
    Control wiggleWay = Control::left;
    int searchAt = 0;     ///< the place in a search of several rooms
    int searchScore = -1; ///< what the search was for; a new one starts it over
    int linger = 0;       ///< steps he has waited in the room the search brought him to
    SheetPlan sheet;      ///< how the fight under the sheet in the attic is going
    int dodge = 0;        ///< the way he steps off a rush of hers: -1, 1, or 0 when none comes
    bool dodgeVertical = false; ///< her rush runs up or down the screen
    /// Her rush heard in the dark along a line he does not know: the second way he steps, off
    /// the line up the screen and the one across it at once; 0 when he knows it.
    int dodgeAlso = 0;
    /// The dash of her true form, as he saw it leave her: from where, through where he stood.
    struct Dash {
        bool seen = false;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        double way = 0;              ///< the side of its line he steps to
        double lastX = 0, lastY = 0; ///< where it was last seen
        int at = -1000;              ///< the step it was last seen
    } dash;
    /// The cursed prop he is wearing down: the place he burns it from, and how it goes there.
    struct Burn {
        int aim = -1;           ///< which of the prop's places, or none chosen
        int litSteps = 0;       ///< steps with the lit cross held at that place
        int stirredAt = -1000;  ///< the last step the prop was seen to stir under the light
        bool there = false;     ///< he has reached the place
        int walking = 0;        ///< steps on the way to it
        std::vector<int> tried; ///< places where the cross did not reach it
    } burn;
    /// A thing he looks for with his light in the dark: where he last saw it, and how far his
    /// look round has gone (the spot he looks from, the way he has turned to, the steps held).
    struct Look {
        bool seen = false;
        double x = 0, y = 0;
        int at = -1000; ///< the step it was last seen
        int spot = 0, turn = 0, held = 0;
        int walking = 0; ///< steps on the way to the spot he looks from
    } look;
    /// What he last walked for that the picture showed him in the dark (its picture's name),
    /// where it was.
    struct LastSeen {
        std::string what, room;
        std::vector<engine::Instance::Bounds> boxes;
    } lastSeen;
    /// The fight in Lisa's back room as he follows it: the turn the picture shows, and the
    /// flight of the thing out of her to its pot, told from its false ones by its speed.
    struct Pots {
        int turn = 0;         ///< a turn of the fight, as the goal names them
        bool started = false; ///< its flight has set off from where it rose to
        double fromX = 0, fromY = 0;
        bool tracking = false;               ///< he has the fast one in his eye
        double x = 0, y = 0, vx = 0, vy = 0; ///< where it last was, and how it moved
        bool chosen = false;                 ///< the pot he reckons it went into
        double potX = 0, potY = 0;
        bool belowIt = false;        ///< he stands below that pot to burn it
        int unseen = 0;              ///< pictures in a row without it
        int hidden = 0;              ///< steps since it went into its pot
        int seenRun = 0;             ///< pictures in a row with it
        std::uint64_t cry = 0;       ///< the last of its cries out of a pot he heard
        double fleeX = 0, fleeY = 0; ///< where he falls back to out of its reach
    } pots;
    bool fleeing = false; ///< running from the demon of the pit until he has room to burn it
    double demonPace = 4; ///< the fastest he has seen the demon of the pit come
    /// The one shot of the final act as he lines it up: where he stands for it, the way he
    /// faces (a Facing), and whether he has stepped out to come back to a target that fled.
    struct Shot {
        bool chosen = false;
        std::string room;
        double x = 0, y = 0;
        int facing = 0;
        bool away = false;
    } shot;
};

/// What the player has before him after a step: the sprites of the last picture that the views
/// showed of the room (what, which frame, where, how opaque, how tinted) and the sounds he hears.
/// The fights decide from this alone, as a person at the screen does.
///
/// It is the one way a goal sees. `look` takes the step's draw list and leaves out what the
/// screen does not show: what an opaque cover drawn over it hides whole (a fade at its blackest,
/// the sheet over a room being entered, the black behind a page) and what lies in the black of a
/// carried light's darkness past its light (darkness.hpp). A goal asks `shows`, `first` and
/// `all` for what is in sight, `lit` and `dark` for the darkness, and remembers for itself (in
/// `run.memory` or `run.watch`) where it last saw what the dark or a cover took from it: a
/// thing out of sight is not gone.
struct Sight {
    struct Sprite {
        engine::SpriteId sprite;
        int frame = 0;
        double x = 0, y = 0, alpha = 1;
        engine::Colour colour = engine::white;
        double xscale = 1, yscale = 1; ///< the size it is drawn at, against its picture's own
    };
    struct Text {
        std::string utf8;
        double x = 0, y = 0;
        engine::Colour colour = engine::white;
    };
    std::vector<Sprite> sprites; ///< back to front
    std::vector<Text> texts;     ///< in the room and on the screen
    std::vector<engine::VoiceState> sounds;
    int step = 0;       ///< the step the picture was drawn in
    bool drawn = false; ///< the step made a picture of the room he is in

    std::vector<Sprite> all(engine::SpriteId s) const;
    std::optional<Sprite> first(engine::SpriteId s) const;
    bool shows(engine::SpriteId s) const { return first(s).has_value(); }
    bool hears(engine::SoundId s) const;
    /// A line spoken in either language: its English recording or its Japanese one.
    bool hears(engine::SoundId english, engine::SoundId japanese) const {
        return hears(english) || hears(japanese);
    }
    /// A page of reading over the whole screen (a note, an epilogue) of a room `width` by
    /// `height`: its text block stands at the page's left margin, scrolled by whole lines.
    bool showsPage(double width, double height) const;
    /// The row of a menu that the cursor `cursor` points at: the rows are the labels lined up
    /// with the one beside it, counted from the top. None while no such cursor is shown.
    std::optional<int> cursorRow(engine::SpriteId cursor) const;
    /// The row of a menu whose label stands at height `y` (a mark beside it, a value), counted
    /// from the top as `cursorRow` counts. None when no label stands there.
    std::optional<int> rowAt(double y) const;
    /// The words of a page of reading shown over the whole screen, as they stand on it (the same
    /// words whatever the scroll); none while no page is shown.
    std::optional<std::string> pageText(double width, double height) const;
    /// The yellow prompt under such a page that says a confirm closes it: read to its end.
    bool showsPageEnd(double width, double height) const;
    /// Takes in a step: the sounds always, the picture when the step made one.
    void look(const engine::World& world, int atStep);
    /// The picture shows this point of the room in the light: no darkness of a carried light
    /// lies black over it.
    bool lit(double x, double y) const;
    /// Some darkness of a carried light lies black over the room on the picture.
    bool dark() const { return !darkness_.empty(); }

private:
    std::vector<engine::DrawSprite> darkness_; ///< the darkness black over the room, as drawn
    Pictures* pictures_ = nullptr;
};

/// What he has watched of what hunts him, from picture to picture, while he stays in a room.
struct Watch {
    /// The haunting girl and the attic girl's own form: the marks they leave unseen, their ring,
    /// and which of the four he is trying.
    struct Figure {
        bool seen = false;
        double x = 0, y = 0;
        int at = -1000; ///< the step she was last seen
    } girl, mike, demon;
    /// Where Mike stood as he last turned to run, and the step he was last seen running.
    Figure mikeTurned;
    std::vector<std::pair<double, double>> marks; ///< the marks on the last picture
    int markAt = -1000;                           ///< the step the newest mark appeared
    double markX = 0, markY = 0;
    int ringAt = -1000;    ///< the step her ring was last seen
    int ringBegan = -1000; ///< the step the ring he is answering began
    int ringOrder[4] = {0, 1, 2, 3};
    int ringTry = 0;           ///< which of ringOrder he is facing
    int ringLit = 0;           ///< steps with the lit cross on that one
    int gripAt = -1000;        ///< the last step she was seen holding him
    bool repelCounted = false; ///< her last ring or grip is counted as driven off
    int hurtAt = -1000;        ///< the last step her hurt cry was heard
    int crossOutAt = -1000;    ///< the last step he held his cross up and it showed no light
    int droppedAt = -1000;     ///< the last step he took her for driven off by that
    int stalkHeardAt = -1000;  ///< the last step the house's tune wavered as she stalks
    /// The shadows under the attic sheet, as he follows them: where each was last seen, whether
    /// it was moving then, and how many steps it has kept so.
    struct Shadow {
        double x = 0, y = 0;
        bool moving = false;
        int beat = 0;
        int seenAt = 0;
        double lastX = 0, lastY = 0; ///< where it was last seen
    };
    std::vector<Shadow> shadows;
    /// The sheet stage by ear, for the shadows the dark hides: the first comes out of the top
    /// right corner as her tune begins, the second out of the top left once she has cried out
    /// under the light a while longer.
    struct SheetHeard {
        std::uint64_t tune = 0, hurt = 0; ///< the voices of each he heard last
        int hurts = 0;                    ///< her cries since the tune began
        bool second = false;              ///< he has reckoned the second shadow in
    } sheetHeard;
    /// Her true form: where she stood, how many runs she has set off on since her entry, and
    /// how far she has come on the one she runs.
    struct Runner {
        bool seen = false;
        double x = 0, y = 0;
        int at = -1000;
        bool running = false;
        int still = 0; ///< pictures in a row in which she stood fully shown
        int runs = 0;
        int runFrom = 0;       ///< the step the run he watches began
        double travelled = 0;  ///< px she has come on it, sighting to sighting
        bool dashSeen = false; ///< a dash has left her since she last stood still
        /// Her runs as the speakers tell them, for when the dark hides her: each sets off with a
        /// whoosh after she has stood (her casts, or a silence), and one ends at her first cast.
        struct Heard {
            std::uint64_t whoosh = 0, cast = 0; ///< the last voice of each he heard
            int whooshAt = -1000, castAt = -1000;
            int heardAt = -1000; ///< the last step a whoosh was heard at all
            int runs = 0;
            int runFrom = -1000;     ///< the step the last run was heard to set off
            double strokeSteps = 0;  ///< steps the strokes he timed took, all told
            double strokeLength = 0; ///< px of the star's lines those strokes ran along
        } heard;
    } runner;
    int stage = -1;                     ///< the stage of the attic fight the picture shows
    std::optional<Sight::Sprite> sheet; ///< her form under the sheet, as last seen
    struct Seen {
        double x = 0, y = 0;
        int at = -1000;
    };
    std::vector<Seen> shots; ///< her shots as last seen (they blink)
    /// Things of the story he has seen lying or standing here, to tell when they go.
    bool keySeen = false, noseSeen = false, barrierSeen = false;
    /// A note lay on the last picture without a page over it.
    bool noteLying = false;
    /// Where the page Mike leaves lies: a note that showed where he was just seen.
    std::optional<std::pair<double, double>> mikesPage;
    /// Where he last saw the key, the nose and the barrier lie: in the dark a thing is gone only
    /// when the light falls on its place and shows it empty.
    std::pair<double, double> keyAt, noseAt, barrierAt;
    std::optional<std::pair<double, double>> stoodAt; ///< where his body was last on the picture
    /// The ways out he keeps clear of (`Run::avoid`) as he last saw them here: in the dark such a
    /// way is gone only when the light falls on its place and shows it empty.
    struct Way {
        engine::SpriteId sprite;
        engine::Instance::Bounds box;
    };
    std::vector<Way> waysSeen;
};

struct Run;

/// The map a player learns of the room he is in: its name and size, its walls, and where the
/// floor runs out to the picture's edge. It answers nothing by the game's types: what lies or
/// stands in a room he knows by its picture (`Sight`, `drawn`), and what draws nothing (a way
/// out, a trigger) only by walking where the picture suggests and finding it there.
class Map {
public:
    struct Zone {
        engine::Instance::Bounds box;
        /// What the picture shows there, and its frame; none for a stretch of open floor.
        engine::SpriteId sprite = {};
        int frame = 0;
        double cx() const { return (box.left + box.right) / 2; }
        double cy() const { return (box.top + box.bottom) / 2; }
    };
    engine::RoomId room() const;
    std::string_view roomName() const;
    double width() const;
    double height() const;
    /// The width of another room of the game, as its layout has it.
    double widthOf(engine::RoomId room) const;
    /// The stretches of a side of the room where the floor runs out to the picture's edge: where
    /// a body of that box, kept off `walls`, can stand against the edge. Each is a zone just
    /// past the edge, to walk on into: a way out, if the room has one there.
    std::vector<Zone> edge(kit::Side side, const engine::Instance::Bounds& body,
                           engine::Type walls) const;
    /// A body's box (relative to its place) at (x, y) meets something of `type` there.
    bool blocked(const engine::Instance::Bounds& body, double x, double y, engine::Type type) const;
    /// The box of a sprite's picture round its place.
    engine::Instance::Bounds spriteBox(engine::SpriteId sprite) const;
    /// The frames of a sprite's picture: one for a thing that never stirs.
    int frames(engine::SpriteId sprite) const;
    /// The words of a note of the game, line `line` of a chapter's notes, as a page of reading
    /// shows them in the language he reads.
    std::string noteWords(int chapter, int line) const;
    /// A path marked on a room's floor (the attic's star), as its art lays it out.
    const engine::PathInfo* path(engine::PathId path) const;

private:
    friend struct Runner;
    const engine::World* world_ = nullptr;
    const Sight* sight_ = nullptr;
};

/// His own body as the picture showed it in the last step, and what he made of it.
struct Self {
    int at = -1; ///< the step it was last read in
    bool seen = false;
    double x = 0, y = 0;
    int facing = 0;          ///< a Facing
    engine::SpriteId sprite; ///< the sprite it showed
    int stillPresses = 0;    ///< steps in a row he pressed to walk and it did not answer
    int heldSince = 0;       ///< the step he took it that he cannot move
    double pace = 10; ///< the step he has seen it take most often walking, px (10 till he has)
    std::map<int, int> steps; ///< how often he has seen each length of step, in tenths of a px
};

/// What he has done of chapter 1's story, each as the picture or the speakers told it him.
struct Deeds {
    bool key = false;        ///< the key is gone from the cabin, into his hand
    bool nose = false;       ///< the clown's nose is gone from the hidden road, into his hand
    bool foxMet = false;     ///< the fox by the bones spoke to him
    bool house = false;      ///< he has stood in the house's hall
    bool nightmare = false;  ///< he has dreamt the nightmare of the house
    bool atticBegun = false; ///< the barrier closed the attic behind him
    bool atticWon = false;   ///< and it went again, with her beaten
    bool mirrorShattered = false;
    bool demonBeaten = false; ///< the demon of the pit fell, and left its page
    int ending = 0;           ///< the target his one shot felled: 1 girl ... 5 Mike on the road
    std::set<std::string, std::less<>> notes; ///< the notes he took, by name
    bool took(engine::Type note) const { return notes.contains(note.name()); }
};

/// A route being played, as the player has it: the hands, what he sees and what he remembers, and
/// where he is on his list.
struct Run {
    Run(bool padOnly, std::uint64_t s)
        : hands(padOnly), seed(s), whim(static_cast<std::uint32_t>(s)) {}
    /// What the goal files kept of this play (`keptForEachPlay`) goes with it.
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    Hands hands;
    Map map;
    Self self;
    std::uint64_t seed = 1;
    int step = 0;     ///< steps since power-on
    int goalStep = 0; ///< steps spent on the current goal
    Memory memory;
    Sight sight;
    Watch watch; ///< forgotten on entering another room
    int deaths = 0;
    bool japanese = false; ///< the languages the player chooses on the language screen
    /// What he has done in chapter 1 since its start, as he saw it happen (the key gone from the
    /// cabin, the barrier up in the attic and down again, a page read, the target that fell).
    Deeds done;
    /// The save he last saw being made (the saving icon showed): where he stood and what he had
    /// done by then. Continuing, after a death or from the hub, brings him back to it.
    struct Saved {
        std::string room;
        double x = 0, y = 0;
        Deeds deeds;
    };
    std::optional<Saved> kept;
    /// What he had done when he was last in each room of the chapter: a continue that brings him
    /// back elsewhere than the save he saw made (the game keeps some moments unannounced) finds
    /// him with what he had there.
    std::map<std::string, Deeds, std::less<>> doneIn;
    /// The words of every page he has read, to know them again in the hub's notes viewer.
    std::set<std::string, std::less<>> pagesRead;
    /// The step the saving icon was last on the picture; a page of reading was on the last one;
    /// the room he was in.
    int savingSeenAt = -1000;
    bool pageOpen = false;
    std::string noticedIn;
    /// The game mode (0 normal, 1 flashlight, 2 lantern) and speed factor the new-game screen
    /// showed when he started the chapter from it.
    int startedMode = 0, startedTurbo = 1;
    /// The pictures of the ways out of a room that he keeps clear of while walking, unless he
    /// means to walk into them (a door, an open stair): where the picture shows them, or where
    /// he last saw them while the dark hides their place (`Watch::waysSeen`). The goal's own,
    /// like `keepOffEdges` and `keepOff`: each is let go when the goal ends.
    std::vector<engine::SpriteId> avoid;
    /// The spots where a step of his took him out of a room he did not mean to leave: he keeps
    /// off them too while he keeps clear of the ways out, and walks there only to take them.
    struct Thrown {
        std::string room;
        engine::Instance::Bounds box; ///< the floor his body stood on as it went
    };
    std::vector<Thrown> thrown;
    /// The last step he walked on purpose into a thing or through a drawn way, or off a side.
    int meantAt = -1000;
    /// He keeps off the picture's edges, where the floor may run out into another place, but
    /// for the one he means to walk off.
    bool keepOffEdges = false;
    /// Floor he keeps clear of while walking, as he knows it from the picture: what lies past
    /// the doorways and stairs that he does not mean to take.
    std::vector<engine::Instance::Bounds> keepOff;
    /// The player's own choices where any will do, from the seed.
    std::minstd_rand whim;
    /// What he saw of the attic fight, for the checks at the end: the most shadows at once, and
    /// the pace of her true form on the star.
    struct Attic {
        int mostShadows = 0;
        /// The pace of her true form on the star, px a step, as he measured it on the picture.
        std::vector<double> trueGirlPaces;
        int stage = -1;              ///< the stage he last fought in
        int caughtIn[3] = {0, 0, 0}; ///< deaths in each stage
    } attic;
    /// He has beaten the attic and walks the final act, gun in hand: what he meets is a target.
    bool finalAct = false;
    /// The step of the last end screen on which he first heard the fox's tune; -1 for none.
    int bonusTuneAt = -1;
    /// The times he has seen the girl of the house driven off since the nightmare.
    int repels = 0;
    /// How often each room was entered since power-on, the first room included.
    std::map<std::string, int, std::less<>> entered;
    int timesIn(std::string_view room) const {
        const auto it = entered.find(room);
        return it == entered.end() ? 0 : it->second;
    }

    bool inRoom(std::string_view room) const { return map.roomName() == room; }

    /// A place on his map of chapter 1's woods (woods_map.hpp).
    struct WoodsCell {
        int row = 0, col = 0;
        auto operator<=>(const WoodsCell&) const = default;
    };
    /// Where he reckons himself in the woods, none while he has lost his way; and the clearing
    /// and the spot he last saw his body at in them.
    struct Woods {
        std::optional<WoodsCell> at;
        bool inWoods = false;
        std::string room;
        double x = 0, y = 0, width = 0, height = 0;
    } woods;
};

struct Options;
struct Outcome;

/// What he takes in after each step, whatever the goal: the deeds the picture and the speakers
/// tell of, the saves he sees being made, and the pages he reads.
void notice(Run& run);
/// What he takes to have done once a continue has brought him back from the death room: the
/// save he saw made, or what he had when last in the room he wakes in.
void continued(Run& run);

/// The judge of a play, once every goal has arrived: the play as the player had it, the game as
/// it stands (its files, its flags) and the storefront. Only the runner makes one, for a route's
/// `finalCheck`; a goal, handed only `Run`, cannot reach it.
class Judge {
public:
    const Run& run;
    engine::World& world() const { return world_; }
    engine::headless::MemoryStorefront& store() const { return store_; }

private:
    friend Outcome play(const Route&, engine::ReadFiles&, const engine::AssetCatalog&,
                        const Options&);
    Judge(const Run& r, engine::World& w, engine::headless::MemoryStorefront& s)
        : run(r), world_(w), store_(s) {}
    engine::World& world_;
    engine::headless::MemoryStorefront& store_;
};

struct Options {
    std::uint64_t seed = 1;
    bool japanese = false;
    /// The user folder the game keeps its files in; none: a fresh, empty one in memory.
    engine::UserFiles* user = nullptr;
    /// Called after each step; the step's picture is in the world's draw list.
    std::function<void(const Run&, const engine::World&)> afterStep;
    /// Progress lines: each goal reached.
    std::function<void(std::string_view)> say;
    /// Called once every goal has arrived, before the final check, with the world: a tool that
    /// takes over from a route (the monkey) plays on from here.
    std::function<void(Run&, engine::World&)> arrived;
    /// Called once when the route ends, arrived or not, with the user folder the game wrote.
    std::function<void(const Run&, const engine::headless::MemoryFiles&)> atEnd;
};

struct Outcome {
    bool arrived = false;
    std::string message; ///< why it failed: goal, room, step, seed
    int steps = 0;
    int deaths = 0;
};

/// Plays a route from power-on, over a fresh, empty user folder unless it is handed one.
Outcome play(const Route& route, engine::ReadFiles& pack, const engine::AssetCatalog& catalog,
             const Options& options);

} // namespace route
