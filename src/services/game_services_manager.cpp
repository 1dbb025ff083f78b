/*
 * Links the game to its game-service adapter. Requests go down to the proxy; its events come back
 * through the callbacks that listen() registers, where a change of sign-in updates the flag and
 * the buttons before the manager's own listeners run. The instance in mInstance outlives its
 * scene. The frame step watches the game state and, after a win, sends the total score and the
 * achievements it earns, both of which need isSignedInToGameService.
 */
#include "services/game_services_manager.h"

#include "audio/sound_fx_manager.h"
#include "core/device_info.h"
#include "core/game_event_manager.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "progress/level_manager.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"
#include "services/game_services_proxy.h"

namespace starlane {

// Lets OnLoginButtonClicked be called by its name, as the delayed automatic sign-in in onStart
// does.
STARLANE_MESSAGES(GameServicesManager, STARLANE_MSG(OnLoginButtonClicked))

void GameServicesManager::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("gameServiceProxy", &GameServicesManager::gameServiceProxy);
}

void GameServicesManager::onCreate() {
  // A later copy destroys its own object and returns before it registers listeners or replaces
  // mInstance, so the live manager's connection and sign-in state stay untouched.
  if (mInstance && mInstance.get() != this) {
    GameServicesManager* live = mInstance.get();
    eng::World::destroy(&object());
    live->onEnable();  // the live manager takes this scene's buttons
    return;
  }
  eng::Log::info("GameServicesManager Assigning instance {}", DeviceInfo::current().deviceModel());
  if (!gameServiceProxy) gameServiceProxy = getComponent<GameServicesProxy>();
  // The settings may switch the service off: then there is no adapter at all.
  if (PlatformSettings::current().text("services", "adapter", "local") == "none") gameServiceProxy = {};
  if (!gameServiceProxy) eng::Log::info("GameServicesManager Awake, gameServiceProxy not found");
  listen(false);
  listen(true);
  mInstance = this;
  eng::World::dontDestroyOnLoad(&object());
}

void GameServicesManager::listen(bool on) {
  GameServicesProxy* proxy = gameServiceProxy.get();
  if (!proxy) return;
  if (!on) {
    for (CallbackList* e : {&proxy->OnSignInSucceededEvent, &proxy->OnSignInFailedEvent, &proxy->OnSignedOutEvent,
                            &proxy->OnScoreSubmittedEvent})
      e->remove(this);
    return;
  }
  proxy->OnSignInSucceededEvent.add(this, [this] { OnSignInSucceeded(); });
  proxy->OnSignInFailedEvent.add(this, [this] { OnSignInFailed(); });
  proxy->OnSignedOutEvent.add(this, [this] { OnSignedOut(); });
  proxy->OnScoreSubmittedEvent.add(this, [this] { OnScoreSubmitted(); });
}

void GameServicesManager::onEnable() {
  eng::Log::info("GameServicesManager::OnEnable");
  UpdateButtons();
}

void GameServicesManager::onStart() {
  if (mInstance.get() != this) return;
  // A confirmed sign-in saves 1 here and the logout button saves 0, so a player who logged out is
  // not signed in again at the next start.
  if (eng::Prefs::getInt(pref_keys::kHasSignedInToGameService, 0) == 1) invoke("OnLoginButtonClicked", kAutoSignInDelay);
}

void GameServicesManager::onUpdate() {
  if (mInstance.get() != this) return;
  // Reacts to the change of state, not the state itself, so staying in the win state posts once.
  // The countdown already runs in the frame that sets it: 2 becomes 1 there, and the next frame
  // reaches 0 and posts.
  if (GameEventManager::state != lastGameState_) {
    lastGameState_ = GameEventManager::state;
    // The level stores its best score when it is won: post a frame later, from the store.
    if (lastGameState_ == GameEventManager::GameStateGameOverWin) postCountdown_ = 2;
  }
  if (postCountdown_ > 0 && --postCountdown_ == 0) postWonLevel();
}

// When signed out, SubmitScore may ask for a sign-in and SubmiAchievement does nothing. The total
// is not queued; the next win works out a fresh one.
void GameServicesManager::postWonLevel() {
  const int total = LevelManager::GetTotalScore();
  eng::Log::info("GameServicesManager: a level was won, total score {}", total);
  SubmitScore(total);
  SubmiAchievement(total);
}

void GameServicesManager::onDestroy() {
  // The registered callbacks capture this, so they must go before the manager does. A destroyed
  // copy registered none.
  if (mInstance.get() != this) return;
  listen(false);
}

void GameServicesManager::UpdateButtons() {
  if (!loginGameServiceButton) loginGameServiceButton = eng::World::find("LoginGameServiceButton");
  if (!leaderboardButton) leaderboardButton = eng::World::find("LeaderboardButton");
  if (!achievementButton) achievementButton = eng::World::find("AchievementButton");
  eng::Log::info("GameServicesManager::UpdateButtons leaderboardButton={} achievementButton={}",
                 static_cast<bool>(leaderboardButton), static_cast<bool>(achievementButton));
}

void GameServicesManager::ReleaseButtons() {
  loginGameServiceButton = {};
  leaderboardButton = {};
  achievementButton = {};
}

void GameServicesManager::setShown(const eng::Ref<eng::SceneObject>& button, bool shown) {
  if (button) button->setActive(shown);
}

