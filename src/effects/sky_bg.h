#pragma once
// SkyBG: stretches its sprite to fill the camera's view.
//
// It refits whenever the view's size changes (a resized window, another
// aspect), not only once, and leaves a sprite of no size alone. Keep the sky
// opaque: it covers the whole screen, so it is drawn without blending cost
// only if nothing shows through it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
}

namespace starlane {

class SkyBG : public eng::Component {
  STARLANE_COMPONENT(SkyBG, eng::Component)
 public:
  static constexpr int kExecutionOrder = 9100;  // after the layers have followed the camera

  eng::Ref<eng::Camera> m_Camera;  // default: the main camera, else the first one
  eng::Vec3 LeftMostOfScreen;      // world point of the view's bottom-left corner
  eng::Vec3 RightMostOfScreen;     // and of its bottom-right corner

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onLateUpdate() override;
  // Scales the sprite to the view now.
  void Fit();

 private:
  eng::Vec2 fittedView_;
};

}  // namespace starlane
