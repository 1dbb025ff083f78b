// The single-routine firing behaviour: the same bursts and pauses as
// FireWeaponScript, a log line for each pause, and shots even from an object
// that also carries a shot component.

#include "enemies/delay_activation.h"

#include "enemy_level.h"
#include "firing_support.h"

namespace starlane::test {
namespace {

using DelayActivationTest = FiringTest<DelayActivation>;

TEST_F(DelayActivationTest, BurstSizesRunFromTheMinimumUpToButNotIncludingTheMaximum) { checkBurstSizes(); }

TEST_F(DelayActivationTest, EachBurstFollowsARandomPauseWithinTheBounds) { checkPauses(); }

TEST_F(DelayActivationTest, ABurstUnderWayWhenTheEnemyDiesIsFinishedAndThenTheFiringEnds) {
  checkDeathMidBurst();
}

TEST_F(DelayActivationTest, EveryPauseIsLoggedAndShotsComeEvenFromAnObjectThatIsAShot) {
  eng::test::LogCapture log;
  auto [enemy, fire] = firingEnemy();
  enemy->object().addComponent<PlayerWeaponScript>();
  fire->minTime = fire->maxTime = 0.25f;
  fire->Activate();
  run(1.1f);
  EXPECT_TRUE(log.contains("DelayActivation::StartFiringBullet"));
  const auto pauses = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("DelayActivation::FireRoutine") != std::string::npos;
  });
  EXPECT_EQ(static_cast<std::size_t>(pauses), enemy->shotTimes.size() + 1) << "one pause before every shot";
  EXPECT_GE(enemy->shotTimes.size(), 2u);
}

}  // namespace
}  // namespace starlane::test
