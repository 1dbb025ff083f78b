// The title's consent and game-service buttons, through the real scenes: how
// a new player signs in, what the title shows after, the local boards, and
// the sign-in kept for the next run.

#include "ads/ad_mob_controller.h"
#include "ads/consent_dialog_controller.h"
#include "ads/policy_link.h"
#include "app/game_test.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"
#include "services/game_services_manager.h"
#include "services/game_services_proxy.h"
#include "services/local_game_services_proxy.h"
#include "support/fake_url_opener.h"
#include "ui/game_services_board.h"
#include "ui/generic_button.h"
#include "ui/options_dialog_controller.h"
#include "ui/title_screen_controller.h"
#include "ui/generic_dialog_controller.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Plays the title as a player would, with pointer and key events, and reads the outcome from scene
// objects, the preference store and the managers' static flags. openTitle has to come before shown
// and click, because both look under TitleBoard. The store and the services manager carry state
// from FirstScene into the title, so a test sets its preferences before it opens the title.
class TitleServicesTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().loadBuildList();
    // With an empty store the first scene puts up the consent dialog, as the test that calls
    // deleteAll relies on. This stored answer keeps the question away and is also the old value
    // later tests compare with: "pa" replaces it, closing the dialog leaves it.
    eng::Prefs::setString(pref_keys::kGdprNpa, "npa");
  }
  // Goes in through FirstScene because the services manager is created there and lives on into the
  // title. A failed ASSERT in a helper leaves only the helper, so the test body still runs on
  // after it.
  void openTitle() {
    ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
    // The frame limit turns a first scene that never ends into a failed check below instead of an
    // endless loop.
    for (int f = 0; f < 300 && eng::Scenes::activeSceneName() != "TitleScene"; ++f) tick();
    ASSERT_EQ(eng::Scenes::activeSceneName(), "TitleScene");
    tick(2);
  }
  // Hidden is read from the lookup finding nothing, so a misspelt name reads as hidden too. Expect
  // the same name to be shown somewhere as well.
  bool shown(const char* name) { return eng::World::find(std::string("TitleBoard/") + name) != nullptr; }
  void click(const char* name) { clickObject(eng::World::find(std::string("TitleBoard/") + name)); }
  // Projects the object's world position to pixels through the main camera and presses there, so
  // the object must be in view and nothing else may lie over its centre.
  void clickObject(eng::SceneObject* o) {
    ASSERT_NE(o, nullptr);
    const eng::Vec2 px = eng::Camera::main()->worldToScreenPoint(o->transform().position()).xy();
    eng::InputState& in = eng::inputSystem()->state();
    in.pointerEvent(px, 0, true);
    // A frame between press and release lets the game see the two as separate events.
    tick();
    in.pointerEvent(px, 0, false);
    tick(8);  // the click lands 0.05 s after the press; the service answers a frame later
  }
  // Takes two frames, one with the key down and one with it up, so a following call counts as a
  // new press.
  void key(const char* name) {
    eng::InputState& in = eng::inputSystem()->state();
    in.keyEvent(name, true);
    tick();
    in.keyEvent(name, false);
    tick();
  }
};

TEST_F(TitleServicesTest, ANewPlayerSignsInFromTheTitleAndThenSeesTheBoardsButtons) {
  openTitle();
  EXPECT_TRUE(shown("GDPRButton"));
  EXPECT_TRUE(shown("LoginGameServiceButton")) << "the way a new player signs in";
  EXPECT_FALSE(shown("LeaderboardButton"));
  EXPECT_FALSE(shown("AchievementButton"));
  click("LoginGameServiceButton");
  EXPECT_TRUE(GameServicesManager::GetInstance()->IsSignedIn());
  EXPECT_FALSE(shown("LoginGameServiceButton"));
  EXPECT_TRUE(shown("LeaderboardButton"));
  EXPECT_TRUE(shown("AchievementButton"));

  // The results go in before either board is opened, since the checks read the text a board shows
  // once it is up.
  GameServicesManager::GetInstance()->SubmitScore(4200);
  GameServicesManager::GetInstance()->SubmiAchievement(35);
  tick();
  click("LeaderboardButton");
  auto* board = eng::World::findObjectOfType<GameServicesBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(GenericDialogController::isDialogVisible) << "the title holds still under the board";
  EXPECT_NE(board->object().find("Scores")->getComponent<eng::TextMesh>()->text.find("4200"), std::string::npos);
  key("escape");
  // One frame more than key gives by itself, so the closed board is gone before it is looked up.
  tick();
  EXPECT_EQ(eng::World::findObjectOfType<GameServicesBoard>(), nullptr);
  EXPECT_EQ(eng::Scenes::activeSceneName(), "TitleScene") << "Escape closed the board, not the game";
  click("AchievementButton");
  // Looked up again because Escape destroyed the first board and the old pointer is dead.
  board = eng::World::findObjectOfType<GameServicesBoard>();
  ASSERT_NE(board, nullptr);
  // One line per achievement: after 35 was submitted the first three of the five are won and the
  // last two still open.
  EXPECT_EQ(board->object().find("States")->getComponent<eng::TextMesh>()->text, "WON\nWON\nWON\n-\n-");
}

