/*
 * Ties the two consent pages to the dialog machinery, so that keys, pad and pointer work on them
 * as on other dialogs. Each frame onUpdate compares the consent controller's state with this
 * screen's own flag, updates the dialog flags on a change, and moves the focus when another page
 * comes up. Clicks come in through HandleButtonClick and are passed on to the controller by the
 * name of the button's object.
 */
#include "ui/consent_dialog_screen.h"

#include "ads/consent_dialog_controller.h"
#include "ads/consent_dialog_page.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace starlane {

void GDPRDialogScreen::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("consent", &GDPRDialogScreen::consent);
}

void GDPRDialogScreen::onCreate() {
  // No camera fit and no slide: the consent controller shows and hides the pages.
  if (!consent) consent = getComponent<GDPRDialogController>();
}

void GDPRDialogScreen::onStart() {
  if (auto* buttons = getComponent<ButtonController>(); buttons && consent) {
    for (const eng::Ref<GDPRDialog>& page : {consent->gdprDialog1, consent->gdprDialog2})
      if (page) buttons->AddButtons(&page->object());
  }
  buttonController = getComponent<ButtonController>();
}

void GDPRDialogScreen::onUpdate() {
  GDPRDialogController* c = consent.get();
  // Visibility is static in the controller, so the instance must also be the one used here;
  // another controller's dialog would otherwise mark this screen as shown.
  const bool shown = c && GDPRDialogController::isVisible && GDPRDialogController::instance.get() == c;
  if (shown != isVisible) SetDialogVisibleFlags(shown);
  if (!shown) return;
  GDPRDialog* page = nullptr;
  for (const eng::Ref<GDPRDialog>& p : {c->gdprDialog1, c->gdprDialog2})
    if (p && p->IsShown()) page = p.get();
  // Focus is set only when the page changes. Setting it every frame would undo each move the
  // player makes.
  if (page && focusedPage_.get() != page) focusFirstButtonOf(page);
  // Escape or pad B steps back from the confirmation; the question itself needs an answer.
  if (page && page == c->gdprDialog2.get() &&
      (eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("joystick button 1")))
    c->OnGDPR2Back();
}

void GDPRDialogScreen::focusFirstButtonOf(GDPRDialog* page) {
  // Recorded before the search, so a page without a usable button is not searched again on every
  // frame.
  focusedPage_ = page;
  auto* buttons = buttonController.get();
  if (!buttons) return;
  for (eng::SceneObject* child : page->object().children())
    if (auto* b = child->getComponent<GenericButton>(); b && ButtonController::usable(b)) {
      buttons->UnhighlightAll();
      buttons->SetActiveButton(b);
      return;
    }
}

void GDPRDialogScreen::HandleButtonClick(GenericButton* button) {
  GDPRDialogController* c = consent.get();
  if (!button || !c || !GDPRDialogController::isVisible) return;
  const std::string& name = button->object().name();
  eng::Log::info("GDPRDialogScreen::HandleButtonClick {}", name);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
  if (name == "YesButton")
    c->OnGDPRYes();
  else if (name == "NoButton")
    c->OnGDPRNo();
  else if (name == "AgreeButton")
    c->OnGDPR2Agree();
  else if (name == "BackButton")
    c->OnGDPR2Back();
  else if (name == "LearnMoreButton")
    c->OnLearnMoreButtonClicked();
}

}  // namespace starlane
