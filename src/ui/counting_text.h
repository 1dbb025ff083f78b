#pragma once
// CountingText: a number on a text that counts up to a target.
//
// Each new value plays the counting sound; the end plays the end sound and
// sends "OnCountingCompleted" (with this counter) to the listeners.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

class CountingText : public eng::Component {
  STARLANE_COMPONENT(CountingText, eng::Component)
 public:
  int targetValue = 0;
  int currentValue = 0;
  int initialValue = 0;
  float timeInSeconds = 0;
  eng::Ref<eng::TextMesh> textMesh;
  std::vector<eng::Ref<eng::SceneObject>> listeners;
  eng::Ref<eng::AudioSource> audioSource;
  eng::AudioClipRef endCountingAudioClip;
  eng::AudioClipRef countingAudioClip;
  std::string suffix;
  std::string prefix;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void SetText(const std::string& text);
  void AddListener(eng::SceneObject* listener);
  virtual void StartCounting(int initial, int target, float seconds, const std::string& suffixText);

  void onTweenUpdateCallBack(int value);
  void onTweenCompleteCallBack();

 protected:
  void findText();
  // The text at the end of a count, whatever value the tween last reported.
  virtual void showTarget();
  static void play(const eng::AudioClipRef& clip);
};

// TimeCountingText: counts a time of seconds, shown as "MM:SS".
class TimeCountingText : public CountingText {
  STARLANE_COMPONENT(TimeCountingText, CountingText)
 public:
  float timeTargetValue = 0;
  float timeCurrentValue = 0;
  float timeInitialValue = 0;
  std::string timeString;

  void StartCountingTime(float initial, float target, float seconds, const std::string& suffixText,
                         const std::string& prefixText);
  void onTweenFloatUpdateCallBack(float value);

 protected:
  void showTarget() override;
};

}  // namespace starlane
