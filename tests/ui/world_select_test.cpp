// The world-select screen: from the back button the keys jump into the page,
// and its visits are counted for the whole run.

#include "ui/button_controller.h"
#include "ui/ui_fixture.h"
#include "ui/world_button.h"
#include "ui/world_select_screen_controller.h"

#include <gtest/gtest.h>

namespace starlane {
namespace {

// Checks first the plain mapping from a direction and a page to a level number, then the same jump
// in a small scene where the button controller's focus must really move. The last test creates and
// destroys screens in turn to show that the visit count belongs to the class and not to one
// screen.
TEST(WorldSelectTabbingTest, TheBackButtonLeadsToThePagesEdgeLevels) {
  using D = WorldSelectScreenController::Direction;
  struct Case {
    D direction;
    int page, level;
  };
  // A page holds ten levels, so page 2 starts at 11: down leads to 11, left and up to the sixth,
  // 16, and right to the last, 20. Page 7 gives the same levels as page 3, the highest page used.
  for (const Case c : {Case{D::Left, 1, 6}, Case{D::Up, 1, 6}, Case{D::Right, 1, 10}, Case{D::Down, 1, 1},
                       Case{D::Left, 2, 16}, Case{D::Right, 2, 20}, Case{D::Down, 2, 11}, Case{D::Up, 3, 26},
                       Case{D::Right, 7, 30}, Case{D::Down, 7, 21}}) {
    EXPECT_EQ(WorldSelectScreenController::LevelFromBackButton(c.direction, c.page), c.level)
        << "page " << c.page;
  }
}

class WorldSelectTest : public test::UiTest {};

TEST_F(WorldSelectTest, DownFromTheBackButtonFocusesTheFirstLevelAndOtherButtonsKeepTheirNeighbours) {
  eng::SceneObject* screenObject = eng::World::createObject("ScreenController");
  auto* buttons = screenObject->addComponent<ButtonController>();
  auto* screen = screenObject->addComponent<WorldSelectScreenController>();
  eng::SceneObject* plane = eng::World::createObject("WorldScrollingPlane");
  auto* back = button("BackButton", {-1, 1, 0});
  back->mController = screen;
  for (int n = 1; n <= 3; ++n) {
    // The number looked up by GetLevelButton is the object's name, so the names must be plain
    // numbers. Only three exist, which is why 9 finds nothing.
    auto* level = button<WorldButton>(std::to_string(n), {n * 0.5f - 1, 0, 0}, plane);
    level->object().setTag("LevelButton");
    level->mController = screen;
  }
  screen->activeButton = back;
  tick(2);
  ASSERT_EQ(screen->GetLevelButton(2), eng::World::find("WorldScrollingPlane/2")->getComponent<WorldButton>());
  EXPECT_EQ(screen->GetLevelButton(9), nullptr);
  buttons->SetActiveButton(back);
  EXPECT_TRUE(screen->HandleTabbingDown(back));
  EXPECT_EQ(buttons->activeButton.get(), screen->GetLevelButton(1));
  // False means the screen did not handle the key; only the back button gets the special jump.
  EXPECT_FALSE(screen->HandleTabbingDown(screen->GetLevelButton(1))) << "a level button's own neighbours apply";
}

TEST_F(WorldSelectTest, ItsVisitsAreCountedForTheWholeRunOneSecondAfterEachStart) {
  // The counter is static and survives each screen, so visits from earlier tests in the same
  // process would otherwise be included.
  WorldSelectScreenController::numberOfTimesThisScreenHasBeenVisited = 0;
  for (int visit = 1; visit <= 3; ++visit) {
    auto* screen = eng::World::createObject("Screen" + std::to_string(visit))->addComponent<WorldSelectScreenController>();
    tick();
    // The visit is counted a second after the start, so the screen must live past that before it
    // is destroyed.
    run(1.1f);
    EXPECT_EQ(WorldSelectScreenController::numberOfTimesThisScreenHasBeenVisited, visit);
    eng::World::destroy(&screen->object());
    tick();
  }
}

}  // namespace
}  // namespace starlane
