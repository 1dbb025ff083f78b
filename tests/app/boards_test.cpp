// The boards around the game, through the real scene files: the title's help
// pages and info board, a paused level's board, and the screen after the last
// level.

#include "ads/ad_mob_controller.h"
#include "core/game_event_manager.h"
#include "core/level_host.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "app/screens_test.h"
#include "progress/level_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_url_opener.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/help_board_controller.h"
#include "ui/info_board_controller.h"
#include "ui/loading_screen_controller.h"
#include "ui/swiping_plane.h"
#include "ui/title_screen_controller.h"
#include "ui/generic_dialog_controller.h"
#include "ui/win_board_controller.h"
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace starlane {
namespace {

// Plays the title, help, pause and won boards through simulated clicks, keys and pointer events,
// then reads the scene's objects back. Each test loads a scene by name and lets time pass, tick by
// frames and run by seconds, before it checks, because boards slide and scenes change over several
// frames. Hidden objects are looked up with any, whose result is used even when the object is
// inactive. Screen size, time scale, the banner flag and the level number are shared state outside
// the scene, so the order in which a test sets and checks them matters.
class BoardsTest : public test::ScreensTest {
 protected:
  TitleScreenController* title() { return eng::World::findObjectOfType<TitleScreenController>(); }
  void openTitle() {
    ASSERT_TRUE(engine().loadSceneNow("TitleScene"));
    tick(2);
  }
  // A missing object gives "(none)", so a comparison fails with a readable value. An object that
  // is found must carry a TextMesh, since the component is used unchecked.
  std::string text(const std::string& path) {
    eng::SceneObject* o = eng::World::find(path);
    return o ? o->getComponent<eng::TextMesh>()->text : std::string("(none)");
  }
};

TEST_F(BoardsTest, TheHelpBoardTurnsItsPagesByButtonKeyAndSwipeAndEscapeGoesBack) {
  openTitle();
  click("TitleBoard/HelpButton");
  ASSERT_TRUE(title()->HelpBoardShown());
  run(0.6f);
  auto* pages = eng::World::find("HelpBoard/Pages")->getComponent<SwipingPlane>();
  ASSERT_GE(pages->itemCount(), 2);
  EXPECT_FALSE(any("HelpBoard/PrevButton")->activeSelf()) << "nothing before the first page";
  click("HelpBoard/NextButton");
  run(1.5f);
  EXPECT_EQ(pages->currentItemIndex, 1);
  EXPECT_TRUE(any("HelpBoard/PrevButton")->activeSelf());
  key("left");
  run(1.5f);
  EXPECT_EQ(pages->currentItemIndex, 0) << "the arrow keys turn pages too";

  // A finger dragging right to left across most of the panel turns one page.
  eng::InputState& in = eng::inputSystem()->state();
  // The drag covers 1.6 world units to the left at a constant height. The points are turned into
  // screen positions because pointer events are given in those.
  const eng::Vec3 from{1.0f, 0.3f, 0}, to{-0.6f, 0.3f, 0};
  in.pointerEvent(guiCamera()->worldToScreenPoint(from).xy(), 0, true);
  tick();
  // Five moves with a frame after each let the plane follow a moving finger instead of seeing one
  // jump: x goes 0.68, 0.36, 0.04, -0.28, -0.6. Dividing by 5.0f matters, as whole-number division
  // would give 0 until the last step.
  for (int s = 1; s <= 5; ++s) {
    in.pointerEvent(guiCamera()->worldToScreenPoint(from + (to - from) * (s / 5.0f)).xy());
    tick();
  }
  in.pointerEvent(guiCamera()->worldToScreenPoint(to).xy(), 0, false);
  run(1.5f);
  EXPECT_EQ(pages->currentItemIndex, 1) << "a swipe turns the page";

  key("escape");
  run(0.6f);
  EXPECT_FALSE(title()->HelpBoardShown());
  EXPECT_TRUE(eng::World::find("TitleBoard")->activeSelf());
  EXPECT_FALSE(engine().quitRequested()) << "Escape on the help board does not also quit";
}

TEST_F(BoardsTest, TheInfoBoardHidesLinksWithoutAnAddressOpensConfiguredOnesAndEscapeGoesBack) {
  // Records the addresses the board asks to open, so the test can count them. It has to exist
  // before the first click.
  test::FakeUrlOpener browser;
  openTitle();
  auto* info = any("InfoBoard")->getComponent<InfoBoardController>();
  ASSERT_NE(info, nullptr);
  click("TitleBoard/InfoIcon");
  run(0.6f);
  ASSERT_TRUE(title()->InfoBoardShown());
  EXPECT_FALSE(any("InfoBoard/MoreGamesButton")->activeSelf()) << "no address configured";
  EXPECT_TRUE(browser.opened.empty());

  // One address is https and the other ftp, so the two clicks below take different ways: the first
  // is opened, the second refused and logged.
  info->websiteUrl = "https://starlane.example";
  info->moreGamesUrl = "ftp://starlane.example/games";
  // The addresses are filled in after the board has opened, so the buttons are switched on by hand
  // to be clickable.
  any("InfoBoard/WebsiteButton")->setActive(true);
  any("InfoBoard/MoreGamesButton")->setActive(true);
  tick();
  eng::test::LogCapture log;
  click("InfoBoard/WebsiteButton");
  click("InfoBoard/MoreGamesButton");
  // This has to stop the test when the list is empty, since front() on an empty vector is
  // undefined.
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened.front(), "https://starlane.example");
  EXPECT_TRUE(log.contains("refused to open a link"));
  // Both addresses contain this host name, so one search covers the opened link and the refused
  // one.
  EXPECT_FALSE(log.contains("starlane.example")) << "addresses stay out of the log";

  key("escape");
  run(0.6f);
  EXPECT_FALSE(title()->InfoBoardShown());
  EXPECT_TRUE(eng::World::find("TitleBoard")->activeSelf());
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(BoardsTest, TheTitleFitsItsViewAgainWhenTheWindowChangesShape) {
  openTitle();
  eng::Camera* cam = eng::Camera::main();
  EXPECT_NEAR(cam->viewportRect.h, 1, 1e-4) << "16:9 fills the window";
  eng::renderSystem()->setScreenSize(800, 800);
  tick(2);
  // A view filling the width of a square window takes 1 / aspect of its height: 0.75 at 4:3 and
  // less when wider, so both stay under 0.8.
  EXPECT_LT(cam->viewportRect.h, 0.8f) << "a square window shows the view whole between bars";
  EXPECT_NEAR(cam->viewportRect.w, 1, 1e-4);
  eng::renderSystem()->setScreenSize(1280, 720);
  tick(2);
  EXPECT_NEAR(cam->viewportRect.h, 1, 1e-4);
}

// The board has to start its rise afresh on each pause. The first pause is followed to y = 0, so a
// board that merely stayed where it had stopped would fail the last check, which wants y below -1.
TEST_F(BoardsTest, APausedLevelShowsItsPauseBoardUntilItFliesOn) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(2);
  key("p");
  ASSERT_EQ(eng::Time::timeScale(), 0);
  eng::SceneObject* board = any("PausedText");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->activeInHierarchy());
  tick(45);  // the slide runs on real time while the game clock stands still
  EXPECT_NEAR(board->transform().position().y, 0, 1e-3) << "risen to the middle";
  EXPECT_EQ(text("PausedText/Title"), "PAUSED");
  key("p");
  EXPECT_GT(eng::Time::timeScale(), 0);
  EXPECT_FALSE(board->activeInHierarchy());
  key("p");
  EXPECT_TRUE(board->activeInHierarchy()) << "and again on the next pause";
  EXPECT_LT(board->transform().position().y, -1) << "rising from below once more";
}