// Without an adapter all three are hidden; otherwise either the login button or the other two are
// shown, never both.
void GameServicesManager::ShowButtonsForState() {
  UpdateButtons();
  setShown(loginGameServiceButton, IsAvailable() && !isSignedInToGameService);
  setShown(leaderboardButton, IsAvailable() && isSignedInToGameService);
  setShown(achievementButton, IsAvailable() && isSignedInToGameService);
}

void GameServicesManager::SubmitScore(int score) {
  if (!gameServiceProxy) return;
  if (!isSignedInToGameService) {
    PromptToLoginOnceToSubmitScore();
    return;
  }
  gameServiceProxy->SubmitScore(static_cast<float>(score), 0);
}

void GameServicesManager::SubmitScore(int score, const std::string& leaderboardId) {
  if (!gameServiceProxy) return;
  eng::Log::info("SubmitScore {} to a leaderboard", score);  // the id is account data
  if (isSignedInToGameService)
    gameServiceProxy->SubmitScore(static_cast<float>(score), leaderboardId);
  else
    PromptToLoginOnceToSubmitScore();
}

// The mark is saved whatever comes of the request, so later scores do not ask again. With no
// adapter the method returns first and the one request is not used up.
void GameServicesManager::PromptToLoginOnceToSubmitScore() {
  if (!gameServiceProxy) return;
  if (eng::Prefs::getInt(pref_keys::kHasPromptedToLoginToSubmitScore, 0) != 1) gameServiceProxy->SignIn();
  eng::Prefs::setInt(pref_keys::kHasPromptedToLoginToSubmitScore, 1);
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
  if (gameServiceProxy && isSignedInToGameService) gameServiceProxy->UnlockAchievement(achievementId);
}

// Ids pair with kAchievementScores by position, and the thresholds must rise because the loop
// stops at the first one not reached. A score of 35 passes 10, 20 and 30, stops at 50 and unlocks
// the first three ids. With fewer ids the loop ends early.
void GameServicesManager::SubmiAchievement(int score) {
  if (!gameServiceProxy || !isSignedInToGameService || score <= 9) return;
  const std::vector<std::string> ids = PlatformSettings::current().texts("services", "achievements");
  for (std::size_t i = 0; i < kAchievementScores.size() && i < ids.size(); ++i) {
    if (score < kAchievementScores[i]) break;
    UnlockAchievement(ids[i]);
  }
}

void GameServicesManager::buttonPressed(const char* what) {
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
  eng::Log::info("GameServicesManager::{} adapter={} signedIn={}", what, IsAvailable(), isSignedInToGameService);
}

void GameServicesManager::OnLoginButtonClicked() {
  buttonPressed("OnLoginButtonClicked");
  if (isSignedInToGameService) {
    OnSignInSucceeded();
    return;
  }
  if (!gameServiceProxy) return;
  loginGameServiceButtonWasClicked = true;
  // Hidden while the request is open, so it cannot be pressed twice; the success or failure
  // callback decides whether it returns.
  setShown(loginGameServiceButton, false);
  gameServiceProxy->SignIn();
}

void GameServicesManager::OnLogoutButtonClicked() {
  buttonPressed("OnLogoutButtonClicked");
  if (isSignedInToGameService && gameServiceProxy) {
    loginGameServiceButtonWasClicked = false;
    setShown(loginGameServiceButton, false);
    gameServiceProxy->SignOut();
  }
  eng::Prefs::setInt(pref_keys::kHasSignedInToGameService, 0);
}

void GameServicesManager::OnLeaderboardButtonClicked() {
  buttonPressed("OnLeaderboardButtonClicked");
  if (!gameServiceProxy) return;
  // When signed out, the press only starts a sign-in; the board does not open by itself
  // afterwards.
  if (isSignedInToGameService)
    gameServiceProxy->ShowLeaderboard();
  else
    gameServiceProxy->SignIn();
}

void GameServicesManager::OnAchievementButtonClicked() {
  buttonPressed("OnAchievementButtonClicked");
  if (!gameServiceProxy) return;
  if (isSignedInToGameService)
    gameServiceProxy->ShowAchievement();
  else
    gameServiceProxy->SignIn();
}

void GameServicesManager::OnSignInSucceeded() {
  setShown(loginGameServiceButton, false);
  // The event alone is not enough: the adapter must report itself signed in, so it has to update
  // its state before raising the event. Flag and preference are set before the listeners run, so
  // they see the new state.
  if (gameServiceProxy && gameServiceProxy->IsSignedIn()) {
    isSignedInToGameService = true;
    setShown(achievementButton, true);
    setShown(leaderboardButton, true);
    eng::Prefs::setInt(pref_keys::kHasSignedInToGameService, 1);
    OnSignInSucceededEvent.invoke();
  } else {
    eng::Log::info("not signed in, reactivating loginGameServiceButton");
    setShown(loginGameServiceButton, true);
  }
}

void GameServicesManager::OnSignInFailed() {
  eng::Log::info("GameServicesManager::OnSignInFailed");
  // Not signed in after all: the login button comes back, so the player can try again.
  setShown(loginGameServiceButton, IsAvailable() && !isSignedInToGameService);
}

void GameServicesManager::OnSignedOut() {
  isSignedInToGameService = false;
  setShown(loginGameServiceButton, true);
  setShown(achievementButton, false);
  setShown(leaderboardButton, false);
  OnSignedOutEvent.invoke();
}

void GameServicesManager::OnScoreSubmitted() { OnScoreSubmittedEvent.invoke(); }

void GameServicesManager::OnAchievementUpdated() { OnAchievementUpdatedEvent.invoke(); }

}  // namespace starlane
