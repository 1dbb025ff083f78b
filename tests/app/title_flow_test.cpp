// The game as it starts: the first scene hands over to the title, the title's
// boards, the level grid and the loading scene, played through the real scene
// files with generated input.

#include "ads/consent_dialog_controller.h"
#include "ads/house_ad_view.h"
#include "app/app.h"
#include "core/game_event_manager.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "level_pilots.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "app/screens_test.h"
#include "support/engine_fixture.h"
#include "ui/first_screen_controller.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/progress_bar.h"
#include "ui/scrolling_plane.h"
#include "ui/small_dialogs.h"
#include "ui/title_screen_controller.h"
#include "ui/world_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace starlane {
namespace {

// Plays the start-up, title, level grid and loading scenes with key presses, clicks and drags,
// then checks scene objects, preferences and static game state. Progress, coins, consent and
// window size are set before a scene is loaded, so the scene starts from them. Most steps send an
// input, let some game time run so that boards, dialogs and fades can settle, and only then look.
// What passes from scene to scene goes through LevelManager, the preferences and
// LoadingScreenController::nextSceneName. Object pointers belong to the loaded scene and are
// looked up again after each load.
class TitleFlowTest : public test::ScreensTest {
 protected:
  TitleScreenController* title() { return eng::World::findObjectOfType<TitleScreenController>(); }
  // The buttons are named by their plain level number under the scrolling plane. World::find sees
  // only shown objects, so this gives null while the grid is hidden.
  eng::SceneObject* gridButton(int n) { return eng::World::find("LevelSelectBoard/WorldScrollingPlane/" + std::to_string(n)); }
  // A missing child and a hidden one both give false. The button itself must not be null.
  bool shown(eng::SceneObject* button, const char* child) {
    eng::SceneObject* c = button->find(child);
    return c && c->activeInHierarchy();
  }
  // Loads the title afresh, so progress and preferences a test wants to see on the grid have to be
  // set before the call. It must stay void, because the ASSERT macros return from the function
  // they stand in.
  void openGrid() {
    ASSERT_TRUE(engine().loadSceneNow("TitleScene"));
    tick(2);
    key("return");  // the focus starts on PLAY
    run(0.6f);
    ASSERT_TRUE(title()->LevelSelectBoardShown());
  }
};

TEST_F(TitleFlowTest, TheGameStartsInTheFirstSceneWhichHandsOverToTheTitleAfterASecond) {
  eng::Prefs::setString(pref_keys::kGdprNpa, "npa");  // a returning player: no consent question
  ASSERT_FALSE(engine().buildList().empty());
  EXPECT_EQ(engine().buildList().front(), "FirstScene");
  ASSERT_TRUE(engine().loadSceneNow(engine().buildList().front()));
  auto* first = eng::World::findObjectOfType<FirstScreenController>();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(reach("TitleScene"));
  // 40 frames, then not before a second of game time: 60 frames at 60 fps.
  EXPECT_GE(eng::Time::frameCount(), 60u);
  // reach() would wait up to 600 frames, so this bound is what fails a late hand-over: 90 frames
  // are 1.5 seconds at 60 fps.
  EXPECT_LT(eng::Time::frameCount(), 90u);
  EXPECT_NE(title(), nullptr);
}

// The title's info button stays clear of the banner at every window shape:
// the banner grows with the window's width, the button with its height.
TEST_F(TitleFlowTest, TheInfoButtonStaysClearOfTheBannerAtEveryAspect) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{800, 800},
                             std::pair{3440, 1440}}) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    // Set before the load, so that anything the scene lays out as it starts already sees this
    // window shape.
    eng::renderSystem()->setScreenSize(w, h);
    ASSERT_TRUE(engine().loadSceneNow("TitleScene"));
    tick(2);
    eng::SceneObject* button = eng::World::find("TitleBoard/InfoIcon");
    ASSERT_TRUE(button && button->activeInHierarchy()) << shape;
    const eng::Bounds b = button->getComponent<eng::SpriteRenderer>()->bounds();
    const eng::Vec3 lo = eng::Camera::main()->worldToScreenPoint(b.min());
    // The flip takes the rect's top from the upper corner: in a window 720 high, a button from 650
    // to 700 gets y = 720 - 700 = 20 and a height of 50.
    const eng::Vec3 hi = eng::Camera::main()->worldToScreenPoint(b.max());
    // Screen points count up from the bottom; the banner's rect down from the top.
    const eng::Rect drawn{lo.x, static_cast<float>(h) - hi.y, hi.x - lo.x, hi.y - lo.y};
    const eng::Rect banner = HouseAdView::BannerRect(static_cast<float>(w), static_cast<float>(h), true);
    EXPECT_FALSE(drawn.overlaps(banner)) << shape << ": the button lies under the banner";
    // The overlap check alone would pass a button pushed off the screen; a negative y means its
    // upper edge is above the window.
    EXPECT_GE(drawn.y, 0) << shape << ": the button leaves the window's top";
  }
}

