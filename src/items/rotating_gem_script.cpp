/*
 * Adds turnSpeed to the sprite's local z angle on every update, leaving x and y alone.
 */
#include "items/rotating_gem_script.h"

#include "engine/core/transform.h"

namespace starlane {

void RotatingGemScript::onUpdate() {
  eng::Vec3 euler = transform().localEulerAngles();
  euler.z += turnSpeed;
  transform().setLocalEulerAngles(euler);
}

}  // namespace starlane
