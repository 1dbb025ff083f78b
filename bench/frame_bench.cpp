// A whole headless frame the size of a busy level: 2,000 sprites under a
// scrolling camera and 500 trigger colliders moved by their transforms, with
// every engine module installed.

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/modules.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>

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
    SceneObject* o = World::createObject("S" + std::to_string(i));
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

}  // namespace
