/*
 * Runs the consent question from creation to removal. onCreate finds the pages and hides them,
 * onStart begins the text fetch, and onUpdate passes its answer to handleResponse, which places
 * usable texts and leads either to a delayed ShowDialog or to removal. The buttons move between
 * the two pages until a choice is broadcast; InitiateSelfDestruct then hides the pages and
 * SelfDestruct follows after a delay. The choice and the texts are class-wide, so they outlast the
 * dialog object.
 */
#include "ads/consent_dialog_controller.h"

#include "ads/ad_mob_controller.h"
#include "ads/consent_dialog_page.h"
#include "ads/consent_document.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/text_mesh.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"

namespace starlane {

// ShowDialog and SelfDestruct are called by name through invoke, so renaming either means changing
// this table and the strings passed to invoke and cancelInvoke together.
STARLANE_MESSAGES(GDPRDialogController, STARLANE_MSG(ShowDialog), STARLANE_MSG(SelfDestruct),
                  STARLANE_MSG(OnGDPRYes), STARLANE_MSG(OnGDPRNo), STARLANE_MSG(OnGDPR2Agree),
                  STARLANE_MSG(OnGDPR2Back), STARLANE_MSG(OnLearnMoreButtonClicked))

namespace {

// A missing page, child or mesh is skipped silently, which leaves the template's own text in
// place.
void setChildText(GDPRDialog* page, const char* path, const std::string& text) {
  if (!page) return;
  if (eng::SceneObject* o = page->object().find(path))
    if (auto* mesh = o->getComponent<eng::TextMesh>()) mesh->text = text;
}

eng::Animator* animatorOf(eng::SceneObject* o) { return o ? o->getComponent<eng::Animator>() : nullptr; }

}  // namespace

void GDPRDialogController::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("gdprDialog1", &GDPRDialogController::gdprDialog1)
      .add("gdprDialog2", &GDPRDialogController::gdprDialog2)
      .add("blackArea", &GDPRDialogController::blackArea)
      .add("alwaysShow", &GDPRDialogController::alwaysShow)
      .add("url", &GDPRDialogController::url);
}

void GDPRDialogController::CreateInstance(bool alwaysShow) {
  eng::Log::info("GDPRDialogController::CreateInstance alwaysShow={}", alwaysShow);
  // A live dialog turns the call into a no-op, so that dialog keeps the alwaysShow it already has.
  if (instance) return;
  eng::SceneObject* original = eng::World::templateNamed(kTemplateName);
  if (!original) {
    eng::Log::error("GDPRDialogController::CreateInstance: no template \"{}\"", kTemplateName);
    return;
  }
  eng::SceneObject* copy = eng::World::instantiate(*original);
  auto* dialog = copy ? copy->getComponent<GDPRDialogController>() : nullptr;
  if (!dialog) {
    eng::Log::error("GDPRDialogController::CreateInstance: the template has no GDPRDialogController");
    if (copy) eng::World::destroy(copy);
    return;
  }
  instance = dialog;
  // Setting this after instantiation is early enough, because onCreate does not read it;
  // CheckIfShouldAutoShowDialog does, once the fetch has answered.
  dialog->alwaysShow = alwaysShow;
}

bool GDPRDialogController::CheckIfPlayerHasMadeChoice() {
  gdprChoice = eng::Prefs::getString(pref_keys::kGdprNpa, "-1");
  // "-1" is the default for a missing entry, so any other stored string counts as a choice: "npa"
  // gives true.
  playerHasMadeChoice = gdprChoice != "-1";
  eng::Log::info("GDPRDialogController::CheckIfPlayerHasMadeChoice playerHasMadeChoice={}", playerHasMadeChoice);
  return playerHasMadeChoice;
}

void GDPRDialogController::StaticInitiateSelfDestruct() {
  if (GDPRDialogController* d = instance.get()) d->InitiateSelfDestruct();
}

