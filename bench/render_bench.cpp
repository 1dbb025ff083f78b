// One headless frame with 2,000 sprites: the frame step with its visibility pass, and the draw
// list the renderer would get (sorted, batched). The physics helper's moving triggers join later.

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/headless/headless_render_backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace eng;

constexpr int kSprites = 2000;

// A level-like crowd: a scrolling camera over enemies, shots and coins spread along 40 units.
struct Crowd {
  std::unique_ptr<Engine> engine;
  HeadlessRenderBackend backend;
  Camera* camera = nullptr;

  Crowd() {
    EngineConfig cfg;
    cfg.prefsPath = (std::filesystem::temp_directory_path() / "starlane-render-bench-prefs.json").string();
    engine = std::make_unique<Engine>(cfg);
    RenderSystem& rs = installRender(*engine);
    rs.setBackend(&backend);
    engine->registerScene("Bench", [](Scene&) {});
    engine->loadSceneNow("Bench");
    SceneObject* cam = World::createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    const char* sprites[] = {"enemy_scout", "enemy_drone", "shot_main", "enemy_bullet", "coin_0", "star_small"};
    for (int i = 0; i < kSprites; ++i) {
      SceneObject* o = World::createObject(fmt::format("S{}", i));
      o->transform().setPosition({static_cast<float>(i % 400) * 0.1f - 2, static_cast<float>(i / 400) * 0.45f - 1, 0});
      auto* r = o->addComponent<SpriteRenderer>();
      r->sprite = SpriteRef::named(sprites[i % 6]);
      r->sortingOrder = i % 3;
    }
    engine->tick(1.0f / 60);
  }
  ~Crowd() { std::filesystem::remove(engine->config().prefsPath); }
};

void BM_FrameWith2000Sprites(benchmark::State& state) {
  Crowd crowd;
  float x = 0;
  for (auto _ : state) {
    // Scroll so renderers keep entering and leaving the view.
    x = x > 36 ? 0 : x + 0.05f;
    crowd.camera->transform().setPosition({x, 0, -10});
    crowd.engine->tick(1.0f / 60);
    crowd.engine->render();
  }
  state.counters["quads"] = static_cast<double>(crowd.backend.lastQuads);
  state.counters["batches"] = static_cast<double>(crowd.backend.lastBatches);
}
BENCHMARK(BM_FrameWith2000Sprites)->Unit(benchmark::kMicrosecond);

void BM_VisibilityOnly2000Sprites(benchmark::State& state) {
  Crowd crowd;
  crowd.engine->system<RenderSystem>()->setBackend(nullptr);
  for (auto _ : state) crowd.engine->tick(1.0f / 60);
}
BENCHMARK(BM_VisibilityOnly2000Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
