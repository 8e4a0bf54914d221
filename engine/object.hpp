#pragma once
// Object types and their instances.
//
// A type is a C++ struct that derives from Object<Self, Parent>. It overrides the events it
// needs, keeps its state in real fields, and declares the types it reacts to on contact:
//
//     /// The cabin key. Taking it brings Mike to the door.
//     struct CH1_key : Object<CH1_key> {
//         using touches = Types<CH1_john>;
//         void step() override { ... }
//         void touch(CH1_john&) { play(sfx_CH1_itempickup); create<CH1_abeHANDLER>(); destroy(); }
//     };
//     VORSA_OBJECT(CH1_key);   // in the type's .cpp: rooms place it by its name
//
// Every query that names a type (exists, count, first, nearest, each, destroy, activation,
// contact) also matches the type's children.

#include "engine/asset_id.hpp"
#include "engine/draw_list.hpp"
#include "engine/geometry.hpp"
#include "engine/path.hpp"
#include "engine/room_setting.hpp"
#include "engine/steer_state.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Instance;
class InputState;
class SoundClock;
class TimelineBase;
struct SpriteInfo;
template <class Owner> class Timeline;

/// A list of types, for `using touches = Types<...>`.
template <class... Ts> struct Types {};

/// How an instance reacts to touching an instance of another type.
struct TouchHandler {
    const struct TypeInfo* other = nullptr;
    void (*run)(Instance& self, Instance& other) = nullptr;
};

/// What the engine knows of an object type. One lives for each type, made on first use.
struct TypeInfo {
    std::string name;
    const TypeInfo* parent = nullptr;
    Instance* (*make)() = nullptr; ///< null for a type that cannot stand on its own
    bool persistentByDefault = false;
    bool listensToPads = false;   ///< overrides padConnected or padDisconnected
    bool declaresTouches = false; ///< has a `touches` list of its own, not only its parent's
    std::vector<TouchHandler> ownTouches;
    /// Types are counted from 0 as they are first met, so that the world can keep what it knows
    /// of each in a plain list.
    std::uint32_t number = 0;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->parent)
            if (t == &other) return true;
        return false;
    }
};

/// A type as a value: what a field like "the type it chases" holds.
class Type {
public:
    Type() = default;
    Type(const TypeInfo& info) : info_(&info) {}
    template <class T> static Type of() { return Type(T::typeInfo()); }

    bool valid() const { return info_ != nullptr; }
    std::string_view name() const { return info_ ? std::string_view(info_->name) : ""; }
    Type parent() const { return info_ && info_->parent ? Type(*info_->parent) : Type(); }
    bool isA(Type other) const { return info_ && other.info_ && info_->isA(*other.info_); }
    const TypeInfo& info() const { return *info_; }

    friend bool operator==(Type a, Type b) { return a.info_ == b.info_; }

private:
    const TypeInfo* info_ = nullptr;
};

/// The name of a type as the compiler spells it, without namespaces: the default registered name.
template <class T> constexpr std::string_view spelledName() {
    std::string_view f = __PRETTY_FUNCTION__;
    const auto eq = f.find("T = ");
    f.remove_prefix(eq + 4);
    f = f.substr(0, f.find_first_of(";]"));
    const auto colon = f.rfind("::");
    if (colon != std::string_view::npos) f.remove_prefix(colon + 2);
    return f;
}

/// A weak reference to an instance, for holding across steps. It answers nothing once the
/// instance is removed, has changed into a type that is no T, or is inactive.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T& instance);
    Ref(T* instance);

    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = 0; }
    std::uint64_t id() const { return id_; }

private:
    World* world_ = nullptr;
    std::uint64_t id_ = 0;
};

/// Everything every instance has: position, picture, motion, alarms, a timeline, and the events.
/// Game types derive from Object<Self, Parent>, never from Instance directly.
class Instance {
public:
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;