TEST_F(TitleServicesTest, TheNextRunSignsInBy2sAfterStartAndTheTitleShowsTheBoardsButtons) {
  // Must be stored before the first scene loads, as the manager there decides from it whether to
  // sign in by itself.
  eng::Prefs::setInt(pref_keys::kHasSignedInToGameService, 1);
  openTitle();
  // Half a second more than the two seconds the automatic sign-in may take.
  run(2.5f);
  ASSERT_TRUE(GameServicesManager::GetInstance()->IsSignedIn());
  EXPECT_EQ(eng::World::findObjectsOfType<GameServicesManager>().size(), 1u) << "the first scene's manager lives on";
  EXPECT_TRUE(shown("LeaderboardButton"));
  EXPECT_FALSE(shown("LoginGameServiceButton"));
  // Back to the title later in the run: it hides the buttons at its start, the manager shows them again.
  ASSERT_TRUE(engine().loadSceneNow("TitleScene"));
  tick(2);
  EXPECT_TRUE(shown("LeaderboardButton"));
}

TEST_F(TitleServicesTest, TheConsentButtonAsksAgainAndANewAnswerReplacesTheOld) {
  openTitle();
  ASSERT_TRUE(AdMobController::isBannerSetToVisibleByApp) << "the title shows its banner";
  // The banner flag is checked right after the click's own few frames, while the dialog's visible
  // flag is only expected after the further 0.6 s.
  click("GDPRButton");
  EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp) << "no banner over the question";
  run(0.6f);
  ASSERT_TRUE(GDPRDialogController::isVisible);
  EXPECT_TRUE(GenericDialogController::isDialogVisible);
  clickObject(GDPRDialogController::instance->object().find("GDPRDialog1/YesButton"));
  // The answer is in the store before the closing time below has run, so it does not depend on the
  // dialog finishing its exit.
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kGdprNpa), "pa");
  run(1.1f);
  EXPECT_FALSE(GDPRDialogController::IsLive());
  EXPECT_FALSE(GenericDialogController::isDialogVisible);
}

}  // namespace
}  // namespace starlane

namespace starlane {
namespace {

TEST_F(TitleServicesTest, PrivacyOpensThePolicyPageOfTheLinkHostAndLearnMoreTheAdsPage) {
  test::FakeUrlOpener urls;
  openTitle();
  // Installed after the title is open, so the list holds only pages opened by the clicks below.
  // The fake is handed over by pointer and has to outlive those clicks.
  UrlOpener::install(&urls);
  click("PrivacyPolicyButton");
  ASSERT_EQ(urls.opened.size(), 1u);
  const std::string host = PlatformSettings::current().text("links", "host");
  // rfind with start position 0 can match only at the beginning, so this tests a prefix. The host
  // is joined to "links/" without a separator, so the setting must bring its own.
  EXPECT_EQ(urls.opened[0].rfind(host + "links/policy.html?app=", 0), 0u) << urls.opened[0];
  click("GDPRButton");
  run(0.6f);
  ASSERT_TRUE(GDPRDialogController::isVisible);
  clickObject(GDPRDialogController::instance->object().find("GDPRDialog1/LearnMoreButton"));
  ASSERT_EQ(urls.opened.size(), 2u);
  EXPECT_NE(urls.opened[1].find("links/ads.html?app="), std::string::npos);
  EXPECT_TRUE(GDPRDialogController::isVisible) << "the question stays up while the player reads";
}

}  // namespace
}  // namespace starlane

