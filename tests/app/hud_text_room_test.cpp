// The HUD row at every HUD text size and window shape: what each item draws stays clear of the
// others and inside the view, and the score panel holds its label and digits apart.

#include "app/drawn_box.h"
#include "app/game_test.h"
#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/controls_page.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace starlane {
namespace {

using test::Box;
using test::drawnBy;

class HudTextRoomTest : public test::GameTest {
 protected:
  Box item(const char* path) {
    eng::SceneObject* o = eng::World::find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? drawnBy(*o) : Box{};
  }
  Box view() {
    eng::Camera* gui = eng::World::find("GUICamera")->getComponent<eng::Camera>();
    const eng::Vec3 a = gui->viewportToWorldPoint({0, 0, 0}), b = gui->viewportToWorldPoint({1, 1, 0});
    return {a.x, b.x, a.y, b.y};
  }
  void expectRoom(const std::string& where) {
    const char* const row[] = {"ShipStat", "PlayerHealthBar", "ScoreStat", "LevelNumber", "OptionsButton"};
    const Box shown = view();
    for (std::size_t i = 0; i < std::size(row); ++i) {
      EXPECT_TRUE(item(row[i]).inside(shown)) << row[i] << " leaves the view, " << where;
      for (std::size_t j = i + 1; j < std::size(row); ++j) {
        EXPECT_FALSE(item(row[i]).overlaps(item(row[j]))) << row[i] << " runs into " << row[j] << ", " << where;
      }
    }
    const Box label = item("HUD/ScoreStat/Label"), digits = item("HUD/ScoreStat/Score"), panel = item("HUD/ScoreStat/Panel");
    EXPECT_FALSE(label.overlaps(digits)) << "the SCORE label runs into the digits, " << where;
    EXPECT_TRUE(label.inside(panel)) << "the SCORE label leaves its panel, " << where;
    EXPECT_TRUE(digits.inside(panel)) << "the digits leave their panel, " << where;
  }
};

TEST_F(HudTextRoomTest, EveryTextSizeFitsAtEveryWindowShape) {
  struct Shape {
    int w, h;
  };
  const Shape shapes[] = {{1280, 720}, {800, 800}, {2560, 1080}, {1024, 768}};
  std::vector<float> sizes(std::begin(ControlsPage::kHudTextSizes), std::end(ControlsPage::kHudTextSizes));
  sizes.push_back(1.6f);  // a stored size between the page's steps
  for (float size : sizes) {
    eng::Accessibility::setHudTextScale(size);
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    for (const Shape& s : shapes) {
      eng::renderSystem()->setScreenSize(s.w, s.h);
      tick(2);
      expectRoom(fmt::format("text size {} at {}x{}", size, s.w, s.h));
    }
  }
}

// The size changes on the options' controls page while the level is paused behind it.
TEST_F(HudTextRoomTest, ChangingTheSizeInPlayLaysTheHudOutAgain) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(2);
  const float labelHeight = item("HUD/ScoreStat/Label").maxY - item("HUD/ScoreStat/Label").minY;
  eng::Accessibility::setHudTextScale(2);
  tick(2);
  EXPECT_GT(item("HUD/ScoreStat/Label").maxY - item("HUD/ScoreStat/Label").minY, labelHeight * 1.5f);
  expectRoom("after the change");
}

}  // namespace
}  // namespace starlane