TEST_F(TitleFlowTest, TheLoadingSceneShowsItsProgressAndRefusesANameOutsideTheBuild) {
  struct Case {
    const char* target;
    const char* lands;
  };
  // Only a name found in the build list is loaded. The unknown, the empty and the path-like name
  // each fall back to the title, and "../Level1" is not resolved to Level1.
  for (const Case c : {Case{"Level1", "Level1"}, Case{"Level99", "TitleScene"}, Case{"", "TitleScene"},
                       Case{"../Level1", "TitleScene"}}) {
    // A new capture for each case, so a message logged for an earlier name cannot satisfy a later
    // check.
    eng::test::LogCapture log;
    // The target is handed over in a static, so it has to be in place before the loading scene
    // starts.
    LoadingScreenController::nextSceneName = c.target;
    ASSERT_TRUE(engine().loadSceneNow("LoadingScene"));
    auto* loading = eng::World::findObjectOfType<LoadingScreenController>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->progressBar.get(), nullptr);
    ASSERT_NE(loading->progressBarAnimator.get(), nullptr);
    // 30 frames are half a second, well inside the second the screen stays up; the wait below then
    // allows two seconds more.
    tick(30);
    EXPECT_EQ(scene(), "LoadingScene") << "the loading screen stays up a second: " << c.target;
    ASSERT_TRUE(reach(c.lands, 120)) << c.target << " ends in " << scene();
    // The message is expected only for a refused name that is not empty: "Level1" lands where it
    // asked to, and "" is skipped by the second condition. Wrapping the target in a string makes
    // the comparison one of characters, not of pointers.
    if (std::string(c.target) != c.lands && *c.target) {
      EXPECT_TRUE(log.contains("no scene \"" + std::string(c.target) + "\" in the build list")) << c.target;
    }
  }
}

TEST_F(TitleFlowTest, EscapeOnTheGridGoesBackToTheMainBoardAndOnTheMainBoardSavesAndQuits) {
  openGrid();
  key("escape");
  run(0.6f);
  EXPECT_FALSE(title()->LevelSelectBoardShown());
  EXPECT_TRUE(eng::World::find("TitleBoard")->activeSelf());
  EXPECT_FALSE(engine().quitRequested());

  click("TitleBoard/HelpButton");
  EXPECT_TRUE(title()->HelpBoardShown());
  // Escape closes an open board first; it reaches the quit further down only because the main
  // board is showing by then.
  key("escape");
  run(0.6f);
  EXPECT_FALSE(title()->HelpBoardShown());
  click("TitleBoard/HelpButton");
  ASSERT_TRUE(title()->HelpBoardShown());
  run(0.6f);  // the board has risen into place
  click("HelpBoard/HomeButton");
  run(0.6f);
  EXPECT_FALSE(title()->HelpBoardShown()) << "the help board's own back button";
  EXPECT_TRUE(eng::World::find("TitleBoard")->activeSelf());

  // The test never saves this value itself, so reading 7 after the restart shows that the Escape
  // path wrote the preferences.
  eng::Prefs::setInt("titleProbe", 7);
  key("escape");
  EXPECT_TRUE(engine().quitRequested());
  restart();
  EXPECT_EQ(eng::Prefs::getInt("titleProbe", 0), 7) << "saved before quitting";
}

