// The lancer: in to its station inside the right edge, level with the ship
// at its slide speed, bolts aimed at the ship while on station, then away.

#include "enemies/enemy_lancer_script.h"

#include "enemy_level.h"

#include <cmath>

namespace starlane::test {
namespace {

class LancerTest : public EnemyLevelTest {
 protected:
  static constexpr float kStation = 2.1333f - 0.7f;  // right edge of the 16:9 view less its depth

  EnemyLancerScript* lancer(Vec3 at) {
    auto* e = makeEnemy<EnemyLancerScript>({.position = at, .hp = 5});
    e->speed = 0.9f;
    e->stationDepth = 0.7f;
    e->trackSpeed = 0.35f;
    e->stationTime = 3;
    e->enemyBulletTemplate = shotTemplate("Bolt", "EnemyBullet", {-1, 0}, 1.5f, 4)->getComponent<PlayerWeaponScript>();
    return e;
  }
};

TEST_F(LancerTest, HoldsItsStationLevelsWithTheShipAtItsSlideSpeedAndThenLeaves) {
  auto* e = lancer({1.8f, 0.6f, 0});
  tick();
  e->Activate();
  tickUntil([&] { return e->onStation(); }, 120);
  ASSERT_TRUE(e->onStation());
  EXPECT_NEAR(e->transform().position().x, kStation, 0.9f * kFrame + 1e-3f);

  const float y0 = e->transform().position().y;
  run(1);
  EXPECT_NEAR(e->transform().position().x, kStation, 1e-3f) << "it holds inside the edge";
  EXPECT_NEAR(y0 - e->transform().position().y, 0.35f, 0.02f) << "towards the ship at its slide speed";
  run(1.5f);
  EXPECT_NEAR(e->transform().position().y, 0, 1e-3f) << "level with the ship, not past it";

  run(0.6f);  // its three seconds on station are up
  EXPECT_TRUE(e->leaving());
  const float x = e->transform().position().x;
  run(0.5f);
  EXPECT_LT(e->transform().position().x, x - 0.7f) << "dives away to the left";
}

TEST_F(LancerTest, AimsItsBoltsAtTheShipNoseFirstAndOnlyOnStation) {
  auto* e = lancer({1.8f, 0.6f, 0});
  tick();
  e->Activate();
  EXPECT_EQ(e->LaunchProjectile(), nullptr) << "no shots on the way in";
  tickUntil([&] { return e->onStation(); }, 120);
  PlayerWeaponScript* bolt = e->LaunchProjectile();
  ASSERT_NE(bolt, nullptr);
  const Vec3 from = bolt->transform().position();
  const Vec3 ship = shipScript->transform().position();
  const float dx = ship.x - from.x, dy = ship.y - from.y, length = std::sqrt(dx * dx + dy * dy);
  EXPECT_NEAR(bolt->direction.x, dx / length, 1e-3f);
  EXPECT_NEAR(bolt->direction.y, dy / length, 1e-3f);
  // The bolt's art flies left, so its turn is the aim's angle less half a turn.
  const float expected = std::atan2(dy, dx) * 180 / 3.14159265f - 180;
  EXPECT_NEAR(std::remainder(bolt->transform().eulerAngles().z - expected, 360.0f), 0, 0.05f);
  run(0.5f);
  EXPECT_LT(bolt->transform().position().y, from.y) << "on its way down to the ship";
}

}  // namespace
}  // namespace starlane::test