void GDPRDialogController::onCreate() {
  // A copy made by hand, beside the one CreateInstance made, must not fetch twice.
  if (instance && instance.get() != this) {
    eng::Log::info("GDPRDialogController: a dialog is already live; removing this one");
    eng::World::destroy(&object());
    return;
  }
  instance = this;
  CheckIfPlayerHasMadeChoice();
  // References already set in the template win; the search by child name only fills empty ones.
  if (!gdprDialog1)
    if (eng::SceneObject* o = object().findChild("GDPRDialog1")) gdprDialog1 = o->getComponent<GDPRDialog>();
  if (!gdprDialog2)
    if (eng::SceneObject* o = object().findChild("GDPRDialog2")) gdprDialog2 = o->getComponent<GDPRDialog>();
  if (gdprDialog1) gdprDialog1->Hide();
  if (gdprDialog2) gdprDialog2->Hide();
  if (!blackArea) blackArea = object().findChild("BlackArea");
  if (!blackArea) blackArea = eng::World::find("BlackArea");
  if (blackArea) blackArea->setActive(false);
  if (url.empty()) {
    // A host with or without its final slash gives the same address. With no host configured only
    // "gdpr/cst.xml" remains, which the desktop fetcher refuses as not https, so the dialog goes
    // on with the built-in texts.
    url = PlatformSettings::current().text("consent", "host");
    if (!url.empty() && url.back() != '/') url += '/';
    url += kDocumentPath;
  }
}

void GDPRDialogController::onStart() {
  // A duplicate rejected in onCreate is not the instance, so it starts no fetch even if it still
  // gets this far.
  if (instance.get() != this) return;
  ConsentRequest request;
  request.url = url;
  request.userAgent = PlatformSettings::current().text("consent", "userAgent", "Starlane");
  request.timeoutMs = kFetchTimeoutMs;
  eng::Log::info("GDPRDialogController: fetching the consent texts");
  fetch_ = ConsentFetcher::current().start(request);
}

void GDPRDialogController::onUpdate() {
  // take() would block on an unfinished fetch, so done() is asked first. Dropping fetch_ before
  // the answer is handled makes sure that each answer is handled once.
  if (!fetch_ || !fetch_->done()) return;
  ConsentResponse response = fetch_->take();
  fetch_.reset();
  handleResponse(std::move(response));
}

void GDPRDialogController::waitForFetch() {
  // This only waits; the answer is still taken and handled by the next onUpdate.
  if (fetch_) fetch_->wait();
}

void GDPRDialogController::handleResponse(ConsentResponse response) {
  if (response.status != ConsentResponse::Status::Ok) {
    eng::Log::warning("GDPRDialogController: no consent texts ({}: {}); using the built-in ones",
                      consentStatusName(response.status), response.error);
    CheckIfShouldAutoShowDialog();
    return;
  }
  const ConsentDocument doc = ConsentDocument::parse(response.body);
  if (!doc.ok) {
    eng::Log::warning("GDPRDialogController: the consent texts are unusable ({}); using the built-in ones",
                      doc.error);
    CheckIfShouldAutoShowDialog();
    return;
  }
  placeTexts(doc);
  if (doc.checkEnabled()) {
    CheckIfShouldAutoShowDialog();
    return;
  }
  // The server has switched the question off here: ask nothing, store nothing
  // (ads stay non-personalised), and leave, so no one waits on this dialog.
  eng::Log::info("GDPRDialogController: enableCheck is not \"yes\"; the dialog stays hidden");
  SelfDestruct();
}

void GDPRDialogController::placeTexts(const ConsentDocument& doc) {
  titleText = doc.titleText;
  text1 = doc.text1;
  text2 = doc.text2;
  yesText = doc.yesText;
  noText = doc.noText;
  eng::Log::info("GDPRDialogController: consent texts received");
  // What the pages have room for; the game's texts do not wrap by themselves.
  setChildText(gdprDialog1.get(), "TitleText", wrapConsentText(titleText, kTitleColumns, 1));
  setChildText(gdprDialog1.get(), "Text", wrapConsentText(text1, kTextColumns, kTextLines));
  setChildText(gdprDialog1.get(), "YesButton/Text", wrapConsentText(yesText, kButtonColumns, 1));
  setChildText(gdprDialog1.get(), "NoButton/Text", wrapConsentText(noText, kButtonColumns, 1));
  // The second page takes only its body text from the server; its other texts stay as the template
  // has them.
  setChildText(gdprDialog2.get(), "Text", wrapConsentText(text2, kTextColumns, kTextLines));
}

void GDPRDialogController::CheckIfShouldAutoShowDialog() {
  eng::Log::info("GDPRDialogController::CheckIfShouldAutoShowDialog playerHasMadeChoice={} alwaysShow={}",
                 playerHasMadeChoice, alwaysShow);
  // With "npa" stored and alwaysShow false the dialog removes itself at once; with alwaysShow true
  // the same player is asked again after 0.5 s.
  if (!playerHasMadeChoice || alwaysShow)
    invoke("ShowDialog", kShowDelay);
  else
    SelfDestruct();
}

