/*
 * Places the layer from two positions saved in onStart, its own and the camera object's. Each late
 * update starts from them again instead of adding small steps, so rounding errors do not build up.
 */
#include "effects/parallax_layer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace starlane {

void ParallaxLayer::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("cameraFactor", &ParallaxLayer::cameraFactor).add("cameraObject", &ParallaxLayer::cameraObject);
}

void ParallaxLayer::onStart() {
  if (!cameraObject)
    if (eng::Camera* cam = eng::Camera::main()) cameraObject = &cam->object();
  if (!cameraObject) return;
  startPosition_ = transform().position();
  cameraStart_ = cameraObject->transform().position();
  anchored_ = true;
}

void ParallaxLayer::onLateUpdate() {
  if (!anchored_ || !cameraObject) return;
  const eng::Vec3 moved = cameraObject->transform().position() - cameraStart_;
  // With cameraFactor 0.25, follow is 0.75: a camera 8 units to the right takes the layer 6 units
  // along.
  const float follow = 1 - cameraFactor;
  eng::Vec3 p = startPosition_;
  p.x += moved.x * follow;
  p.y += moved.y * follow;
  transform().setPosition(p);
}

}  // namespace starlane
