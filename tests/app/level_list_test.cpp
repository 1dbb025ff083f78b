// The portrait level list: fixed locks, the sixth press, and where a press leads.

#include "app/screens_test.h"
#include "progress/level_manager.h"
#include "ui/level_select_screen_controller.h"
#include "ui/loading_screen_controller.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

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
  LoadingScreenController::nextSceneName = "Level1";
  open();
  LevelManager::levelNo = 0;
  for (int press_ = 1; press_ <= 5; ++press_) {
    press(13);
    EXPECT_TRUE(any("CantPlayLevelDialog")->activeSelf()) << press_;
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

TEST_F(LevelListTest, EscapeAndTheBackButtonGoToTheTitle) {
  open();
  key("escape");
  tick();
  EXPECT_EQ(scene(), "TitleScene");
  open();
  click("LevelScrollingPlaneTopBar/BackButton");
  tick();
  EXPECT_EQ(scene(), "TitleScene");
}

}  // namespace
}  // namespace starlane
