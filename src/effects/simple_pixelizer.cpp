/*
 * Works out a reduced drawing size and disables the component at start when image effects are
 * unsupported.
 */
#include "effects/simple_pixelizer.h"

#include "engine/core/log.h"

namespace starlane {

void SimplePixelizer::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("colorBlending", &SimplePixelizer::colorBlending)
      .add("pixelize", &SimplePixelizer::pixelize)
      .add("useFixedResolution", &SimplePixelizer::useFixedResolution)
      .add("fixedHeight", &SimplePixelizer::fixedHeight)
      .add("fixedWidth", &SimplePixelizer::fixedWidth);
}

void SimplePixelizer::onStart() {
  if (supportsImageEffects()) return;
  eng::Log::info("SimplePixelizer::Start image effects are not supported, switched off");
  setEnabled(false);
}

// A fixed resolution takes precedence over pixelize. With pixelize 8, a 640 x 480 source gives 80
// x 60.
SimplePixelizer::Size SimplePixelizer::targetSize(Size source) const {
  Size out = source;
  if (useFixedResolution) {
    out = {fixedWidth, fixedHeight};
  } else if (pixelize > 0) {
    out = {source.width / pixelize, source.height / pixelize};
  }
  // Integer division can reach 0, as 5 / 8 does; the source size is then returned.
  if (out.width <= 0 || out.height <= 0) return source;
  return out;
}

}  // namespace starlane
