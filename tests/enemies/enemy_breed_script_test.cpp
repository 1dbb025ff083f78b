// The breed's shot: along its own axes, ending the firing pose.

#include "enemies/enemy_breed_script.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

using BreedTest = EnemyLevelTest;

TEST_F(BreedTest, FiresAlongItsAxesAndOnlyWhileActive) {
  auto* b = makeEnemy<EnemyBreedScript>({.position = {0.5f, 0.2f, 0}});
  b->enemyBulletTemplate = shotTemplate("BreedShot", "EnemyBullet", {0, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
  b->transform().setEulerAngles({0, 0, 180});  // turned to face left
  b->isFiring = true;
  PlayerWeaponScript* shot = b->LaunchProjectile();
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->direction.x, -1, 1e-5f);
  EXPECT_NEAR(shot->direction.y, -1, 1e-5f);
  EXPECT_EQ(shot->transform().position(), Vec3(0.5f, 0.2f, 0));
  EXPECT_FALSE(b->isFiring);
  EXPECT_EQ(b->enemyWeaponScript.get(), shot);

  b->object().setActive(false);
  EXPECT_EQ(b->LaunchProjectile(), nullptr);
}

}  // namespace
}  // namespace starlane::test