    // ---- Events -------------------------------------------------------------------------------
    // The engine calls these; a type overrides what it needs. A child inherits its parent's.

    /// Runs when the instance is made, before its room settings reach it.
    virtual void created() {}
    /// Runs when it is removed by destroy(); never at a room change or a restart.
    virtual void destroyed() {}
    /// One per setting of a placed instance in the room file, right after created().
    virtual void setting(const RoomSetting&) {}
    virtual void beginStep() {}
    virtual void step() {}
    virtual void endStep() {}
    /// Alarm `n` has run down to 0.
    virtual void alarm(int) {}
    /// World drawing, in depth order. Without an override the instance draws its own sprite.
    virtual void draw() { drawSelf(); }
    /// Canvas drawing after every view: overlays, text boxes, fades.
    virtual void drawScreen() {}
    virtual void roomStart() {}
    virtual void roomEnd() {}
    /// The window is closing or the game restarts. Reaches inactive instances too.
    virtual void gameEnd() {}
    /// Pad hot-plug. Events that find no active listener wait until one is active.
    virtual void padConnected(int) {}
    virtual void padDisconnected(int) {}
    /// The frame index wrapped past the end (or, running backwards, past the start).
    virtual void animationEnd() {}
    /// A path walk reached its end.
    virtual void pathEnd() {}

    // ---- Fields that game code reads and writes -----------------------------------------------

    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0; ///< where it stood before this step's motion
    double xstart = 0, ystart = 0;       ///< where it was made
    double depth = 0;                    ///< lower is drawn over higher
    SpriteId sprite;
    SpriteId mask;    ///< collision shape taken from this sprite instead of `sprite`, when valid
    double frame = 0; ///< real; wraps into the sprite's frames
    double frameSpeed = 1; ///< frames a step; negative runs backwards
    double xscale = 1, yscale = 1, angle = 0;
    Colour colour = white;
    double alpha = 1; ///< 0 or less draws nothing; kept as written
    bool visible = true;
    bool persistent = false; ///< carried from room to room; defaulted by the type
    /// Steps until each alarm rings; -1 is off. An alarm set to n rings n steps later.
    std::array<int, 12> alarms = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // ---- Motion: speed with direction and hspeed with vspeed are one lasting velocity ----------

    double speed() const { return speed_; }
    double direction() const { return direction_; }
    double hspeed() const;
    double vspeed() const;
    void setSpeed(double s) { speed_ = s; }
    void setDirection(double degrees) { direction_ = degrees; }
    void setHspeed(double h);
    void setVspeed(double v);
    void setMotion(double speedValue, double degrees) {
        speed_ = speedValue;
        direction_ = degrees;
    }
    /// Heads for a point at a speed and keeps going past it; a negative speed flees it.
    void moveToward(double tx, double ty, double speedValue);

    // ---- Shape ------------------------------------------------------------------------------

    /// A run-time box in place of the sprite's, relative to (x, y) at scale 1; it turns and
    /// scales with the instance. Room solids use it.
    void setBox(double left, double top, double right, double bottom);
    void clearBox() { hasBox_ = false; }
    /// What the instance collides with, standing at (atX, atY): its run-time box, else its
    /// `mask` sprite's shape (or its own sprite's) on its frame, scaled, mirrored and turned as
    /// it is drawn. Empty with neither. Hidden instances keep theirs. A shape looks into the
    /// sprite's catalog entry, so make one for each query rather than keeping it.
    Shape shape() const { return shapeAt(x, y); }
    Shape shapeAt(double atX, double atY) const;
    /// The world box round the instance's shape; empty (left == right) when it has none.
    struct Bounds {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool empty() const { return !(right > left && bottom > top); }
    };
    Bounds bounds() const { return boundsAt(x, y); }
    Bounds boundsAt(double atX, double atY) const;