TEST_F(TitleFlowTest, ALockedLevelSaysWhatUnlocksItAndTheSixthTapOpensIt) {
  openGrid();
  EXPECT_EQ(eng::World::find("CantPlayLevelDialog"), nullptr) << "hidden until needed";
  eng::SceneObject* three = gridButton(3);
  ASSERT_TRUE(shown(three, "LockIcon"));
  click("LevelSelectBoard/WorldScrollingPlane/3");
  run(0.5f);
  // Looked up while the dialog is shown and then kept: once it closes, World::find would return
  // null, so its state is asked through this pointer.
  eng::SceneObject* dialogObject = eng::World::find("CantPlayLevelDialog");
  ASSERT_NE(dialogObject, nullptr) << "the locked level's tap shows the dialog";
  EXPECT_EQ(dialogObject->find("Text")->getComponent<eng::TextMesh>()->text,
            "You must finish the\nprevious level before\nyou can unlock this.");
  click("CantPlayLevelDialog/CloseButton");
  run(0.6f);
  EXPECT_FALSE(dialogObject->activeSelf());
  // With the tap above, these make five refusals. The dialog is closed before each tap, so finding
  // it active again is the work of that tap.
  for (int tap = 2; tap <= 5; ++tap) {
    click("LevelSelectBoard/WorldScrollingPlane/3");
    run(0.5f);
    ASSERT_TRUE(dialogObject->activeSelf()) << "tap " << tap;
    click("CantPlayLevelDialog/CloseButton");
    run(0.6f);
  }
  EXPECT_FALSE(LevelManager::IsUnlocked(3));
  click("LevelSelectBoard/WorldScrollingPlane/3");
  run(0.5f);
  // The sixth tap also marks level 2 as beaten, which keeps the rule that an open level has a
  // beaten one before it.
  EXPECT_TRUE(LevelManager::IsBeaten(2));
  EXPECT_TRUE(LevelManager::IsUnlocked(3));
  EXPECT_EQ(LoadingScreenController::nextSceneName, "Level3");
}

TEST_F(TitleFlowTest, TheGridsFocusFadesInAndOutAndTheGridComesBackWhereItWasLeft) {
  openGrid();
  // Reads the highlight's alpha afresh at each call. The level's button must be on show, since the
  // lookup is not checked for null.
  auto alpha = [&](int n) { return gridButton(n)->find("Highlighter")->getComponent<eng::SpriteRenderer>()->color.a; };
  run(1.1f);
  EXPECT_NEAR(alpha(1), 1, 1e-3) << "the focused level is lit";
  key("right");
  // 0.3 seconds catches the change half done. A focus that switched at once would leave level 1 at
  // alpha 0 and fail the lower bound.
  run(0.3f);
  EXPECT_TRUE(shown(gridButton(1), "Highlighter")) << "the old focus fades rather than switching off";
  EXPECT_GT(alpha(1), 0.2f);
  EXPECT_LT(alpha(1), 0.9f);
  EXPECT_GT(alpha(2), 0.1f);
  run(1);
  EXPECT_NEAR(alpha(1), 0, 1e-3);
  EXPECT_NEAR(alpha(2), 1, 1e-3);
}

