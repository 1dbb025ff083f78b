/*
 * Turns JSON animation sets into shared data and applies their clips to scene objects. load()
 * looks in a mutex-guarded cache, reads the file on a miss and hands it to parse(), which swaps
 * the names used in the file for clip pointers and indices. A clip holds no playback position: the
 * caller passes times, sample() poses the object for one instant, and fireEvents() sends the
 * messages that fall between two instants. Content problems are collected as text while the rest
 * of the set is still built.
 */
#include "engine/render/animation_clip.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>

namespace eng {

namespace {

using json = nlohmann::json;

// Upper bound on the loop cycles one fireEvents() call walks through, so a long step over a very
// short clip can't send a flood of messages.
constexpr int kMaxEventCyclesPerStep = 4;

struct PropertyName {
  const char* name;
  AnimProperty property;
};
// The names a curve may use in JSON. readClip() searches this table, so a new property needs an
// entry here as well as a case in applyProperty().
constexpr PropertyName kProperties[] = {
    {"localPosition.x", AnimProperty::PositionX}, {"localPosition.y", AnimProperty::PositionY},
    {"localPosition.z", AnimProperty::PositionZ}, {"localScale.x", AnimProperty::ScaleX},
    {"localScale.y", AnimProperty::ScaleY},       {"localScale.z", AnimProperty::ScaleZ},
    {"localEulerAngles.z", AnimProperty::RotationZ}, {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},            {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},            {"enabled", AnimProperty::RendererEnabled},
    {"active", AnimProperty::Active},
};

// An empty path means the animated object itself. Callers check for null and skip the curve or
// frames whose child isn't there.
SceneObject* target(SceneObject& root, const std::string& path) {
  return path.empty() ? &root : root.find(path);
}

// Writes one sampled value to the object. Transform values are read, changed on one axis and
// written back, so curves on x and y of the same vector don't disturb each other.
void applyProperty(SceneObject& o, AnimProperty p, float v) {
  Transform& t = o.transform();
  auto setColor = [&](int channel) {
    auto apply = [&](Color& c) {
      switch (channel) {
        case 0: c.r = v; break;
        case 1: c.g = v; break;
        case 2: c.b = v; break;
        default: c.a = v; break;
      }
    };
    // The sprite renderer takes precedence: text is tinted only when the object has no
    // SpriteRenderer, and with neither the value is dropped.
    if (auto* s = o.getComponent<SpriteRenderer>()) apply(s->color);
    else if (auto* tm = o.getComponent<TextMesh>()) apply(tm->color);
  };
  switch (p) {
    case AnimProperty::PositionX: { Vec3 q = t.localPosition(); q.x = v; t.setLocalPosition(q); break; }
    case AnimProperty::PositionY: { Vec3 q = t.localPosition(); q.y = v; t.setLocalPosition(q); break; }
    case AnimProperty::PositionZ: { Vec3 q = t.localPosition(); q.z = v; t.setLocalPosition(q); break; }
    case AnimProperty::ScaleX: { Vec3 q = t.localScale(); q.x = v; t.setLocalScale(q); break; }
    case AnimProperty::ScaleY: { Vec3 q = t.localScale(); q.y = v; t.setLocalScale(q); break; }
    case AnimProperty::ScaleZ: { Vec3 q = t.localScale(); q.z = v; t.setLocalScale(q); break; }
    case AnimProperty::RotationZ: { Vec3 q = t.localEulerAngles(); q.z = v; t.setLocalEulerAngles(q); break; }
    case AnimProperty::ColorR: setColor(0); break;
    case AnimProperty::ColorG: setColor(1); break;
    case AnimProperty::ColorB: setColor(2); break;
    case AnimProperty::ColorA: setColor(3); break;
    case AnimProperty::RendererEnabled:
      // On/off properties arrive as floats; 0.5 and above counts as on.
      if (auto* r = o.getComponent<Renderer>()) r->setEnabled(v >= 0.5f);
      break;
    case AnimProperty::Active: o.setActive(v >= 0.5f); break;
  }
}

// Problems while reading one set.
struct Reader {
  std::string where;
  // Refers to the caller's list, which must outlive the reader; parse() and readClip() add to the
  // same one.
  std::vector<std::string>& errors;
  void error(const std::string& m) { errors.push_back(where + ": " + m); }
};

// Reads one clip and returns a usable object even after errors, so states that name the clip still
// resolve. Bad entries are reported and left out or replaced by a default.
std::shared_ptr<AnimationClip> readClip(const std::string& name, const json& j, Reader& r) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  if (!j.is_object()) {
    r.error("clip '" + name + "' must be an object");
    return clip;
  }
  clip->loop = j.value("loop", false);
  clip->frameTime = j.value("frameTime", 0.1f);
  // sample() divides by frameTime, so zero or a negative value must not get past this point.
  if (clip->frameTime <= 0) {
    r.error("clip '" + name + "': frameTime must be above 0");
    clip->frameTime = 0.1f;
  }
  clip->framesPath = j.value("framesPath", std::string());
  if (j.contains("frames")) {
    for (const auto& f : j["frames"]) {
      if (!f.is_string()) {
        r.error("clip '" + name + "': frames are sprite names");
        continue;
      }
      SpriteRef s = SpriteRef::named(f.get<std::string>());
      if (!s) r.error("clip '" + name + "': no sprite \"" + f.get<std::string>() + "\"");
      // A sprite that wasn't found still takes its place in the list, so the frames after it keep
      // their times.
      clip->frames.push_back(s);
    }
  }
  // The default length is the longer of the frame run and the last curve key: 3 frames at 0.08 s
  // give 0.24, and a curve whose last key is at 0.3 raises that to 0.3. Events don't extend it.
  float length = static_cast<float>(clip->frames.size()) * clip->frameTime;
  if (j.contains("curves")) {
    for (const auto& c : j["curves"]) {
      AnimationCurve curve;
      curve.path = c.value("path", std::string());
      std::string prop = c.value("property", std::string());
      auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                             [&](const PropertyName& p) { return prop == p.name; });
      if (it == std::end(kProperties)) {
        r.error("clip '" + name + "': unknown property '" + prop + "'");
        continue;
      }
      curve.property = it->property;
      for (const auto& k : c.value("keys", json::array())) {
        // A key is a two-element array. Booleans become 1 or 0 so that on/off curves share the
        // float storage.
        if (k.is_array() && k.size() == 2 && k[0].is_number() && (k[1].is_number() || k[1].is_boolean()))
          curve.keys.emplace_back(k[0].get<float>(), k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f)
                                                                         : k[1].get<float>());
        else
          r.error("clip '" + name + "': a key is [time, value]");
      }
      // evaluate() and the length calculation below both need keys in time order. The stable sort
      // keeps file order for equal times, so two keys at one time make a jump from the first value
      // to the second.
      std::stable_sort(curve.keys.begin(), curve.keys.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      if (!curve.keys.empty()) length = std::max(length, curve.keys.back().first);
      clip->curves.push_back(std::move(curve));
    }
  }
  if (j.contains("events")) {
    for (const auto& e : j["events"]) {
      AnimationEvent ev;
      ev.time = e.value("time", 0.0f);
      ev.function = e.value("function", std::string());
      if (ev.function.empty()) {
        r.error("clip '" + name + "': an event needs a \"function\"");
        continue;
      }
      if (e.contains("arg")) {
        const json& a = e["arg"];
        // The integer test must come first, because is_number() is also true for integers and
        // would turn them into floats. An arg of another type leaves the event with its default
        // one.
        if (a.is_number_integer()) ev.arg = a.get<int>();
        else if (a.is_number()) ev.arg = a.get<float>();
        else if (a.is_string()) ev.arg = a.get<std::string>();
      }
      clip->events.push_back(std::move(ev));
    }
    // Events are sent in list order, so sorting makes them fire by time within a cycle, with ties
    // in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // An explicit "length" replaces the computed one, even when it is shorter than the frames or
  // keys.
  clip->length = j.value("length", length);
  return clip;
}

// Loaded sets by file path. A null entry records a load that failed, so the same broken file isn't
// read and logged again until the cache is cleared.
struct SetCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets;
};
SetCache& setCache() {
  static SetCache c;
  return c;
}

}  // namespace

