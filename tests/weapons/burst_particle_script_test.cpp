// Burst particles: stopped and on their own layer before the first frame, a
// burst of a given length that a new burst extends, and the level-time stop.

#include "weapons/burst_particle_script.h"

#include "engine/render/particle_system.h"
#include "projectile_fixture.h"

namespace starlane::test {
namespace {

class BurstParticleScriptTest : public ProjectileTest {
 protected:
  BurstParticleScript* burst(int timeToHide = 0) {
    eng::SceneObject* o = eng::World::createObject("Sparks");
    particles = o->addComponent<eng::ParticleSystem>();  // plays on awake
    auto* script = o->addComponent<BurstParticleScript>();
    script->timeToHide = timeToHide;
    return script;
  }
  eng::ParticleSystem* particles = nullptr;
};

TEST_F(BurstParticleScriptTest, BeforeItsFirstFrameItIsStoppedOnTheParticleLayer) {
  burst();
  tick();
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->sortingLayerName, "ParticleLayer");
}

TEST_F(BurstParticleScriptTest, ANewBurstReplacesThePendingEnd) {
  BurstParticleScript* b = burst();
  tick();
  b->Start(1.0f);
  EXPECT_TRUE(particles->isPlaying());
  run(0.5f);
  b->Start(1.0f);
  run(0.7f);  // past the first burst's end
  EXPECT_TRUE(particles->isPlaying());
  run(0.4f);
  EXPECT_FALSE(particles->isPlaying());
}

TEST_F(BurstParticleScriptTest, TimeToHideStopsTheEffectOnceTheLevelHasRunThatLong) {
  BurstParticleScript* b = burst(2);
  tick();
  particles->play();
  run(1.9f);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_EQ(b->timeToHide, 2);
  run(0.2f);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(b->timeToHide, 0);

  // Once spent it stops nothing more.
  particles->play();
  run(0.5f);
  EXPECT_TRUE(particles->isPlaying());
}

TEST_F(BurstParticleScriptTest, WithoutAParticleSystemItDoesNothing) {
  auto* b = eng::World::createObject("Empty")->addComponent<BurstParticleScript>();
  b->timeToHide = 1;
  tick();
  b->Start(0.1f);
  run(1.2f);
  EXPECT_EQ(b->timeToHide, 0);
}

}  // namespace
}  // namespace starlane::test
