/*
 * Turns the mouse position into a world point at the depth the object had in onStart, so later
 * moves in z do not count.
 */
#include "ui/pass_through_plane.h"

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"

namespace starlane {

void PassThroughPlane::onStart() { planeZ = transform().position().z; }

eng::Vec3 PassThroughPlane::GetHitPoint() const {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return {};
  eng::Vec3 p = cam->screenToWorldPoint(eng::Input::mousePosition());
  p.z = planeZ;
  return p;
}

}  // namespace starlane
