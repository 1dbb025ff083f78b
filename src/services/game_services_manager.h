#pragma once
// GameServicesManager: the one owner of the game-service connection, for the
// whole run.
//
// It remembers across runs whether the player signed in (and signs in again
// 2 s after every start), keeps the current scene's three game-service
// buttons in step with the sign-in, passes scores and achievements to the
// adapter only while signed in, and asks for a sign-in at most once ever when
// a score would otherwise be lost. It talks to the service only through its
// GameServicesProxy; without one every operation is a no-op. A copy in a
// later scene removes itself and the live manager takes that scene's buttons.
//
// A won level posts the total of the best scores to the first leaderboard and
// checks the score achievements against it (a signed-out player is asked once).
//
// The title asks for ShowButtonsForState() after hiding the buttons: the login
// button shows while the player is signed out (the way a new player first
// signs in), the leaderboard and achievement buttons after a confirmed sign-in.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "services/callback_list.h"

#include <array>
#include <string>

namespace eng {
class SceneObject;
}

namespace starlane {

class GameServicesProxy;

class GameServicesManager : public eng::Component {
  STARLANE_COMPONENT(GameServicesManager, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kAutoSignInDelay = 2.0f;
  // The score-based achievements, in the order of the configured ids.
  static constexpr std::array<int, 5> kAchievementScores{10, 20, 30, 50, 100};

  static inline eng::Ref<GameServicesManager> mInstance;
  bool loginGameServiceButtonWasClicked = false;
  eng::Ref<eng::SceneObject> loginGameServiceButton;
  eng::Ref<eng::SceneObject> leaderboardButton;
  eng::Ref<eng::SceneObject> achievementButton;
  eng::Ref<GameServicesProxy> gameServiceProxy;  // the one beside it when not set
  bool isSignedInToGameService = false;
  CallbackList OnSignInSucceededEvent;
  CallbackList OnSignInFailedEvent;
  CallbackList OnSignedOutEvent;
  CallbackList OnScoreSubmittedEvent;
  CallbackList OnAchievementUpdatedEvent;

  static void declareFields(eng::FieldList& f);
  static GameServicesManager* GetInstance() { return mInstance.get(); }

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  bool IsSignedIn() const { return isSignedInToGameService; }
  bool IsAvailable() const { return static_cast<bool>(gameServiceProxy); }

  void UpdateButtons();
  void ReleaseButtons();
  void ShowButtonsForState();

  void SubmitScore(int score);
  void SubmitScore(int score, const std::string& leaderboardId);
  void PromptToLoginOnceToSubmitScore();
  void UnlockAchievement(const std::string& achievementId);
  void SubmiAchievement(int score);

  void OnLoginButtonClicked();
  void OnLogoutButtonClicked();
  void OnLeaderboardButtonClicked();
  void OnAchievementButtonClicked();

  void OnSignInSucceeded();
  void OnSignInFailed();
  void OnSignedOut();
  void OnScoreSubmitted();
  void OnAchievementUpdated();

 private:
  void listen(bool on);
  void postWonLevel();
  void buttonPressed(const char* what);
  static void setShown(const eng::Ref<eng::SceneObject>& button, bool shown);

  std::string lastGameState_;
  int postCountdown_ = 0;  // frames until a won level's score is posted

  static void resetClassState() { mInstance = {}; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