namespace starlane {
namespace {

TEST_F(TitleServicesTest, LeavingTheOptionsAlsoClosesAConsentDialogOpenOverThem) {
  openTitle();
  GDPRDialogController::CreateInstance(true);
  run(0.6f);
  ASSERT_TRUE(GDPRDialogController::isVisible);
  // The title holds the dialog under a more general type; a wrong type gives null, which the next
  // check catches.
  auto* options = dynamic_cast<OptionsDialogController*>(
      eng::World::findObjectOfType<TitleScreenController>()->optionsDialogController.get());
  ASSERT_NE(options, nullptr);
  eng::SceneObject* close = options->object().find("CloseButton");
  ASSERT_NE(close, nullptr);
  // Goes straight to the handler, so the result does not depend on what a pointer would hit with
  // the consent dialog on top.
  options->HandleButtonClick(close->getComponent<GenericButton>());
  run(1.1f);
  EXPECT_FALSE(GDPRDialogController::IsLive());
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kGdprNpa), "npa") << "closing is no answer";
}

}  // namespace
}  // namespace starlane

namespace starlane {
namespace {

// Emptying the store also removes the answer SetUp wrote, which is what makes the first scene ask.
TEST_F(TitleServicesTest, AConsentDialogDestroyedWithoutAnAnswerNeverHoldsTheFirstScene) {
  eng::Prefs::deleteAll();  // a new player
  ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
  run(1);
  ASSERT_TRUE(GDPRDialogController::IsLive());
  // Removes the dialog without its answer or close path, so the first scene has to notice by
  // itself that nobody will answer.
  eng::World::destroy(&GDPRDialogController::instance->object());
  for (int f = 0; f < 200 && eng::Scenes::activeSceneName() != "TitleScene"; ++f) tick();
  EXPECT_EQ(eng::Scenes::activeSceneName(), "TitleScene");
  // The fallback comes back when the key holds nothing, so "-1" shows that no answer was written.
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kGdprNpa, "-1"), "-1") << "no answer is made up";
}

// The local service never fails; a stalled one that then reports a failure stands in for a
// real service offline.
TEST_F(TitleServicesTest, AFailedSignInThePlayerAskedForIsToldAndTheStartUpsOwnTryStaysQuiet) {
  openTitle();
  GameServicesProxy* proxy = GameServicesManager::GetInstance()->gameServiceProxy.get();
  ASSERT_NE(proxy, nullptr);
  proxy->setEnabled(false);  // the answer never comes by itself
  eng::SceneObject* dialog = nullptr;
  // The dialog is inactive at this point, so it is picked out of the scene's roots, which list
  // inactive objects too.
  for (eng::SceneObject* r : engine().activeScene()->roots())
    if (r->name() == "CantLoginToGameServiceslDialog") dialog = r;
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->activeSelf()) << "hidden until a sign-in fails";

  // The same failure is reported twice in this test. Only the click between the two reports
  // differs, so the manager must remember whether the player asked.
  proxy->OnSignInFailed();  // as the start-up's automatic sign-in would
  tick(2);
  EXPECT_FALSE(dialog->activeSelf()) << "nobody asked";

  // With the proxy disabled the request stays open after the click, until the failure is reported
  // by hand.
  click("LoginGameServiceButton");
  proxy->OnSignInFailed();
  tick();
  ASSERT_TRUE(dialog->activeSelf());
  run(0.2f);
  // A scale above 1 means the dialog overshoots its full size; one that simply grew to 1 would
  // fail here.
  EXPECT_GT(dialog->transform().localScale().x, 1.01f) << "it bounces in";
  EXPECT_TRUE(shown("LoginGameServiceButton")) << "so the player can try again";
  clickObject(dialog->find("CloseButton"));
  run(0.6f);
  // Closing deactivates this dialog and does not destroy it, so the pointer may still be read.
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(GenericDialogController::isDialogVisible);
}

}  // namespace
}  // namespace starlane
