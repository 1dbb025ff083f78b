/*
 * Shows the score in up to two texts and animates its rise. ProcessScoreEntry stores the new total
 * in scoreGet, highlights the texts and starts CountUp, which raises scoreDisplay through
 * showScore until it reaches the target and then restores the normal look. UpdateScoreEntryDirect
 * skips the climb by copying scoreGet into scoreDisplay, so scoreGet must be set before it is
 * called.
 */
#include "items/ui_score_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"

namespace starlane {

namespace {
constexpr const char* kBlankScore = "00000000";
constexpr std::size_t kScoreDigits = 7;
}  // namespace

void UiScoreScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("color1", &UiScoreScript::color1)
      .add("color2", &UiScoreScript::color2)
      .add("scale1", &UiScoreScript::scale1)
      .add("scale2", &UiScoreScript::scale2)
      .add("textMesh", &UiScoreScript::textMesh);
}

std::string UiScoreScript::FormatScore(int score) {
  std::string s = std::to_string(score);
  // Longer scores are not cut: 12345678 keeps its 8 digits.
  if (s.size() < kScoreDigits) s.insert(0, kScoreDigits - s.size(), '0');
  return s;
}

void UiScoreScript::onStart() {
  if (eng::SceneObject* stat = eng::World::find("ScoreStat")) etfTextMesh = stat->getComponentInChildren<eng::TextMesh>(true);
  const std::string text = scoreShown_ ? FormatScore(scoreDisplay) : kBlankScore;
  if (eng::TextMesh* etf = etfTextMesh.get()) {
    etf->color = color1;
    etf->text = text;
    etfScale1 = etf->transform().localScale();
  }
  if (eng::TextMesh* plain = textMesh.get()) {
    plain->color = color1;
    plain->text = text;
  }
}

void UiScoreScript::showScore(int score) {
  scoreShown_ = true;
  const std::string text = FormatScore(score);
  if (eng::TextMesh* etf = etfTextMesh.get()) etf->text = text;
  if (eng::TextMesh* plain = textMesh.get()) plain->text = text;
}

void UiScoreScript::ProcessScoreEntry(int playerScore) {
  scoreGet = playerScore;
  if (eng::TextMesh* plain = textMesh.get()) {
    plain->color = color2;
    plain->transform().setLocalScale(scale2);
  }
  if (eng::TextMesh* etf = etfTextMesh.get()) {
    etf->color = color2;
    etf->transform().setLocalScale(etfScale1 * kEtfHighlightScale);
  }
  // Each change counts on its own; overlapping counts all add to the shown score.
  startRoutine(CountUp());
}

eng::Routine UiScoreScript::CountUp() {
  // The target is read again at each step, so a total raised during the count prolongs it. A
  // single count of 100 points takes 20 steps, at least 0.2 seconds. A target already reached
  // skips the loop and restores the look at once.
  while (scoreDisplay < scoreGet) {
    scoreDisplay += kCountStep;
    showScore(scoreDisplay);
    co_await eng::waitSeconds(kCountInterval);
  }
  if (eng::TextMesh* etf = etfTextMesh.get()) {
    etf->color = color1;
    etf->transform().setLocalScale(etfScale1);
  }
  if (eng::TextMesh* plain = textMesh.get()) {
    plain->transform().setLocalScale(scale1);
    plain->color = color1;
  }
}

void UiScoreScript::UpdateScoreEntryDirect() {
  // A count still running finds its target reached at the next check and ends.
  scoreDisplay = scoreGet;
  showScore(scoreDisplay);
  if (eng::TextMesh* plain = textMesh.get()) {
    plain->transform().setLocalScale(scale1);
    plain->color = color1;
  }
  if (eng::TextMesh* etf = etfTextMesh.get()) etf->color = color1;
}

}  // namespace starlane
