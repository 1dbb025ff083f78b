/*
 * Plays clips from an animation set on this component's object, with a playback state per clip.
 * buildStates() makes those states when needed, play() leaves one of them enabled, and advance()
 * moves the enabled ones on, poses the object and fires the events passed. The render system knows
 * the component from creation to destruction, through slot_.
 */
#include "engine/render/legacy_animation.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"

namespace eng {

LegacyAnimation::LegacyAnimation() = default;

void LegacyAnimation::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("animations", &LegacyAnimation::animations)
      .add("clip", &LegacyAnimation::clip)
      .add("playAutomatically", &LegacyAnimation::playAutomatically);
}

void LegacyAnimation::onCreate() {
  if (RenderSystem* rs = renderSystem()) rs->addLegacy(*this, slot_);
  buildStates();
}

void LegacyAnimation::onDestroy() {
  if (RenderSystem* rs = renderSystem()) rs->removeLegacy(*this, slot_);
}

void LegacyAnimation::onEnable() {
  // A clip still playing is left alone, so enabling again does not switch it to the default.
  if (playAutomatically && !clip.empty() && !isPlaying()) play(clip);
}

// The clips' states, made again when the set changes (code may set it after adding the component).
void LegacyAnimation::buildStates() {
  // Compares the set's address, so clips added to the same set later go unnoticed. The built_ flag
  // lets a null set count as built.
  if (built_ && bound_ == animations.get()) return;
  built_ = true;
  bound_ = animations.get();
  // Rebuilding drops times and enabled flags, and pointers handed out by state() become invalid.
  states_.clear();
  if (const AnimationSet* set = animations.get())
    for (const auto& c : set->clips) {
      AnimationState s;
      s.name = c->name;
      s.clip = c;
      states_.push_back(std::move(s));
    }
}

AnimationState* LegacyAnimation::state(std::string_view name) {
  buildStates();
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool LegacyAnimation::play(std::string_view name) {
  // An empty name means the default clip.
  std::string_view which = name.empty() ? std::string_view(clip) : name;
  AnimationState* s = state(which);
  if (!s) {
    Log::warning("LegacyAnimation on \"{}\": no clip \"{}\"", object().name(), which);
    return false;
  }
  // The others stop and rewind, but the chosen state keeps its time, so playing a running clip
  // again does not restart it.
  for (auto& other : states_)
    if (&other != s && other.enabled) {
      other.enabled = false;
      other.time = 0;
    }
  s->enabled = true;
  // Poses the object at once instead of waiting for the next advance().
  if (s->clip) s->clip->sample(object(), s->time);
  return true;
}

void LegacyAnimation::stop(std::string_view name) {
  buildStates();
  for (auto& s : states_)
    if (name.empty() || s.name == name) {
      s.enabled = false;
      s.time = 0;
    }
}

void LegacyAnimation::rewind(std::string_view name) {
  buildStates();
  for (auto& s : states_)
    if (name.empty() || s.name == name) s.time = 0;
}

void LegacyAnimation::sample() {
  buildStates();
  for (auto& s : states_)
    if (s.enabled && s.clip) s.clip->sample(object(), s.time);
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
  // Reads the states as last built, since this const method does not call buildStates().
  for (const auto& s : states_)
    if (s.enabled && (name.empty() || s.name == name)) return true;
  return false;
}

void LegacyAnimation::advance(float dt) {
  // An event may destroy this component; the reference shows that, and the check after
  // fireEvents() returns before members are touched again.
  Ref<Component> self(this);
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = states_[i];
    if (!s.enabled || !s.clip) continue;
    float from = s.time;
    s.time += dt * s.speed;
    const AnimationClip& c = *s.clip;
    // With length 1, time 0.95 and a step of 0.1, the time reaches 1.05, so the pose and events
    // stop at 1. A looping clip gets its time unwrapped.
    bool finished = !c.loop && s.time >= c.length;
    c.sample(object(), finished ? c.length : s.time);
    c.fireEvents(object(), from, finished ? c.length : s.time);
    if (!self) return;
    // A clip that plays once stops at its end pose and rewinds.
    if (finished) {
      s.enabled = false;
      s.time = 0;
    }
  }
}

}  // namespace eng
