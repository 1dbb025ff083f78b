/*
 * Holds whole timing checks as members of a fixture template, so a test file picks its behaviour
 * as the template argument and calls them from its own tests. Each check gets its enemies from
 * firingEnemy, sets the timing fields before Activate, lets game time run and then judges the
 * recorded shot times. A failed ASSERT in a check leaves only that check, not the test that called
 * it, so a caller should do nothing after it that depends on its success.
 */
#pragma once
// Shared by the tests of the two firing behaviours, which fire by the same
// rules: an enemy that writes down its shots carries the behaviour, and the
// checks group the shot times into bursts.

#include "enemy_level.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace starlane::test {

// Behavior must offer Activate and the pause, shot count and burstDelay fields that the checks
// set.
template <class Behavior>
class FiringTest : public EnemyLevelTest {
 protected:
  // The checks unpack this by position, so the order of the two fields matters.
  struct Firing {
    ShotCountingEnemy* enemy;
    Behavior* fire;
  };

  Firing firingEnemy() {
    auto* enemy = makeEnemy<ShotCountingEnemy>({});
    return {enemy, enemy->object().template addComponent<Behavior>()};
  }

  // Shot counts of the bursts, a burst being shots less than `gap` apart.
  static std::vector<int> burstSizes(const std::vector<double>& shots, double gap) {
    std::vector<int> sizes;
    // The first shot always opens a burst, so back() is never called on an empty list. Shots at
    // 1.0, 1.1 and 2.3 with a gap of 0.5 give {2, 1}; no shots give an empty list.
    for (std::size_t k = 0; k < shots.size(); ++k)
      if (k == 0 || shots[k] - shots[k - 1] > gap)
        sizes.push_back(1);
      else
        ++sizes.back();
    return sizes;
  }

  // The maximum is left out of the draw unless it equals the minimum: 1 to 3 allows 1 and 2, while
  // 2 to 2 allows just 2. All the cases run side by side in the same twelve seconds.
  void checkBurstSizes() {
    struct Case {
      int min, max;
      std::vector<int> allowed;
    };
    const std::vector<Case> cases = {{1, 3, {1, 2}}, {2, 2, {2}}, {1, 1, {1}}};
    std::vector<ShotCountingEnemy*> enemies;
    for (const Case& c : cases) {
      auto [enemy, fire] = firingEnemy();
      // Equal bounds fix the pause at 1 second, well over the 0.5 that splits bursts below.
      fire->minTime = fire->maxTime = 1;
      fire->minShotsPerBurst = c.min;
      fire->maxShotsPerBurst = c.max;
      fire->Activate();
      enemies.push_back(enemy);
    }
    run(12);
    for (std::size_t n = 0; n < cases.size(); ++n) {
      const Case& c = cases[n];
      SCOPED_TRACE(testing::Message() << "shots " << c.min << " to " << c.max);
      const std::vector<int> sizes = burstSizes(enemies[n]->shotTimes, 0.5);
      ASSERT_GE(sizes.size(), 9u);
      for (int size : sizes)
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), size), c.allowed.end())
            << "a burst of " << size;
      // The other direction: each allowed size must also turn up, or a behaviour stuck on one size
      // would pass.
      for (int size : c.allowed)
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << "no burst of " << size;
    }
  }

  // The shot counts keep their defaults, and the sums hold only if those give one shot a burst.
  // Shots 1.2 apart mean a pause of 1.1.
  void checkPauses() {
    auto [enemy, fire] = firingEnemy();
    fire->minTime = 0.5f;
    fire->maxTime = 1.5f;
    fire->burstDelay = 0.1f;
    fire->Activate();
    run(30);
    const auto& shots = enemy->shotTimes;
    // The longest cycle is a little over 1.6 seconds, so thirty seconds hold more than 15 shots
    // even if every pause is long.
    ASSERT_GE(shots.size(), 15u);
    double shortest = 10, longest = 0;
    for (std::size_t k = 1; k < shots.size(); ++k) {
      // The shot's own delay, then the pause; every wait ends on a frame.
      const double pause = shots[k] - shots[k - 1] - 0.1;
      EXPECT_GE(pause, 0.5 - 1e-3);
      EXPECT_LE(pause, 1.5 + 2 * kFrame);
      shortest = std::min(shortest, pause);
      longest = std::max(longest, pause);
    }
    EXPECT_LT(shortest, 0.8) << "pauses are drawn across the whole range";
    EXPECT_GT(longest, 1.2);
  }

  void checkDeathMidBurst() {
    eng::Scheduler& scheduler = engine().scheduler();
    // Counted before any enemy exists, so the later counts show just the routines these two
    // behaviours add and drop.
    const std::size_t idle = scheduler.routineCount();
    auto [enemy, fire] = firingEnemy();
    fire->minTime = fire->maxTime = 0.5f;
    fire->minShotsPerBurst = fire->maxShotsPerBurst = 3;
    fire->burstDelay = 0.2f;
    auto [early, earlyFire] = firingEnemy();
    earlyFire->minTime = earlyFire->maxTime = 0.5f;
    fire->Activate();
    earlyFire->Activate();
    EXPECT_EQ(scheduler.routineCount(), idle + 2);

    early->object().sendMessage("BehaviorOwnerDied");  // during its first pause
    // Stops at the first shot of three, so the death falls inside the burst. The other two shots
    // need about 0.4 seconds more, which the next run covers.
    tickUntil([&] { return !enemy->shotTimes.empty(); }, 60);
    ASSERT_EQ(enemy->shotTimes.size(), 1u);
    enemy->object().sendMessage("BehaviorOwnerDied");
    run(1);
    EXPECT_EQ(enemy->shotTimes.size(), 3u) << "the burst under way is finished";
    // Long enough for several more 0.5 second pauses, so a cycle still alive would have fired
    // again.
    run(3);
    EXPECT_EQ(enemy->shotTimes.size(), 3u);
    EXPECT_TRUE(early->shotTimes.empty());
    EXPECT_EQ(scheduler.routineCount(), idle) << "the firing cycles have ended";
  }
};

}  // namespace starlane::test
