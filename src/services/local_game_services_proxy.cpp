/*
 * Plays the part of a game service on one machine, with scores and unlock marks in the preference
 * store. Sign-in, sign-out and accepted scores only set flags or raise a counter; onUpdate then
 * turns these into callbacks. Boards, submissions and unlocks do nothing until signed in, and
 * scores or unlocks for identifiers that the settings do not list are not stored.
 */
#include "services/local_game_services_proxy.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "progress/platform_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace starlane {

namespace {

bool known(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string joinScores(const std::vector<int>& scores) {
  std::string out;
  for (int s : scores) {
    if (!out.empty()) out += ',';
    out += std::to_string(s);
  }
  return out;
}

}  // namespace

std::vector<std::string> LocalGameServicesProxy::leaderboardIds() {
  return PlatformSettings::current().texts("services", "leaderboards");
}

std::vector<std::string> LocalGameServicesProxy::achievementIds() {
  return PlatformSettings::current().texts("services", "achievements");
}

std::vector<int> LocalGameServicesProxy::scores(const std::string& leaderboardId) {
  const std::string stored = eng::Prefs::getString(kLeaderboardKeyPrefix + leaderboardId, "");
  std::vector<int> out;
  std::size_t begin = 0;
  // Takes the comma-separated entries one by one and skips any that is not wholly a number from 0
  // up: "120,12a,45" gives 120 and 45. Reading stops at ten good entries, and the sort below puts
  // the best first whatever the stored order. Empty text gives an empty list.
  while (begin < stored.size() && out.size() < kScoresKept) {
    std::size_t end = stored.find(',', begin);
    if (end == std::string::npos) end = stored.size();
    int value = 0;
    const auto r = std::from_chars(stored.data() + begin, stored.data() + end, value);
    if (r.ec == std::errc() && r.ptr == stored.data() + end && value >= 0) out.push_back(value);
    begin = end + 1;
  }
  std::sort(out.begin(), out.end(), std::greater<>());
  return out;
}

bool LocalGameServicesProxy::unlocked(const std::string& achievementId) {
  return eng::Prefs::getInt(kAchievementKeyPrefix + achievementId, 0) == 1;
}

void LocalGameServicesProxy::onUpdate() {
  if (signInPending_) {
    // Each flag is cleared before its callback, so a new request made inside the callback is kept.
    // signedIn_ changes first too, because GameServicesManager asks IsSignedIn() when the success
    // arrives.
    signInPending_ = false;
    signedIn_ = true;
    OnSignInSucceeded();
  }
  if (signOutPending_) {
    signOutPending_ = false;
    signedIn_ = false;
    OnSignedOut();
  }
  for (; scoresPending_ > 0; --scoresPending_) OnScoreSubmitted();
}

void LocalGameServicesProxy::SignIn() { signInPending_ = true; }

void LocalGameServicesProxy::SignOut() {
  // Drops a sign-in not yet answered, so it cannot report success just before the sign-out.
  signInPending_ = false;
  signOutPending_ = true;
}

void LocalGameServicesProxy::ShowLeaderboard() { openBoard(Page::Leaderboard); }

void LocalGameServicesProxy::ShowLeaderboard(const std::string& /*leaderboardId*/) { openBoard(Page::Leaderboard); }

void LocalGameServicesProxy::ShowAchievement() { openBoard(Page::Achievements); }

void LocalGameServicesProxy::openBoard(Page page) {
  if (!signedIn_) return;
  // Must be set before instantiate(), or the new board could open on the previous page.
  requestedPage = page;
  eng::SceneObject* original = eng::World::templateNamed(kBoardTemplate);
  if (!original) {
    eng::Log::error("LocalGameServicesProxy: no template \"{}\"", kBoardTemplate);
    return;
  }
  eng::World::instantiate(*original);
}

void LocalGameServicesProxy::SubmitScore(float score, int leaderboardIndex) {
  const std::vector<std::string> ids = leaderboardIds();
  if (leaderboardIndex < 0 || leaderboardIndex >= static_cast<int>(ids.size())) {
    eng::Log::warning("LocalGameServicesProxy::SubmitScore: no leaderboard {}", leaderboardIndex);
    return;
  }
  SubmitScore(score, ids[static_cast<std::size_t>(leaderboardIndex)]);
}

void LocalGameServicesProxy::SubmitScore(float score, const std::string& leaderboardName) {
  if (!signedIn_ || !known(leaderboardIds(), leaderboardName) || !std::isfinite(score) || score < 0) return;
  std::vector<int> kept = scores(leaderboardName);
  // The cap of 2.0e9 keeps the value below the int maximum of 2147483647, and the cast drops
  // fractions, so 99.7 is kept as 99. With ten scores stored, a new lowest one falls off in the
  // resize but is still confirmed.
  kept.push_back(static_cast<int>(std::min(score, 2.0e9f)));
  std::sort(kept.begin(), kept.end(), std::greater<>());
  if (kept.size() > kScoresKept) kept.resize(kScoresKept);
  eng::Prefs::setString(kLeaderboardKeyPrefix + leaderboardName, joinScores(kept));
  ++scoresPending_;
}

void LocalGameServicesProxy::UnlockAchievement(int achievementIndex) {
  const std::vector<std::string> ids = achievementIds();
  if (achievementIndex < 0 || achievementIndex >= static_cast<int>(ids.size())) return;
  UnlockAchievement(ids[static_cast<std::size_t>(achievementIndex)]);
}

void LocalGameServicesProxy::UnlockAchievement(const std::string& achievementId) {
  if (!signedIn_ || !known(achievementIds(), achievementId)) return;
  eng::Prefs::setInt(kAchievementKeyPrefix + achievementId, 1);
}

}  // namespace starlane
