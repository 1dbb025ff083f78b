#pragma once
// InterstitialAdListener: tells a dialog that the interstitial it waited for
// has closed (or never came). The adapter only sets the flag; the message goes
// out in this component's own frame step.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace starlane {

class InterstitialAdListener : public eng::Component {
  STARLANE_COMPONENT(InterstitialAdListener, eng::Component)
 public:
  eng::Ref<eng::SceneObject> handler;  // receives "OnInterstitialClosedSignalFromListener"
  bool isSignalReceived = false;

  static void declareFields(eng::FieldList& f);
  virtual void OnInterstitialClosed();
  void onUpdate() override;
};

}  // namespace starlane
