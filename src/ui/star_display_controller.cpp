/*
 * Runs the stars as a chain of delayed calls that share currentStarIndex. ShowStars resets the
 * index and schedules AnimateStar, which grows one star and schedules DoneAnimatingStar, which
 * clears the caption and moves on to the next star until numOfStars is reached. With three stars
 * the growths start 2, 4 and 6 s after ShowStars.
 */
#include "ui/star_display_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/tween.h"
#include "engine/render/text_mesh.h"

#include <algorithm>

namespace starlane {

// The delayed calls name these methods by string, so renaming one means changing its invoke and
// cancelInvoke strings too.
STARLANE_MESSAGES(StarDisplayController, STARLANE_MSG(AnimateStar), STARLANE_MSG(DoneAnimatingStar))

void StarDisplayController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("starObjs", &StarDisplayController::starObjs)
      .add("messages", &StarDisplayController::messages)
      .add("starSounds", &StarDisplayController::starSounds);
}

void StarDisplayController::onCreate() {
  messageTextMesh = getComponentInChildren<eng::TextMesh>(true);
  setCaption("");
}

void StarDisplayController::onEnable() {
  // The sizes are the scene's, read on the first enable only: a later one
  // finds the stars already shrunk and would record nothing to grow back to.
  if (originalScale.size() != starObjs.size()) {
    // An empty slot still gets an entry, so that each index means the same star in both lists.
    originalScale.clear();
    for (const auto& star : starObjs)
      originalScale.push_back(star ? star->transform().localScale() : eng::Vec3{1, 1, 1});
  }
  for (const auto& star : starObjs)
    if (eng::SceneObject* s = star.get()) s->transform().setLocalScale({0, 0, 0});
}

void StarDisplayController::setCaption(const std::string& text) {
  if (messageTextMesh) messageTextMesh->text = text;
}

void StarDisplayController::ShowStars(int count, std::vector<std::string> captions) {
  eng::Log::info("display stars with {}", count);
  messages = std::move(captions);
  // A count of 5 with three stars set gives 3, and a negative count gives 0, which schedules
  // nothing.
  numOfStars = std::clamp(count, 0, std::min<int>(kMaxStars, static_cast<int>(starObjs.size())));
  // A second showing starts again from the first star.
  currentStarIndex = 0;
  // A call left from an earlier showing would advance the new one too soon.
  cancelInvoke("AnimateStar");
  cancelInvoke("DoneAnimatingStar");
  if (numOfStars > 0) invoke("AnimateStar", kStarSeconds);
}

void StarDisplayController::AnimateStar() {
  eng::Log::info("AnimateStar numOfStars={} currentStarIndex={}", numOfStars, currentStarIndex);
  // Also keeps starObjs[i] in bounds, as numOfStars was capped at the list's size.
  if (currentStarIndex < 0 || currentStarIndex >= numOfStars) return;
  const auto i = static_cast<std::size_t>(currentStarIndex);
  if (i < starSounds.size())
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(starSounds[i]);
  // The caption grows in 1 s, half the star's time, so it can be read at full size before it is
  // cleared. A star without a caption shows an empty one.
  if (messageTextMesh) {
    eng::SceneObject* caption = &messageTextMesh->object();
    caption->transform().setLocalScale({0, 0, 0});
    eng::Tween::scaleTo(caption, {1, 1, 1}, 1);
    setCaption(i < messages.size() ? messages[i] : std::string());
  }
  if (eng::SceneObject* star = starObjs[i].get()) {
    star->transform().setLocalScale({0, 0, 0});
    eng::Tween::scaleTo(star, i < originalScale.size() ? originalScale[i] : eng::Vec3{1, 1, 1}, kStarSeconds);
  }
  // The same length as the star's growth, so the next star starts when this one is full.
  invoke("DoneAnimatingStar", kStarSeconds);
}

void StarDisplayController::DoneAnimatingStar() {
  setCaption("");
  // The index stays on the last star once the chain ends.
  if (currentStarIndex + 1 < numOfStars) {
    ++currentStarIndex;
    AnimateStar();
  }
}

}  // namespace starlane
