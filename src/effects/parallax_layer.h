#pragma once
// ParallaxLayer: gives a layer of the backdrop its depth by letting it show
// only a fraction of the camera's motion.
//
// cameraFactor 1 keeps the layer fixed in the world (it passes at the
// camera's own speed, like the ground); 0 carries it with the camera (the
// sky); in between, the smaller the farther. It runs after the camera has
// moved for the frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class SceneObject;
}

namespace starlane {

class ParallaxLayer : public eng::Component {
  STARLANE_COMPONENT(ParallaxLayer, eng::Component)
 public:
  static constexpr int kExecutionOrder = 9000;

  float cameraFactor = 1;
  eng::Ref<eng::SceneObject> cameraObject;  // default: the main camera's object

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onLateUpdate() override;

 private:
  eng::Vec3 startPosition_;
  eng::Vec3 cameraStart_;
  bool anchored_ = false;
};

}  // namespace starlane
