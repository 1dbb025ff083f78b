/*
 * Fits a camera's viewport to a chosen width-to-height ratio and can size its view in pixels.
 * onStart applies the settings once; onUpdate then compares the screen with the size serial and
 * height stored by the last Apply and calls it again on a difference.
 */
#include "effects/camera_rendering_options_script.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace starlane {

void CameraRenderingOptionsScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("setCameraAspect", &CameraRenderingOptionsScript::setCameraAspect)
      .add("setPixelPerfect", &CameraRenderingOptionsScript::setPixelPerfect)
      .add("aspect", &CameraRenderingOptionsScript::aspect);
}

void CameraRenderingOptionsScript::onStart() { Apply(); }

void CameraRenderingOptionsScript::onUpdate() {
  // A change of width alone moves the bars too, so the whole size counts.
  if (eng::Screen::sizeSerial() != appliedSize_ ||
      static_cast<float>(eng::Screen::height()) != previousScreenHeight)
    Apply();
}

void CameraRenderingOptionsScript::Apply() {
  // Stored before the early return below, so a missing camera is not tried again every frame, only
  // after the next size change.
  appliedSize_ = eng::Screen::sizeSerial();
  previousScreenHeight = static_cast<float>(eng::Screen::height());
  auto* cam = getComponent<eng::Camera>();
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  if (!cam || !(w > 0) || !(h > 0)) return;
  if (setCameraAspect && aspect > 0) {
    const float screenAspect = w / h;
    if (screenAspect > aspect) {
      // A 2000 x 1000 screen with aspect 1.6 gives 1.6 / 2 = 0.8: the picture starts at 0.1 and
      // takes 0.8 of the width.
      const float share = aspect / screenAspect;  // bars left and right
      cam->viewportRect = {(1 - share) * 0.5f, 0, share, 1};
    } else {
      const float share = screenAspect / aspect;  // bars above and below
      cam->viewportRect = {0, (1 - share) * 0.5f, 1, share};
    }
    cam->resetAspect();
  }
  // orthographicSize is half the view's height: 640 pixels give 640 / 100 * 0.5 = 3.2 units.
  if (setPixelPerfect) cam->orthographicSize = static_cast<float>(cam->pixelHeight()) / kPixelsPerUnit * 0.5f;
}

}  // namespace starlane
