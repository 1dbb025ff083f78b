#pragma once
// CameraRenderingOptionsScript: holds a camera to a fixed aspect and, if
// asked, to 100 screen pixels per world unit.
//
// The aspect is kept by fitting the camera's rectangle into the screen with
// bars, never by stretching the picture. Both settings are applied again
// whenever the screen's size changes. Level cameras leave pixel-perfect
// sizing off: their view height is the level's, whatever the window.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>

namespace eng {
class Camera;
}

namespace starlane {

class CameraRenderingOptionsScript : public eng::Component {
  STARLANE_COMPONENT(CameraRenderingOptionsScript, eng::Component)
 public:
  static constexpr float kPixelsPerUnit = 100;

  float previousScreenHeight = 0;
  bool setCameraAspect = true;
  bool setPixelPerfect = false;
  float aspect = 1.6f;  // width over height

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
  // Applies both settings for the screen as it is now.
  void Apply();

 private:
  std::uint32_t appliedSize_ = 0;
};

}  // namespace starlane
