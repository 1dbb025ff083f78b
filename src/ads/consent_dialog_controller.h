#pragma once
// GDPRDialogController: asks the player once whether ads may be personalised.
//
// Two pages: the question, and the confirmation of a refusal. The texts come
// from the maker's server ("gdpr/cst.xml" on the configured host) each time a
// dialog is created, with the texts built into the template as the fallback.
// The fetch runs off the frame thread; the dialog polls it each frame. The
// choice ("pa" or "npa") is stored under "GDPR_npa", handed to the ad adapter
// and sent to every object as "OnGDPRChanged".
//
// Only one dialog lives at a time, made from the template "GDPRDialogController"
// by CreateInstance. A dialog that will not be shown (a choice is stored, or
// the server switched the check off) removes itself, so nothing waits on it.

#include "ads/consent_fetcher.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <memory>
#include <string>

namespace eng {
class SceneObject;
}

namespace starlane {

class GDPRDialog;
struct ConsentDocument;

class GDPRDialogController : public eng::Component {
  STARLANE_COMPONENT(GDPRDialogController, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr const char* kTemplateName = "GDPRDialogController";
  static constexpr const char* kDocumentPath = "gdpr/cst.xml";
  static constexpr long kFetchTimeoutMs = 2000;
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kCloseDelay = 1.0f;  // the dimming layer fades meanwhile
  // Room on the pages, in characters of their fonts.
  static constexpr std::size_t kTitleColumns = 36;
  static constexpr std::size_t kTextColumns = 62;
  static constexpr std::size_t kTextLines = 6;
  static constexpr std::size_t kButtonColumns = 18;

  eng::Ref<GDPRDialog> gdprDialog1;
  eng::Ref<GDPRDialog> gdprDialog2;
  static inline std::string gdprChoice;
  static inline bool playerHasMadeChoice = false;
  static inline bool isVisible = false;
  static inline std::string titleText, text1, text2, yesText, noText;
  static inline eng::Ref<GDPRDialogController> instance;
  eng::Ref<eng::SceneObject> blackArea;  // the dimming layer, "BlackArea" when not set
  bool alwaysShow = false;
  std::string url;  // empty: the configured host + kDocumentPath

  static void declareFields(eng::FieldList& f);

  // Creates the dialog unless one is live.
  static void CreateInstance(bool alwaysShow);
  static bool CheckIfPlayerHasMadeChoice();
  // Closes the live dialog, if any.
  static void StaticInitiateSelfDestruct();
  // A dialog exists: fetching, shown or closing.
  static bool IsLive() { return static_cast<bool>(instance); }

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  // The pages' buttons.
  void OnGDPRYes();
  void OnGDPRNo();
  void OnGDPR2Agree();
  void OnGDPR2Back();
  void OnLearnMoreButtonClicked();

  void CheckIfShouldAutoShowDialog();
  void ShowDialog();
  void InitiateSelfDestruct();
  void SelfDestruct();

  bool fetching() const { return static_cast<bool>(fetch_); }
  // Blocks until the text fetch has its answer; tests and tools only.
  void waitForFetch();

 private:
  void handleResponse(ConsentResponse response);
  void placeTexts(const ConsentDocument& doc);
  void BroadcastChoice();

  std::unique_ptr<ConsentFetch> fetch_;
  bool closing_ = false;

  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
