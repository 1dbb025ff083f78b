/*
 * Reads and writes each level's progress and the coin balance as separate preferences, with no
 * cached copy in memory. The per-level methods build their key through levelKey, so getter and
 * setter pairs agree as long as they use the same suffix. Best scores and percentiles go through
 * beatsStored and can only rise, while the other setters overwrite what was there. Only the
 * sequence settings, such as levelNo, live in static fields, and resetClassState restores those
 * without touching the stored progress.
 */
#include "progress/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"

#include <algorithm>

namespace starlane {

namespace keys = pref_keys;
using eng::Prefs;

namespace {
// Scores and counts stored at 0 or below (or under another type) count as 0.
int positiveOrZero(const std::string& key) { return std::max(0, Prefs::getInt(key, 0)); }

// A tie does not beat the stored value: against 50, 50 fails and 51 passes. With nothing usable
// stored, any value above 0 passes, so a first result of 0 is not saved.
bool beatsStored(const std::string& key, int newValue) {
  int stored = positiveOrZero(key);
  return stored > 0 ? stored < newValue : newValue > 0;
}
}  // namespace

// Level 7 gives the prefix, then "7" without padding, then the suffix. Saved progress is found by
// these exact strings, so changing how they are built would make existing progress read as
// missing.
std::string LevelManager::levelKey(int levelNumber, std::string_view suffix) {
  std::string key(keys::kLevelPrefix);
  key += std::to_string(levelNumber);
  key += suffix;
  return key;
}

std::string LevelManager::GetGameSceneName(int levelNumber) { return "Level" + std::to_string(levelNumber); }

bool LevelManager::IsUnlocked(int levelNumber) {
  // Level 1 is open without a stored mark, so a new player has somewhere to start; other levels
  // need exactly 1 in the store.
  return levelNumber == 1 || Prefs::getInt(levelKey(levelNumber, keys::kUnlockedSuffix), 0) == 1;
}
void LevelManager::SetUnlocked(int levelNumber) {
  Prefs::setInt(levelKey(levelNumber, keys::kUnlockedSuffix), 1);
}
bool LevelManager::IsBeaten(int levelNumber) {
  return Prefs::getInt(levelKey(levelNumber, keys::kBeatenSuffix), 0) == 1;
}
void LevelManager::SetBeaten(int levelNumber) {
  Prefs::setInt(levelKey(levelNumber, keys::kBeatenSuffix), 1);
}
bool LevelManager::IsPreviousLevelBeaten(int levelNumber) {
  return levelNumber <= 0 || IsBeaten(levelNumber - 1);
}

int LevelManager::GetBestScore(int levelNumber) {
  return positiveOrZero(levelKey(levelNumber, keys::kBestScoreSuffix));
}
bool LevelManager::IsHighScore(int levelNumber, int newScore) {
  return beatsStored(levelKey(levelNumber, keys::kBestScoreSuffix), newScore);
}
void LevelManager::SaveIfHighScore(int levelNumber, int newScore) {
  if (IsHighScore(levelNumber, newScore))
    Prefs::setInt(levelKey(levelNumber, keys::kBestScoreSuffix), newScore);
}
int LevelManager::GetTotalScore() {
  int total = 0;
  // Runs past numberOfLevels on purpose of range alone: a level with no stored score adds 0, so
  // the extra reads do not change the sum.
  for (int n = 1; n <= 99; ++n) total += GetBestScore(n);
  return total;
}
int LevelManager::GetNumberOfStars(int levelNumber) {
  return positiveOrZero(levelKey(levelNumber, keys::kStarsSuffix));
}
void LevelManager::SetNumberOfStars(int levelNumber, int numberOfStars) {
  Prefs::setInt(levelKey(levelNumber, keys::kStarsSuffix), numberOfStars);
}
int LevelManager::CountNumberOfStarsFromScore(int /*levelNumber*/, int score) {
  // Integer division gives one star per full 15 points, capped at 3: 14 gives 0, 44 gives 2, 45
  // gives 3 and 100 still gives 3.
  return std::min(3, score / 15);
}

void LevelManager::SaveStartingLevelScore(int levelNumber, int score) {
  Prefs::setInt(levelKey(levelNumber, keys::kStartingScoreSuffix), score);
}
int LevelManager::GetStartingLevelScore(int levelNumber) {
  // Read directly, not through positiveOrZero, so a negative starting score comes back as it was
  // saved.
  return Prefs::getInt(levelKey(levelNumber, keys::kStartingScoreSuffix), 0);
}
void LevelManager::SaveNumberOfLives(int levelNumber, int lives) {
  Prefs::setInt(levelKey(levelNumber, keys::kLivesSuffix), lives);
}
int LevelManager::GetNumberOfLives(int levelNumber) {
  // A level with no saved value starts with 3 lives; the getters that follow likewise supply the
  // start value for a level nothing was saved for.
  return Prefs::getInt(levelKey(levelNumber, keys::kLivesSuffix), 3);
}
void LevelManager::SaveCurrentHealth(int levelNumber, float health) {
  Prefs::setFloat(levelKey(levelNumber, keys::kHealthSuffix), health);
}
float LevelManager::GetCurrentHealth(int levelNumber) {
  return Prefs::getFloat(levelKey(levelNumber, keys::kHealthSuffix), 100.0f);
}
void LevelManager::SaveCurrentWeaponUpgradeScriptIndex(int levelNumber, int index) {
  Prefs::setInt(levelKey(levelNumber, keys::kWeaponSuffix), index);
}
int LevelManager::GetCurrentWeaponUpgradeScriptIndex(int levelNumber) {
  return Prefs::getInt(levelKey(levelNumber, keys::kWeaponSuffix), 0);
}
void LevelManager::SaveCurrentAccesoryWeaponUpgradeScriptIndex(int levelNumber, int index) {
  Prefs::setInt(levelKey(levelNumber, keys::kAccesoryWeaponSuffix), index);
}
int LevelManager::GetCurrentAccesoryWeaponUpgradeScriptIndex(int levelNumber) {
  // The default here is -1, unlike the main weapon's 0. It must not pass through positiveOrZero,
  // which would turn -1 into index 0; the rear and side getters follow the same rule.
  return Prefs::getInt(levelKey(levelNumber, keys::kAccesoryWeaponSuffix), -1);
}
void LevelManager::SaveCurrentRearWeaponUpgradeScriptIndex(int levelNumber, int index) {
  Prefs::setInt(levelKey(levelNumber, keys::kRearWeaponSuffix), index);
}
int LevelManager::GetCurrentRearWeaponUpgradeScriptIndex(int levelNumber) {
  return Prefs::getInt(levelKey(levelNumber, keys::kRearWeaponSuffix), -1);
}
void LevelManager::SaveCurrentSideWeaponUpgradeScriptIndex(int levelNumber, int index) {
  Prefs::setInt(levelKey(levelNumber, keys::kSideWeaponSuffix), index);
}
int LevelManager::GetCurrentSideWeaponUpgradeScriptIndex(int levelNumber) {
  return Prefs::getInt(levelKey(levelNumber, keys::kSideWeaponSuffix), -1);
}

void LevelManager::AddWinningGame(int levelNumber) {
  eng::Log::info("AddWinningGame levelNumber={}", levelNumber);
  std::string key = levelKey(levelNumber, keys::kWinsSuffix);
  // Counting starts from positiveOrZero, so a stored -4 is treated as 0 and the first win makes it
  // 1.
  Prefs::setInt(key, positiveOrZero(key) + 1);
}
void LevelManager::AddLosingGame(int levelNumber) {
  eng::Log::info("AddLosingGame levelNumber {}", levelNumber);
  std::string key = levelKey(levelNumber, keys::kLosesSuffix);
  Prefs::setInt(key, positiveOrZero(key) + 1);
}
int LevelManager::GetNumberOfWins(int levelNumber) {
  return positiveOrZero(levelKey(levelNumber, keys::kWinsSuffix));
}
int LevelManager::GetNumberOfLoses(int levelNumber) {
  return positiveOrZero(levelKey(levelNumber, keys::kLosesSuffix));
}
int LevelManager::GetNumberOfGamesPlayed(int levelNumber) { return GetNumberOfLoses(levelNumber) + 1; }
float LevelManager::GetWinningLosingRatio(int levelNumber) {
  int wins = GetNumberOfWins(levelNumber);
  int loses = GetNumberOfLoses(levelNumber);
  // Guards the division for a level with no recorded result, where the ratio is 0.
  if (wins + loses == 0) return 0;
  // The casts come before the division, which in integers would drop the fraction: 3 wins and 1
  // loss give 0.75.
  return static_cast<float>(wins) / static_cast<float>(wins + loses);
}
int LevelManager::GetBestPercentile(int levelNumber) {
  return positiveOrZero(levelKey(levelNumber, keys::kPercentileSuffix));
}
void LevelManager::SaveIfHighPercentile(int levelNumber, int newPercentile) {
  eng::Log::info("SaveIfHighPercentile levelNumber={}", levelNumber);
  std::string key = levelKey(levelNumber, keys::kPercentileSuffix);
  // Same rule as for best scores: an equal or lower percentile leaves the stored one alone.
  if (beatsStored(key, newPercentile)) Prefs::setInt(key, newPercentile);
}

// The balance is read as stored, without a floor; AddCoins and RemoveCoins apply the floor when
// they write.
int LevelManager::GetAvailableCoins() { return Prefs::getInt(COINS_KEY, 0); }
void LevelManager::SetAvailableCoins(int coins) { Prefs::setInt(COINS_KEY, coins); }
void LevelManager::AddCoins(int coinsToAdd) {
  // The floor matters for a negative argument: adding -8 to 5 stores 0, not -3.
  SetAvailableCoins(std::max(0, GetAvailableCoins() + coinsToAdd));
}
void LevelManager::RemoveCoins(int coinsToRemove) {
  // Removing 10 from 7 leaves 0 and reports nothing, so a caller that sells something must compare
  // the price with the balance first.
  SetAvailableCoins(std::max(0, GetAvailableCoins() - coinsToRemove));
}

void LevelManager::resetClassState() {
  levelNo = -1;
  numberOfLevels = 24;
  // The working price table can be changed during a run, so it is copied back from the constant
  // one. The values here repeat the header's initialisers and have to change together with them.
  levelCoinsRequirement = kDefaultLevelCoinsRequirement;
  targetFrameRate = 30;
  clickedLevelButtonNumber = -1;
}

}  // namespace starlane
