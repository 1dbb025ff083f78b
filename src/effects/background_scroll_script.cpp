/*
 * Slides the strip in the update pass and wraps it in the late pass, once its local x is at or
 * below resetXPos.
 */
#include "effects/background_scroll_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>

namespace starlane {

void BackgroundScrollScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("scrollSpeed", &BackgroundScrollScript::scrollSpeed).add("resetXPos", &BackgroundScrollScript::resetXPos);
}

void BackgroundScrollScript::onUpdate() {
  eng::Vec3 p = transform().localPosition();
  p.x += scrollSpeed * eng::Time::deltaTime();
  transform().setLocalPosition(p);
}

void BackgroundScrollScript::onLateUpdate() {
  eng::Vec3 p = transform().localPosition();
  // With the default -0.64, an x of -1.5 holds two whole periods and becomes -0.22, so one long
  // frame cannot leave the strip behind.
  if (p.x > resetXPos) return;
  // Back by whole periods; a period of 0 or less has nothing to keep.
  p.x = resetXPos < 0 ? p.x - resetXPos * std::floor(p.x / resetXPos) : 0;
  transform().setLocalPosition(p);
}

}  // namespace starlane
