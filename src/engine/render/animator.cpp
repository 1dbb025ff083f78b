/*
 * Runs an animation set as a state machine on one object. Each advance() moves the time on, poses
 * the object, fires the clip's events and then takes at most one transition. values_ runs parallel
 * to the set's parameters, and state_ is an index into its states, or -1 for none. Both are
 * meaningful only for the controller they were built from, so the methods that change them call
 * ensureBound() first, which resets when the controller was replaced or the object had gone
 * inactive.
 */
#include "engine/render/animator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

#include <cmath>

namespace eng {

// Unknown parameter names are a content mistake; say so once per name and carry on.
void Animator::warnUnknown(std::string_view name) const {
  // The list is mutable because the const getters warn too. reset() leaves it alone, so a name is
  // reported once in the component's life.
  for (const auto& w : warned_)
    if (w == name) return;
  warned_.emplace_back(name);
  Log::warning("Animator on \"{}\": no parameter \"{}\" of that type", object().name(), name);
}

void Animator::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("controller", &Animator::controller).add("speed", &Animator::speed).add("unscaledTime", &Animator::unscaledTime);
}

void Animator::onCreate() {
  if (RenderSystem* rs = renderSystem()) rs->addAnimator(*this, slot_);
}

void Animator::onDestroy() {
  if (RenderSystem* rs = renderSystem()) rs->removeAnimator(*this, slot_);
}

void Animator::onEnable() { ensureBound(); }

void Animator::onDisable() {
  // Going inactive forgets the state; a disabled animator on an active object only pauses.
  if (!object().activeInHierarchy()) needsReset_ = true;
}

// A controller given after the animator went live (code sets it after adding) starts fresh.
void Animator::ensureBound() {
  // Compares by address, so assigning the same set again keeps the current state and parameters.
  if (needsReset_ || controller.get() != bound_) reset();
}

// Both markers are updated before enter(), because entering can fire events whose methods call
// setBool() or play(). Those come back through ensureBound() and would start another reset if the
// old markers were still in place.
void Animator::reset() {
  needsReset_ = false;
  bound_ = controller.get();
  values_.clear();
  state_ = -1;
  time_ = 0;
  const AnimationSet* set = controller.get();
  if (!set) return;
  // Must be filled in parameter order and before entering the state, since event methods may
  // already read or set parameters.
  for (const auto& p : set->parameters) values_.push_back(p.defaultValue);
  if (!set->states.empty()) enter(set->defaultState, 0);
}

// Poses at once, so the new state shows without waiting for the next step.
void Animator::enter(int state, float time) {
  state_ = state;
  time_ = time;
  applyPose();
  const AnimationSet* set = controller.get();
  // Events at the very start of the state fire on entry.
  if (set && state_ >= 0)
    if (const auto& clip = set->states[static_cast<std::size_t>(state_)].clip)
      if (time_ <= 0) clip->fireEvents(object(), -1e-6f, 0);
}

void Animator::applyPose() {
  const AnimationSet* set = controller.get();
  if (!set || state_ < 0) return;
  if (const auto& clip = set->states[static_cast<std::size_t>(state_)].clip) clip->sample(object(), time_);
}

