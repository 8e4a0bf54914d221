#pragma once
// The world: the instances of the current room, the room itself, the step, and what the
// step offers the platform (a picture and the sounds to follow).
//
// A step, in order:
//   1. input is sampled; pad hot-plug events reach their listeners
//   2. begin-step events   3. step events   4. alarms, then timelines
//   5. motion, then paths  6. touches       7. end-step events
//   8. draw events by depth, then the screen pass   9. animation frames advance
//  10. a requested room change or restart takes effect
// Within a pass, and at equal depth, instances go oldest first. One made or reactivated during a
// pass sits that pass out and joins the later ones.
//
// The world is deterministic and touches nothing outside: files, clock and randomness come in
// through Services.

#include "engine/audio_state.hpp"
#include "engine/background_layer.hpp"
#include "engine/draw_list.hpp"
#include "engine/input.hpp"
#include "engine/input_frame.hpp"
#include "engine/object.hpp"
#include "engine/services.hpp"
#include "engine/sound.hpp"
#include "engine/timeline.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AssetCatalog;
struct FontInfo;
struct RoomInfo;

/// The code that runs when a room is entered, after its placed instances have been made and
/// before their room-start events. Rooms are data; this binds C++ to one of them:
///
///     const RoomStart cabinInside{rm_CH1_cabinINSIDE, [](World& world) {
///         if (!world.state<CH1State>().hasKey) world.create<CH1_key>(612, 540);
///     }};
///
/// One room has at most one start code.
class RoomStart {
public:
    using Code = void (*)(World&);
    RoomStart(RoomId room, Code code);

    /// The start code of a room; null when it has none.
    static Code find(RoomId room);
};

class World {
public:
    World(Services services, const AssetCatalog& assets);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- The runner's side ----------------------------------------------------------------------

    /// Runs one step on this sample of the keys and pads. The first step enters the first room
    /// of the room order, unless a room was entered before.
    void step(const InputFrame& frame);
    /// What this step drew.
    const DrawList& drawList() const;
    /// False when the step ended in a room change or restart: show the previous picture again.
    bool pictureReady() const;
    /// The voices the speakers must follow after this step.
    AudioState audio() const;
    /// Steps a second. Set and read at any time; the last writer wins.
    double stepRate() const;
    void setStepRate(double stepsPerSecond);
    /// Game code asks the runner to end the game.
    void quit();
    bool quitRequested() const;
    /// The window is closing: runs every instance's game-end event, the inactive ones too.
    void gameEnd();
    /// Steps run so far.
    std::uint64_t steps() const;

    // ---- Rooms --------------------------------------------------------------------------------

    /// Enters a room at the end of this step; later code in this step still sees the old room.
    /// The last request of a step wins. Going to the current room rebuilds it.
    void goTo(RoomId room);
    /// Restarts the game at the end of this step: everything is removed (without removal
    /// events), every sound stops, kept rooms are forgotten, audio groups and state slots stay,
    /// and connected pads are announced again.
    void restart();
    /// Enters a room now, outside a step: for tests and the developer's tool.
    void enter(RoomId room);
    /// A room change or restart has been asked for in this step and happens at its end.
    bool leavingRoom() const;
    RoomId room() const;
    std::string_view roomName() const;
    const RoomInfo* roomInfo() const;
    int roomWidth() const;
    int roomHeight() const;
    /// The room after (or before) one in the room order; invalid past either end.
    RoomId roomAfter(RoomId room) const;
    RoomId roomBefore(RoomId room) const;
    /// A kept room holds its instances, layers and views while the player is away; on return
    /// nothing is made again and neither creation nor start code runs.
    void setRoomPersistent(bool keep = true);
    bool roomPersistent() const;

    /// The room's named background layers: hide, swap, fade, tile and scroll them.
    BackgroundLayer* layer(std::string_view name);
    /// Eight views; every room starts with view 0 showing the whole room.
    View& view(int index);
    void setBackground(Colour colour);
    void setFilter(const PostFilter& filter);
    void setFit(FitMode fit);

    // ---- Instances ----------------------------------------------------------------------------

