// One physics step with many colliders moved by their transforms, as a busy
// level has them: bullets, pickups and enemies that fly by code, all
// triggers, some of them overlapping at any time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// Overrides the enter, stay and exit callbacks, so the timed step includes delivering them to a
// component that does a little work.
class HitCounter : public eng::Component {
  STARLANE_COMPONENT(HitCounter, eng::Component)
 public:
  int calls = 0;
  void onTriggerEnter(eng::Collider2D&) override { ++calls; }
  void onTriggerStay(eng::Collider2D&) override { ++calls; }
  void onTriggerExit(eng::Collider2D&) override { ++calls; }
};

// The velocity is in units per physics step, not per second, and the object pointer does not own
// its object.
struct Mover {
  eng::SceneObject* object;
  eng::Vec2 velocity;
};

// A headless engine with `count` moving triggers in a 24 x 12 play field.
class Field {
 public:
  Field(int count, bool withBodies, bool circles) {
    std::string base = (std::filesystem::temp_directory_path() / "starlane-bench-XXXXXX").string();
    dir_ = mkdtemp(base.data()) ? base : std::string("/tmp");
    eng::EngineConfig cfg;
    cfg.prefsPath = dir_ + "/prefs.json";
    engine_ = std::make_unique<eng::Engine>(cfg);
    world_ = &eng::installPhysics(*engine_);
    engine_->registerScene("Bench", [](eng::Scene&) {});
    engine_->loadSceneNow("Bench");
    // The fixed seed gives each run the same layout and velocities, so timings of different builds
    // compare like with like.
    unsigned seed = 7;
    auto rnd = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below
      // 1. From seed 7 the first state is 1025555898, which gives 4006077 / 16777216, about 0.239,
      // and so a first x of about -6.27.
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
      eng::SceneObject* o = engine_->createObject("Shot");
      o->transform().setPosition({rnd() * 24 - 12, rnd() * 12 - 6, 0});
      if (withBodies) o->addComponent<eng::Rigidbody2D>()->setIsKinematic(true);
      if (circles)
        o->addComponent<eng::CircleCollider2D>()->setRadius(0.1f);
      else
        o->addComponent<eng::BoxCollider2D>()->setSize({0.25f, 0.12f});
      // Fetched through the base class, so one line serves both the circle and the box.
      o->getComponent<eng::Collider2D>()->setIsTrigger(true);
      o->addComponent<HitCounter>();
      // At most 0.1 units across and 0.05 up or down per step; with steps of 0.02 s that is up to
      // 5 and 2.5 units a second.
      movers_.push_back({o, {(rnd() - 0.5f) * 0.2f, (rnd() - 0.5f) * 0.1f}});
    }
  }
  ~Field() {
    // The movers point at objects created by the engine, so they go before it does.
    movers_.clear();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Moves every collider by its per-step velocity, wrapping at the edges.
  void move() {
    for (Mover& m : movers_) {
      eng::Transform& t = m.object->transform();
      eng::Vec3 p = t.localPosition() + eng::Vec3(m.velocity);
      // One correction per axis is enough because a step is tiny beside the field: 11.95 + 0.08
      // gives 12.03, which becomes -11.97. The count in the field therefore stays constant however
      // long the benchmark runs.
      if (p.x > 12) p.x -= 24;
      if (p.x < -12) p.x += 24;
      if (p.y > 6) p.y -= 12;
      if (p.y < -6) p.y += 12;
      t.setLocalPosition(p);
    }
  }
  eng::PhysicsWorld& world() { return *world_; }

 private:
  std::string dir_;
  std::unique_ptr<eng::Engine> engine_;
  eng::PhysicsWorld* world_ = nullptr;
  std::vector<Mover> movers_;
};

void BM_StepMovingTriggers(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), state.range(1) != 0, false);
  // Ten untimed steps let the first contacts and any first-use allocations happen before timing
  // starts.
  for (int i = 0; i < 10; ++i) {
    field.move();
    field.world().physicsStep(0.02f);
  }
  for (auto _ : state) {
    field.move();
    field.world().physicsStep(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepMovingTriggers)->Args({500, 0})->Args({500, 1})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

// Both broad phases at each load, to place the switch between them (Auto's kSweepUpTo).
void BM_StepTriggersBroadPhase(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), false, false);
  // Set before the first step, so the whole run uses the chosen broad phase.
  field.world().setBroadPhase(state.range(1) ? eng::PhysicsWorld::BroadPhase::Grid
                                             : eng::PhysicsWorld::BroadPhase::Sweep);
  for (auto _ : state) {
    field.move();
    field.world().physicsStep(0.02f);
  }
  state.SetLabel(state.range(1) ? "grid" : "sweep");
}
// Seven loads times two broad phases make 14 runs; the second argument is 0 for sweep and 1 for
// grid.
BENCHMARK(BM_StepTriggersBroadPhase)
    ->ArgsProduct({{16, 48, 96, 128, 160, 192, 500}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_StepMovingCircleTriggers(benchmark::State& state) {
  Field field(500, false, true);
  for (auto _ : state) {
    field.move();
    field.world().physicsStep(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_StepMovingCircleTriggers)->Unit(benchmark::kMicrosecond);

// The walkers' ground probe: one ray straight down per walker per step.
void BM_RaycastAmong500(benchmark::State& state) {
  Field field(500, false, false);
  // One step before the rays; nothing moves afterwards, so the loop times queries against a still
  // field.
  field.world().physicsStep(0.02f);
  float x = -12;
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.world().raycast({x, 6}, {0, -1}));
    // About 65 rays cross the field, then x wraps from 12.05 to -11.95, so the next pass probes
    // slightly different columns.
    x += 0.37f;
    if (x > 12) x -= 24;
  }
}
BENCHMARK(BM_RaycastAmong500);

}  // namespace
