#pragma once
// Plays an animation set as a state machine driven by named parameters (bool, int, float,
// trigger). It advances after the frame's routines, in game time times `speed` (or real time with
// unscaledTime). An object that goes inactive comes back in the default state with the
// parameters at their defaults; disabling the animator only pauses it.

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole part = completed loops
  float length = 0;
  bool loop = false;
  bool isName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
  STARLANE_COMPONENT(Animator, Component)
 public:
  static void declareFields(FieldList& f);

  AnimationSetRef controller;
  float speed = 1;
  bool unscaledTime = false;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // Jumps to a state (normalised time 0..1 into it).
  void play(std::string_view state, float normalizedTime = 0);
  AnimatorStateInfo currentState() const;
  bool isInState(std::string_view state) const;

  // One step of `dt` seconds (already scaled by nothing: speed applies here).
  void advance(float dt);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Place in the render system's list.
  std::size_t& renderSlot() { return slot_; }

 private:
  void reset();
  void ensureBound();
  void enter(int state, float time);
  bool conditionsHold(const AnimatorTransition& t) const;
  int param(std::string_view name, AnimatorParameter::Type type) const;
  void applyPose();
  void warnUnknown(std::string_view name) const;

  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0;  // seconds into the state, unwrapped
  bool needsReset_ = true;
  const AnimationSet* bound_ = nullptr;
  std::size_t slot_ = 0;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
