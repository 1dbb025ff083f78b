// The world-select scene: the level grid in pages of ten, turned by the page
// buttons, a swipe or the focus moving on; its levels lock and launch as the
// title's grid does, and it leaves for the title through the loading scene.

#include "app/screens_test.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/swiping_plane.h"
#include "ui/world_select_screen_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace starlane {
namespace {

// Each test starts on page one of a freshly loaded scene. The two pointers belong to that scene: a
// test that loads it again must look up whatever it goes on using.
class WorldSelectSceneTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(engine().loadSceneNow("WorldSelectScene"));
    tick(2);
    screen = eng::World::findObjectOfType<WorldSelectScreenController>();
    ASSERT_NE(screen, nullptr);
    pager = screen->swipingPlane.get();
    ASSERT_NE(pager, nullptr);
  }
  // The pager moves left as pages go forward, so its local x is 0 on page one and one page width
  // lower for each page after it.
  float pagerX() const { return pager->transform().localPosition().x; }
  // Button objects are named after their level, so the result compares directly with a level
  // number. "(none)" stands for a missing list or no active button and makes a failed comparison
  // readable.
  std::string focus() const {
    auto* list = screen->getComponent<ButtonController>();
    return list && list->activeButton ? list->activeButton->object().name() : "(none)";
  }
  eng::SceneObject* level(int n) { return eng::World::find("WorldScrollingPlane/" + std::to_string(n)); }

  WorldSelectScreenController* screen = nullptr;
  SwipingPlane* pager = nullptr;
};

// The pager's step in its own local units: page two rests at -4.4 and page three at -8.8.
constexpr float kPageWidth = 4.4f;

TEST_F(WorldSelectSceneTest, ThePageButtonsTurnThePagerAndTheKeysGoOnFromTheShownPage) {
  // Ten levels to a page: 24 levels fill two pages and leave four for the third.
  EXPECT_EQ(screen->pageCount, 3);
  EXPECT_EQ(screen->levelButtons.size(), 24u);
  EXPECT_EQ(focus(), "1");
  EXPECT_FALSE(eng::World::find("PrevButton")) << "no page before the first";
  click("NextButton");
  run(0.8f);
  EXPECT_NEAR(pagerX(), -kPageWidth, 1e-3);
  EXPECT_EQ(screen->activePageNumber, 2);
  key("down");
  tick();
  // Page two holds levels 11 to 20, so a first digit of 1 together with the check below that it is
  // not level 1 itself accepts 11 to 19.
  EXPECT_EQ(focus().substr(0, 1), "1") << "the keys pick up on the page that shows, not on level 1";
  EXPECT_NE(focus(), "1");
  run(0.8f);
  // Moving the focus within the page that shows must not scroll the pager.
  EXPECT_NEAR(pagerX(), -kPageWidth, 1e-3);
  click("NextButton");
  run(0.8f);
  EXPECT_NEAR(pagerX(), -2 * kPageWidth, 1e-3);
  EXPECT_FALSE(eng::World::find("NextButton")) << "no page after the last";
  click("PrevButton");
  run(0.8f);
  EXPECT_NEAR(pagerX(), -kPageWidth, 1e-3);
  EXPECT_EQ(screen->activePageNumber, 2);
}

// Only the shown page's levels are in sight, in the widest window the game
// shows whole: the next page's first column used to peek in at 21:9.
TEST_F(WorldSelectSceneTest, OnlyTheShownPagesLevelsAreInSightAtTwentyOneByNine) {
  // Set before the scene is loaded again, so whatever the scene works out at its start uses the
  // wide window and not the size it had in SetUp.
  eng::renderSystem()->setScreenSize(2560, 1080);
  ASSERT_TRUE(engine().loadSceneNow("WorldSelectScene"));
  tick(2);
  screen = eng::World::findObjectOfType<WorldSelectScreenController>();
  for (int page = 1; page <= 2; ++page) {
    if (page == 2) {
      click("NextButton");
      run(1.5f);
    }
    for (int n = 1; n <= 24; ++n) {
      const eng::Bounds b = level(n)->getComponent<eng::SpriteRenderer>()->bounds();
      const float lo = eng::Camera::main()->worldToViewportPoint(b.min()).x;
      const float hi = eng::Camera::main()->worldToViewportPoint(b.max()).x;
      // The viewport runs from 0 to 1 across the screen. A button counts as in sight when any part
      // of its width overlaps that range, even a sliver at the edge.
      const bool inSight = hi > 0 && lo < 1;
      // Integer division gives the level's page: 10 gives 9 / 10 + 1 = 1, 11 gives 2, and 24 gives
      // 3, which must stay out of sight in both rounds.
      EXPECT_EQ(inSight, (n - 1) / 10 + 1 == page) << "level " << n << " on page " << page;
    }
  }
}

