// The attached weapon: it stays on the ship, damages once per contact and is
// removed only through its template.

#include "weapons/player_static_weapon_script.h"

#include "projectile_fixture.h"

namespace starlane::test {
namespace {

using eng::SceneObject;
using eng::Vec3;

// Checks a shot that is fitted to the ship instead of flying away. SetUp registers the Blade
// template; fit() launches a copy from it and then parents the copy to the ship, which carries it
// from then on. The template remembers that copy in bulletClone, and its DestroyWeapon removes it.
// New contacts are made by moving a target out of the blade and back, because a lasting overlap
// counts once.
class PlayerStaticWeaponScriptTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    ship = eng::World::createObject("Ship");
    ship->transform().setPosition({-1, 0, 0});
    // A direction and a speed of 2 would carry an ordinary shot off, which is what gives the later
    // check of an unchanged position its meaning.
    tpl = addTemplate("Blade", shotObject<PlayerStaticWeaponScript>("Blade", "PlayerBullet", {1, 0}, 2))
              ->getComponent<PlayerStaticWeaponScript>();
  }
  // Fitted as the side slot does it: launched at the ship, then put on it.
  PlayerStaticWeaponScript* fit() {
    auto* blade = static_cast<PlayerStaticWeaponScript*>(tpl->LaunchFromTemplate(ship->transform().position(), {}));
    blade->object().setParent(ship);
    return blade;
  }
  SceneObject* ship = nullptr;
  PlayerStaticWeaponScript* tpl = nullptr;
};

TEST_F(PlayerStaticWeaponScriptTest, ItHurtsALiveEnemyOncePerContactAndIsNeverRemovedByIt) {
  PlayerStaticWeaponScript* blade = fit();
  EXPECT_EQ(tpl->bulletClone.get(), &blade->object());
  SceneObject* enemy = target("Enemy", "Enemy", {-1, 0, 0});
  run(0.5f);
  EXPECT_EQ(probe(enemy)->count(kHit), 1) << "a stay is no new contact";

  enemy->transform().setPosition({0, 1, 0});
  run(0.1f);
  enemy->transform().setPosition({-1, 0, 0});
  run(0.1f);
  EXPECT_EQ(probe(enemy)->count(kHit), 2);

  enemy->getComponent<EnemyScript>()->isDead = true;
  // The dead enemy has to enter afresh: staying inside brings no second hit from a live one
  // either, so it would prove nothing.
  enemy->transform().setPosition({0, 1, 0});
  run(0.1f);
  enemy->transform().setPosition({-1, 0, 0});
  run(0.1f);
  EXPECT_EQ(probe(enemy)->count(kHit), 2) << "a dead enemy is not hurt";

  EXPECT_TRUE(blade->isLaunched);
  EXPECT_TRUE(collider(blade)->enabled());
  EXPECT_EQ(blade->transform().position(), Vec3(-1, 0, 0)) << "it does not fly";
}

TEST_F(PlayerStaticWeaponScriptTest, ItStaysOutOfViewAndBeyondTheRangeAndOnGround) {
  // The pool must exist before the blade starts, as a shot that starts without one shows no
  // impact.
  impactPool();
  tick();
  PlayerStaticWeaponScript* blade = fit();
  SceneObject* limit = target("BulletLimit", "Untagged", {-1, 0, 0});
  SceneObject* ground = target("Ground", "Ground", {-1, 0, 0});
  run(0.2f);
  ASSERT_NE(blade->impactClone.get(), nullptr) << "ground shows an impact";
  EXPECT_TRUE(probe(limit)->received.empty());
  ground->setActive(false);

  // The 5 units also exceed the 3 that end an ordinary shot's flight.
  ship->transform().setPosition({-1, 5, 0});  // out of view, 5 units from the launch point
  run(0.5f);
  EXPECT_TRUE(blade->isLaunched);
  EXPECT_TRUE(active(blade));
}

TEST_F(PlayerStaticWeaponScriptTest, AnEnemysAttachedWeaponDamagesTheShipOncePerContact) {
  // The same script with the tag EnemyBullet hurts the ship instead, sending its damage field as a
  // float.
  auto* enemyBlade = addTemplate("EnemyBlade", shotObject<PlayerStaticWeaponScript>("EnemyBlade", "EnemyBullet", {}, 0))
                         ->getComponent<PlayerStaticWeaponScript>();
  enemyBlade->damage = 2;
  auto* blade = enemyBlade->LaunchFromTemplate({0.5f, 0, 0}, {});
  SceneObject* player = target("Ship", "Player", {0.5f, 0, 0});
  run(0.3f);
  ASSERT_EQ(probe(player)->count(kDamage), 1);
  EXPECT_FLOAT_EQ(std::get<float>(probe(player)->received[0].arg), 2);
  EXPECT_TRUE(blade->isLaunched);
}

TEST_F(PlayerStaticWeaponScriptTest, DestroyWeaponOnTheTemplateRemovesTheAttachedCopy) {
  // A Ref turns empty when its object is destroyed, so it can still be tested afterwards.
  eng::Ref<SceneObject> first = &fit()->object();
  tpl->DestroyWeapon();
  EXPECT_FALSE(tpl->bulletClone);
  tick();
  EXPECT_FALSE(first);

  // Nothing attached: nothing to remove, and the template stays.
  tpl->DestroyWeapon();
  tick();
  EXPECT_FALSE(tpl->bulletClone);
}

}  // namespace
}  // namespace starlane::test
