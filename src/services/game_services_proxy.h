#pragma once
// GameServicesProxy: the game's one door to an online game service (sign-in,
// leaderboards, achievements). The base does nothing and is never signed in;
// an adapter for a platform's service derives from it and calls the four
// callback operations when the service answers. The desktop's adapter is
// LocalGameServicesProxy.

#include "engine/core/component.h"
#include "services/callback_list.h"

#include <string>

namespace starlane {

class GameServicesProxy : public eng::Component {
  STARLANE_COMPONENT(GameServicesProxy, eng::Component)
 public:
  CallbackList OnSignInSucceededEvent;
  CallbackList OnSignInFailedEvent;
  CallbackList OnSignedOutEvent;
  CallbackList OnScoreSubmittedEvent;

  virtual void SignIn() {}
  virtual void SignOut() {}
  virtual void ShowLeaderboard() {}
  virtual void ShowLeaderboard(const std::string& /*leaderboardId*/) {}
  virtual void ShowAchievement() {}

  // What an adapter calls when the service answers.
  virtual void OnSignInSucceeded();
  virtual void OnSignInFailed();
  virtual void OnSignedOut();
  virtual void OnScoreSubmitted();

  virtual bool IsSignedIn() const { return false; }
  virtual void SubmitScore(float /*score*/, int /*leaderboardIndex*/) {}
  virtual void SubmitScore(float /*score*/, const std::string& /*leaderboardName*/) {}
  virtual void UnlockAchievement(int /*achievementIndex*/) {}
  virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
};

}  // namespace starlane
