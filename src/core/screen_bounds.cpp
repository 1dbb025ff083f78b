#include "core/screen_bounds.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace starlane {

void ScreenBounds::refresh() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;  // no main camera: the last corners stand
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  // Depth 0: the points lie on the camera's plane; readers use only x and y.
  localTopLeftPosition = cam->screenToWorldPoint({0, h, 0});
  localBottomRightPosition = cam->screenToWorldPoint({w, 0, 0});
  topLeftPosition = localTopLeftPosition;
  bottomRightPosition = localBottomRightPosition;
}

void ScreenBounds::resetClassState() {
  topLeftPosition = {};
  bottomRightPosition = {};
}

}  // namespace starlane