// Finds the first key at or after t and blends from the key before it; outside the keys the end
// values hold. With keys (0, 1) and (0.3, 1.5), t = 0.15 gives 1.25. The scan relies on keys being
// sorted by time.
float AnimationCurve::evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      const auto &a = keys[i - 1], &b = keys[i];
      float span = b.first - a.first;
      // On/off properties hold the earlier value until the next key's time is reached. Blending
      // would flip them midway between keys, where the value crosses 0.5.
      if (property == AnimProperty::RendererEnabled || property == AnimProperty::Active)
        return t < b.first ? a.second : b.second;
      return span > 0 ? lerp(a.second, b.second, (t - a.first) / span) : b.second;
    }
  return keys.back().second;
}

// Non-looping clips clamp, so they rest on their end pose. Looping ones return a time from 0 up to
// the length: with length 0.24, 0.6 becomes 0.12. A clip without length is held at 0, which also
// keeps fmod away from a zero divisor.
float AnimationClip::wrap(float t) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(t, 0.0f, length);
  // fmod keeps the sign of t, so a negative time needs one length added: -0.1 in a 0.24 s clip
  // becomes 0.14.
  float w = std::fmod(t, length);
  return w < 0 ? w + length : w;
}

// Sets the sprite first and then the curves in list order, so of two curves on the same property
// the later one wins.
void AnimationClip::sample(SceneObject& root, float t) const {
  float local = wrap(t);
  if (!frames.empty()) {
    auto n = static_cast<long>(frames.size());
    // The small offset stops a division that lands just under a whole number from showing the
    // previous frame. At 0.08 s a frame, 0.17 s gives 2.125, so frame 2. The index can reach the
    // frame count, or pass it when "length" is longer than the frame run, hence the wrap or clamp
    // that follows.
    long i = static_cast<long>(std::floor(local / frameTime + 1e-4f));
    // A looping clip shows each frame for one frame time; a finished one stays on its last frame.
    i = loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1);
    if (SceneObject* o = target(root, framesPath))
      if (auto* s = o->getComponent<SpriteRenderer>()) s->sprite = frames[static_cast<std::size_t>(i)];
  }
  for (const AnimationCurve& c : curves)
    if (SceneObject* o = target(root, c.path)) applyProperty(*o, c.property, c.evaluate(local));
}

