/*
 * Exercises deferred calls, routines and messages with a spawner and its orbs. The spawner copies
 * its template as its own child and calls itself again later; an orb drifts in a routine, sends
 * "OrbDone" up to its parent and then destroys its object.
 */
#include "app/demo/demo_components.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace starlane {

using namespace eng;

STARLANE_MESSAGES(DemoSpawner, STARLANE_MSG(Spawn), STARLANE_MSG(OrbDone))

void DemoSpawner::declareFields(FieldList& f) {
  f.add("orbTemplate", &DemoSpawner::orbTemplate)
      .add("interval", &DemoSpawner::interval)
      .add("maxOrbs", &DemoSpawner::maxOrbs);
}

void DemoSpawner::onStart() { invoke("Spawn", interval); }

void DemoSpawner::onDestroy() {
  Log::info("DemoSpawner: {} orbs spawned, {} reported back", spawned_, done_);
}

void DemoSpawner::Spawn() {
  if (orbTemplate && spawned_ < maxOrbs) {
    // The height cycles through five steps, 0 to 0.4, so the sixth copy starts level with the
    // first.
    Vec3 at = transform().position() + Vec3{0, 0.1f * static_cast<float>(spawned_ % 5), 0};
    World::instantiate(*orbTemplate, at, Vec3{}, &object());
    ++spawned_;
  }
  // The chain of calls ends at maxOrbs. Without a template spawned_ stays put, so the calls go on.
  if (spawned_ < maxOrbs) invoke("Spawn", interval);
}

void DemoSpawner::OrbDone(int lifetimeFrames) {
  ++done_;
  Log::info("DemoSpawner: orb {} done after {} frames", done_, lifetimeFrames);
}

void DemoOrb::declareFields(FieldList& f) {
  f.add("velocity", &DemoOrb::velocity).add("lifetime", &DemoOrb::lifetime);
}

void DemoOrb::onStart() {
  spawner_ = object().parent();
  startRoutine(Drift(lifetime));
}

Routine DemoOrb::Drift(float seconds) {
  int frames = 0;
  // With a lifetime of 0 or less the loop is skipped and the orb reports 0 frames.
  const float end = Time::time() + seconds;
  while (Time::time() < end) {
    transform().translate(velocity * Time::deltaTime());
    ++frames;
    co_await nextFrame();
  }
  // Upwards: the spawner is the parent, so it hears it without knowing the orb.
  object().sendMessageUpwards("OrbDone", frames);
  World::destroy(&object());
}

void registerDemoComponents(ComponentRegistry& registry) {
  registry.add<DemoSpawner>();
  registry.add<DemoOrb>();
}

}  // namespace starlane
