// Formation members: the course measured from the formation, the retreat or
// the stay at its end, and the still and half-still cases of the staying kind.

#include "enemies/enemy1_child_script.h"

#include "enemies/enemy1a_child_script.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

// Flies formation members whose targets are offsets from their formation's position, not world
// positions. The helper makes a new formation for each member and sets speed and targets before
// anything wakes it. Tests then wake the member, let frames pass and compare world positions.
class FormationMemberTest : public EnemyLevelTest {
 protected:
  // A formation at (1, 0.2) and a member at (1.6, 0.2) flying at 0.6.
  template <class Member>
  Member* member(float targetX, float targetY, bool goUp = false) {
    SceneObject* formation = eng::World::createObject("Formation");
    formation->transform().setPosition({1, 0.2f, 0});
    auto* m = makeEnemy<Member>({.position = {1.6f, 0.2f, 0}, .parent = formation});
    m->speed = 0.6f;
    m->targetXPos = targetX;
    m->targetYPos = targetY;
    m->goUp = goUp;
    return m;
  }
  static Vec3 at(const EnemyScript* e) { return e->transform().position(); }
};

// A target of (-0.5, 0.3) from a formation at (1, 0.2) means a height of 0.5 in the world. The
// leaving kind is passed goUp as false and must set it itself on activation.
TEST_F(FormationMemberTest, FliesToItsPlaceInTheFormationThenAwayOrStays) {
  auto* away = member<Enemy1ChildScript>(-0.5f, 0.3f);
  auto* stays = member<Enemy1AChildScript>(-0.5f, 0.3f, true);
  away->Activate();
  stays->Activate();
  EXPECT_TRUE(away->goUp) << "a target at or above the formation";
  tickUntil([&] { return away->targetYPosReached && stays->targetYPosReached; }, 400);
  for (EnemyScript* e : {static_cast<EnemyScript*>(away), static_cast<EnemyScript*>(stays)}) {
    EXPECT_TRUE(e->targetXPosReached);
    EXPECT_FLOAT_EQ(at(e).y, 0.2f + 0.3f);
  }
  // Both places are noted once both members have arrived, so the next second shows only what each
  // does afterwards: 0.6 to the right, or nothing.
  const float awayX = at(away).x, staysX = at(stays).x;
  run(1);
  EXPECT_NEAR(at(away).x - awayX, 0.6f, 0.02f) << "away to the right";
  EXPECT_FLOAT_EQ(at(stays).x, staysX) << "keeps its place";
}

TEST_F(FormationMemberTest, TheStayingKindWithoutTargetsKeepsStillAndWithoutAnXOnlyClosesIn) {
  auto* still = member<Enemy1AChildScript>(0, 0);
  auto* halfStill = member<Enemy1AChildScript>(0, -0.4f);
  still->WakeByGroup();
  halfStill->WakeByGroup();
  // The gap from 1.6 to 1 takes one second at 0.6, so two seconds leave time for the member to
  // overshoot or turn off if it were going to.
  run(2);
  EXPECT_EQ(at(still), Vec3(1.6f, 0.2f, 0));
  EXPECT_FLOAT_EQ(at(halfStill).x, 1) << "closes in to the formation's x";
  EXPECT_FLOAT_EQ(at(halfStill).y, 0.2f) << "and never takes the diagonal leg";
  // The flag stays false even though the member stands at the formation's x, so it cannot be read
  // as a sign of arrival in this case.
  EXPECT_FALSE(halfStill->targetXPosReached);
}

TEST_F(FormationMemberTest, AnAsleepOrShotDownMemberDoesNotMove) {
  auto* sleeping = member<Enemy1ChildScript>(-0.5f, 0.3f);
  auto* dead = member<Enemy1ChildScript>(-0.5f, 0.3f);
  dead->Activate();
  // The hit points are cleared directly, without a hit, so it is the empty count that must stop
  // the movement.
  dead->hp = 0;
  run(1);
  EXPECT_EQ(at(sleeping), Vec3(1.6f, 0.2f, 0));
  EXPECT_EQ(at(dead), Vec3(1.6f, 0.2f, 0));
}

}  // namespace
}  // namespace starlane::test
