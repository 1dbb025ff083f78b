#pragma once
// Named clips played by name, the older way: play, stop, rewind, and sample a pose on demand
// (a health bar sets a state's time, enables it, samples and disables it again).
// Fields: "animations" (an animation set whose clips it plays), "clip" (the default clip) and
// playAutomatically.

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0;
  float speed = 1;
  float weight = 1;
  bool enabled = false;
  float length() const { return clip ? clip->length : 0; }
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
};

class LegacyAnimation : public Component {
  STARLANE_COMPONENT(LegacyAnimation, Component)
 public:
  LegacyAnimation();  // out of line: many member initialisers
  static void declareFields(FieldList& f);

  AnimationSetRef animations;
  std::string clip;
  bool playAutomatically = true;

  // Stops the others and plays this clip (the default clip when empty); false when there is none.
  // A clip that is already playing goes on from where it is.
  bool play(std::string_view name = {});
  void stop(std::string_view name = {});
  void rewind(std::string_view name = {});
  // Applies every enabled state's pose at its current time, now.
  void sample();
  bool isPlaying(std::string_view name = {}) const;
  // The state of a clip, or null when the set has no such clip.
  AnimationState* state(std::string_view name);

  void advance(float dt);

  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

  // Place in the render system's list.
  std::size_t& renderSlot() { return slot_; }

 private:
  void buildStates();
  std::vector<AnimationState> states_;
  bool built_ = false;
  const AnimationSet* bound_ = nullptr;
  std::size_t slot_ = 0;
};

}  // namespace eng
