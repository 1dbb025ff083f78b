/*
 * Shows a pooled impact in its bomb variant when it comes into view with the flag set, and makes
 * it plain again on its way back.
 */
#include "weapons/impact_script.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"

namespace starlane {

STARLANE_MESSAGES(ImpactScript, STARLANE_MSG(DestroyObject))

void ImpactScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("bombImpact", &ImpactScript::bombImpact);
}

void ImpactScript::onBecameVisible() {
  if (!bombImpact) return;
  if (auto* animator = getComponent<eng::Animator>()) animator->setBool(kBombParameter, true);
}

eng::Routine ImpactScript::DestroyObject() {
  co_await eng::nextFrame();
  if (!object().activeInHierarchy()) co_return;
  // Cleared before the object goes back, or the next plain shot to reuse it would show the bomb
  // variant.
  bombImpact = false;
  if (auto* animator = getComponent<eng::Animator>()) animator->setBool(kBombParameter, false);
  object().setActive(false);
}

}  // namespace starlane