    // ---- Paths --------------------------------------------------------------------------------
    // A walk moves the instance in the step's path pass, after its own motion, and points its
    // direction the way it went. `speed` is in px a step at the path's 100 percent; a negative
    // speed walks from the end back to the start. An absolute walk goes where the path was
    // drawn, a relative one lays the path's start (its end, walking backward) under the
    // instance. The instance walks its own copy: later edits of the path given do not reach it.

    void pathStart(PathId path, double speed, PathEnd end, bool absolute);
    void pathStart(const Path& path, double speed, PathEnd end, bool absolute);
    /// Ends the walk where the instance stands, without a path-end event.
    void pathStop();
    /// Walking a path that has not ended.
    bool onPath() const { return path_ && walk_.walking; }
    /// The path walked last; null when there has been none.
    const Path* path() const { return path_.get(); }
    /// 0 at the start, 1 at the end; written, it moves the walker there in the next path pass.
    double pathPosition() const { return walk_.position; }
    void setPathPosition(double position) { walk_.position = position; }
    double pathSpeed() const { return walk_.speed; }
    void setPathSpeed(double s) { walk_.speed = s; }

    // ---- Steering round furniture ---------------------------------------------------------------

    /// One step of `speed` px toward the point, going round the active instances of `around`
    /// (a room's walls, say) without stepping into them. It heads straight for the point while
    /// the way is clear, and keeps an obstacle on one side until it is past it; `settings` say
    /// how sharply it may turn and how far it looks. A negative speed steps away from the point
    /// instead. Its heading is its direction. True when it stands on the point.
    bool stepToward(double goalX, double goalY, double speed, const SteerSettings& settings,
                    Type around);
    /// Forgets the obstacle it was keeping on one side: for a new goal, which the way round it
    /// may no longer lead to.
    void steerAfresh() { steer_.skirting = false; }
    /// Searches a way to the point round the instances of `around`, over a grid of `cell` px
    /// laid on the room, and walks it at `speed` (as an absolute path that stops at its end,
    /// with the path-end event on arrival). For rooms too cluttered for stepToward. False, and
    /// nothing changes, when there is no way or either end lies outside the room.
    bool pathToward(double goalX, double goalY, double speed, Type around, double cell);

    // ---- Identity ----------------------------------------------------------------------------

    std::uint64_t id() const { return id_; }
    Type type() const { return Type(*type_); }
    bool is(Type t) const { return type_->isA(t.info()); }
    template <class T> bool is() const { return is(Type::of<T>()); }
    template <class T> T* as() { return is<T>() ? static_cast<T*>(this) : nullptr; }
    /// Not yet removed (an instance stays alive while its own removal event runs).
    bool alive() const { return !gone_; }
    bool active() const { return active_; }
    World& world() const { return *world_; }

    // ---- Life -----------------------------------------------------------------------------------

    /// Removes this instance now, running its removal event. Safe to call twice; code after it
    /// runs on, and the memory lives until the end of the step.
    void destroy();
    void deactivate();
    void activate();

    // ---- Alarms and timelines -------------------------------------------------------------------

    /// Starts a timeline at a position; the moments at that position run in the next timeline
    /// pass, then one position a step. A running one is replaced.
    void startTimeline(const TimelineBase& timeline, int position = 0);
    void stopTimeline() { timeline_ = nullptr; }
    bool timelineRunning() const { return timeline_ != nullptr; }
    const TimelineBase* timeline() const { return timeline_; }
    int timelinePosition() const { return timelinePosition_; }
    void setTimelinePosition(int position) { timelinePosition_ = position; }

    // ---- Shortcuts to the world, for the code of an event ---------------------------------------
    // Defined in world.hpp, which every type's code includes.

