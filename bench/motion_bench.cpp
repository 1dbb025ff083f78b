// Cost of a frame of running tweens and of flying pattern bullets.

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/patterns/bullet_pool.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/patterns/patterns.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace eng;

// The loop times whole engine ticks, so the figure holds the engine's own frame work as well as
// the tweens; comparing 100 with 1000 shows the part that grows with their number.
void BM_TweenFrame(benchmark::State& state) {
  Engine engine(benchConfig());
  installMotion(engine);
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject* o = World::createObject("o");
    // Ping-pong looping keeps these one-second tweens running however many frames are timed; a
    // plain one would be over after about 60 ticks.
    Tween::moveTo(o, {5, 5, 0}, 1).ease(Ease::OutQuad).loop(LoopType::PingPong);
  }
  engine.tick(1.0f / 60);
  for (auto _ : state) engine.tick(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

void BM_HomingBulletFrame(benchmark::State& state) {
  Engine engine(benchConfig());
  installPatterns(engine);
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  // Every position counts as in view, as this scene has no camera.
  BulletPool::current()->setViewTest([](Vec3) { return true; });
  // The limit matches the number of bullets taken below, where each result of take is used without
  // a null check.
  BulletPool::current()->setLimit(static_cast<std::size_t>(state.range(0)));
  auto tpl = std::make_unique<SceneObject>("Bullet");
  tpl->addComponent<PatternBullet>();
  // The template store takes ownership; the plain pointer it returns is what take is given below.
  SceneObject* bullet = engine.templates().add("Bullet", std::move(tpl));
  SceneObject* target = World::createObject("target");
  for (int i = 0; i < state.range(0); ++i) {
    PatternBullet* b = BulletPool::current()->take(*bullet, {static_cast<float>(i % 50), 0, 0}, {});
    BulletMotion m;
    m.speed = 1;
    m.homing = true;
    m.turnRate = 90;
    m.target = target;
    b->fire(m);
  }
  engine.tick(1.0f / 60);
  for (auto _ : state) engine.tick(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HomingBulletFrame)->Arg(256)->Arg(1024);

}  // namespace
