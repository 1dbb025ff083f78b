#pragma once
// InterstitialWaitCanvas: the please-wait overlay that may precede an
// interstitial. It covers the screen with a dimmed veil and a small panel
// holding the two texts, drawn in the interface pass so it shows over any
// scene's cameras. One instance lives for the run.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>

namespace starlane {

class InterstitialWaitCanvas : public eng::Component {
  STARLANE_COMPONENT(InterstitialWaitCanvas, eng::Component)
 public:
  static constexpr int kExecutionOrder = 999;  // over the screens' interface drawing, under the cards
  static inline eng::Ref<InterstitialWaitCanvas> instance;
  std::string messageTextField;            // the headline ("" shows none)
  std::string waitMessageTextField = "Please wait";
  eng::Ref<eng::SceneObject> panel;        // optional: shown and hidden with the overlay

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onGui() override;

  void Show();
  void Hide();
  bool IsShown() const;
  void SetMessage(const std::string& message) { messageTextField = message; }
  void SetWaitMessage(const std::string& message) { waitMessageTextField = message; }

 private:
  bool shown_ = false;
  static void resetClassState() { instance.reset(); }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
