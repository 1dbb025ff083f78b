/*
 * Shows or hides one page of the consent dialog by switching its object on or off and setting the
 * "On" and "Off" animator parameters alongside.
 */
#include "ads/consent_dialog_page.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"

namespace starlane {

namespace {

void setAnimatorBool(eng::Animator* a, const char* name, bool value) {
  if (a && a->hasParameter(name)) a->setBool(name, value);
}

void fireAnimatorTrigger(eng::Animator* a, const char* name) {
  if (a && a->hasParameter(name)) a->setTrigger(name);
}

}  // namespace

void GDPRDialog::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("animator", &GDPRDialog::animator);
}

void GDPRDialog::onCreate() {
  // An animator set in the template is kept. A page without one still works, since the helpers
  // above ignore null and missing parameters.
  if (!animator) animator = getComponent<eng::Animator>();
}

void GDPRDialog::Show() {
  object().setActive(true);
  setAnimatorBool(animator.get(), "Off", false);
  fireAnimatorTrigger(animator.get(), "On");
}

void GDPRDialog::Hide() {
  setAnimatorBool(animator.get(), "On", false);
  setAnimatorBool(animator.get(), "Off", true);
  fireAnimatorTrigger(animator.get(), "Off");
  // The object goes inactive in the same call, so hiding does not wait for an animation.
  object().setActive(false);
}

void GDPRDialog::ResetAnimationParameters() {
  setAnimatorBool(animator.get(), "On", false);
  setAnimatorBool(animator.get(), "Off", false);
}

bool GDPRDialog::IsShown() const { return object().activeSelf(); }

}  // namespace starlane
