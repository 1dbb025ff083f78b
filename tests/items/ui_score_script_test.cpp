// The score display: the zero-padded form, the count-up in steps of 5 with
// its highlight, overlapping counts, and the direct update at level start.

#include "items/ui_score_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "items/item_level.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace starlane::test {
namespace {

using eng::Color;
using eng::SceneObject;
using eng::TextMesh;
using eng::Vec3;

const Color kCyan{0, 1, 1, 1};
const Color kYellow{1, 1, 0, 1};

// The script is handed only one of the two texts, through textMesh. The other sits under
// ScoreStat, outside the display, and the script has to find it by itself, so the tests tick once
// before they look at it.
class UiScoreScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine());
    emptyScene();
    SceneObject* stat = eng::World::createObject("ScoreStat");
    SceneObject* value = eng::World::createObject("Value", stat);
    // A scale other than 1 shows whether the highlight works from the text's own size: 2 * 1.1 =
    // 2.2 while counting, then back to 2.
    value->transform().setLocalScale({2, 2, 1});
    etf = value->addComponent<TextMesh>();
    SceneObject* display = eng::World::createObject("Score");
    plain = eng::World::createObject("Text", display)->addComponent<TextMesh>();
    score = display->addComponent<UiScoreScript>();
    score->textMesh = plain;
  }
  // Both texts; they always agree.
  std::string shown() const {
    EXPECT_EQ(etf->text, plain->text);
    return plain->text;
  }

  TextMesh* etf = nullptr;
  TextMesh* plain = nullptr;
  UiScoreScript* score = nullptr;
};

TEST_F(UiScoreScriptTest, TheScoreShowsWithZerosInFrontUpToSevenDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "0000000"}, {1250, "0001250"}, {9999999, "9999999"}, {12345678, "12345678"}};
  // Seven digits are a minimum width, not a limit: 12345678 keeps all eight digits instead of
  // losing one.
  for (const auto& [value, text] : cases) EXPECT_EQ(UiScoreScript::FormatScore(value), text);
}

TEST_F(UiScoreScriptTest, BeforeTheFirstFrameBothTextsShowEightZerosInTheNormalColour) {
  tick();
  EXPECT_EQ(score->etfTextMesh.get(), etf);
  // One zero more than FormatScore(0) gives, so the starting text is told apart from a counted
  // score of 0.
  EXPECT_EQ(shown(), "00000000");
  EXPECT_EQ(plain->color, kCyan);
  EXPECT_EQ(etf->color, kCyan);
  EXPECT_EQ(score->etfScale1, (Vec3{2, 2, 1}));
}

TEST_F(UiScoreScriptTest, AChangeCountsUpInStepsOfFiveHighlightedThenReturnsToNormal) {
  tick();
  score->ProcessScoreEntry(100);
  // The first step of 5 happens inside ProcessScoreEntry, before any tick. That one and the 19
  // ticks below make 20 steps, and 20 * 5 = 100.
  std::vector<std::string> steps{shown()};
  for (int frame = 0; frame < 19; ++frame) {
    EXPECT_EQ(plain->color, kYellow);
    EXPECT_EQ(plain->transform().localScale(), (Vec3{1.25f, 1.25f, 1}));
    EXPECT_EQ(etf->color, kYellow);
    EXPECT_NEAR(etf->transform().localScale().x, 2.2f, 1e-6f);
    tick();
    steps.push_back(shown());
  }
  std::vector<std::string> expected;
  for (int v = 5; v <= 100; v += 5) expected.push_back(UiScoreScript::FormatScore(v));
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(plain->color, kYellow) << "the look returns one step after the last number";
  tick();
  EXPECT_EQ(shown(), "0000100");
  EXPECT_EQ(plain->color, kCyan);
  EXPECT_EQ(plain->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(etf->color, kCyan);
  EXPECT_EQ(etf->transform().localScale(), (Vec3{2, 2, 1}));
}

TEST_F(UiScoreScriptTest, ACountEndsOnTheFirstStepAtOrAboveTheScore) {
  tick();
  // 12 is not a multiple of 5, so the count goes 5, 10, 15 and stays there: the overshoot is not
  // trimmed back to 12. Five ticks are more than it needs.
  score->ProcessScoreEntry(12);
  tick(5);
  EXPECT_EQ(shown(), "0000015");
  EXPECT_EQ(score->scoreDisplay, 15);
}

TEST_F(UiScoreScriptTest, QuickChangesCountTogetherAndStillStopAtTheScore) {
  tick();
  // Each call starts a count of its own, and both add to the same scoreDisplay. The two first
  // steps give 10 at once, and nine frames of 10 bring it to 100.
  score->ProcessScoreEntry(50);
  score->ProcessScoreEntry(100);
  EXPECT_EQ(score->scoreDisplay, 10);
  tick(9);
  EXPECT_EQ(score->scoreDisplay, 100) << "two counts add 10 a frame";
  // Extra frames show that neither count takes one more step past 100 and that the highlight is
  // gone once both have ended.
  tick(3);
  EXPECT_EQ(score->scoreDisplay, 100);
  EXPECT_EQ(plain->color, kCyan);
}

TEST_F(UiScoreScriptTest, TheDirectUpdateShowsTheScoreAtOnceInTheNormalLook) {
  tick();
  score->ProcessScoreEntry(10);
  // The count towards 10 is still running and highlighted here, so the direct update has to
  // replace both its number and its look.
  score->scoreGet = 3000;
  score->UpdateScoreEntryDirect();
  EXPECT_EQ(shown(), "0003000");
  EXPECT_EQ(score->scoreDisplay, 3000);
  EXPECT_EQ(plain->color, kCyan);
  EXPECT_EQ(plain->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(etf->color, kCyan);
  tick(5);
  EXPECT_EQ(shown(), "0003000") << "a running count stops at a score already shown";
}

TEST_F(UiScoreScriptTest, OnlyTheTextsThatExistAreShown) {
  // Both texts are taken away before the first tick, so the script never has one to write to. The
  // number itself must still reach 20, and the text it no longer refers to stays empty.
  score->textMesh.reset();
  eng::World::destroy(eng::World::find("ScoreStat"));
  tick(2);
  score->ProcessScoreEntry(20);
  score->UpdateScoreEntryDirect();
  tick(5);
  EXPECT_EQ(score->scoreDisplay, 20);
  EXPECT_EQ(plain->text, "");
}

// In a level, every score change of the ship counts up on screen.
class UiScoreScriptLevelTest : public ItemLevelTest {};

TEST_F(UiScoreScriptLevelTest, TheShipsScoreCountsUpOnScreen) {
  PlayerScript* s = startHeldLevel();
  EXPECT_EQ(s->uiScoreScript.get(), eng::World::find("ScoreDisplay")->getComponent<UiScoreScript>());
  s->UpdateScore(40);
  // The first 5 is on screen as soon as UpdateScore returns; seven more ticks add 35 to reach 40.
  EXPECT_EQ(shownScore(), "0000005");
  tick(7);
  EXPECT_EQ(shownScore(), "0000040");
}

}  // namespace
}  // namespace starlane::test