TEST_F(BoardsTest, TheFirstLevelsPointerHintGoesOnceTheShipFliesOrAfterAFewSeconds) {
  // The level is loaded anew for each case, because the first pass ends with the hint hidden.
  for (const bool fly : {true, false}) {
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    tick(2);
    eng::SceneObject* hint = any("HelpPopup");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    if (fly) {
      // The press and release are sent separately to hold the key down for two frames. Releasing
      // it before the check also leaves no key held for the second pass.
      eng::inputSystem()->state().keyEvent("right", true);
      tick(2);
      eng::inputSystem()->state().keyEvent("right", false);
      tick();
      EXPECT_FALSE(hint->activeSelf()) << "flying by keys";
    } else {
      // With no input the hint must still be there after about 3 seconds and gone after about 6.5,
      // so its display time may change within that span without breaking the test.
      run(3);
      EXPECT_TRUE(hint->activeSelf());
      run(3.5f);
      EXPECT_FALSE(hint->activeSelf()) << "after its seconds";
    }
  }
}

TEST_F(BoardsTest, ContinuingFromTheLastLevelLoadsTheGameWonSceneWhichGoesBackToTheTitle) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(1);
  ASSERT_NE(LevelHost::current(), nullptr);
  // A win with no score: let it continue all the same.
  any("EndLevelDialog")->getComponent<EndLevelDialogController>()->minimumScoreToContinue = 0;
  LevelHost::current()->GotoNextLevel();
  // Set after the win has begun and before Continue is clicked, so it is the click that finds no
  // level left to go to.
  LevelManager::levelNo = LevelManager::numberOfLevels;  // as if this were the last level
  run(4);
  ASSERT_EQ(GameEventManager::state, GameEventManager::GameStateGameOverWin);
  click("EndLevelDialog/ContinueButton");
  // Waits on the scene's name with a limit, so a change that never comes fails here and prints the
  // scene it was left in.
  ASSERT_TRUE(runUntil(300, [&] { return scene() == "GameWonScene"; })) << scene();
  tick(2);
  EXPECT_GT(eng::Time::timeScale(), 0) << "the won dialog's stopped clock runs again";
  EXPECT_FALSE(any("MoreGamesButton")->activeSelf()) << "no address configured";
  click("BackButton");
  tick(2);
  EXPECT_EQ(scene(), "TitleScene");
}

