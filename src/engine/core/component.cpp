/*
 * Implements the part of Component that needs the full engine and scene object types. Most calls
 * are handed on: messages to the owning object, deferred calls and routines to the current
 * engine's scheduler. The component itself holds the enabled flag and the lifecycle state, which
 * decide whether a change of the flag reaches the engine.
 */
#include "engine/core/component.h"

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <set>
#include <utility>

namespace eng {

const char* describeArg(const Arg& arg) {
  // The case numbers follow the order of Arg's alternatives, so reordering those changes which
  // text is returned.
  switch (arg.index()) {
    case 0: return "nothing";
    case 1: return "an int";
    case 2: return "a float";
    case 3: return "a text";
    case 4: return "an object";
    default: return "a component";
  }
}

namespace detail {
SceneObject* objectOf(Component* c) { return &c->object(); }

namespace {
// Receiver class and message pairs already warned about.
struct UnfitWarnings {
  static inline std::set<std::pair<std::string, std::string>> seen;
  static void resetClassState() { seen.clear(); }
  STARLANE_CLASS_STATE(resetClassState);
};
}  // namespace

void warnUnfitArgument(std::string_view receiverClass, const Component& receiver, std::string_view message,
                       const Arg& arg) {
  // emplace() reports false for a pair already in the set, so a handler called with a bad argument
  // each frame logs once, not sixty times a second.
  if (!UnfitWarnings::seen.emplace(std::string(receiverClass), std::string(message)).second) return;
  Log::warning("message \"{}\" to {} on \"{}\": its argument ({}) cannot serve the handler, which reads a default",
               message, receiverClass, receiver.name(), describeArg(arg));
}
}  // namespace detail

ComponentType::ComponentType() = default;

Component::Component() = default;
Component::~Component() = default;

// Out of line: code that sees only component.h calls these too.
Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

// Lifecycle names reach their hooks by message too ("OnBecameInvisible").
bool Component::dispatch(std::string_view message, const Arg&) {
  if (message == "OnBecameInvisible") {
    onBecameInvisible();
    return true;
  }
  if (message == "OnBecameVisible") {
    onBecameVisible();
    return true;
  }
  // This is the end of the chain: STARLANE_MESSAGES passes an unknown name from class to base
  // until it arrives here, and false tells the caller that no handler took it.
  return false;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Off a live, active object only the flag changes. No hook is lost, because
  // Engine::objectActivated() reads enabled() when the object becomes active.
  if (object_ && object_->isLive() && object_->activeInHierarchy() && state_.created)
    Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !state_.destroyPending;
}

void Component::invoke(std::string_view method, float delaySeconds) {
  Engine& e = Engine::current();
  // The scheduler gets the current game time and the delay separately, and tick() later runs due
  // calls against that same clock.
  e.scheduler().invoke(*this, method, e.time().time, delaySeconds);
}

void Component::cancelInvoke(std::string_view method) { Engine::current().scheduler().cancelInvoke(*this, method); }
void Component::cancelInvoke() { Engine::current().scheduler().cancelInvokes(*this); }
bool Component::isInvoking(std::string_view method) const {
  return Engine::current().scheduler().isInvoking(*this, method);
}

RoutineId Component::startRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || !object_->isLive()) return 0;  // dropping it frees the frame
  Engine& e = Engine::current();
  return e.scheduler().start(*this, std::move(routine), e.time().frameCount);
}

void Component::stopRoutine(RoutineId id) {
  // Id 0 is what startRoutine() returns when nothing started, so stopping it does nothing and
  // needs no running engine.
  if (id) Engine::current().scheduler().stop(id);
}
void Component::stopAllRoutines() { Engine::current().scheduler().stopAll(*this); }

void Component::sendMessage(std::string_view message, const Arg& arg) const { object_->sendMessage(message, arg); }
void Component::sendMessageUpwards(std::string_view message, const Arg& arg) const {
  object_->sendMessageUpwards(message, arg);
}

}  // namespace eng