    template <class T> T& create(double atX = 0, double atY = 0);
    template <class T> T& create(double atX, double atY, double atDepth);
    template <class T> bool exists() const;
    template <class T> int count() const;
    template <class T> T* first() const;
    template <class T> T* nearest(double px, double py) const;
    template <class T, class Fn> void each(Fn&& fn) const;
    /// Removes every active instance of T (this one too, when it is one).
    template <class T> void destroy();
    /// Would this instance's shape, moved to (px, py), overlap an active T?
    template <class T> T* placeMeeting(double px, double py) const;
    template <class T> T* touching() const { return placeMeeting<T>(x, y); }

    InputState& input() const;
    SoundClock& sound() const;
    std::uint64_t play(SoundId sound, bool loop = false);
    void stop(SoundId sound);
    bool playing(SoundId sound) const;
    void setGain(SoundId sound, double gain, double milliseconds = 0);
    int randomInt(int lo, int hi) const;
    template <class T> T choose(std::initializer_list<T> options) const;

    // ---- Drawing, inside draw() or drawScreen() ------------------------------------------------

    /// The instance's own sprite with its frame, scale, angle, tint and opacity.
    void drawSelf();
    DrawSprite& drawSprite(SpriteId sprite, double frame, double atX, double atY);
    DrawRect& drawRect(double x1, double y1, double x2, double y2, Colour c, bool outline = false);
    DrawLine& drawLine(double x1, double y1, double x2, double y2, double width, Colour c);
    DrawText& drawText(FontId font, std::string_view utf8, double atX, double atY);
    DrawCanvas& drawCanvas(double canvasAlpha, Blend blend = Blend::screen);

protected:
    Instance() = default;
    /// Copies the common part, for a change of type in place.
    Instance& operator=(const Instance&) = default;

private:
    friend class World;
    friend struct WorldAccess;

    /// The shape as a plain box when it is one (unturned, and no mask): the fast path of every
    /// query. Empty when the instance has no shape; nothing when it needs the general shape.
    std::optional<Box> plainBoxAt(double atX, double atY) const;
    /// The sprite whose shape the instance has: its `mask`, else the one it draws.
    const SpriteInfo* shapeSprite() const;

    World* world_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t id_ = 0;
    std::uint64_t serial_ = 0;     ///< creation order: oldest first in every pass
    std::uint64_t joinedPass_ = 0; ///< made or reactivated in this pass: sits it out
    bool active_ = true;
    bool gone_ = false;
    bool removing_ = false;
    bool hasBox_ = false;
    double boxLeft_ = 0, boxTop_ = 0, boxRight_ = 0, boxBottom_ = 0;
    double speed_ = 0, direction_ = 0;
    std::shared_ptr<const Path> path_; ///< shared by copies made in a change of type
    PathWalk walk_;
    SteerState steer_;
    const TimelineBase* timeline_ = nullptr;
    int timelinePosition_ = 0;
};

namespace detail {
template <class Parent> struct Inherited {
    using touches = typename Parent::touches;
    static constexpr bool persistent = Parent::persistentByDefault;
};
template <> struct Inherited<Instance> {
    using touches = Types<>;
    static constexpr bool persistent = false;
};
} // namespace detail

/// The base of every game type: `struct CH1_abe : Object<CH1_abe> { ... };`, or with a parent,
/// `struct CH1_door : Object<CH1_door, CH1_wall> { ... };`.
template <class Self, class Parent = Instance> class Object : public Parent {
public:
    using Base = Parent;
    /// The types whose touch this type handles with `void touch(T&)`; inherited when not declared.
    using touches = typename detail::Inherited<Parent>::touches;
    /// A type whose instances are carried from room to room says so here; children inherit it.
    static constexpr bool persistentByDefault = detail::Inherited<Parent>::persistent;

    static const TypeInfo& typeInfo();

    /// Starts a timeline written for this type or one of its parents.
    template <class Owner> void startTimeline(const Timeline<Owner>& tl, int position = 0) {
        static_assert(std::is_base_of_v<Owner, Self>,
                      "a timeline runs on the type it is written for");
        Instance::startTimeline(tl, position);
    }
    using Instance::startTimeline;

protected:
    Object() = default;
};

