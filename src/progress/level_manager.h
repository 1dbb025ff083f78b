#pragma once
// LevelManager: the class-wide gateway to the player's per-level progress
// (unlocks, beaten marks, best scores, stars, the ship's start values, coins)
// and the settings of the level sequence.
//
// Everything is read from the preference store on each call, so it is always
// what the file holds. A missing key, or one stored with another type, reads
// as the default; counts and scores stored at 0 or below read as 0.

#include "engine/core/class_state.h"

#include <array>
#include <string>
#include <string_view>

namespace starlane {

class LevelManager {
 public:
  static inline int levelNo = -1;  // the current level, shared by all scenes
  static inline int numberOfLevels = 24;
  // Entry i is the coin price of level i + 1; the game uses the first 24.
  static constexpr std::array<int, 27> kDefaultLevelCoinsRequirement = {0,  5,  10, 10, 20, 20, 25, 25, 25,
                                                                        25, 25, 25, 25, 25, 25, 25, 25, 25,
                                                                        30, 30, 30, 30, 40, 40, 40, 40, 40};
  static inline std::array<int, 27> levelCoinsRequirement = kDefaultLevelCoinsRequirement;
  static inline int targetFrameRate = 30;
  static inline int clickedLevelButtonNumber = -1;
  static inline const std::string COINS_KEY = "coins";

  // "Level" followed by the number: the scene that plays level N.
  static std::string GetGameSceneName(int levelNumber);

  static bool IsUnlocked(int levelNumber);
  static void SetUnlocked(int levelNumber);
  static bool IsBeaten(int levelNumber);
  static void SetBeaten(int levelNumber);
  static bool IsPreviousLevelBeaten(int levelNumber);

  static int GetBestScore(int levelNumber);
  static bool IsHighScore(int levelNumber, int newScore);
  static void SaveIfHighScore(int levelNumber, int newScore);
  static int GetTotalScore();  // best scores of levels 1 to 99
  static int GetNumberOfStars(int levelNumber);
  static void SetNumberOfStars(int levelNumber, int numberOfStars);
  static int CountNumberOfStarsFromScore(int levelNumber, int score);

  // The ship's start values for a level: written at the end of the level before.
  static void SaveStartingLevelScore(int levelNumber, int score);
  static int GetStartingLevelScore(int levelNumber);
  static void SaveNumberOfLives(int levelNumber, int lives);
  static int GetNumberOfLives(int levelNumber);
  static void SaveCurrentHealth(int levelNumber, float health);
  static float GetCurrentHealth(int levelNumber);
  static void SaveCurrentWeaponUpgradeScriptIndex(int levelNumber, int index);
  static int GetCurrentWeaponUpgradeScriptIndex(int levelNumber);
  static void SaveCurrentAccesoryWeaponUpgradeScriptIndex(int levelNumber, int index);
  static int GetCurrentAccesoryWeaponUpgradeScriptIndex(int levelNumber);
  static void SaveCurrentRearWeaponUpgradeScriptIndex(int levelNumber, int index);
  static int GetCurrentRearWeaponUpgradeScriptIndex(int levelNumber);
  static void SaveCurrentSideWeaponUpgradeScriptIndex(int levelNumber, int index);
  static int GetCurrentSideWeaponUpgradeScriptIndex(int levelNumber);

  static void AddWinningGame(int levelNumber);
  static void AddLosingGame(int levelNumber);
  static int GetNumberOfWins(int levelNumber);
  static int GetNumberOfLoses(int levelNumber);
  static int GetNumberOfGamesPlayed(int levelNumber);
  static float GetWinningLosingRatio(int levelNumber);
  static int GetBestPercentile(int levelNumber);
  static void SaveIfHighPercentile(int levelNumber, int newPercentile);

  static int GetAvailableCoins();
  static void SetAvailableCoins(int coins);
  static void AddCoins(int coinsToAdd);
  static void RemoveCoins(int coinsToRemove);

  // "level" + N + suffix.
  static std::string levelKey(int levelNumber, std::string_view suffix);

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
