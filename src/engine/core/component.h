#pragma once
// Component: the unit of game behaviour, attached to a scene object.
//
// A component class starts with STARLANE_COMPONENT(Type, Base), overrides the
// lifecycle hooks it needs, lists its scene-set fields in declareFields and,
// when other objects call it by name, declares a message table:
//
//   class ShipScript : public eng::Component {
//     STARLANE_COMPONENT(ShipScript, eng::Component)
//     STARLANE_MESSAGE_TABLE()
//    public:
//     static void declareFields(eng::FieldList& f);
//     void onUpdate() override;
//     virtual void ApplyDamage(float amount);
//   };
//   // in the .cpp:
//   STARLANE_MESSAGES(ShipScript, STARLANE_MSG(ApplyDamage))
//
// Lifecycle order and the frame order are described in engine.h.

#include "engine/core/arg.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
class Component;

// Static description of a component class: its name, its frame order, its
// scene-set fields and how to make a fresh one.
struct ComponentType {
  ComponentType();  // out of line: many member initialisers
  // The frame passes a class takes part in; the engine skips the rest.
  enum FrameHook : std::uint8_t { kPhysicsStep = 1, kUpdate = 2, kLateUpdate = 4, kGui = 8, kAllHooks = 15 };

  std::string name;
  int executionOrder = 0;
  FieldList fields;
  std::function<std::unique_ptr<Component>()> create;
  std::uint8_t frameHooks = kAllHooks;  // a type made by hand takes every pass
  // The contact hooks a class overrides; contacts skip the others.
  enum ContactHook : std::uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kContactEnter = 8,
    kContactExit = 16,
    kAllContactHooks = 31
  };
  std::uint8_t contactHooks = kAllContactHooks;
  // Whether the class hears onBecameVisible/onBecameInvisible; renderers of objects
  // where nobody does are left out of the visibility pass until asked.
  bool visibilityHooks = true;

  template <class T>
  static const ComponentType& of();
};

class Component : public Trackable {
 public:
  using Self = Component;
  static constexpr std::string_view kTypeName = "Component";
  // Lower runs earlier within each pass (start, physics, frame, late).
  static constexpr int kExecutionOrder = 0;

  Component();  // out of line: many member initialisers
  ~Component() override;

  virtual std::string_view typeName() const { return kTypeName; }
  // Calls the handler this class (or a base) declared for the name; false when none.
  virtual bool dispatch(std::string_view message, const Arg& arg);
  static void declareFields(FieldList&) {}

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  // The same between lifecycle hooks (its onEnable ran, its onDisable has not, no
  // destroy pending), read from the component alone: frame passes ask it of
  // hundreds of pooled components a frame. Inside an activation it may lag.
  bool isOn() const { return state_.enableCalled && !state_.destroyPending; }
  const ComponentType& type() const { return *type_; }

  // Lifecycle hooks. Each is called only on components of live scene objects.
  virtual void onCreate() {}        // the first time the object is active
  virtual void onEnable() {}        // each time it becomes enabled and active
  virtual void onStart() {}         // once, before its first frame step
  virtual void onUpdate() {}        // each frame
  virtual void onPhysicsStep() {}   // each fixed physics step
  virtual void onLateUpdate() {}    // after every frame step
  virtual void onDisable() {}       // each time it stops being enabled and active
  virtual void onDestroy() {}       // once, when destroyed (only if onCreate ran)

  // Contacts reach enabled and disabled components of active objects alike.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  virtual void onTriggerStay(Collider2D& /*other*/) {}
  virtual void onTriggerExit(Collider2D& /*other*/) {}
  virtual void onContactEnter(const Collision2D& /*contact*/) {}
  virtual void onContactExit(const Collision2D& /*contact*/) {}

  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}

  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  virtual void onAppQuit() {}

  virtual void onGui() {}           // immediate-mode interface pass

  // Pointer presses on this object's collider.
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  virtual void onPointerExit() {}

  // Deferred calls by method name, in game time. They still run while the
  // object is inactive; they end when the component is destroyed.
  void invoke(std::string_view method, float delaySeconds);
  void cancelInvoke(std::string_view method);  // every pending call of that name
  void cancelInvoke();                         // every pending call
  bool isInvoking(std::string_view method) const;

  // Starts a routine; it runs to its first wait before this returns. On an
  // inactive object nothing starts and 0 is returned.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  void sendMessage(std::string_view message, const Arg& arg = {}) const;
  void sendMessageUpwards(std::string_view message, const Arg& arg = {}) const;

  // Engine bookkeeping.
  struct LifecycleState {
    bool created = false;
    bool started = false;
    bool enableCalled = false;  // onEnable ran and onDisable has not
    bool startQueued = false;
    bool destroyPending = false;
    std::uint64_t serial = 0;
    std::size_t runIndex[4] = {};  // slots in the engine's lists of the four frame passes
  };
  LifecycleState& lifecycle() { return state_; }
  const LifecycleState& lifecycle() const { return state_; }
  void attach(SceneObject* owner, const ComponentType* type) {
    object_ = owner;
    type_ = type;
  }
  // Sets the flag without lifecycle calls (copies before they go live).
  void setEnabledQuiet(bool enabled) { enabled_ = enabled; }

 private:
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  LifecycleState state_;
};

// ---- message tables -------------------------------------------------------

template <class Self>
struct MessageEntry {
  std::string_view name;
  std::function<void(Self&, const Arg&)> call;
};

namespace detail {
// Logs, once per receiver class and message, that a message's argument cannot
// serve its handler, which then reads the parameter type's default.
void warnUnfitArgument(std::string_view receiverClass, const Component& receiver, std::string_view message,
                       const Arg& arg);

template <class Self, class R, class Fn>
void callAndMaybeStart(Self& self, Fn&& fn) {
  if constexpr (std::is_same_v<R, Routine>)
    self.startRoutine(fn());
  else
    fn();
}
}  // namespace detail

