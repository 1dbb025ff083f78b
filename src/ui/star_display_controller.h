#pragma once
// StarDisplayController: up to three stars that pop in one after another,
// each with its sound and a caption under them ("GOOD", "GREAT", ...).
//
// The stars are scene objects set in the scene; enabling the display shrinks
// them to nothing, ShowStars grows them back to their own size one by one,
// two seconds apart. The count never reaches past the stars, captions or
// sounds the scene gave it.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
class TextMesh;
}  // namespace eng

namespace starlane {

class StarDisplayController : public eng::Component {
  STARLANE_COMPONENT(StarDisplayController, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr int kMaxStars = 3;
  static constexpr float kStarSeconds = 2;  // delay before the first, and each star's growth

  std::vector<eng::Ref<eng::SceneObject>> starObjs;
  std::vector<eng::Vec3> originalScale;
  std::vector<std::string> messages;
  eng::Ref<eng::TextMesh> messageTextMesh;  // the first text among the children
  int numOfStars = 0;
  int currentStarIndex = 0;
  std::vector<eng::AudioClipRef> starSounds;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onEnable() override;

  // Shows min(count, 3, stars set) stars with these captions, the first 2 s from now.
  void ShowStars(int count, std::vector<std::string> captions);
  void AnimateStar();
  void DoneAnimatingStar();

 private:
  void setCaption(const std::string& text);
};

}  // namespace starlane
