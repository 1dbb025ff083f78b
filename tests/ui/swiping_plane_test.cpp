// The pager: swipes of a given length turn a given number of pages, keys turn
// one, and a pager with too few pages never steps outside them.

#include "engine/core/time.h"
#include "engine/motion/tween.h"
#include "ui/swiping_plane.h"
#include "ui/ui_fixture.h"
#include "ui/util.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace starlane {
namespace {

class SwipingPlaneTest : public test::UiTest {
 protected:
  static constexpr float kPageSpacing = 6;

  // A plane over the middle of the screen with `pages` pages side by side.
  SwipingPlane* pager(int pages) {
    eng::SceneObject* o = eng::World::createObject("Pages");
    // The plane's collider spans every page, so it is under the pointer on any of them.
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({kPageSpacing * std::max(pages, 1), 2});
    box->setOffset({kPageSpacing * (pages - 1) / 2, 0});
    for (int i = 0; i < pages; ++i) {
      eng::SceneObject* page = eng::World::createObject(std::to_string(i + 1), o);
      page->setTag("Item");
      page->transform().setLocalPosition({i * kPageSpacing, 0, 0});
      eng::World::createObject("Highlighter", page);
    }
    auto* plane = o->addComponent<SwipingPlane>();
    tick();
    return plane;
  }

  // A drag across the plane by `dx` world units, a few frames long.
  void swipe(float dx) {
    const eng::Vec3 from{dx > 0 ? -1.2f : 1.2f, 0, 0};
    input().pointerEvent(pixels(from), 0, true);
    tick();
    for (int step = 1; step <= 4; ++step) {
      input().pointerEvent(pixels({from.x + dx * step / 4, 0, 0}));
      tick();
    }
    input().pointerEvent(pixels({from.x + dx, 0, 0}), 0, false);
    tick();
  }
  void settle() { run(1.5f); }
};

TEST_F(SwipingPlaneTest, ASwipeTurnsOnePageALongOneFourAndAShortOneSnapsBack) {
  SwipingPlane* plane = pager(6);
  const float w = plane->halfScreenDistance;
  ASSERT_GT(w, 3) << "the screen's width in world units";
  struct Case {
    float dx;  // in screen widths; dragging left brings later pages
    int page;
  };
  for (const Case c : {Case{-0.2f, 1}, Case{-0.1f, 1}, Case{0.2f, 0}, Case{-0.8f, 4}, Case{-0.8f, 5}, Case{0.8f, 1}}) {
    swipe(c.dx * w);
    settle();
    EXPECT_EQ(plane->currentItemIndex, c.page) << c.dx;
    EXPECT_NEAR(plane->transform().localPosition().x, -c.page * kPageSpacing, 1e-3) << "centred on the page";
  }
}

TEST_F(SwipingPlaneTest, ArrowKeysTurnOnePageAndStopAtTheEnds) {
  Util::isTouchDetected = false;
  SwipingPlane* plane = pager(3);
  for (const char* k : {"right", "right", "right", "right"}) {
    key(k);
    settle();
  }
  EXPECT_EQ(plane->currentItemIndex, 2);
  EXPECT_TRUE(eng::World::find("Pages/3")->findChild("Highlighter")->activeSelf()) << "the page in focus is lit";
  for (int i = 0; i < 4; ++i) {
    key("left");
    settle();
  }
  EXPECT_EQ(plane->currentItemIndex, 0);
}

TEST_F(SwipingPlaneTest, APagerWithFewerThanTwoPagesStaysInsideThem) {
  Util::isTouchDetected = false;
  for (int pages : {0, 1}) {
    SwipingPlane* plane = pager(pages);
    swipe(-0.9f * plane->halfScreenDistance);
    settle();
    key("right");
    settle();
    key("left");
    settle();
    plane->TurnPages(3);
    settle();
    EXPECT_EQ(plane->GetItemAtIndex(-1), nullptr);
    EXPECT_EQ(plane->GetItemAtIndex(pages), nullptr);
    if (pages == 0) {
      EXPECT_EQ(plane->itemCount(), 0);
    } else {
      EXPECT_EQ(plane->currentItemIndex, 0) << "the one page stays";
      EXPECT_NEAR(plane->transform().localPosition().x, 0, 1e-3);
    }
    eng::World::destroy(&plane->object());
    tick();
  }
}

}  // namespace
}  // namespace starlane
