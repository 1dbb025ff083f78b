/*
 * Each callback here runs the listeners of its matching event at once, so an adapter's answer
 * reaches GameServicesManager within the same call. Score confirmations are passed on without a
 * log line.
 */
#include "services/game_services_proxy.h"

#include "engine/core/log.h"

namespace starlane {

void GameServicesProxy::OnSignInSucceeded() {
  eng::Log::info("GameServiceProxy::OnSignInSucceeded");
  OnSignInSucceededEvent.invoke();
}

void GameServicesProxy::OnSignInFailed() {
  eng::Log::info("GameServiceProxy::OnSignInFailed");
  OnSignInFailedEvent.invoke();
}

void GameServicesProxy::OnSignedOut() {
  eng::Log::info("GameServiceProxy::OnSignedOut");
  OnSignedOutEvent.invoke();
}

void GameServicesProxy::OnScoreSubmitted() { OnScoreSubmittedEvent.invoke(); }

}  // namespace starlane