// The window excludes its start and includes its end, so steps that follow on from each other,
// such as (0, 0.1] and (0.1, 0.2], send an event at 0.1 once. A step that stands still or runs
// backwards sends nothing.
void AnimationClip::fireEvents(SceneObject& root, float from, float to) const {
  if (events.empty() || to <= from) return;
  // A called method may destroy the object, so the reference is tested before each message and the
  // remaining events are dropped once it is gone.
  Ref<SceneObject> self(&root);
  // A clip without length is treated as a single run even if it loops, since the cycle numbers
  // below are found by dividing by length.
  if (!loop || length <= 0) {
    for (const AnimationEvent& e : events)
      if (e.time > from && e.time <= to && self) root.sendMessage(e.function, e.arg);
    return;
  }
  // Cycle numbers touched by the window. With length 1, from 1.9 to 2.1 covers cycles 1 and 2, so
  // an event at 0.95 fires at 1.95 and one at 0.05 fires at 2.05. A step from 0.5 to 10.2 would
  // cover 0 to 10 and is cut to 7 to 10.
  long first = static_cast<long>(std::floor(from / length));
  long last = static_cast<long>(std::floor(to / length));
  // A very fast clip fires only its last few cycles' events.
  first = std::max(first, last - kMaxEventCyclesPerStep + 1);
  for (long c = first; c <= last; ++c)
    for (const AnimationEvent& e : events) {
      float at = static_cast<float>(c) * length + e.time;
      if (at > from && at <= to && self) root.sendMessage(e.function, e.arg);
    }
}

// The returned pointer is owned by the set and must not be kept longer than the set.
const AnimationClip* AnimationSet::clip(std::string_view clipName) const { return clipPtr(clipName).get(); }

// The first clip with the name wins; null when there is none.
std::shared_ptr<const AnimationClip> AnimationSet::clipPtr(std::string_view clipName) const {
  for (const auto& c : clips)
    if (c->name == clipName) return c;
  return nullptr;
}