// Four worlds of levels stand taller than the band between the grid's bars, at
// any window shape (the view keeps its own shape): the grid scrolls.
TEST_F(TitleFlowTest, TheGridScrollsItsFocusIntoViewAndComesBackWhereItWasLeft) {
  for (const char* window : {"1280x720", "800x800", "1024x768"}) {
    SCOPED_TRACE(window);
    // stoi stops at the first character that is not a digit, so "1280x720" gives 1280 as it
    // stands, and the part after the x gives 720.
    const int w = std::stoi(window), h = std::stoi(std::string(window).substr(std::string(window).find('x') + 1));
    eng::renderSystem()->setScreenSize(w, h);
    // The pass before this one stored its scroll position, and the grid would ease back to it;
    // clearing it makes every window shape start from the top.
    eng::Prefs::setFloat(pref_keys::kLastWorldSelectScrollYPos, 0);  // 0: no position stored
    // With level 20 open, the click near the end of the pass leaves for the level instead of
    // raising the locked-level dialog.
    LevelManager::SetUnlocked(20);
    openGrid();
    eng::SceneObject* plane = eng::World::find("LevelSelectBoard/WorldScrollingPlane");
    auto* scrolling = plane->getComponent<ScrollingPlane>();
    // The resting height, measured before anything scrolls. The plane moves up as the grid scrolls
    // down, so later positions are compared with this one.
    const float top = plane->transform().position().y;
    const float barTop = eng::World::find("LevelSelectBoard/WorldScrollingPlaneBottomBar")->transform().position().y + 0.11f;
    EXPECT_LT(gridButton(20)->transform().position().y, barTop) << "the last world waits below the bar";
    EXPECT_GT(scrolling->LowestTopY(), top + 0.5f);

    // The keys bring a row under the bar up into view.
    for (int i = 0; i < 3; ++i) key("down");
    run(0.5f);
    EXPECT_GT(plane->transform().position().y, top + 0.2f);
    // Measured 0.3 below the button's position, so a row that has only partly cleared the bar does
    // not pass.
    EXPECT_GT(gridButton(19)->transform().position().y - 0.3f, barTop);

    // A long fling upwards stops where the last row rests on the bar.
    drag({0, -0.6f, 0}, {0, 0.9f, 0}, 6);
    // The drag covers 1.5 world units in 6 frames, 0.25 a frame, and the plane may still be moving
    // at the release; two seconds let it settle.
    run(2);
    EXPECT_NEAR(plane->transform().position().y, scrolling->LowestTopY(), 0.02f);
    // And one downwards springs back to the top.
    drag({0, 0.2f, 0}, {0, -1.0f, 0}, 6);
    run(2);
    EXPECT_NEAR(plane->transform().position().y, top, 0.02f);

    // Leaving for a level stores where the grid stood; the next visit eases back there.
    drag({0, -0.6f, 0}, {0, 0.0f, 0}, 30);
    // Slow on purpose: 0.6 units over 30 frames is 0.02 a frame, so the plane comes to rest
    // partway rather than at either end.
    run(2);
    const float left = plane->transform().position().y;
    // A grid still near the top would make the return check below meaningless, as a fresh grid
    // stands there anyway.
    ASSERT_GT(left, top + 0.3f);
    click("LevelSelectBoard/WorldScrollingPlane/20");
    run(0.4f);
    EXPECT_NEAR(eng::Prefs::getFloat(pref_keys::kLastWorldSelectScrollYPos, 0), left, 1e-4);
    openGrid();
    run(0.6f);
    // The plane is looked up again because openGrid reloaded the scene, and the earlier pointer
    // belonged to the old one.
    EXPECT_NEAR(eng::World::find("LevelSelectBoard/WorldScrollingPlane")->transform().position().y, left, 1e-3);
  }
  // The size outlasts scene loads, so the usual one is put back after the last shape.
  eng::renderSystem()->setScreenSize(1280, 720);
}

TEST_F(TitleFlowTest, PricesAndLockReasonsStayInsideThePriceList) {
  struct Case {
    int level;
    bool priced;
    int price;
  };
  // Levels 1 to 27 have a price. Level 1 costs 0, which is not the same as having no price, so the
  // result is an optional; 0 and 28 pin the two ends.
  for (const Case c : {Case{-1, false, 0}, Case{0, false, 0}, Case{1, true, 0}, Case{2, true, 5}, Case{24, true, 40},
                       Case{27, true, 40}, Case{28, false, 0}, Case{1000, false, 0}}) {
    const auto price = WorldButton::PriceOf(c.level);
    EXPECT_EQ(price.has_value(), c.priced) << c.level;
    if (price) {
      EXPECT_EQ(*price, c.price) << c.level;
    }
  }
  // With level 4 beaten, only the coins decide about level 5: 20 are enough and 19 are not. Level
  // 6 stays refused at 1000 coins because level 5 is not beaten.
  LevelManager::SetBeaten(4);
  EXPECT_EQ(WorldButton::LockedReason(5, 20), "") << "exactly the price buys it";
  EXPECT_EQ(WorldButton::LockedReason(5, 19),
            "Need 20 coins to unlock.\n\nPlay earlier levels\nto get more coins.");
  EXPECT_EQ(WorldButton::LockedReason(6, 1000), "You must finish the\nprevious level before\nyou can unlock this.")
      << "the previous level first, whatever the balance";
  // Beating level 99 meets the previous-level rule for level 100, so the refusal can only come
  // from the missing price.
  LevelManager::SetBeaten(99);
  EXPECT_NE(WorldButton::LockedReason(100, 1000), "") << "a level past the price list is never bought";
}

