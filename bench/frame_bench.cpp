// Whole headless frames with every engine module installed: 2,000 sprites
// under a scrolling camera with 500 trigger colliders moved by their
// transforms, and a shooter's frame at three loads, up to the busiest a level
// gets (300 enemies with health bars, 2,000 shots).

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/modules.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using namespace eng;

// Moves its object on a small circle, as enemies and shots move by transform.
class Orbiter : public Component {
  STARLANE_COMPONENT(Orbiter, Component)
 public:
  float phase = 0;
  void onUpdate() override {
    phase += 0.05f;
    transform().translate({0.01f * std::cos(phase), 0.01f * std::sin(phase), 0});
  }
};

void BM_LevelSizedFrame(benchmark::State& state) {
  EngineConfig cfg;
  cfg.prefsPath = (std::filesystem::temp_directory_path() / "starlane-frame-bench-prefs.json").string();
  Engine engine(cfg);
  installEngineModules(engine, true);
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  SceneObject* cam = World::createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  const char* sprites[] = {"enemy_scout", "enemy_drone", "shot_main", "enemy_bullet", "coin_0"};
  for (int i = 0; i < 2000; ++i) {
    SceneObject* o = World::createObject(fmt::format("S{}", i));
    o->transform().setPosition({static_cast<float>(i % 400) * 0.1f - 2, static_cast<float>(i / 400) * 0.45f - 1, 0});
    o->addComponent<SpriteRenderer>()->sprite = SpriteRef::named(sprites[i % 5]);
    if (i % 4 == 0) {
      auto* c = o->addComponent<BoxCollider2D>();
      c->setSize({0.2f, 0.2f});
      c->setIsTrigger(true);
      o->addComponent<Orbiter>()->phase = static_cast<float>(i);
    }
  }
  engine.tick(1.0f / 60);
  for (auto _ : state) {
    cam->transform().translate({0.01f, 0, 0});
    engine.tick(1.0f / 60);
  }
  std::filesystem::remove(cfg.prefsPath);
}
BENCHMARK(BM_LevelSizedFrame)->Unit(benchmark::kMicrosecond);

// Flies left to right across the screen and starts again at the left edge, as
// shots and the enemies coming the other way do.
class Crosser : public Component {
  STARLANE_COMPONENT(Crosser, Component)
 public:
  float speed = 0.1f;
  void onUpdate() override {
    Vec3 p = transform().localPosition();
    p.x += speed;
    if (p.x > 9) p.x -= 18;
    if (p.x < -9) p.x += 18;
    transform().setLocalPosition(p);
  }
};

// Enemies and player shots on their own layers: shots meet enemies, not each other.
void BM_ShooterFrame(benchmark::State& state) {
  constexpr int kEnemyLayer = 8, kShotLayer = 9;
  const int enemies = static_cast<int>(state.range(0));
  const int shots = static_cast<int>(state.range(1));
  EngineConfig cfg;
  cfg.prefsPath = (std::filesystem::temp_directory_path() / "starlane-shooter-bench-prefs.json").string();
  Engine engine(cfg);
  installEngineModules(engine, true);
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  Physics2D::ignoreLayerCollision(kShotLayer, kShotLayer);
  Physics2D::ignoreLayerCollision(kEnemyLayer, kEnemyLayer);
  SceneObject* cam = World::createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  for (int i = 0; i < enemies; ++i) {
    SceneObject* o = World::createObject("Enemy" + std::to_string(i));
    o->setLayer(kEnemyLayer);
    o->transform().setPosition({static_cast<float>(i % 30) * 0.6f - 9, static_cast<float>(i / 30) * 0.9f - 4.5f, 0});
    o->transform().setLocalEulerAngles({0, 0, 180});
    o->addComponent<SpriteRenderer>()->sprite = SpriteRef::named(i % 2 ? "enemy_scout" : "enemy_drone");
    o->addComponent<BoxCollider2D>()->setIsTrigger(true);
    o->addComponent<Crosser>()->speed = -0.03f;
    SceneObject* bar = World::createObject("HealthBar");
    bar->setParent(o, false);
    bar->transform().setLocalPosition({0, 0.5f, 0});
    bar->addComponent<SpriteRenderer>()->sprite = SpriteRef::named("coin_0");
  }
  for (int i = 0; i < shots; ++i) {
    SceneObject* o = World::createObject("Shot" + std::to_string(i));
    o->setLayer(kShotLayer);
    o->transform().setPosition({static_cast<float>(i % 100) * 0.18f - 9, static_cast<float>(i / 100) * 0.45f - 4.5f, 0});
    o->addComponent<SpriteRenderer>()->sprite = SpriteRef::named("shot_main");
    auto* c = o->addComponent<BoxCollider2D>();
    c->setSize({0.3f, 0.08f});
    c->setIsTrigger(true);
    o->addComponent<Crosser>()->speed = 0.15f;
  }
  engine.tick(1.0f / 60);
  for (auto _ : state) engine.tick(1.0f / 60);
  state.counters["objects"] = static_cast<double>(2 * enemies + shots);
  std::filesystem::remove(cfg.prefsPath);
}
BENCHMARK(BM_ShooterFrame)->Args({30, 100})->Args({100, 500})->Args({300, 2000})->Unit(benchmark::kMicrosecond);

}  // namespace
