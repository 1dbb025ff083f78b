// Behaviours: dormant from creation, started once, woken by the detector
// (after an optional delay) only when told to, and told of their enemy's death.

#include "enemies/behavior_script.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

// Counts its starts and frame steps.
class CountingBehavior : public BehaviorScript {
  STARLANE_COMPONENT(CountingBehavior, BehaviorScript)
 public:
  int starts = 0;
  int updates = 0;
  // Counts a start only after the base class has accepted it, so a refused second call leaves the
  // count alone.
  bool Activate() override {
    if (!Super::Activate()) return false;
    ++starts;
    return true;
  }
  void onUpdate() override { ++updates; }
};

class BehaviorScriptTest : public EnemyLevelTest {
 protected:
  CountingBehavior* behaviorOn(EnemyScript* enemy, bool autoEnable, float delay) {
    auto* b = enemy->object().addComponent<CountingBehavior>();
    b->shouldAutoEnableOnVisible = autoEnable;
    b->initialDelay = delay;
    return b;
  }
};

// The behaviour must be disabled as soon as it is added, and half a second of frames must not
// reach its update.
TEST_F(BehaviorScriptTest, ABehaviourSleepsUntilActivatedAndStartsOnlyOnce) {
  EnemyScript* enemy = makeEnemy({});
  CountingBehavior* b = behaviorOn(enemy, false, 0);
  EXPECT_FALSE(b->enabled());
  run(0.5f);
  EXPECT_EQ(b->updates, 0);

  EXPECT_TRUE(b->Activate());
  // Taken in the same frame as the start, so the exact comparison further down is fair. The three
  // frames in between would expose a second call that reset the start time.
  const float startedAt = eng::Time::time();
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(b->playerScript.get(), shipScript);
  tick(3);
  EXPECT_FALSE(b->Activate());
  EXPECT_EQ(b->starts, 1);
  EXPECT_EQ(b->startTime, startedAt);
  EXPECT_GT(b->updates, 0);
}

TEST_F(BehaviorScriptTest, TheDetectorWakesOnlyBehavioursToldToWakeAndAfterTheirDelay) {
  struct Case {
    bool autoEnable;
    float delay;
    bool wakes;
  };
  const Case cases[] = {{false, 0, false}, {true, 0, true}, {true, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoEnable << " delay " << c.delay);
    EnemyScript* enemy = makeEnemy({.position = {0, 0.8f, 0}});
    CountingBehavior* b = behaviorOn(enemy, c.autoEnable, c.delay);
    tick(2);
    // The enemy spends two frames away from the detector first, so its waking comes from this move
    // and not from where it was created.
    enemy->transform().setPosition({kDetectorX, 0.8f, 0});
    tickUntil([&] { return !enemy->asleep; }, 10);
    ASSERT_FALSE(enemy->asleep) << "the enemy itself always wakes";
    const float touchedAt = eng::Time::time();

    // For the behaviour that must not wake, this wait runs through all 60 frames before the check.
    // The others end it as soon as they are activated.
    tickUntil([&] { return b->isActivated; }, 60);
    EXPECT_EQ(b->isActivated, c.wakes);
    if (c.wakes) {
      // The delay counts from the detector's touch: with 0.5 the start comes half a second after
      // the enemy woke, within 0.02.
      EXPECT_NEAR(b->startTime - touchedAt, c.delay, 0.02f);
    }
    eng::World::destroy(&enemy->object());
    tick();
  }
}

TEST_F(BehaviorScriptTest, TheEnemysDeathMarksItsBehavioursDead) {
  EnemyScript* enemy = makeEnemy({.hp = 1});
  CountingBehavior* awake = behaviorOn(enemy, false, 0);
  // Never activated, so it is still disabled when the single hit point is taken and the news of
  // the death goes out.
  CountingBehavior* dormant = behaviorOn(enemy, false, 0);
  awake->Activate();
  enemy->Activate();
  hit(enemy, 1);
  tick();
  EXPECT_TRUE(awake->isDead);
  EXPECT_TRUE(dormant->isDead) << "disabled components hear it too";
}

}  // namespace
}  // namespace starlane::test