TEST_F(TitleFlowTest, BuyingALevelWithExactlyItsPriceLeavesNothingAndStartsIt) {
  // Level 2 costs 5, so a beaten level 1 and 5 coins are just enough, and the balance must end at
  // 0.
  LevelManager::SetBeaten(1);
  LevelManager::SetAvailableCoins(5);
  openGrid();
  click("LevelSelectBoard/WorldScrollingPlane/2");
  // Half a second in, the purchase is made but the grid is still loaded, so its button and sparks
  // can be read; the level is checked for after a further 2.2 seconds.
  run(0.5f);
  EXPECT_EQ(LevelManager::GetAvailableCoins(), 0);
  EXPECT_TRUE(LevelManager::IsUnlocked(2));
  EXPECT_EQ(eng::Prefs::getInt(pref_keys::kLastUnlockedLevelNumber, 0), 2);
  eng::SceneObject* sparks = gridButton(2)->find("UnlockParticles");
  ASSERT_NE(sparks, nullptr);
  EXPECT_TRUE(sparks->activeInHierarchy());
  EXPECT_TRUE(sparks->getComponent<eng::ParticleSystem>()->isPlaying()) << "the unlock shows";
  EXPECT_FALSE(shown(gridButton(2), "LockIcon"));
  run(2.2f);
  EXPECT_EQ(LoadingScreenController::nextSceneName, "Level2");
}

TEST_F(TitleFlowTest, ANewPlayerIsAskedForConsentInTheFirstSceneAndGoesOnOnlyAfterAnswering) {
  ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
  // No consent choice is stored here. Three seconds is well past the one-second hand-over, so
  // still being in the first scene means that it is waiting.
  run(3);
  EXPECT_EQ(scene(), "FirstScene") << "the offline dialog waits for an answer";
  ASSERT_TRUE(GDPRDialogController::isVisible);
  key("return");  // YES has the focus
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kGdprNpa), "pa");
  ASSERT_TRUE(reach("TitleScene", 200));
}

TEST_F(TitleFlowTest, TheFirstSceneWaitsForNoDialogThatWillNotShow) {
  // The answer has to be ready before the scene loads and asks for it. Its enableCheck of "no" is
  // what keeps the dialog from showing.
  consentFetcher.answer(
      "<cst><titleText>t</titleText><text1>1</text1><text2>2</text2><yesText>y</yesText><noText>n</noText>"
      "<enableCheck>no</enableCheck></cst>");
  ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
  ASSERT_TRUE(reach("TitleScene", 200));
  // "-1" is the default passed to this read, so getting it back means that no choice was stored.
  EXPECT_EQ(eng::Prefs::getString(pref_keys::kGdprNpa, "-1"), "-1") << "no choice is made for the player";
}