void GDPRDialogController::ShowDialog() {
  // The dialog can be told to close during the 0.5 s before this deferred call, and
  // InitiateSelfDestruct does not cancel it, so the flag keeps the pages from reappearing.
  if (closing_) return;
  if (blackArea) {
    blackArea->setActive(true);
    if (eng::Animator* a = animatorOf(blackArea.get()); a && a->hasParameter("Running")) a->setTrigger("Running");
  }
  if (gdprDialog1) gdprDialog1->Show();
  isVisible = true;
}

void GDPRDialogController::OnGDPRYes() {
  gdprChoice = "pa";
  if (gdprDialog1) gdprDialog1->Hide();
  BroadcastChoice();
  InitiateSelfDestruct();
}

void GDPRDialogController::OnGDPRNo() {
  // The refusal is held in memory only until OnGDPR2Agree broadcasts it. Going back and answering
  // yes overwrites it with "pa", and leaving the game on the second page stores nothing.
  gdprChoice = "npa";
  if (gdprDialog1) gdprDialog1->Hide();
  if (gdprDialog2) gdprDialog2->Show();
}

void GDPRDialogController::OnGDPR2Agree() {
  if (gdprDialog2) gdprDialog2->Hide();
  BroadcastChoice();
  InitiateSelfDestruct();
}

void GDPRDialogController::OnGDPR2Back() {
  if (gdprDialog1) gdprDialog1->Show();
  if (gdprDialog2) gdprDialog2->Hide();
}

void GDPRDialogController::OnLearnMoreButtonClicked() { eng::World::sendToAll("OnGDPRLearnMoreClicked"); }

void GDPRDialogController::BroadcastChoice() {
  eng::Log::info("GDPRDialogController::BroadcastChoice {}", gdprChoice);
  eng::Prefs::setString(pref_keys::kGdprNpa, gdprChoice);
  AdMobController::SetConsent(gdprChoice);
  playerHasMadeChoice = true;
  // Every ad loaded under the old choice goes; the screens ask again under the new one.
  AdMobController::DisposeAllAds();
  // Sent last, because listeners ask for ads again on this message: the new choice must already be
  // with the adapter, and a later DisposeAllAds would drop what they had just requested.
  eng::World::sendToAll("OnGDPRChanged", gdprChoice);
}

void GDPRDialogController::InitiateSelfDestruct() {
  eng::Log::info("GDPRDialogController::InitiateSelfDestruct");
  closing_ = true;
  if (gdprDialog1) gdprDialog1->Hide();
  if (gdprDialog2) gdprDialog2->Hide();
  // A layer with the "Running" parameter stays active so it can fade during the close delay; one
  // without it is switched off at once.
  if (eng::Animator* a = animatorOf(blackArea.get()); a && a->hasParameter("Running"))
    a->setBool("Running", false);
  else if (blackArea)
    blackArea->setActive(false);
  // Cancelling first makes a repeated call restart the delay: calls at 0 s and 0.4 s lead to one
  // removal at 1.4 s.
  cancelInvoke("SelfDestruct");
  invoke("SelfDestruct", kCloseDelay);
}

void GDPRDialogController::SelfDestruct() {
  isVisible = false;
  // Cleared before the object is destroyed, so CreateInstance can make a new dialog straight away.
  if (instance.get() == this) instance = {};
  eng::Log::info("GDPRDialogController::SelfDestruct");
  fetch_.reset();
  eng::World::destroy(&object());
}

void GDPRDialogController::onDestroy() {
  // Covers a dialog destroyed without SelfDestruct. A rejected duplicate fails this test and
  // leaves the live dialog's state alone.
  if (instance.get() == this) {
    instance = {};
    isVisible = false;
  }
  fetch_.reset();
}

void GDPRDialogController::resetClassState() {
  // The choice becomes empty here, not "-1", and the stored preference is untouched;
  // CheckIfPlayerHasMadeChoice reads it back.
  gdprChoice.clear();
  playerHasMadeChoice = false;
  isVisible = false;
  titleText.clear();
  text1.clear();
  text2.clear();
  yesText.clear();
  noText.clear();
  instance = {};
}

}  // namespace starlane