// Gives the index into values_, or -1. A missing controller is silent, while an unknown name or a
// wrong type logs a warning.
int Animator::param(std::string_view name, AnimatorParameter::Type type) const {
  const AnimationSet* set = controller.get();
  if (!set) return -1;
  int i = set->parameterIndex(name);
  if (i < 0 || set->parameters[static_cast<std::size_t>(i)].type != type) {
    warnUnknown(name);
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  // Binding first matters in every setter: it sizes values_ for the current set, and a reset that
  // came later would wipe the value just written.
  ensureBound();
  if (int i = param(name, AnimatorParameter::Type::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  int i = param(name, AnimatorParameter::Type::Bool);
  // Getters are const and can't bind, so values_ may still be empty here; the size check then
  // yields the fallback.
  return i >= 0 && static_cast<std::size_t>(i) < values_.size() && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::setInteger(std::string_view name, int value) {
  ensureBound();
  // Stored as a float, which is exact for whole numbers up to 16,777,216.
  if (int i = param(name, AnimatorParameter::Type::Int); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  int i = param(name, AnimatorParameter::Type::Int);
  return i >= 0 && static_cast<std::size_t>(i) < values_.size() ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  ensureBound();
  if (int i = param(name, AnimatorParameter::Type::Float); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
  int i = param(name, AnimatorParameter::Type::Float);
  return i >= 0 && static_cast<std::size_t>(i) < values_.size() ? values_[static_cast<std::size_t>(i)] : 0.0f;
}
// Stays set until a transition that tests it is taken, resetTrigger() is called or the animator
// resets.
void Animator::setTrigger(std::string_view name) {
  ensureBound();
  if (int i = param(name, AnimatorParameter::Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
  ensureBound();
  if (int i = param(name, AnimatorParameter::Type::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller && controller->parameterIndex(name) >= 0;
}

void Animator::play(std::string_view state, float normalizedTime) {
  ensureBound();
  const AnimationSet* set = controller.get();
  if (!set) return;
  int s = set->stateIndex(state);
  if (s < 0) {
    Log::warning("Animator on \"{}\": no state \"{}\"", object().name(), state);
    return;
  }
  const auto& clip = set->states[static_cast<std::size_t>(s)].clip;
  // Turns the normalised time into seconds: 0.5 into a 0.24 s clip starts at 0.12. Playing the
  // current state restarts it.
  enter(s, clip ? normalizedTime * clip->length : 0);
}

AnimatorStateInfo Animator::currentState() const {
  AnimatorStateInfo info;
  const AnimationSet* set = controller.get();
  if (!set || state_ < 0) return info;
  const AnimatorStateData& st = set->states[static_cast<std::size_t>(state_)];
  info.name = st.name;
  if (st.clip) {
    info.length = st.clip->length;
    info.loop = st.clip->loop;
    // Uses the unwrapped time, so 0.6 s into a 0.24 s loop reads 2.5: two full loops and a half.
    info.normalizedTime = st.clip->length > 0 ? time_ / st.clip->length : 1.0f;
  }
  return info;
}

bool Animator::isInState(std::string_view state) const { return currentState().name == state; }

// All conditions must hold; an empty list does, which lets a transition depend on exit time alone.
// Indexing without a check relies on parse() having dropped transitions with unknown parameters.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    float v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v != 0; break;
      case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::advance(float dt) {
  ensureBound();
  const AnimationSet* set = controller.get();
  if (!set || state_ < 0) return;
  const AnimatorStateData& st = set->states[static_cast<std::size_t>(state_)];
  float from = time_;
  time_ += dt * speed * st.speed;
  // An event method may destroy this component, so no member may be touched after fireEvents()
  // until this reference has been tested.
  Ref<Component> self(this);
  if (st.clip) {
    st.clip->sample(object(), time_);
    st.clip->fireEvents(object(), from, time_);
    if (!self) return;
  }
  // One transition a step: "Any" transitions first, then the current state's, in file order.
  float normalized = st.clip && st.clip->length > 0 ? time_ / st.clip->length : 1.0f;
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : set->transitions) {
      // Pass 0 takes only the "Any" transitions and pass 1 only those leaving the current state.
      if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
      if (pass == 0 && t.to == state_) continue;  // "Any" never restarts the state it is in
      // A state without a clip, or with one of zero length, counts as 1, so an exit time of 1
      // passes at once. In a loop the value keeps growing, so 2 waits for two full cycles.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      // A trigger is used up by the transition it fires.
      for (const AnimatorCondition& c : t.conditions)
        if (set->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameter::Type::Trigger)
          values_[static_cast<std::size_t>(c.parameter)] = 0;
      // Triggers are cleared before this call because entry events may set them again, and
      // clearing afterwards would lose that. The return follows directly since those events can
      // also change the state or destroy the object.
      enter(t.to, 0);
      return;
    }
}

}  // namespace eng
