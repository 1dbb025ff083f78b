// Formations: the entry, the scroll hold, waking the members together, and
// the combo once the last listed member is gone, whichever way it went.

#include "enemies/enemy1_group_script.h"

#include "enemies/enemy1_child_script.h"
#include "enemy_level.h"
#include "items/item_upgrade_script.h"

namespace starlane::test {
namespace {

// Follows a formation from its activation to its removal, with the scroll hold kept in the ship
// script's list of holders. Waking one member wakes the rest and fills the group's list. Each loss
// then takes one entry out, and the last one brings the combo and ends the formation. Tests change
// the group's settings after the helper returns and before they activate it.
class FormationTest : public EnemyLevelTest {
 protected:
  struct Formation {
    Enemy1GroupScript* group;
    std::vector<EnemyScript*> members;
    // This reference tests false once the formation is destroyed, which is how the tests see its
    // end. The group and member pointers beside it are plain, so they must not be used after their
    // objects are gone.
    eng::Ref<SceneObject> object;
  };
  // A formation at x 1 with `count` members 0.3 apart; `nested` puts each
  // member below a holder object of its own.
  Formation formation(int count, bool nested = false) {
    SceneObject* o = eng::World::createObject("Formation");
    o->transform().setPosition({1, 0, 0});
    Formation f{o->addComponent<Enemy1GroupScript>(), {}, eng::Ref<SceneObject>(o)};
    f.group->shouldCameraStopScrolling = true;
    // The hold begins half a second after activation, which is why the tests run 0.6 seconds
    // before they look for it.
    f.group->stopScrollingDelay = 0.5f;
    for (int k = 0; k < count; ++k) {
      const Vec3 at{1 + 0.3f * static_cast<float>(k), 0.4f - 0.3f * static_cast<float>(k), 0};
      SceneObject* parent = o;
      if (nested) {
        parent = eng::World::createObject("Slot", o);
        parent->transform().setPosition(at);
      }
      auto* member = makeEnemy<Enemy1ChildScript>({.position = at, .hp = 1, .parent = parent});
      member->speed = 0;  // members stay put unless a test moves them
      f.members.push_back(member);
    }
    // One frame passes before the test gets the formation, so its objects have been through a
    // frame before anything is activated.
    tick();
    return f;
  }
  bool holdsScroll(const Formation& f) const {
    // Looks for this formation's own object, so a hold by something else does not count.
    for (const auto& h : shipScript->camScrollHolder)
      if (h.get() == f.object.get()) return true;
    return false;
  }
  void kill(EnemyScript* e) { hit(e, 1); }
};

TEST_F(FormationTest, HoldsTheScrollWakesItsMembersTogetherAndAwardsOneComboWhereTheLastWent) {
  Formation f = formation(3);
  f.group->Activate();
  run(0.6f);
  EXPECT_TRUE(holdsScroll(f));
  // Activating the group starts the hold but wakes nobody. That waits for the first member.
  for (EnemyScript* m : f.members) EXPECT_TRUE(m->asleep);

  f.members[1]->Activate();  // the first to reach the detector
  for (EnemyScript* m : f.members) EXPECT_FALSE(m->asleep);
  EXPECT_EQ(f.group->childrenNumber, 3);
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 3) << "woken together, counted once each";