// A handler with no parameter or one parameter; a handler that is a routine
// is started. A virtual member is called virtually, so overrides apply.
template <class Self, class C, class R, class... P>
MessageEntry<Self> messageHandler(std::string_view name, R (C::*m)(P...)) {
  static_assert(sizeof...(P) <= 1, "message handlers take at most one argument");
  return {name, [m, name](Self& s, const Arg& a) {
            if constexpr (sizeof...(P) == 0) {
              (void)name;  // an extra argument is dropped without a word
              detail::callAndMaybeStart<Self, R>(s, [&] { return (s.*m)(); });
            } else {
              if (!(argServes<P>(a) && ...)) detail::warnUnfitArgument(s.typeName(), s, name, a);
              detail::callAndMaybeStart<Self, R>(s, [&] { return (s.*m)(argAs<P...>(a)); });
            }
          }};
}

template <class Self>
bool dispatchTable(Self& self, const std::vector<MessageEntry<Self>>& table, std::string_view name,
                   const Arg& arg) {
  for (const auto& e : table)
    if (e.name == name) {
      e.call(self, arg);
      return true;
    }
  return false;
}

}  // namespace eng

// Opens a component class body: names the class and its base.
#define STARLANE_COMPONENT(Type, Base)                                  \
 public:                                                                \
  using Self = Type;                                                    \
  using Super = Base;                                                   \
  static constexpr std::string_view kTypeName = #Type;                  \
  std::string_view typeName() const override { return kTypeName; }

// Declares that the class has a message table (defined with STARLANE_MESSAGES).
#define STARLANE_MESSAGE_TABLE() \
 public:                         \
  bool dispatch(std::string_view message, const ::eng::Arg& arg) override;

// Defines the message table; names not found go on to the base class's table.
#define STARLANE_MESSAGES(Type, ...)                                                   \
  bool Type::dispatch(std::string_view message, const ::eng::Arg& arg) {               \
    static const std::vector<::eng::MessageEntry<Type>> table{__VA_ARGS__};           \
    if (::eng::dispatchTable(*this, table, message, arg)) return true;                 \
    return Super::dispatch(message, arg);                                              \
  }

// One entry: the message name is the method name.
#define STARLANE_MSG(Method) ::eng::messageHandler<Self>(#Method, &Self::Method)
// One entry under another name, or for an overloaded method (cast the pointer).
#define STARLANE_MSG_AS(Name, MethodPointer) ::eng::messageHandler<Self>(Name, MethodPointer)

namespace eng::detail {
// Whether T (or a base between it and Component) overrides a hook: &T::hook
// names the closest declaration, so its class is Component only when nobody did.
#define STARLANE_OVERRIDES_HOOK(Fn, hook)                                                  \
  template <class T>                                                                       \
  constexpr bool Fn() {                                                                    \
    if constexpr (requires { &T::hook; })                                                  \
      return !std::is_same_v<decltype(&T::hook), decltype(&::eng::Component::hook)>;       \
    else                                                                                   \
      return true;                                                                         \
  }
STARLANE_OVERRIDES_HOOK(overridesPhysicsStep, onPhysicsStep)
STARLANE_OVERRIDES_HOOK(overridesUpdate, onUpdate)
STARLANE_OVERRIDES_HOOK(overridesLateUpdate, onLateUpdate)
STARLANE_OVERRIDES_HOOK(overridesGui, onGui)
STARLANE_OVERRIDES_HOOK(overridesTriggerEnter, onTriggerEnter)
STARLANE_OVERRIDES_HOOK(overridesTriggerStay, onTriggerStay)
STARLANE_OVERRIDES_HOOK(overridesTriggerExit, onTriggerExit)
STARLANE_OVERRIDES_HOOK(overridesContactEnter, onContactEnter)
STARLANE_OVERRIDES_HOOK(overridesContactExit, onContactExit)
STARLANE_OVERRIDES_HOOK(overridesBecameVisible, onBecameVisible)
STARLANE_OVERRIDES_HOOK(overridesBecameInvisible, onBecameInvisible)
#undef STARLANE_OVERRIDES_HOOK
}  // namespace eng::detail

template <class T>
const eng::ComponentType& eng::ComponentType::of() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = std::string(T::kTypeName);
    t.executionOrder = T::kExecutionOrder;
    // Most components leave most hooks empty; calling them all every frame was a
    // large part of a frame. A hook this code cannot see (declared private) counts.
    t.frameHooks = (detail::overridesPhysicsStep<T>() ? kPhysicsStep : 0) | (detail::overridesUpdate<T>() ? kUpdate : 0) |
                   (detail::overridesLateUpdate<T>() ? kLateUpdate : 0) | (detail::overridesGui<T>() ? kGui : 0);
    t.contactHooks = (detail::overridesTriggerEnter<T>() ? kTriggerEnter : 0) |
                     (detail::overridesTriggerStay<T>() ? kTriggerStay : 0) |
                     (detail::overridesTriggerExit<T>() ? kTriggerExit : 0) |
                     (detail::overridesContactEnter<T>() ? kContactEnter : 0) |
                     (detail::overridesContactExit<T>() ? kContactExit : 0);
    t.visibilityHooks = detail::overridesBecameVisible<T>() || detail::overridesBecameInvisible<T>();
    T::declareFields(t.fields);
    // Through a plain function pointer, so that every class shares one std::function instantiation.
    std::unique_ptr<Component> (*make)() = [] { return std::unique_ptr<Component>(new T()); };
    t.create = make;
    return t;
  }();
  return type;
}
