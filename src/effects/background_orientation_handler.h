#pragma once
// BackgroundOrientationHandler: remembers the screen size it last saw, for
// backdrops that want to know when the window was turned or resized.

#include "engine/core/component.h"

namespace starlane {

class BackgroundOrientationHandler : public eng::Component {
  STARLANE_COMPONENT(BackgroundOrientationHandler, eng::Component)
 public:
  int screenWidth = 0;
  int screenHeight = 0;

  void onCreate() override;
  void onUpdate() override;
};

}  // namespace starlane
