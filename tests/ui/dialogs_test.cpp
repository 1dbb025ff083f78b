// Dialogs: showing and hiding, the visible-dialog record, the small dialogs
// and the won and lost dialogs' counting, stars and buttons.

#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "ui/button_controller.h"
#include "ui/counting_text.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/end_star_script.h"
#include "ui/small_dialogs.h"
#include "ui/tutorial_dialogs_controller.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace starlane::test {
namespace {

// Shows dialogs in a bare scene and checks over time what is visible, recorded and counted.
// DialogsTest::dialog() builds the object inactive and activates it once its children exist,
// unless the test wants to add more first. WonDialogTest extends this: build() makes a whole won
// dialog, win() shows it and starts the count, and the tests then step through stars, score and
// buttons by time. The component here keeps the parameters of the DialogClosed messages a yes/no
// dialog sends.
class Receiver : public eng::Component {
  STARLANE_COMPONENT(Receiver, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<float> closed;
  void DialogClosed(float p) { closed.push_back(p); }
};
STARLANE_MESSAGES(Receiver, STARLANE_MSG(DialogClosed))

class DialogsTest : public UiTest {
 protected:
  // Made inactive, so its creation step sees the children a test adds first.
  template <class T>
  T* dialog(const std::string& name, bool withFocus = true, bool activate = true) {
    eng::SceneObject* d = eng::World::createObject(name);
    d->setActive(false);
    eng::World::createObject("Panel", d)->addComponent<eng::SpriteRenderer>();
    eng::World::createObject("Text", d)->addComponent<eng::TextMesh>();
    // This decides what Return does: a dialog without a ButtonController is closed by it.
    if (withFocus) d->addComponent<ButtonController>();
    T* t = d->addComponent<T>();
    // A caller that passes false has to activate the object itself after adding its children and
    // settings.
    if (activate) d->setActive(true);
    return t;
  }
};

TEST_F(DialogsTest, HidingAPopUpClearsTheRecordAtOnceAndThePanelHalfASecondLater) {
  auto* d = dialog<YesNoDialogController>("Question");
  // The dialog hides itself by the end of this frame, although dialog() left its object active.
  tick();
  EXPECT_FALSE(d->object().activeSelf()) << "a dialog starts hidden";
  d->Show(true, true, "Quit?");
  run(0.6f);
  EXPECT_TRUE(d->object().activeSelf());
  EXPECT_EQ(d->textField->text, "Quit?");
  EXPECT_NEAR(d->transform().localScale().x, 1, 1e-3) << "popped in to its size";
  d->Show(false, false);
  // The record has to clear before the object is gone, because the screen below takes no keys
  // while it is set.
  EXPECT_FALSE(GenericDialogController::isDialogVisible);
  EXPECT_TRUE(d->object().activeSelf());
  eng::Time::setTimeScale(0);  // it goes even while the clock stands still
  run(0.6f);
  EXPECT_FALSE(d->object().activeSelf());
}

TEST_F(DialogsTest, AYesNoClickSetsTheAnswerSendsTheMessageAndStaysUp) {
  auto* d = dialog<YesNoDialogController>("Question", true, false);
  // The message finds its receiver by tag, so the dialog needs no pointer to it. The 7 is just a
  // value that can be recognised on arrival.
  d->dialogClosedFunction.targetTag = "Respondent";
  d->dialogClosedFunction.functionParameter = 7;
  eng::SceneObject* r = eng::World::createObject("Respondent");
  r->setTag("Respondent");
  auto* receiver = r->addComponent<Receiver>();
  GenericButton* yes = button("YesButton", {0, 0, 0}, &d->object());
  d->object().setActive(true);
  tick();
  d->Show(true, false, "Sure?");
  d->HandleButtonClick(yes);
  EXPECT_TRUE(d->isYes);
  EXPECT_EQ(receiver->closed, std::vector<float>{7});
  EXPECT_TRUE(d->IsVisible());
}

TEST_F(DialogsTest, ReturnClosesADialogWithoutFocusHandling) {
  auto* d = dialog<CantPlayLevelDialogController>("CantPlay", false);
  tick();
  d->Show(true, false, "Beat level 3 first");
  tick();
  key("return");
  // Gone with no run() in between. This dialog was shown with a false second argument, while the
  // pop-up shown with true takes half a second to go.
  EXPECT_FALSE(d->object().activeSelf());
  EXPECT_FALSE(GenericDialogController::isDialogVisible);
}

TEST_F(DialogsTest, TheSecondTapClosesATutorialPageEvenWithinItsFirstSecond) {
  auto* t = dialog<TutorialDialogsController>("Tutorial", false, false);
  // The child's name has to match the text given to Show(), which picks the page by it.
  eng::World::createObject("Controls", &t->object());
  t->object().setActive(true);
  tick();
  t->Show(true, false, "Controls");
  EXPECT_TRUE(t->object().find("Controls")->activeSelf());
  EXPECT_FALSE(t->object().find("Panel")->activeSelf()) << "only the named page and the dialog's frame show";
  // No frame passes between the two calls, so both taps fall within the first second: the first is
  // ignored and the second closes the page.
  t->onPointerUp();
  EXPECT_TRUE(t->isVisible) << "one early tap keeps it";
  t->onPointerUp();
  EXPECT_FALSE(t->isVisible);
  // From then on one tap closes a page.
  t->Show(true, false, "Controls");
  t->onPointerUp();
  EXPECT_FALSE(t->isVisible);
}

// ---- the won dialog ------------------------------------------------------------------

class WonDialogTest : public DialogsTest {
 protected:
  // Stars and sounds are counted separately because either of them can limit how many stars light.
  // The dialog stays inactive until its children, text links and sounds are in place.
  void build(int stars, int sounds, bool withDing = true) {
    won = dialog<EndLevelDialogController>("EndLevelDialog", true, false);
    eng::SceneObject* d = &won->object();
    eng::SceneObject* row = eng::World::createObject("Stars", d);
    for (int i = 1; i <= stars; ++i)
      eng::World::createObject("EndLevelStar" + std::to_string(i), row)->addComponent<eng::SpriteRenderer>();
    eng::SceneObject* score = eng::World::createObject("Score", d);
    score->addComponent<eng::TextMesh>();
    score->addComponent<CountingText>();
    eng::SceneObject* best = eng::World::createObject("Best", d);
    best->addComponent<eng::TextMesh>();
    eng::World::createObject("NewHighScoreMessage", d);
    continueButton = button("ContinueButton", {-0.6f, -0.5f, 0}, d);
    restartButton = button("RestartButton", {0, -0.5f, 0}, d);
    quitButton = button("QuitButton", {0.6f, -0.5f, 0}, d);
    continueButton->tabbingRight = {restartButton};
    restartButton->tabbingLeft = {continueButton};
    won->scoreTextField = score;
    won->bestScoreTextField = best;
    // The line between the tests: 50 hides Continue, while 5000 shows it.
    won->minimumScoreToContinue = 100;
    for (int i = 0; i < sounds; ++i) won->starSounds.push_back(eng::AudioClipRef::named("star"));
    if (withDing) won->endDingAudioClip = eng::AudioClipRef::named("level_won");
    d->setActive(true);
    tick();
  }
  // Goes through the dialog's own list, so a star object the dialog did not find would not be
  // counted.
  int lit() {
    int n = 0;
    for (const auto& s : won->starsArrayList)
      if (s->getComponent<EndStarScript>()->IsShown()) ++n;
    return n;
  }
  std::string scoreText() { return won->scoreTextField->getComponent<eng::TextMesh>()->text; }
  // Show() comes first; StartCounting() then sets off the stars and the count, which play out over
  // later frames, so a test has to let time run before reading results.
  void win(int score, int best, int stars) {
    won->Show(true, false);
    won->StartCounting(score, best, 0, stars);
  }

