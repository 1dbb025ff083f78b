// Firing in bursts: the burst sizes, the pauses between bursts, and what the
// enemy's death does to a burst and to the firing cycle.

#include "enemies/fire_weapon_script.h"

#include "enemies/delay_activation.h"
#include "enemy_level.h"
#include "firing_support.h"

namespace starlane::test {
namespace {

using FireWeaponScriptTest = FiringTest<FireWeaponScript>;

TEST_F(FireWeaponScriptTest, BurstSizesRunFromTheMinimumUpToButNotIncludingTheMaximum) { checkBurstSizes(); }

TEST_F(FireWeaponScriptTest, EachBurstFollowsARandomPauseWithinTheBounds) { checkPauses(); }

TEST_F(FireWeaponScriptTest, WithNoPauseBurstsFollowEachOtherWithOnlyAFrameBetween) {
  auto [enemy, fire] = firingEnemy();
  fire->burstDelay = 0.1f;
  fire->Activate();
  run(2);
  ASSERT_GE(enemy->shotTimes.size(), 10u);
  for (std::size_t k = 1; k < enemy->shotTimes.size(); ++k) {
    const double gap = enemy->shotTimes[k] - enemy->shotTimes[k - 1];
    EXPECT_GE(gap, 0.1 + kFrame - 1e-3);
    EXPECT_LE(gap, 0.1 + 2 * kFrame + 1e-3);
  }
}

TEST_F(FireWeaponScriptTest, ABurstUnderWayWhenTheEnemyDiesIsFinishedAndThenTheFiringEnds) {
  checkDeathMidBurst();
}

TEST_F(FireWeaponScriptTest, AnObjectThatIsItselfAShotFiresNothing) {
  auto [enemy, fire] = firingEnemy();
  enemy->object().addComponent<PlayerWeaponScript>();
  fire->Activate();
  run(2);
  EXPECT_TRUE(enemy->shotTimes.empty());
}

TEST_F(FireWeaponScriptTest, WithoutAnEnemyThereIsNothingToFire) {
  auto* fire = eng::World::createObject("Turret")->addComponent<FireWeaponScript>();
  EXPECT_TRUE(fire->Activate());
  run(1);  // nothing to call, nothing breaks
}

}  // namespace
}  // namespace starlane::test