namespace detail {
template <class Self> Instance* makeInstance() { return new Self(); }

template <class Self, class Other> void runTouch(Instance& self, Instance& other) {
    static_cast<Self&>(self).touch(static_cast<Other&>(other));
}

template <class Self, class... Others> void addTouches(TypeInfo& info, Types<Others...>) {
    (info.ownTouches.push_back({&Others::typeInfo(), &runTouch<Self, Others>}), ...);
}

template <class Self> constexpr bool listensToPads() {
    using Connected = decltype(&Self::padConnected);
    using Disconnected = decltype(&Self::padDisconnected);
    using Plain = void (Instance::*)(int);
    return !std::is_same_v<Connected, Plain> || !std::is_same_v<Disconnected, Plain>;
}

/// The type a lone touch handler takes.
template <class C, class X> X* handledType(void (C::*)(X&));

/// A type with a single touch handler must list what it handles (or a child of it) among the
/// types it touches, or the handler never runs. A type with several is checked by `devtool
/// check`, which reads them all.
template <class Self, class... Ts> constexpr bool loneHandlerIsListed(Types<Ts...>) {
    if constexpr (requires { &Self::touch; }) {
        using Handled = std::remove_pointer_t<decltype(handledType(&Self::touch))>;
        return (std::is_base_of_v<Handled, Ts> || ...);
    } else {
        return true;
    }
}

/// The next type's number.
std::uint32_t countType();
/// Every registered type by its name, for rooms that place instances by name.
const TypeInfo* findRegistered(std::string_view name);
/// Every registered type, for the data check.
std::vector<const TypeInfo*> allRegistered();
void addRegistered(const TypeInfo& info);

template <class Self> bool registerType(std::string_view name) {
    static_assert(loneHandlerIsListed<Self>(typename Self::touches{}),
                  "a touch(T&) whose T is not among the types it touches never runs");
    auto& info = const_cast<TypeInfo&>(Self::typeInfo());
    info.name = std::string(name);
    using Declared = typename Self::touches;
    if constexpr (!std::is_same_v<Declared, typename Inherited<typename Self::Base>::touches>) {
        info.declaresTouches = true;
        info.ownTouches.clear();
        addTouches<Self>(info, typename Self::touches{});
    }
    addRegistered(info);
    return true;
}
} // namespace detail

template <class Self, class Parent> const TypeInfo& Object<Self, Parent>::typeInfo() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = std::string(spelledName<Self>());
        if constexpr (!std::is_same_v<Parent, Instance>) t.parent = &Parent::typeInfo();
        if constexpr (!std::is_abstract_v<Self>) t.make = &detail::makeInstance<Self>;
        t.persistentByDefault = Self::persistentByDefault;
        t.listensToPads = detail::listensToPads<Self>();
        t.number = detail::countType();
        return t;
    }();
    return info;
}

/// Looks up a registered type by the name rooms use. Null for a name nothing registered.
inline const TypeInfo* typeNamed(std::string_view name) { return detail::findRegistered(name); }

} // namespace engine

#define VORSA_CONCAT_INNER(a, b) a##b
#define VORSA_CONCAT(a, b) VORSA_CONCAT_INNER(a, b)

/// Registers a type under its own name, so rooms can place it and its touches are dispatched.
/// Put it in the type's .cpp, at namespace scope.
#define VORSA_OBJECT(T) VORSA_OBJECT_NAMED(T, #T)
/// The same for a registered name that is no C++ identifier: VORSA_OBJECT_NAMED(obj_6Aespejo,
/// "6Aespejo").
#define VORSA_OBJECT_NAMED(T, NAME)                                                                \
    [[maybe_unused]] static const bool VORSA_CONCAT(vorsaRegistered_, T) =                         \
        ::engine::detail::registerType<T>(NAME)