// Returns -1 when the name is unknown, which callers must check before indexing. Transitions also
// use -1 for "Any", so parse() has to tell the two apart.
int AnimationSet::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimationSet::parameterIndex(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// The sections are read in the order their references need: clips before the states that point at
// them, and parameters and states before the transitions that store their indices.
std::shared_ptr<AnimationSet> AnimationSet::parse(const json& j, const std::string& setName,
                                                  std::vector<std::string>& errors) {
  Reader r{setName, errors};
  auto set = std::make_shared<AnimationSet>();
  set->name = setName;
  if (!j.is_object()) {
    r.error("an animation set is a JSON object");
    return set;
  }
  for (const auto& p : j.value("parameters", json::array())) {
    AnimatorParameter ap;
    ap.name = p.value("name", std::string());
    std::string type = p.value("type", std::string("bool"));
    // An unknown type is reported and the parameter stays a bool, so conditions that name it still
    // resolve.
    if (type == "bool") ap.type = AnimatorParameter::Type::Bool;
    else if (type == "int") ap.type = AnimatorParameter::Type::Int;
    else if (type == "float") ap.type = AnimatorParameter::Type::Float;
    else if (type == "trigger") ap.type = AnimatorParameter::Type::Trigger;
    else r.error("parameter '" + ap.name + "': unknown type '" + type + "'");
    if (p.contains("default")) {
      const json& d = p["default"];
      // Every parameter type is held as a float, with true as 1; a default that is neither a
      // boolean nor a number counts as 0.
      ap.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.is_number() ? d.get<float>() : 0.0f;
    }
    if (ap.name.empty()) r.error("a parameter needs a name");
    else set->parameters.push_back(ap);
  }
  if (j.contains("clips")) {
    const json& clips = j["clips"];
    if (clips.is_object())
      for (auto it = clips.begin(); it != clips.end(); ++it) set->clips.push_back(readClip(it.key(), it.value(), r));
    else
      r.error("'clips' must be an object of named clips");
  }
  for (const auto& s : j.value("states", json::array())) {
    AnimatorStateData st;
    st.name = s.value("name", std::string());
    st.speed = s.value("speed", 1.0f);
    // A null or absent clip is allowed and gives a state that poses nothing. An unknown name is
    // reported, but the state is kept so that transitions to it remain valid.
    if (s.contains("clip") && s["clip"].is_string()) {
      st.clip = set->clipPtr(s["clip"].get<std::string>());
      if (!st.clip) r.error("state '" + st.name + "': no clip '" + s["clip"].get<std::string>() + "'");
    }
    if (st.name.empty()) r.error("a state needs a name");
    else set->states.push_back(std::move(st));
  }
  // A set of clips alone plays each clip as a state of its own name.
  if (set->states.empty())
    for (const auto& c : set->clips) set->states.push_back({c->name, c, 1});
  if (j.contains("defaultState")) {
    set->defaultState = set->stateIndex(j.value("defaultState", std::string()));
    if (set->defaultState < 0) {
      r.error("no default state '" + j.value("defaultState", std::string()) + "'");
      set->defaultState = 0;
    }
  }
  for (const auto& t : j.value("transitions", json::array())) {
    AnimatorTransition tr;
    std::string from = t.value("from", std::string("Any"));
    std::string to = t.value("to", std::string());
    tr.from = from == "Any" ? -1 : set->stateIndex(from);
    tr.to = set->stateIndex(to);
    // stateIndex() also gives -1 for an unknown name. Without the test on the text, a misspelt
    // "from" would turn into a transition from any state.
    if ((from != "Any" && tr.from < 0) || tr.to < 0) {
      r.error("transition " + from + " -> " + to + ": no such state");
      continue;
    }
    if (t.contains("exitTime") && t["exitTime"].is_number()) {
      tr.hasExitTime = true;
      tr.exitTime = t["exitTime"].get<float>();
    }
    // One bad condition drops the whole transition: leaving out just the condition would let it
    // fire too easily, and Animator uses the parameter index without checking it. The loop runs on
    // so that every problem gets reported.
    bool ok = true;
    for (const auto& c : t.value("conditions", json::array())) {
      // ["name", "mode", value] or {"parameter", "mode", "value"}
      std::string param, mode = "if";
      float value = 0;
      // A condition in neither form leaves the name empty, which matches no parameter because
      // unnamed ones were refused above, so it is reported below.
      if (c.is_array() && !c.empty() && c[0].is_string()) {
        param = c[0].get<std::string>();
        if (c.size() > 1 && c[1].is_string()) mode = c[1].get<std::string>();
        if (c.size() > 2 && c[2].is_number()) value = c[2].get<float>();
      } else if (c.is_object()) {
        param = c.value("parameter", std::string());
        mode = c.value("mode", std::string("if"));
        value = c.value("value", 0.0f);
      }
      AnimatorCondition cond;
      cond.parameter = set->parameterIndex(param);
      cond.threshold = value;
      if (mode == "if") cond.mode = AnimatorCondition::Mode::If;
      else if (mode == "ifNot") cond.mode = AnimatorCondition::Mode::IfNot;
      else if (mode == "equals") cond.mode = AnimatorCondition::Mode::Equals;
      else if (mode == "notEqual") cond.mode = AnimatorCondition::Mode::NotEqual;
      else if (mode == "greater") cond.mode = AnimatorCondition::Mode::Greater;
      else if (mode == "less") cond.mode = AnimatorCondition::Mode::Less;
      else {
        r.error("transition " + from + " -> " + to + ": unknown condition mode '" + mode + "'");
        ok = false;
      }
      if (cond.parameter < 0) {
        r.error("transition " + from + " -> " + to + ": no parameter '" + param + "'");
        ok = false;
      }
      tr.conditions.push_back(cond);
    }
    if (ok) set->transitions.push_back(std::move(tr));
  }
  return set;
}

// Returns the cached set for the path or loads it. Problems inside a readable file are logged and
// the set is still returned; null means the file couldn't be read or its JSON threw an exception.
std::shared_ptr<const AnimationSet> AnimationSet::load(std::string_view setName) {
  Engine* e = Engine::currentOrNull();
  std::string path = e ? e->assetPath("animations/" + std::string(setName) + ".json")
                       : "assets/animations/" + std::string(setName) + ".json";
  SetCache& c = setCache();
  {
    // The lock isn't held while reading and parsing, so a slow file doesn't block other lookups.
    // Two threads that miss together may both load the file, and the later one's result stays in
    // the cache.
    std::lock_guard lock(c.mutex);
    if (auto it = c.sets.find(path); it != c.sets.end()) return it->second;
  }
  std::shared_ptr<const AnimationSet> result;
  std::string text, problem;
  const ReadStatus read = readRegularFile(path, kMaxDataFileBytes, text, problem);
  if (read == ReadStatus::Missing) {
    Log::error("Animation: no animation set \"{}\" ({})", setName, path);
  } else if (read != ReadStatus::Ok) {
    Log::error("Animation: {}: cannot be read: {}", path, problem);
  } else {
    try {
      json j = json::parse(text);
      std::vector<std::string> errors;
      result = parse(j, std::string(setName), errors);
      for (const auto& err : errors) Log::error("Animation: {}: {}", path, err);
    } catch (const std::exception& ex) {
      Log::error("Animation: {}: {}", path, ex.what());
    }
  }
  std::lock_guard lock(c.mutex);
  // Stored even when null, which is what keeps a failed load from being repeated.
  c.sets[path] = result;
  return result;
}

// Sets still held by components stay alive through their shared pointers; only later load() calls
// read the files again.
void AnimationSet::clearCache() {
  SetCache& c = setCache();
  std::lock_guard lock(c.mutex);
  c.sets.clear();
}

// Accepts null for no controller, a string for a cached file, or an object for an inline set that
// belongs to this field alone. An inline set with errors is still assigned although the result is
// false.
bool FieldTraits<AnimationSetRef>::load(const json& j, AnimationSetRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = AnimationSetRef();
    return true;
  }
  if (j.is_string()) {
    out = AnimationSet::load(j.get<std::string>());
    if (!out) {
      ctx.error("no animation set \"" + j.get<std::string>() + "\"");
      return false;
    }
    return true;
  }
  if (j.is_object()) {
    std::vector<std::string> errors;
    auto set = AnimationSet::parse(j, "inline", errors);
    for (const auto& e : errors) ctx.error(e);
    out = std::shared_ptr<const AnimationSet>(std::move(set));
    return errors.empty();
  }
  ctx.error("expected an animation set name or an inline set");
  return false;
}

}  // namespace eng
