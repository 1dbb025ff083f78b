/*
 * A close only raises a flag that the next update turns into one message, so several closes
 * between two updates reach the handler once.
 */
#include "ads/interstitial_ad_listener.h"

#include "ads/ad_messages.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace starlane {

void InterstitialAdListener::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("handler", &InterstitialAdListener::handler);
}

void InterstitialAdListener::OnInterstitialClosed() {
  eng::Log::info("InterstitialAdListener::OnInterstitialClosed");
  isSignalReceived = true;
}

void InterstitialAdListener::onUpdate() {
  if (!isSignalReceived) return;
  // Lowered before sending, so a close raised during the message waits for the next update.
  isSignalReceived = false;
  if (handler) handler->sendMessage(msg::OnInterstitialClosedSignalFromListener);
}

}  // namespace starlane