  kill(f.members[0]);
  kill(f.members[1]);
  // Two of three are gone, and a second and a half must bring neither the combo nor the
  // formation's end.
  run(1.5f);
  EXPECT_EQ(activeCopies(upgrades), 0);
  EXPECT_TRUE(f.object);
  // Read before the member leaves, because its object may be gone by the time the combo's place is
  // checked.
  const Vec3 lastAt = f.members[2]->transform().position();
  f.members[2]->DestroyFromPath();  // the last one leaves by the end of its path
  tick(3);
  ASSERT_EQ(activeCopies(upgrades), 1);
  EXPECT_EQ(activeCopiesOf(upgrades)[0]->transform().position(), lastAt);
  EXPECT_FALSE(f.object) << "the formation goes with the combo";
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
}

TEST_F(FormationTest, MembersBelowHolderObjectsReportThroughThemAndCountOnceEach) {
  Formation f = formation(2, true);
  f.group->Activate();
  f.members[0]->Activate();
  // The list must hold the two members and not count their holder objects as well.
  ASSERT_EQ(f.group->subEnemyList.size(), 2u);
  EXPECT_FALSE(f.members[1]->asleep);

  f.members[0]->DestroyFromPath();
  f.group->ChildBecameInvisible(&f.members[0]->object());  // the same one, again, before it is gone
  SceneObject* stranger = eng::World::createObject("Stranger");
  // An object that was never listed must not shorten the list. With the repeated report before it,
  // three reports bring the count only from 2 to 1.
  f.group->ChildBecameInvisible(stranger);
  EXPECT_EQ(f.group->subEnemyList.size(), 1u);
  tick(3);
  EXPECT_EQ(activeCopies(upgrades), 0) << "no combo while one member remains";
  EXPECT_TRUE(f.object);

  f.members[1]->DestroyFromPath();
  tick(3);
  EXPECT_EQ(activeCopies(upgrades), 1);
  EXPECT_FALSE(f.object);
}

// No member is activated, so the group never builds its list. The formation must still notice that
// its members are gone, or the camera would stay held for good.
TEST_F(FormationTest, AFormationWhoseMembersNeverWokeLetsTheCameraGoWhenTheyAreGone) {
  Formation f = formation(2);
  f.group->Activate();
  run(0.6f);
  ASSERT_TRUE(holdsScroll(f));
  // They drift out of view asleep: their reports find no list.
  for (EnemyScript* m : f.members) m->DestroyFromPath();
  tick(5);
  EXPECT_FALSE(f.object);
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
  EXPECT_EQ(activeCopies(upgrades), 0) << "no combo for enemies nobody shot";
}

TEST_F(FormationTest, AFormationDestroyedWhileHoldingTheScrollReleasesIt) {
  Formation f = formation(2);
  f.group->Activate();
  run(0.6f);
  ASSERT_TRUE(holdsScroll(f));
  // The formation goes while both members are still there, so the release has to come from its own
  // destruction and not from counting losses.
  eng::World::destroy(f.object.get());
  tick();
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
}

TEST_F(FormationTest, AHoldWithADurationEndsAfterIt) {
  Formation f = formation(1);
  // The hold runs from 0.5 to 1.5 seconds. The checks fall at 0.6, inside it, and at 1.6, just
  // after it, and the formation itself must outlive the hold.
  f.group->stopScrollingDuration = 1;
  f.group->Activate();
  run(0.6f);
  EXPECT_TRUE(holdsScroll(f));
  run(1);
  EXPECT_FALSE(holdsScroll(f));
  EXPECT_TRUE(f.object);
}

TEST_F(FormationTest, TheEntryStopsExactlyAtItsDistanceOrDoesNotMoveWithoutAHold) {
  struct Case {
    float delay, duration;
    bool moves;
  };
  // With the camera stop off, a delay of 2 carries the formation 2 units to the left, from 1 to
  // -1, in about 2.86 seconds. A delay of 0 must leave it at 1.
  for (const Case& c : {Case{2, 0, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
    Formation f = formation(1);
    f.group->shouldCameraStopScrolling = false;
    f.group->stopScrollingDelay = c.delay;
    f.group->stopScrollingDuration = c.duration;
    f.group->Activate();
    const int frames = tickUntil([&] { return f.group->targetXPosReached; }, 300);
    if (c.moves) {
      // 2 units at 0.7 a second.
      EXPECT_NEAR(frames * kFrame, 2 / 0.7f, 0.05f);
      // Frame steps would rarely land on the distance by themselves, so this close match needs the
      // formation to be set exactly on its end point.
      EXPECT_FLOAT_EQ(f.object->transform().position().x, 1 - 2.0f);
    } else {
      EXPECT_FLOAT_EQ(f.object->transform().position().x, 1);
    }
    eng::World::destroy(f.object.get());
    tick();
  }
}

TEST_F(FormationTest, TheDetectorActivatesTheFormation) {
  Formation f = formation(1);
  auto* box = f.object->addComponent<eng::BoxCollider2D>();
  box->setSize({0.2f, 0.2f});
  // The test never activates the group itself. Only the meeting of this trigger box with the
  // detector can set the flag.
  box->setIsTrigger(true);
  f.object->transform().setPosition({kDetectorX, 0.9f, 0});
  tickUntil([&] { return f.group->hasBecameVisible; }, 10);
  EXPECT_TRUE(f.group->hasBecameVisible);
}

}  // namespace
}  // namespace starlane::test
