/*
 * Animates a number or a time on a text mesh by way of a tween. A start method stores the range
 * and launches the tween, whose update callback writes the text and plays the tick sound when what
 * is shown changes. Both counters end in onTweenCompleteCallBack, which calls the virtual
 * showTarget() to write the final text in the right format and then tells the listeners.
 */
#include "ui/counting_text.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/render/text_mesh.h"
#include "ui/util.h"

namespace starlane {

void CountingText::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("endCountingAudioClip", &CountingText::endCountingAudioClip)
      .add("countingAudioClip", &CountingText::countingAudioClip)
      .add("suffix", &CountingText::suffix)
      .add("prefix", &CountingText::prefix);
}

void CountingText::findText() {
  if (!textMesh) textMesh = getComponent<eng::TextMesh>();
}

void CountingText::onStart() {
  findText();
  SetText("0");
}

void CountingText::SetText(const std::string& text) {
  // Looked up here as well, so a text can be set before onStart has run.
  findText();
  if (textMesh) textMesh->text = text;
}

void CountingText::AddListener(eng::SceneObject* listener) {
  if (!audioSource) audioSource = getComponent<eng::AudioSource>();
  if (listener) listeners.emplace_back(listener);
}

void CountingText::play(const eng::AudioClipRef& clip) {
  if (!clip) return;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(clip);
}

void CountingText::StartCounting(int initial, int target, float seconds, const std::string& suffixText) {
  // Starting with the current value equal to the initial one keeps the tween's first report of it
  // silent.
  initialValue = currentValue = initial;
  targetValue = target;
  suffix = suffixText;
  timeInSeconds = seconds;
  eng::Tween::value(&object(), initial, target, seconds)
      .onInt([this](int v) { onTweenUpdateCallBack(v); })
      .onComplete([this] { onTweenCompleteCallBack(); });
}

void CountingText::onTweenUpdateCallBack(int value) {
  // A slow count reports the same whole number on several frames; this plays one sound per number,
  // not per frame.
  if (value == currentValue) return;
  play(countingAudioClip);
  currentValue = value;
  SetText(std::to_string(value) + suffix);
}

void CountingText::showTarget() {
  // When the last update already reached the target, the text is right and stays as it is.
  if (currentValue == targetValue) return;
  currentValue = targetValue;
  SetText(std::to_string(targetValue) + suffix);
}

void CountingText::onTweenCompleteCallBack() {
  // Comes before the message, so listeners that read the counter find its final value.
  showTarget();
  play(endCountingAudioClip);
  for (const auto& l : listeners)
    if (eng::SceneObject* o = l.get()) o->sendMessage("OnCountingCompleted", static_cast<eng::Component*>(this));
  eng::Log::info("onTweenCompleteCallBack");
}

void TimeCountingText::StartCountingTime(float initial, float target, float seconds, const std::string& suffixText,
                                         const std::string& prefixText) {
  timeInitialValue = timeCurrentValue = initial;
  timeTargetValue = target;
  suffix = suffixText;
  prefix = prefixText;
  timeInSeconds = seconds;
  // Emptied so that the first update differs from it, even when a new count starts on the time the
  // last one ended with.
  timeString.clear();
  eng::Tween::value(&object(), initial, target, seconds)
      .onFloat([this](float v) { onTweenFloatUpdateCallBack(v); })
      .onComplete([this] { onTweenCompleteCallBack(); });
}

void TimeCountingText::onTweenFloatUpdateCallBack(float value) {
  if (value == timeCurrentValue) return;
  const std::string text = Util::GetTimeTextFromSeconds(value);
  // The formatted texts are compared, not the floats, which differ on almost every frame; the
  // sound thus follows the time the player sees.
  if (text != timeString) {
    timeString = text;
    play(countingAudioClip);
    timeCurrentValue = value;
  }
  SetText(prefix + text + suffix);
}

void TimeCountingText::showTarget() {
  // Written without a comparison, because timeCurrentValue moves only when the text changes and
  // cannot tell whether the target was shown.
  timeCurrentValue = timeTargetValue;
  timeString = Util::GetTimeTextFromSeconds(timeTargetValue);
  SetText(prefix + timeString + suffix);
}

}  // namespace starlane