// The whole trip a new player makes: start-up, title, grid, the first level won,
// on to the next level (the title while level 2 is not built), back to the title.
TEST_F(TitleFlowTest, FirstSceneToTitleToGridToLevel1WonAndOnThenBackShowsTheLevelsResult) {
  std::string error;
  eng::Prefs::setString(pref_keys::kGdprNpa, "npa");
  ASSERT_TRUE(engine().loadSceneNow("FirstScene"));
  ASSERT_TRUE(reach("TitleScene"));
  tick(2);
  key("return");  // PLAY
  run(0.6f);
  ASSERT_TRUE(title()->LevelSelectBoardShown());
  EXPECT_TRUE(shown(gridButton(2), "LockIcon"));
  EXPECT_FALSE(shown(gridButton(1), "CheckIcon"));
  key("return");  // level 1 has the focus
  ASSERT_TRUE(reach("LoadingScene", 120));
  EXPECT_NE(eng::World::findObjectOfType<LoadingScreenController>()->progressBar.get(), nullptr);
  ASSERT_TRUE(reach("Level1", 240));
  EXPECT_EQ(LevelManager::levelNo, 1);

  // Two minutes at 60 fps; the same number sets the length of the recording and the longest wait
  // for the win.
  constexpr int kRunFrames = 7200;
  auto playback = eng::InputPlayback::parse(test::pilotInput(test::Pilot::Win, kRunFrames), &error);
  ASSERT_TRUE(playback) << error;
  eng::inputSystem()->setPlayback(std::move(*playback));
  ASSERT_TRUE(runUntil(kRunFrames, [] { return GameEventManager::state == GameEventManager::GameStateGameOverWin; }));
  eng::inputSystem()->clearPlayback();
  // The win can come in the middle of the recording with keys still down; they are released by
  // hand so that none stays held into the end dialog.
  for (const char* k : {"up", "down", "left", "right", "space"}) eng::inputSystem()->state().keyEvent(k, false);
  run(4);
  eng::SceneObject* cont = eng::World::find("EndLevelDialog/ContinueButton");
  ASSERT_NE(cont, nullptr) << "a won level goes on";
  const eng::Vec2 px =
      eng::World::find("GUICamera")->getComponent<eng::Camera>()->worldToScreenPoint(cont->transform().position()).xy();
  eng::inputSystem()->state().pointerEvent(px, 0, true);
  tick();
  // No tick follows here: the release is handled by the first tick inside the reach() that comes
  // next.
  eng::inputSystem()->state().pointerEvent(px, 0, false);
  const auto& build = engine().buildList();
  const bool level2Built = std::find(build.begin(), build.end(), "Level2") != build.end();
  if (level2Built) {
    ASSERT_TRUE(reach("Level2", 300)) << "continue goes through the loading scene to level 2";
    EXPECT_EQ(LevelManager::levelNo, 2);
    run(2);
    key("m");  // leave the level: the first scene, then the title
  }
  // Both routes end here. Leaving level 2 passes through the first scene, which asks nothing
  // because the consent choice was stored at the start.
  ASSERT_TRUE(reach("TitleScene", 600)) << (level2Built ? "leaving level 2" : "continue, with no level 2 built");

  tick(2);
  click("TitleBoard/PlayButton");  // the mouse, as the player left the level with it
  run(0.6f);
  ASSERT_TRUE(title()->LevelSelectBoardShown());
  EXPECT_TRUE(shown(gridButton(1), "CheckIcon"));
  const int stars = LevelManager::GetNumberOfStars(1);
  EXPECT_GE(stars, 1);
  // The child is named after the number of stars, so 2 stars look for "Stars/EndLevelStar2".
  EXPECT_TRUE(shown(gridButton(1), ("Stars/EndLevelStar" + std::to_string(stars)).c_str()));
  EXPECT_EQ(gridButton(1)->find("ScoreText")->getComponent<eng::TextMesh>()->text,
            std::to_string(LevelManager::GetBestScore(1)));
  EXPECT_FALSE(shown(gridButton(2), "LockIcon")) << "winning level 1 opens level 2";
  EXPECT_TRUE(shown(gridButton(3), "LockIcon"));
}

// Escape is the options dialog's key in a level (tests/app/level1_screens_test.cpp).
TEST_F(TitleFlowTest, TheLeaveKeysOfALevelGoToTheFirstScene) {
  for (const char* k : {"m", "r"}) {
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(3);
    key(k);
    // Kept short because the first scene hands over to the title after about a second; a long wait
    // would find the title instead.
    tick(2);
    EXPECT_EQ(scene(), "FirstScene") << k;
  }
}

}  // namespace
}  // namespace starlane
