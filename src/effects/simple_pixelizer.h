#pragma once
// SimplePixelizer: a camera effect that draws the picture at a lower
// resolution with point filtering, for a coarse-pixel look.
//
// The size it draws at is worked out here; a pixelize of 0 or a target of no
// size draws the source unchanged. Our renderer has no image effects yet, so
// before its first frame the pixelizer switches itself off, as on a device
// without them.

#include "engine/core/component.h"

namespace starlane {

class SimplePixelizer : public eng::Component {
  STARLANE_COMPONENT(SimplePixelizer, eng::Component)
 public:
  bool colorBlending = false;
  int pixelize = 8;
  bool useFixedResolution = false;
  int fixedHeight = 640;
  int fixedWidth = 480;

  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  static void declareFields(eng::FieldList& f);

  // Whether the renderer can run image effects.
  static bool supportsImageEffects() { return false; }

  void onStart() override;
  // The size to draw a source of that size at; the source size itself when
  // pixelation would divide by zero or leave no image.
  Size targetSize(Size source) const;
};

}  // namespace starlane
