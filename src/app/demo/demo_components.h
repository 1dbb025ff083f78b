#pragma once
// Components of the engine demo scenes (CoreDemo): small, self-checking
// uses of messages, deferred calls, routines and copies.

#include "engine/core/component.h"

namespace eng {
class ComponentRegistry;
}

namespace starlane {

// Copies its template every `interval` seconds through a self-rescheduling
// deferred call, and counts the "OrbDone" reports of its copies.
class DemoSpawner : public eng::Component {
  STARLANE_COMPONENT(DemoSpawner, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  eng::Ref<eng::SceneObject> orbTemplate;
  float interval = 0.25f;
  int maxOrbs = 8;

  static void declareFields(eng::FieldList& f);
  void onStart() override;
  void onDestroy() override;
  void Spawn();
  void OrbDone(int lifetimeFrames);

  int spawned() const { return spawned_; }
  int done() const { return done_; }

 private:
  int spawned_ = 0;
  int done_ = 0;
};

// Drifts for a while in a routine, reports to the spawner by message and
// removes itself.
class DemoOrb : public eng::Component {
  STARLANE_COMPONENT(DemoOrb, eng::Component)
 public:
  eng::Vec3 velocity{0.5f, 0.0f, 0.0f};
  float lifetime = 0.5f;

  static void declareFields(eng::FieldList& f);
  void onStart() override;

 private:
  eng::Routine Drift(float seconds);
  eng::Ref<eng::SceneObject> spawner_;
};

void registerDemoComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
