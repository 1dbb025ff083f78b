// A shielded enemy: amount damage waits until its protectors are gone, the
// ship's shots hurt it throughout, and the count never runs below zero.

#include "enemies/enemy_protected_by_subs_script.h"

#include "enemy_level.h"

namespace starlane::test {
namespace {

class ProtectedEnemyTest : public EnemyLevelTest {
 protected:
  struct Guarded {
    EnemyProtectedBySubsScript* core;
    std::vector<EnemyScript*> guards;
  };
  Guarded guarded(int guards) {
    Guarded g{makeEnemy<EnemyProtectedBySubsScript>({.hp = 20}), {}};
    for (int k = 0; k < guards; ++k)
      g.guards.push_back(makeEnemy({.position = {0.5f, 0.3f * static_cast<float>(k + 1), 0}, .hp = 1,
                                    .parent = &g.core->object()}));
    g.core->Activate();
    return g;
  }
  void shoot(EnemyScript* e, float damage) {
    SceneObject* tpl = shotTemplate("Shot", "PlayerBullet", {1, 0}, 0, damage);
    e->ApplyDamageFromPlayerBulletMessageReceiver(tpl->getComponent<PlayerWeaponScript>());
  }
};

TEST_F(ProtectedEnemyTest, NapalmWaitsUntilBothGuardsAreGoneShotsHurtThroughout) {
  Guarded g = guarded(2);
  g.guards[0]->Activate();
  EXPECT_EQ(g.core->childrenNumber, 2);
  EXPECT_FALSE(g.guards[1]->asleep) << "the first guard to wake wakes the others";

  hit(g.core, 5);
  shoot(g.core, 3);
  tick(2);
  EXPECT_FLOAT_EQ(g.core->hp, 17) << "only the shot";

  g.guards[0]->DestroyFromPath();
  tick();
  hit(g.core, 5);
  tick(2);
  EXPECT_FLOAT_EQ(g.core->hp, 17) << "one guard still there";

  g.guards[1]->DestroyFromPath();
  tick();
  EXPECT_EQ(g.core->childrenNumber, 0);
  hit(g.core, 5);
  tick(2);
  EXPECT_FLOAT_EQ(g.core->hp, 12);
}

TEST_F(ProtectedEnemyTest, AGuardReportedTwiceCountsOnceAndTheCountStaysAtZero) {
  Guarded g = guarded(2);
  g.guards[0]->Activate();
  g.guards[0]->DestroyFromPath();
  g.core->ChildBecameInvisible(&g.guards[0]->object());
  EXPECT_EQ(g.core->childrenNumber, 1);
  g.guards[1]->DestroyFromPath();
  g.core->ChildBecameInvisible(&g.guards[1]->object());
  EXPECT_EQ(g.core->childrenNumber, 0);

  // A wake-up report now does not bring back guards already on their way out.
  g.core->ChildBecameVisible();
  EXPECT_EQ(g.core->childrenNumber, 0);
  tick();
}

}  // namespace
}  // namespace starlane::test
