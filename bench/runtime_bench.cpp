// Cost of a frame of the component runtime and of messages by name.

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace eng;

// Serves both kinds of benchmark here: onUpdate is the smallest useful per-frame work, and Hit is
// the target of messages sent by name.
class Spinner : public Component {
  STARLANE_COMPONENT(Spinner, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  float angle = 0;
  void onUpdate() override { angle += 1.0f; }
  void Hit(float amount) { angle -= amount; }
  void Other() {}
};
// Hit is listed after Other, so it is not the first entry of the table.
STARLANE_MESSAGES(Spinner, STARLANE_MSG(Other), STARLANE_MSG(Hit))

void BM_FrameWithActiveObjects(benchmark::State& state) {
  Engine engine(benchConfig());
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  for (int i = 0; i < state.range(0); ++i) World::createObject("o")->addComponent<Spinner>();
  // An untimed first frame keeps start-up work for the new components out of the measurement.
  engine.tick(1.0f / 60);
  for (auto _ : state) engine.tick(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveObjects)->Arg(1000)->Arg(10000);

// The object has a single component, so this is the cost of one delivery by name, without any walk
// through parents. The int argument meets a float parameter here, while the upwards benchmark
// passes a float.
void BM_SendMessage(benchmark::State& state) {
  Engine engine(benchConfig());
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  SceneObject* o = World::createObject("target");
  o->addComponent<Spinner>();
  for (auto _ : state) o->sendMessage("Hit", 1);
}
BENCHMARK(BM_SendMessage);

// Child and parent both carry a Spinner, so there is a receiver at each level of the two-object
// chain.
void BM_SendMessageUpwards(benchmark::State& state) {
  Engine engine(benchConfig());
  engine.registerScene("Bench", [](Scene&) {});
  engine.loadSceneNow("Bench");
  SceneObject* parent = World::createObject("parent");
  parent->addComponent<Spinner>();
  SceneObject* child = World::createObject("child", parent);
  child->addComponent<Spinner>();
  for (auto _ : state) child->sendMessageUpwards("Hit", 1.0f);
}
BENCHMARK(BM_SendMessageUpwards);

}  // namespace