TEST_F(WorldSelectSceneTest, TheArrowsWalkTheLevelsAndThePagerFollowsThemOverThePageEdge) {
  for (int i = 0; i < 4; ++i) key("right");
  EXPECT_EQ(focus(), "5");
  run(0.6f);
  EXPECT_NEAR(pagerX(), 0, 1e-3) << "still the first page";
  // Level 5 ends the top row, so going right leads to 11, the first level of the next page, and
  // not down to 6. Going left from 11 returns to 5.
  key("right");
  EXPECT_EQ(focus(), "11");
  run(0.6f);
  EXPECT_NEAR(pagerX(), -kPageWidth, 1e-3);
  key("left");
  run(0.6f);
  EXPECT_EQ(focus(), "5");
  EXPECT_NEAR(pagerX(), 0, 1e-3);
}

TEST_F(WorldSelectSceneTest, ASwipeTurnsAPageAndAShortOneSnapsBack) {
  const float y = level(1)->transform().position().y - 0.36f;  // between the rows, off the buttons
  // This drag covers 0.25 units and the later one 1.4, both to the left, so only the length
  // decides between snapping back and turning. The wait lets the pager come to rest before the
  // second drag.
  drag({0.4f, y, 0}, {0.15f, y, 0}, 6);  // under an eighth of the view's width
  run(1.5f);
  EXPECT_NEAR(pagerX(), 0, 1e-3);
  drag({1.0f, y, 0}, {-0.4f, y, 0}, 6);
  run(1.5f);
  EXPECT_NEAR(pagerX(), -kPageWidth, 1e-3);
  EXPECT_EQ(screen->activePageNumber, 2);
}

TEST_F(WorldSelectSceneTest, LevelsLockAndLaunchAsOnTheTitlesGridAndEscapeGoesToTheTitle) {
  // A child that is missing and one that is inactive, itself or through a parent, both count as
  // not shown.
  auto shown = [&](int n, const char* child) {
    eng::SceneObject* c = level(n)->find(child);
    return c && c->activeInHierarchy();
  };
  EXPECT_FALSE(shown(1, "LockIcon"));
  EXPECT_TRUE(shown(2, "LockIcon"));
  click("WorldScrollingPlane/2");
  run(0.5f);
  eng::SceneObject* dialog = eng::World::find("CantPlayLevelDialog");
  ASSERT_NE(dialog, nullptr) << "a locked level says why";
  EXPECT_EQ(dialog->find("Text")->getComponent<eng::TextMesh>()->text,
            "You must finish the\nprevious level before\nyou can unlock this.");
  click("CantPlayLevelDialog/CloseButton");
  // Lets the dialog close before the next level is clicked.
  run(0.6f);

  click("WorldScrollingPlane/1");
  ASSERT_TRUE(reach("LoadingScene", 120));
  // The level button goes to the loading scene and leaves the target's name here, so the launch is
  // checked without waiting for the level itself.
  EXPECT_EQ(LoadingScreenController::nextSceneName, "Level1");

  ASSERT_TRUE(engine().loadSceneNow("WorldSelectScene"));
  tick(2);
  key("escape");
  ASSERT_TRUE(reach("LoadingScene", 30));
  ASSERT_TRUE(reach("TitleScene", 300));
}

}  // namespace
}  // namespace starlane
