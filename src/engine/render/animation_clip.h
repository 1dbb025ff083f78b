#pragma once
// Animation data: clips of sprite frames and property keys, and the state machines that play
// them. One file under assets/animations/NAME.json holds a set:
//
//   {
//     "parameters": [ {"name": "Spawned_Bool", "type": "bool"}, {"name": "Item_Type_Int", "type": "int"},
//                     {"name": "On", "type": "trigger"} ],
//     "clips": {
//       "burn":  { "frames": ["napalm_0", "napalm_1", "napalm_2"], "frameTime": 0.08, "loop": true },
//       "grab":  { "length": 0.3, "curves": [ {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.3, 1.5]]},
//                                             {"property": "color.a", "keys": [[0, 1], [0.3, 0]]} ],
//                  "events": [ {"time": 0.3, "function": "DestroyObject"} ] }
//     },
//     "states": [ {"name": "Hidden", "clip": null}, {"name": "Burning", "clip": "burn", "speed": 1} ],
//     "defaultState": "Hidden",
//     "transitions": [ {"from": "Hidden", "to": "Burning", "conditions": [["Spawned_Bool", "if"]]},
//                      {"from": "Any", "to": "Hidden", "conditions": [["Spawned_Bool", "ifNot"]]},
//                      {"from": "Grab", "to": "Idle", "exitTime": 1} ]
//   }
//
// Curve properties: localPosition.x|y|z, localScale.x|y|z, localEulerAngles.z, color.r|g|b|a (the
// target's sprite renderer or text), enabled (its renderer) and active (its object); "path" is a
// child path from the animated object ("" for itself). Keys interpolate linearly; enabled and
// active step at 0.5. Condition modes: if, ifNot, equals, notEqual, greater, less (with a value).
// Events call a method by name on the animated object's components, with an optional "arg".
// A transition with "exitTime" waits for that normalised time; transitions are instant.

#include "engine/core/arg.h"
#include "engine/core/fields.h"
#include "engine/render/sprite.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

enum class AnimProperty : std::uint8_t {
  PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, RotationZ,
  ColorR, ColorG, ColorB, ColorA, RendererEnabled, Active
};

struct AnimationCurve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<std::pair<float, float>> keys;  // (time, value), by time
  float evaluate(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  Arg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  std::string framesPath;  // child whose sprite the frames set
  std::vector<SpriteRef> frames;
  float frameTime = 0.1f;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  // Poses `root` (and the children the curves name) at time t seconds into the clip.
  void sample(SceneObject& root, float t) const;
  // Calls the events in the time window (from, to], both in unwrapped seconds since the clip
  // started; a looping clip fires each cycle's events (at most a few cycles a call).
  void fireEvents(SceneObject& root, float from, float to) const;
  // Time within the clip for an unwrapped time.
  float wrap(float t) const;
};

struct AnimatorParameter {
  enum class Type : std::uint8_t { Bool, Int, Float, Trigger };
  std::string name;
  Type type = Type::Bool;
  float defaultValue = 0;
};

struct AnimatorCondition {
  enum class Mode : std::uint8_t { If, IfNot, Equals, NotEqual, Greater, Less };
  int parameter = -1;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorStateData {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a state that poses nothing
  float speed = 1;
};

class AnimationSet {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  const AnimationClip* clip(std::string_view clipName) const;
  std::shared_ptr<const AnimationClip> clipPtr(std::string_view clipName) const;
  int stateIndex(std::string_view stateName) const;
  int parameterIndex(std::string_view parameterName) const;

  // The set in assets/animations/NAME.json, loaded once; null (logged) when missing or broken.
  static std::shared_ptr<const AnimationSet> load(std::string_view setName);
  // Builds a set from JSON; problems go to `errors` and the rest still loads.
  static std::shared_ptr<AnimationSet> parse(const nlohmann::json& j, const std::string& setName,
                                             std::vector<std::string>& errors);
  static void clearCache();
};

// A set as components hold it: "controller": "napalm" (a file) or an inline object.
class AnimationSetRef {
 public:
  AnimationSetRef() = default;
  AnimationSetRef(std::shared_ptr<const AnimationSet> s) : set_(std::move(s)) {}  // NOLINT
  const AnimationSet* get() const { return set_.get(); }
  const AnimationSet* operator->() const { return set_.get(); }
  explicit operator bool() const { return set_ != nullptr; }

 private:
  std::shared_ptr<const AnimationSet> set_;
};

template <>
struct FieldTraits<AnimationSetRef> {
  static bool load(const nlohmann::json& j, AnimationSetRef& out, LoadContext& ctx);
};

}  // namespace eng
