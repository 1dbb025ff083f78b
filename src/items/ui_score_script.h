#pragma once
// UiScoreScript: the level's score display.
//
// When points are added the shown number climbs to the new total in steps of
// 5, in a highlight colour and size, then returns to its normal look. The score
// text is a plain text set in the scene (textMesh), the text under the object
// "ScoreStat" (etfTextMesh), or both.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>

namespace eng {
class TextMesh;
}

namespace starlane {

class UiScoreScript : public eng::Component {
  STARLANE_COMPONENT(UiScoreScript, eng::Component)
 public:
  static constexpr int kCountStep = 5;
  static constexpr float kCountInterval = 0.01f;
  static constexpr float kEtfHighlightScale = 1.1f;

  eng::Color color1{0, 1, 1, 1};  // normal: cyan
  eng::Color color2{1, 1, 0, 1};  // while counting: yellow
  eng::Vec3 scale1{1, 1, 1};      // normal scale of the plain text's object
  eng::Vec3 scale2{1.25f, 1.25f, 1};
  int scoreGet = 0;      // the score to show
  int scoreDisplay = 0;  // the score shown
  eng::Ref<eng::TextMesh> textMesh;
  eng::Ref<eng::TextMesh> etfTextMesh;
  eng::Vec3 etfScale1{1, 1, 1};  // recorded before the first frame

  static void declareFields(eng::FieldList& f);

  void onStart() override;

  // The ship's new total after each change: counts up to it.
  void ProcessScoreEntry(int playerScore);
  // Shows scoreGet at once, without counting up.
  void UpdateScoreEntryDirect();

  // The score with zeros in front up to 7 characters: 1250 is "0001250".
  static std::string FormatScore(int score);

 private:
  eng::Routine CountUp();
  void showScore(int score);

  // Set once a score was shown: the start step must not blank a score that
  // the level's controller showed before it (a carried-over score).
  bool scoreShown_ = false;
};

}  // namespace starlane
