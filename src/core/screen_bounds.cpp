#include "core/screen_bounds.h"

#include "engine/render/camera.h"

namespace starlane {

void ScreenBounds::refresh() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;  // no main camera: the last corners stand
  // The corners of the view, not of the window: with bars beside or above the
  // view the window shows more than the player can see. Depth 0: the points
  // lie on the camera's plane; readers use only x and y.
  localTopLeftPosition = cam->viewportToWorldPoint({0, 1, 0});
  localBottomRightPosition = cam->viewportToWorldPoint({1, 0, 0});
  topLeftPosition = localTopLeftPosition;
  bottomRightPosition = localBottomRightPosition;
}

void ScreenBounds::resetClassState() {
  topLeftPosition = {};
  bottomRightPosition = {};
  hudShare = 0;
}

}  // namespace starlane
