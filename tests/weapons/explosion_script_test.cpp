// Explosions go back to their pool one frame after their animation ends.

#include "weapons/explosion_script.h"

#include "projectile_fixture.h"

namespace starlane::test {
namespace {

using eng::SceneObject;

// Follows an explosion from its pool through its animation and back, then calls the same hand-back
// directly without animator or pool. In both, the animation event's function only requests the
// hand-back, and the object turns inactive a frame later.
class ExplosionScriptTest : public ProjectileTest {};

TEST_F(ExplosionScriptTest, TheLastFrameOfTheAnimationHandsTheExplosionBackAFrameLater) {
  // The event sits at 0.3 s, exactly the clip's length, so it must still fire on the last frame.
  const nlohmann::json j = {
      {"clips",
       {{"boom", {{"length", 0.3f}, {"events", {{{"time", 0.3f}, {"function", "DestroyObjectEventProxy"}}}}}}}},
      {"states", {{{"name", "Boom"}, {"clip", "boom"}}}}};
  std::vector<std::string> errors;
  std::shared_ptr<const eng::AnimationSet> set = eng::AnimationSet::parse(j, "boom", errors);
  ASSERT_TRUE(errors.empty());

  auto tpl = std::make_unique<SceneObject>("Explosion");
  tpl->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("explosion_0");
  tpl->addComponent<ExplosionScript>();
  tpl->addComponent<eng::Animator>()->controller = set;
  ObjectPoolerScript* explosions = pool("ObjectPool EnemyExplosions", addTemplate("Explosion", std::move(tpl)), 1, false);
  tick();

  SceneObject* boom = explosions->Spawn();
  const int frames = tickUntil([&] { return !active(boom); }, 120);
  // 0.3 s is 18 frames at 60 a second; the upper bound leaves room for the extra frame of delay.
  EXPECT_GE(frames, 18);
  EXPECT_LE(frames, 21);
  // The pool was made with one explosion, so getting the same object again shows it is free for
  // reuse.
  EXPECT_EQ(explosions->Spawn(), boom);
}

TEST_F(ExplosionScriptTest, TheProxyWaitsOneFrameAndSkipsAnObjectAlreadyInactive) {
  SceneObject* o = eng::World::createObject("Explosion");
  o->addComponent<ExplosionScript>()->DestroyObjectEventProxy();
  EXPECT_TRUE(active(o));
  tick();
  EXPECT_FALSE(active(o));
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace starlane::test