TEST_F(BoardsTest, TheHelpSceneLaysItsBarsAgainstTheViewTurnsItsPagesAndLeavesForTheTitle) {
  for (const char* leave : {"escape", "BackButton", "joystick button 1"}) {
    SCOPED_TRACE(leave);
    eng::renderSystem()->setScreenSize(800, 800);  // the view between bars: its edges are not the window's
    ASSERT_TRUE(engine().loadSceneNow("HelpScene"));
    tick(2);
    eng::Camera* cam = eng::Camera::main();
    // Viewport y runs from 0 at the bottom to 1 at the top. The bars are measured from these world
    // heights, so the checks hold for whatever view the camera ends up with.
    const float top = cam->viewportToWorldPoint({0, 1, 0}).y, bottom = cam->viewportToWorldPoint({0, 0, 0}).y;
    EXPECT_NEAR(eng::World::find("TitlePlane")->transform().position().y, top - 0.2f, 1e-3) << "flush under the top";
    EXPECT_NEAR(eng::World::find("ScrollingPlaneBottomBar")->transform().position().y, bottom + 0.18f, 1e-3);
    eng::SceneObject* pages = eng::World::find("HelpScrollingPlane");
    // The pages sit 1.2 below the view's top: with the top at 1.5, for instance, their y would be
    // 0.3.
    EXPECT_NEAR(pages->transform().position().y, top - 0.4f - 0.8f, 1e-3);
    EXPECT_TRUE(eng::World::find("HelpScrollingPlane/1/NonTV")) << "the desktop's texts";
    EXPECT_FALSE(eng::World::find("HelpScrollingPlane/1/TV"));
    EXPECT_FALSE(eng::World::find("ScrollingPlaneBottomBar/ThanksButton"));
    EXPECT_FALSE(eng::World::find("ScrollingPlaneBottomBar/MoreGamesButton"));
    EXPECT_EQ(any("ThanksDialog")->activeSelf(), false);
    click("ScrollingPlaneBottomBar/NextButton");
    run(1.3f);
    // Turning a page moves the whole plane sideways, so the second page shows as a local x of -6.
    // The run before it gives the slide time to end.
    EXPECT_NEAR(pages->transform().localPosition().x, -6.0f, 1e-3) << "the second page";
    // The string is built to compare characters; == on two char pointers would compare addresses.
    if (std::string(leave) == "BackButton") {
      click("ScrollingPlaneBottomBar/BackButton");
    } else {
      key(leave);
    }
    tick(2);
    EXPECT_EQ(scene(), "TitleScene") << "at once, not through the loading scene";
  }
  // Undoes the square size that each pass sets.
  eng::renderSystem()->setScreenSize(1280, 720);
}

TEST_F(BoardsTest, TheSecondWonScreenHidesTheBannerAndItsBackButtonAndEscapeGoToTheTitle) {
  for (const char* leave : {"escape", "BackButton"}) {
    openTitle();
    // Loading the title first turns the flag on in each pass. Without that, finding it false in
    // the won scene could just mean it had never been set.
    ASSERT_TRUE(AdMobController::isBannerSetToVisibleByApp) << "the title's banner";
    ASSERT_TRUE(engine().loadSceneNow("WinGameScene"));
    tick(2);
    EXPECT_FALSE(AdMobController::isBannerSetToVisibleByApp);
    EXPECT_EQ(GenericDialogController::isDialogVisible, false);
    if (std::string(leave) == "BackButton") {
      key("return");  // the back button has the focus
    } else {
      key(leave);
    }
    tick(2);
    EXPECT_EQ(scene(), "TitleScene") << leave;
  }
}

// Nothing in a level brings the win board up (the won dialog does the job); it waits in
// every level, hidden, and works when shown.
TEST_F(BoardsTest, TheWinBoardWaitsHiddenInEveryLevelAndSparklesWhileShown) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(1);
  eng::SceneObject* board = any("WinBoard");
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->activeSelf());
  // Activating the board and showing it are separate steps. The frame between them proves that
  // activation alone does not start the particles; only Show does.
  board->setActive(true);
  tick();
  auto* win = board->getComponent<WinBoardController>();
  ASSERT_NE(win, nullptr);
  auto* sparks = board->find("Particle")->getComponent<eng::ParticleSystem>();
  EXPECT_FALSE(sparks->isPlaying()) << "still before it is shown";
  win->Show();
  run(0.6f);
  EXPECT_NEAR(board->transform().position().y, 0, 1e-3);
  EXPECT_TRUE(sparks->isPlaying());
  // Checked with no frame in between: Hide must deactivate the board at once.
  win->Hide();
  EXPECT_FALSE(board->activeSelf());
}

}  // namespace
}  // namespace starlane
