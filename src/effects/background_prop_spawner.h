#pragma once
// BackgroundPropSpawner: sends props drifting across the backdrop.
//
// Every interval in [minTimeBetweenSpawns, maxTimeBetweenSpawns] seconds a
// copy of backgroundProp starts at one side, facing the other, and its body
// drifts across at a speed in [minSpeed, maxSpeed]; props overlap in time.
// Spawn places are relative to the spawner, which normally rides on the
// camera, so props always start just outside the view. A prop leaves once it
// is more than half a unit outside that band on either side, so props that
// stand still are carried out by the scrolling too.
//
// Props are made under propParent when set (a ParallaxLayer, so they move
// with its depth), else at the top of the scene. The spawner draws from its
// own generator, seeded once from the game's, so replays and --seed hold.

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class BackgroundPropSpawner : public eng::Component {
  STARLANE_COMPONENT(BackgroundPropSpawner, eng::Component)
 public:
  static constexpr float kLeaveMargin = 0.5f;

  eng::Ref<eng::SceneObject> backgroundProp;  // template with a Rigidbody2D
  float leftSpawnPosX = 0;
  float rightSpawnPosX = 0;
  float minSpawnPosY = 0;
  float maxSpawnPosY = 0;
  float minTimeBetweenSpawns = 0;
  float maxTimeBetweenSpawns = 0;
  float minSpeed = 0;
  float maxSpeed = 0;
  eng::Ref<eng::SceneObject> propParent;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;

  // Props out now, oldest first.
  std::vector<eng::SceneObject*> props() const;
  // Makes one prop now; null without a template.
  eng::SceneObject* SpawnProp();

 private:
  eng::Routine SpawnRoutine();
  float localX(const eng::SceneObject& prop) const;

  eng::RandomGenerator random_;
  std::vector<eng::Ref<eng::SceneObject>> props_;
};

}  // namespace starlane
