// The portrait level list: fixed locks, the sixth press, where a press leads,
// and the whole list in sight between its bars at every window shape.

#include "app/drawn_box.h"
#include "app/screens_test.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "progress/level_manager.h"
#include "ui/level_select_screen_controller.h"
#include "ui/loading_screen_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starlane {
namespace {

// Drives the level select scene through its real buttons and reads the outcome from the lock
// flags, the dialog, the shared level number and the active scene. Each test opens the scene
// first, since the button lookups and presses need its objects. A press is followed by 0.4 seconds
// of play before anything is checked.
class LevelListTest : public test::ScreensTest {
 protected:
  void open() {
    ASSERT_TRUE(engine().loadSceneNow("LevelSelectScene"));
    tick(2);
  }
  LevelButton* button(int n) {
    eng::SceneObject* o = any("LevelScrollingPlane/" + std::to_string(n));
    return o ? o->getComponent<LevelButton>() : nullptr;
  }
  void press(int n) {
    click("LevelScrollingPlane/" + std::to_string(n));
    run(0.4f);
  }
};

TEST_F(LevelListTest, LevelsOneToTwelveAreOpenAndTheRestLockedWhateverTheSaveSays) {
  // The save claims 20 levels unlocked, so levels 13 to 20 would show as open if the locks
  // followed it.
  LevelManager::SetUnlocked(20);
  LevelManager::SetBeaten(19);
  open();
  for (int n = 1; n <= 24; ++n) {
    ASSERT_NE(button(n), nullptr) << n;
    EXPECT_EQ(button(n)->isLocked, n > 12) << n;
    EXPECT_EQ(any("LevelScrollingPlane/" + std::to_string(n) + "/LockIcon")->activeSelf(), n > 12) << n;
  }
}

TEST_F(LevelListTest, ALockedPressShowsTheDialogUntilTheSixthWhichGoesOnAsAnOpenOne) {
  // Both statics are set to known values first, so the checks at the end can tell that the sixth
  // press wrote the level number and left the scene name alone.
  LoadingScreenController::nextSceneName = "Level1";
  open();
  LevelManager::levelNo = 0;
  for (int press_ = 1; press_ <= 5; ++press_) {
    press(13);
    EXPECT_TRUE(any("CantPlayLevelDialog")->activeSelf()) << press_;
    // Closing the dialog must not reset the count of locked presses, or the sixth would show it
    // again.
    click("CantPlayLevelDialog/CloseButton");
    EXPECT_FALSE(any("CantPlayLevelDialog")->activeSelf());
    EXPECT_EQ(scene(), "LevelSelectScene");
  }
  press(13);
  EXPECT_EQ(LevelManager::levelNo, 13);
  tick();
  EXPECT_EQ(scene(), "LoadingScene");
  EXPECT_EQ(LoadingScreenController::nextSceneName, "Level1") << "the list names the level, not the scene";
}

// The last two rows used to hang below the window at every shape.
TEST_F(LevelListTest, EveryLevelAndItsScoreIsWholeInTheViewBetweenTheBars) {
  struct Shape {
    int w, h;
  };
  for (const Shape shape : {Shape{1280, 720}, Shape{800, 800}, Shape{1024, 768}, Shape{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
    // Resized before the scene is opened again, so each shape gets a freshly laid out list.
    eng::renderSystem()->setScreenSize(shape.w, shape.h);
    open();
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec3 low = cam->viewportToWorldPoint({0, 0, 0}), high = cam->viewportToWorldPoint({1, 1, 0});
    const test::Box top = test::drawnBy(*any("LevelScrollingPlaneTopBar"));
    const test::Box bottom = test::drawnBy(*any("LevelScrollingPlaneBottomBar"));
    // The small tolerance lets a bar sit exactly on the edge of the view despite rounding.
    EXPECT_LE(top.maxY, high.y + 1e-4f);
    EXPECT_GE(bottom.minY, low.y - 1e-4f);
    std::vector<test::Box> cells;
    for (int n = 1; n <= 24; ++n) {
      SCOPED_TRACE(n);
      const test::Box b = test::drawnBy(*any("LevelScrollingPlane/" + std::to_string(n)));
      EXPECT_GE(b.minX, low.x);
      EXPECT_LE(b.maxX, high.x);
      EXPECT_LT(b.maxY, top.minY) << "under the title and the back button";
      EXPECT_GT(b.minY, bottom.maxY) << "over the hint";
      // Each cell is compared with those before it, so every pair is tested once: 276 pairs for 24
      // cells.
      for (const test::Box& o : cells) EXPECT_FALSE(b.overlaps(o)) << "cells overlap";
      cells.push_back(b);
    }
  }
}

TEST_F(LevelListTest, EscapeAndTheBackButtonGoToTheTitle) {
  open();
  key("escape");
  tick();
  EXPECT_EQ(scene(), "TitleScene");
  // The first exit has already left the list, so it is opened again to try the second way out.
  open();
  click("LevelScrollingPlaneTopBar/BackButton");
  tick();
  EXPECT_EQ(scene(), "TitleScene");
}

}  // namespace
}  // namespace starlane