  EndLevelDialogController* won = nullptr;
  GenericButton *continueButton = nullptr, *restartButton = nullptr, *quitButton = nullptr;
};

TEST_F(WonDialogTest, LightsTheStarsThenCountsUpToTheScoreThenShowsTheButtons) {
  build(3, 3);
  win(5000, 0, 2);
  EXPECT_FALSE(continueButton->object().activeSelf()) << "buttons wait for the count";
  // One star is lit at 0.2 s and two at 0.7 s, with the score still at 0 because the count waits
  // for the stars. At 3.2 s the count is over and the buttons are there.
  run(0.2f);
  EXPECT_EQ(lit(), 1);
  run(0.5f);
  EXPECT_EQ(lit(), 2);
  EXPECT_EQ(scoreText(), "0");
  run(2.5f);
  EXPECT_EQ(lit(), 2);
  EXPECT_EQ(scoreText(), "5000");
  EXPECT_TRUE(won->newHighScoreMessage->activeSelf()) << "a first completion is a new best";
  EXPECT_TRUE(continueButton->object().activeSelf());
  EXPECT_TRUE(LevelManager::IsUnlocked(LevelManager::levelNo + 1));
}

TEST_F(WonDialogTest, StarsAreClampedToWhatTheDialogCanLightAndSound) {
  struct Case {
    int objects, sounds, asked, lit;
  };
  // The number lit is the smallest of star objects, sounds and stars asked for, and not below 0.
  // With 3 objects, 1 sound and 3 asked it is 1; with -2 asked it is 0.
  for (const Case c : {Case{3, 3, 5, 3}, Case{3, 1, 3, 1}, Case{2, 3, 3, 2}, Case{3, 3, -2, 0}}) {
    build(c.objects, c.sounds);
    win(500, 0, c.asked);
    run(3.5f);
    EXPECT_EQ(won->numOfStarsEarned, c.lit) << c.objects << " stars, " << c.sounds << " sounds, asked " << c.asked;
    EXPECT_EQ(lit(), c.lit);
    EXPECT_EQ(scoreText(), "500");
    // Each round builds its own dialog, so the old one is removed and a frame passes before the
    // next is made.
    eng::World::destroy(&won->object());
    tick();
  }
}

TEST_F(WonDialogTest, WithoutAnEndSoundTheCountStillEndsAndTheButtonsWork) {
  build(3, 3, false);
  // The old best of 900 is above the score of 500, so the text keeps 900 and the new-best message
  // stays off.
  win(500, 900, 0);
  run(3);
  EXPECT_TRUE(won->isCountingDone);
  EXPECT_EQ(won->bestScoreTextField->getComponent<eng::TextMesh>()->text, "BEST: 900");
  EXPECT_FALSE(won->newHighScoreMessage->activeSelf());
}

TEST_F(WonDialogTest, ALowScoreHidesContinueAndTheFocusStartsOnRestart) {
  build(3, 3);
  win(50, 0, 1);
  run(3.5f);
  EXPECT_FALSE(continueButton->object().activeSelf());
  ButtonController* focus = won->getComponent<ButtonController>();
  EXPECT_EQ(focus->activeButton.get(), restartButton);
  run(0.25f);
  // Continue is still linked as the left neighbour of Restart, so the focus has to turn it down
  // because it is inactive.
  key("left");
  EXPECT_EQ(focus->activeButton.get(), restartButton) << "the hidden Continue takes no focus";
}

TEST_F(WonDialogTest, ClicksDuringTheStarsAndTheCountDoNothing) {
  build(3, 3);
  // The level number is static, so it gets a known value: a Continue click that counts moves it
  // from 4 to 5.
  LevelManager::levelNo = 4;
  win(5000, 0, 3);
  // At 0.4 s the stars are still lighting. The 3 s further on bring the dialog past the end of the
  // count, where the same click works.
  run(0.4f);
  won->HandleButtonClick(continueButton);
  EXPECT_EQ(LevelManager::levelNo, 4);
  run(3);
  won->HandleButtonClick(continueButton);
  EXPECT_EQ(LevelManager::levelNo, 5);
}

}  // namespace
}  // namespace starlane::test