    /// Makes an instance now and runs its creation event. A depth given here is set first, so the
    /// type's own depth wins; the caller may change any field afterwards.
    template <class T> T& create(double x = 0, double y = 0);
    template <class T> T& create(double x, double y, double depth);
    /// By type value, for code that holds a type; null for a type that cannot stand alone.
    Instance* create(Type type, double x, double y);
    Instance* create(Type type, double x, double y, double depth);

    /// Turns an instance into another type in place: it keeps its position, scale, picture and
    /// place in the order. The removal and creation events run only when asked.
    template <class T> T& changeType(Instance& instance, bool runEvents = false);
    Instance* changeType(Instance& instance, Type type, bool runEvents = false);

    // Queries see active instances only, of the type or its children, oldest first.
    template <class T> bool exists() const { return exists(Type::of<T>()); }
    template <class T> int count() const { return count(Type::of<T>()); }
    /// The oldest, or null: the caller says what happens when there is none.
    template <class T> T* first() const { return static_cast<T*>(first(Type::of<T>())); }
    /// The one whose position lies nearest the point, or null.
    template <class T> T* nearest(double x, double y) const {
        return static_cast<T*>(nearest(Type::of<T>(), x, y));
    }
    /// Runs `fn` on each; instances made meanwhile are not visited, removed ones are skipped.
    template <class T, class Fn> void each(Fn&& fn) const;
    bool exists(Type type) const;
    int count(Type type) const;
    Instance* first(Type type) const;
    Instance* nearest(Type type, double x, double y) const;
    std::vector<Instance*> all(Type type) const;
    /// Every active instance of every type, oldest first.
    std::vector<Instance*> all() const;
    /// An instance by id; null when it is gone or inactive.
    Instance* find(std::uint64_t id) const;

    /// Removes every active instance of the type, running removal events.
    template <class T> void destroy() { destroy(Type::of<T>()); }
    void destroy(Type type);
    /// Removes every instance of the type, active or not: the one way to reach inactive ones.
    template <class T> void destroyWithInactive() { destroyWithInactive(Type::of<T>()); }
    void destroyWithInactive(Type type);

    // Deactivation is immediate. An inactive instance is absent to every query and pass; its
    // motion, alarms, timeline and animation stand still.
    template <class T> void deactivate() { deactivate(Type::of<T>()); }
    template <class T> void activate() { activate(Type::of<T>()); }
    void deactivate(Type type);
    void activate(Type type);
    void deactivateAll();
    void deactivateAllBut(const Instance& keep);
    void activateAll();
    void deactivate(Instance& instance);
    void activate(Instance& instance);

    // ---- Contact ------------------------------------------------------------------------------

    /// An active instance of the type (not `self`) that `self`'s shape would overlap if it stood
    /// at (x, y); null when none would.
    Instance* placeMeeting(const Instance& self, double x, double y, Type type) const;
    /// An active instance of the type whose shape covers the point.
    Instance* collisionPoint(double x, double y, Type type, const Instance* skip = nullptr) const;
    /// An active instance of the type whose shape meets the box.
    Instance* collisionBox(double left, double top, double right, double bottom, Type type,
                           const Instance* skip = nullptr) const;
    /// An active instance of the type whose shape the segment passes through; grazing an edge
    /// or a corner does not count.
    Instance* collisionLine(double x1, double y1, double x2, double y2, Type type,
                            const Instance* skip = nullptr) const;
    /// The gap between two instances' boxes; 0 when they touch or overlap.
    static double boxDistance(const Instance& a, const Instance& b);
    /// From an instance's box to a point; 0 inside.
    static double boxDistance(const Instance& a, double x, double y);

    // ---- A mode's state ------------------------------------------------------------------------

    /// One plain struct per mode, made on first use with its start values. It survives room
    /// changes and restarts; a mode resets it by assigning a fresh one.
    template <class S> S& state();

    // ---- What the world is given ----------------------------------------------------------------

    InputState& input() { return *input_; }
    const InputState& input() const { return *input_; }
    SoundClock& sound() { return *sound_; }
    const SoundClock& sound() const { return *sound_; }
    Random& random() const { return *random_; }
    const AssetCatalog& assets() const { return assets_; }
    const Services& services() const { return services_; }
    void log(std::string_view line) const;
    const SpriteInfo* sprite(SpriteId id) const;
    const FontInfo* font(FontId id) const;

