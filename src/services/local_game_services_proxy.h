#pragma once
// LocalGameServicesProxy: the desktop's game service. There is no online
// service for a desktop build, so the "service" is this machine: signing in
// needs no account, the leaderboards keep the ten best scores and the
// achievements their unlock marks in the preference store, and the boards are
// the game's own screen (the template "GameServicesBoard").
//
// Like a real service it answers later, not inside the call: a request only
// sets a flag that the frame step turns into the callback.

#include "services/game_services_proxy.h"

#include <string>
#include <vector>

namespace starlane {

class LocalGameServicesProxy : public GameServicesProxy {
  STARLANE_COMPONENT(LocalGameServicesProxy, GameServicesProxy)
 public:
  static constexpr const char* kBoardTemplate = "GameServicesBoard";
  static constexpr const char* kLeaderboardKeyPrefix = "localLeaderboard_";  // + id; text, best first
  static constexpr const char* kAchievementKeyPrefix = "localAchievement_";  // + id; int, 1 = unlocked
  static constexpr std::size_t kScoresKept = 10;

  enum class Page { Leaderboard, Achievements };
  // The page the board opens on; read by the board when it is made.
  static inline Page requestedPage = Page::Leaderboard;

  void onUpdate() override;

  void SignIn() override;
  void SignOut() override;
  void ShowLeaderboard() override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void ShowAchievement() override;
  bool IsSignedIn() const override { return signedIn_; }
  void SubmitScore(float score, int leaderboardIndex) override;
  void SubmitScore(float score, const std::string& leaderboardName) override;
  void UnlockAchievement(int achievementIndex) override;
  void UnlockAchievement(const std::string& achievementId) override;

  // The configured identifiers (settings "services").
  static std::vector<std::string> leaderboardIds();
  static std::vector<std::string> achievementIds();
  // What the preference store holds for them; damaged entries are skipped.
  static std::vector<int> scores(const std::string& leaderboardId);
  static bool unlocked(const std::string& achievementId);

 private:
  void openBoard(Page page);
  bool signedIn_ = false;
  bool signInPending_ = false;
  bool signOutPending_ = false;
  int scoresPending_ = 0;
};

}  // namespace starlane
