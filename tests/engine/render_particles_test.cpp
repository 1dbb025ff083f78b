// Particle emitters: rates, bursts, stop and rewind, duration, emission switch, and their own
// random sequence (the game's shared one must not move).

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

// Runs one emitter per test for a known time and compares its particle count, positions or colours
// with values worked out by hand. The counts are exact because the helper gives each particle the
// same lifetime, by default 10 s, long enough to outlive most runs here. Settings changed after
// the helper returns still count, since no time passes before the first tick or run.
class ParticlesTest : public RenderTest {
 protected:
  // The range {lifetime, lifetime} leaves nothing to chance, and the fixed seed repeats the same
  // random sequence in each run.
  ParticleSystem* emitter(float rate, float lifetime = 10) {
    SceneObject* o = World::createObject("Emitter");
    auto* p = o->addComponent<ParticleSystem>();
    p->rate = rate;
    p->lifetime = {lifetime, lifetime};
    p->seed = 42;
    return p;
  }
};

TEST_F(ParticlesTest, RateEmitsOverTimeAndStopLetsThemRunOut) {
  ParticleSystem* p = emitter(30, 0.5f);
  EXPECT_TRUE(p->isPlaying());  // plays on awake
  run(0.4f);
  EXPECT_EQ(p->particleCount(), 12);
  EXPECT_TRUE(p->isEmitting());
  p->stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isAlive());
  // At 0.6 s the particles born in the first 0.1 s have passed their 0.5 s; the last, born by 0.4
  // s, are gone by 0.9 s.
  run(0.2f);
  EXPECT_LT(p->particleCount(), 12);  // the oldest died, no new ones
  run(0.4f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticlesTest, BurstsFireOncePerCycleAndAgainAfterRewind) {
  ParticleSystem* p = emitter(0);
  p->duration = 1;
  p->bursts = {{0, 5}, {0.5f, 3}};
  tick();
  EXPECT_EQ(p->particleCount(), 5);
  run(0.5f);
  EXPECT_EQ(p->particleCount(), 8);
  run(0.5f);  // the next cycle's first burst
  EXPECT_EQ(p->particleCount(), 13);
  p->clear();
  p->rewind();
  // Emptied and back at time 0, the emitter fires only the burst at 0: 5 particles, not 13 + 5.
  tick();
  EXPECT_EQ(p->particleCount(), 5);
}

TEST_F(ParticlesTest, AHugeFrameTimeEndsAndKeepsTheCycleTime) {
  ParticleSystem* p = emitter(0);
  p->duration = 0.5f;
  p->bursts = {{0, 1}};
  tick();
  // Floats near 1e9 lie 64 apart, and the step spans two billion cycles of 0.5 s.
  tick(1, 1e9f);  // 1e9 - 0.5 is 1e9 again in a float: subtracting cycles never ends
  EXPECT_GE(p->time(), 0.0f);
  EXPECT_LT(p->time(), 0.5f);
  EXPECT_LE(p->particleCount(), 6) << "skipped cycles do not all burst at once";
}

TEST_F(ParticlesTest, OneShotStopsEmittingAfterItsDuration) {
  ParticleSystem* p = emitter(10);
  p->looping = false;
  p->duration = 0.5f;
  run(1);
  EXPECT_EQ(p->particleCount(), 5);
  EXPECT_FALSE(p->isEmitting());
  // The first 5 particles live for 10 s, so the second pass adds its 5 to them.
  p->play();  // plays again from the start
  run(0.5f);
  EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticlesTest, EmissionSwitchAndEmitByHand) {
  ParticleSystem* p = emitter(60);
  p->setEmissionEnabled(false);
  run(0.5f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
  p->emit(7);
  EXPECT_EQ(p->particleCount(), 7);
  p->setEmissionEnabled(true);
  // At 60 a second one tick adds one particle; the half second switched off leaves no backlog of
  // 30.
  tick();
  EXPECT_EQ(p->particleCount(), 8);
}

TEST_F(ParticlesTest, MovesByItsSpeedAndGravityInWorldSpace) {
  ParticleSystem* p = emitter(0);
  p->object().transform().setPosition({1, 2, 0});
  p->spread = 0;  // straight along +x
  p->speed = {2, 2};
  p->gravity = {0, -1};
  p->emit(1);
  run(0.5f);
  const auto& part = p->particles().front();
  EXPECT_NEAR(part.position.x, 2.0f, 1e-3);
  EXPECT_LT(part.position.y, 2.0f);
  // Moving the emitter leaves world-space particles where they are.
  p->object().transform().setPosition({5, 5, 0});
  tick();
  EXPECT_LT(p->particles().front().position.x, 3);
}

TEST_F(ParticlesTest, OverLifeKeysInterpolate) {
  ParticleSystem* p = emitter(0);
  p->sizeOverLife = {{0, 1}, {1, 0}};
  p->colorOverLife = {{0, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 0.5f}}};
  // Colour at 0.25 is halfway between its keys at 0 and 0.5; past the last key, at 0.9, that key's
  // value holds.
  EXPECT_FLOAT_EQ(p->sizeFactorAt(0.25f), 0.75f);
  EXPECT_EQ(p->colorAt(0.25f), (Color{1, 0.5f, 0.5f, 0.75f}));
  EXPECT_EQ(p->colorAt(0.9f), (Color{1, 0, 0, 0.5f}));
}

TEST_F(ParticlesTest, TheGamesSharedRandomSequenceIsUntouched) {
  // Both generators start from the same seed, so their first values agree only if the emitter drew
  // none from the engine's, although spread and speed need random numbers.
  RandomGenerator reference(engine().random().seed());
  ParticleSystem* p = emitter(100);
  p->spread = 360;
  p->speed = {0.1f, 2};
  run(0.5f);
  EXPECT_GT(p->particleCount(), 0);
  EXPECT_EQ(engine().random().value(), reference.value());
}

}  // namespace
}  // namespace eng::test