    /// Where draw calls go now: the world list in the draw pass, the canvas list in the screen
    /// pass; null outside them.
    std::vector<DrawCommand>* drawTarget() const;

private:
    friend class Instance;
    friend struct BlockedBy;
    template <class T> friend class Ref;

    struct StateSlot {
        virtual ~StateSlot() = default;
    };
    template <class S> struct StateOf final : StateSlot { S value{}; };
    template <class S> static const void* stateKey() {
        static const char key = 0;
        return &key;
    }
    std::unique_ptr<StateSlot>& stateSlot(const void* key);
    void leaveRoom();
    void arrive(const RoomInfo& room);
    void restartNow();
    /// Carries out room requests; true when the room changed.
    bool followRoomRequests(bool drawBetween);
    void drawPass();
    void touchPass();
    void pathPass();
    /// An active instance of the type, other than `skip`, that the shape overlaps.
    Instance* meeting(const Shape& shape, Type type, const Instance* skip) const;
    static bool shapesMeet(const Instance& a, const Instance& b);
    void animate();
    void deliverPadEvents(const InputFrame& frame);
    void freeGone();
    Instance* findAny(std::uint64_t id) const;
    Instance& adopt(Instance* made, const TypeInfo& type, double x, double y, const double* depth);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Services services_;
    const AssetCatalog& assets_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<SoundClock> sound_;
    std::unique_ptr<Random> random_;
};

// ---- Templates ------------------------------------------------------------------------------

template <class T> T& World::create(double x, double y) {
    static_assert(!std::is_abstract_v<T>, "an abstract type has no instances of its own");
    return static_cast<T&>(adopt(new T(), T::typeInfo(), x, y, nullptr));
}

template <class T> T& World::create(double x, double y, double depth) {
    static_assert(!std::is_abstract_v<T>, "an abstract type has no instances of its own");
    return static_cast<T&>(adopt(new T(), T::typeInfo(), x, y, &depth));
}

template <class T> T& World::changeType(Instance& instance, bool runEvents) {
    return static_cast<T&>(*changeType(instance, Type::of<T>(), runEvents));
}

template <class T, class Fn> void World::each(Fn&& fn) const {
    for (Instance* i : all(Type::of<T>()))
        if (i->alive() && i->active()) fn(static_cast<T&>(*i));
}

template <class S> S& World::state() {
    auto& slot = stateSlot(stateKey<S>());
    if (!slot) slot = std::make_unique<StateOf<S>>();
    return static_cast<StateOf<S>&>(*slot).value;
}

template <class T> Ref<T>::Ref(T& instance) : world_(&instance.world()), id_(instance.id()) {}
template <class T> Ref<T>::Ref(T* instance) {
    if (instance) *this = Ref(*instance);
}
template <class T> T* Ref<T>::get() const {
    if (!world_ || !id_) return nullptr;
    Instance* i = world_->find(id_);
    return i && i->template is<T>() ? static_cast<T*>(i) : nullptr;
}

template <class T> T& Instance::create(double atX, double atY) {
    return world_->create<T>(atX, atY);
}
template <class T> T& Instance::create(double atX, double atY, double atDepth) {
    return world_->create<T>(atX, atY, atDepth);
}
template <class T> bool Instance::exists() const { return world_->exists<T>(); }
template <class T> int Instance::count() const { return world_->count<T>(); }
template <class T> T* Instance::first() const { return world_->first<T>(); }
template <class T> T* Instance::nearest(double px, double py) const {
    return world_->nearest<T>(px, py);
}
template <class T, class Fn> void Instance::each(Fn&& fn) const {
    world_->each<T>(std::forward<Fn>(fn));
}
template <class T> void Instance::destroy() { world_->destroy<T>(); }
template <class T> T* Instance::placeMeeting(double px, double py) const {
    return static_cast<T*>(world_->placeMeeting(*this, px, py, Type::of<T>()));
}
template <class T> T Instance::choose(std::initializer_list<T> options) const {
    const int pick = world_->random().range(0, static_cast<int>(options.size()) - 1);
    return *(options.begin() + pick);
}

} // namespace engine
