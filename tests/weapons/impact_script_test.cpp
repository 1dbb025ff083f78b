// Impacts: the bomb variant shows only for a bomb shot's impact, and the end of
// the animation hands the impact back to its pool, plain again.

#include "weapons/impact_script.h"

#include "projectile_fixture.h"

namespace starlane::test {
namespace {

using eng::SceneObject;

class ImpactScriptTest : public ProjectileTest {
 protected:
  SceneObject* place(ObjectPoolerScript* impacts, bool bomb) {
    SceneObject* o = impacts->Spawn();
    o->transform().setPosition({0.5f, 0, 0});
    o->getComponent<ImpactScript>()->bombImpact = bomb;
    return o;
  }
  static bool bombShown(SceneObject* o) { return o->getComponent<eng::Animator>()->getBool("Bomb_Bool"); }
};

TEST_F(ImpactScriptTest, AnImpactReusedAfterABombImpactIsPlainUnlessItsShotIsABombAgain) {
  ObjectPoolerScript* impacts = impactPool(1, false, 0.2f);
  tick();

  SceneObject* first = place(impacts, true);
  tick();
  EXPECT_TRUE(bombShown(first));
  tickUntil([&] { return !active(first); }, 60);
  ASSERT_FALSE(active(first)) << "the animation's last frame hands it back";
  EXPECT_FALSE(first->getComponent<ImpactScript>()->bombImpact);

  SceneObject* plain = place(impacts, false);
  ASSERT_EQ(plain, first);
  tick();
  EXPECT_FALSE(bombShown(plain));
  tickUntil([&] { return !active(plain); }, 60);

  SceneObject* bombAgain = place(impacts, true);
  tick();
  EXPECT_TRUE(bombShown(bombAgain));
}

TEST_F(ImpactScriptTest, DestroyObjectWaitsAFrameAndLeavesAnImpactThatIsAlreadyBack) {
  ObjectPoolerScript* impacts = impactPool(2, false, 10);
  tick();
  SceneObject* a = place(impacts, true);
  SceneObject* b = place(impacts, true);
  tick();

  a->sendMessage("DestroyObject");
  EXPECT_TRUE(active(a));
  tick();
  EXPECT_FALSE(active(a));

  // Back in its pool before the routine's frame is over: nothing more happens to it.
  b->sendMessage("DestroyObject");
  b->setActive(false);
  tick();
  EXPECT_TRUE(b->getComponent<ImpactScript>()->bombImpact);
}

}  // namespace
}  // namespace starlane::test
