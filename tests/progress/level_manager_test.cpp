// The level progress store: defaults of a fresh store, values that survive a
// restart on a real preference file under their fixed key names, stored
// values at or below 0, and the coin and score rules.

#include "progress/level_manager.h"

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace starlane {
namespace {

using eng::Prefs;
using LM = LevelManager;

class LevelManagerTest : public eng::test::EngineTest {
 protected:
  // The entries of the preference file on disk, after a flush.
  nlohmann::json fileEntries() {
    // Writes are held in memory until a flush, so without it the file could lack the latest
    // values.
    engine().prefs().flush();
    std::ifstream in(prefsPath());
    return nlohmann::json::parse(in).at("entries");
  }
};

TEST_F(LevelManagerTest, ClassWideSettingsStartAsShipped) {
  EXPECT_EQ(LM::levelNo, -1);
  EXPECT_EQ(LM::numberOfLevels, 24);
  EXPECT_EQ(LM::targetFrameRate, 30);
  EXPECT_EQ(LM::clickedLevelButtonNumber, -1);
  EXPECT_EQ(LM::COINS_KEY, "coins");
  // Price of level N is entry N - 1.
  const std::vector<std::pair<int, int>> prices = {{1, 0},   {2, 5},   {3, 10},  {4, 10},  {5, 20},
                                                   {6, 20},  {7, 25},  {18, 25}, {19, 30}, {22, 30},
                                                   {23, 40}, {24, 40}, {27, 40}};
  // The prices are a sample, taken mostly where the price steps up: level 18 costs 25 and level 19
  // costs 30.
  for (auto [level, price] : prices)
    EXPECT_EQ(LM::levelCoinsRequirement[level - 1], price) << "level " << level;
}

TEST_F(LevelManagerTest, ResetRestoresTheShippedSettings) {
  LM::levelNo = 12;
  // Entry 3 is level 4, whose shipped price is 10. Changing a single element shows that the reset
  // restores the table's contents and not only plain numbers.
  LM::levelCoinsRequirement[3] = 999;
  eng::ClassState::resetAll();
  EXPECT_EQ(LM::levelNo, -1);
  EXPECT_EQ(LM::levelCoinsRequirement[3], 10);
}

TEST_F(LevelManagerTest, SceneNameIsLevelFollowedByTheNumber) {
  EXPECT_EQ(LM::GetGameSceneName(7), "Level7");
  EXPECT_EQ(LM::GetGameSceneName(12), "Level12");
}

TEST_F(LevelManagerTest, AFreshStoreReadsTheDefaults) {
  EXPECT_TRUE(LM::IsUnlocked(1));
  EXPECT_FALSE(LM::IsUnlocked(2));
  EXPECT_FALSE(LM::IsBeaten(1));
  EXPECT_EQ(LM::GetBestScore(5), 0);
  EXPECT_EQ(LM::GetNumberOfStars(5), 0);
  EXPECT_EQ(LM::GetStartingLevelScore(3), 0);
  EXPECT_EQ(LM::GetNumberOfLives(3), 3);
  EXPECT_FLOAT_EQ(LM::GetCurrentHealth(3), 100.0f);
  EXPECT_EQ(LM::GetCurrentWeaponUpgradeScriptIndex(3), 0);
  // The three extra slots start at -1, meaning empty, while the main weapon starts at index 0, a
  // real entry.
  EXPECT_EQ(LM::GetCurrentAccesoryWeaponUpgradeScriptIndex(3), -1);
  EXPECT_EQ(LM::GetCurrentRearWeaponUpgradeScriptIndex(3), -1);
  EXPECT_EQ(LM::GetCurrentSideWeaponUpgradeScriptIndex(3), -1);
  EXPECT_EQ(LM::GetNumberOfWins(3), 0);
  EXPECT_EQ(LM::GetNumberOfLoses(3), 0);
  EXPECT_EQ(LM::GetNumberOfGamesPlayed(3), 1);
  EXPECT_EQ(LM::GetBestPercentile(3), 0);
  EXPECT_EQ(LM::GetAvailableCoins(), 0);
  EXPECT_EQ(LM::GetTotalScore(), 0);
  // Reading writes nothing.
  EXPECT_FALSE(engine().prefs().dirty());
}

// Every write, under the key the save format fixes, read back after the game
// was closed and started again.
TEST_F(LevelManagerTest, ValuesSurviveARestartUnderTheirKeyNames) {
  // Writing and checking are separate functions because all writes happen before the restart and
  // all checks after it.
  struct Case {
    std::string key;
    std::function<void()> write;
    std::function<void()> check;
  };
  // Each value differs from what a fresh store returns, so a lost entry cannot pass for a kept
  // one. The rear slot, for example, stores 0 against a default of -1, and lives stores 1 against
  // 3.
  const std::vector<Case> cases = {
      {"level4isUnlocked", [] { LM::SetUnlocked(4); }, [] { EXPECT_TRUE(LM::IsUnlocked(4)); }},
      {"level4isBeaten", [] { LM::SetBeaten(4); }, [] { EXPECT_TRUE(LM::IsBeaten(4)); }},
      {"level4", [] { LM::SaveIfHighScore(4, 1250); }, [] { EXPECT_EQ(LM::GetBestScore(4), 1250); }},
      {"level4stars", [] { LM::SetNumberOfStars(4, 2); }, [] { EXPECT_EQ(LM::GetNumberOfStars(4), 2); }},
      {"level5StartingScore", [] { LM::SaveStartingLevelScore(5, 800); },
       [] { EXPECT_EQ(LM::GetStartingLevelScore(5), 800); }},
      {"level5Lives", [] { LM::SaveNumberOfLives(5, 1); }, [] { EXPECT_EQ(LM::GetNumberOfLives(5), 1); }},
      {"level5Health", [] { LM::SaveCurrentHealth(5, 42.5f); },
       [] { EXPECT_FLOAT_EQ(LM::GetCurrentHealth(5), 42.5f); }},
      {"level5WeaponUpgradeScriptIndex", [] { LM::SaveCurrentWeaponUpgradeScriptIndex(5, 2); },
       [] { EXPECT_EQ(LM::GetCurrentWeaponUpgradeScriptIndex(5), 2); }},
      {"level5AccesoryWeaponUpgradeScriptIndex",
       [] { LM::SaveCurrentAccesoryWeaponUpgradeScriptIndex(5, 1); },
       [] { EXPECT_EQ(LM::GetCurrentAccesoryWeaponUpgradeScriptIndex(5), 1); }},
      {"level5RearWeaponUpgradeScriptIndex", [] { LM::SaveCurrentRearWeaponUpgradeScriptIndex(5, 0); },
       [] { EXPECT_EQ(LM::GetCurrentRearWeaponUpgradeScriptIndex(5), 0); }},
      {"level5SideWeaponUpgradeScriptIndex", [] { LM::SaveCurrentSideWeaponUpgradeScriptIndex(5, 3); },
       [] { EXPECT_EQ(LM::GetCurrentSideWeaponUpgradeScriptIndex(5), 3); }},
      {"level6wins", [] { LM::AddWinningGame(6); }, [] { EXPECT_EQ(LM::GetNumberOfWins(6), 1); }},
      {"level6loses", [] { LM::AddLosingGame(6); }, [] { EXPECT_EQ(LM::GetNumberOfLoses(6), 1); }},
      {"level6percentile", [] { LM::SaveIfHighPercentile(6, 70); },
       [] { EXPECT_EQ(LM::GetBestPercentile(6), 70); }},
      {"coins", [] { LM::SetAvailableCoins(37); }, [] { EXPECT_EQ(LM::GetAvailableCoins(), 37); }},
  };
  for (const Case& c : cases) c.write();

  const nlohmann::json entries = fileEntries();
  for (const Case& c : cases) {
    ASSERT_TRUE(entries.contains(c.key)) << c.key;
    // Health is the only float. The unlocked and beaten flags are stored as integers.
    EXPECT_EQ(entries.at(c.key).at("type"), c.key == "level5Health" ? "float" : "int") << c.key;
  }
  // Equal sizes mean that no write left a second entry under some other key.
  EXPECT_EQ(entries.size(), cases.size());

  // The checks now run against values loaded from the file, not those still in memory.
  restart();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.check();
  }
}

TEST_F(LevelManagerTest, StoredValuesAtOrBelowZeroReadAsZero) {
  struct Case {
    std::string key;
    std::function<int()> read;
  };
  const std::vector<Case> cases = {
      {"level3", [] { return LM::GetBestScore(3); }},
      {"level3stars", [] { return LM::GetNumberOfStars(3); }},
      {"level3wins", [] { return LM::GetNumberOfWins(3); }},
      {"level3loses", [] { return LM::GetNumberOfLoses(3); }},
      {"level3percentile", [] { return LM::GetBestPercentile(3); }},
  };
  for (const Case& c : cases) {
    // Written straight to the preferences, so the value under test is the raw -5 and the clamping
    // seen is done by the getter.
    Prefs::setInt(c.key, -5);
    EXPECT_EQ(c.read(), 0) << c.key;
  }
  EXPECT_EQ(LM::GetNumberOfGamesPlayed(3), 1);
  // With no wins and no losses the ratio is 0, not a division by zero.
  EXPECT_FLOAT_EQ(LM::GetWinningLosingRatio(3), 0.0f);

  // Start values keep what is stored, negative or not: -1 is "empty slot".
  Prefs::setInt("level3AccesoryWeaponUpgradeScriptIndex", -1);
  Prefs::setInt("level3StartingScore", -20);
  EXPECT_EQ(LM::GetCurrentAccesoryWeaponUpgradeScriptIndex(3), -1);
  EXPECT_EQ(LM::GetStartingLevelScore(3), -20);
}

TEST_F(LevelManagerTest, ANegativeBestScoreIsBeatenByAnyPositiveScore) {
  Prefs::setInt("level4", -5);
  // The stored -5 counts as 0 in the comparison, so a score of 0 does not beat it and 1 does.
  EXPECT_FALSE(LM::IsHighScore(4, 0));
  EXPECT_TRUE(LM::IsHighScore(4, 1));
  LM::SaveIfHighScore(4, 1);
  EXPECT_EQ(Prefs::getInt("level4"), 1);
}

TEST_F(LevelManagerTest, HighScoresAreStoredOnlyWhenStrictlyBetter) {
  // The best score of a fresh store reads as 0, and 0 is not better than 0, so no key is created.
  LM::SaveIfHighScore(4, 0);
  EXPECT_FALSE(Prefs::hasKey("level4"));
  LM::SaveIfHighScore(4, 10);
  EXPECT_EQ(Prefs::getInt("level4"), 10);
  // The flush clears the dirty mark, so the next check can tell whether saving an equal score
  // wrote anything.
  engine().prefs().flush();
  EXPECT_FALSE(engine().prefs().dirty());
  LM::SaveIfHighScore(4, 10);
  EXPECT_FALSE(engine().prefs().dirty());  // an equal score writes nothing
  LM::SaveIfHighScore(4, 9);
  EXPECT_EQ(LM::GetBestScore(4), 10);
}

TEST_F(LevelManagerTest, PercentileFollowsTheHighScoreRuleAndLogs) {
  eng::test::LogCapture logs;
  LM::SaveIfHighPercentile(2, 0);
  EXPECT_FALSE(Prefs::hasKey("level2percentile"));
  LM::SaveIfHighPercentile(2, 55);
  // 40 is below the stored 55 and is dropped, so the best stays at 55.
  LM::SaveIfHighPercentile(2, 40);
  EXPECT_EQ(LM::GetBestPercentile(2), 55);
  EXPECT_TRUE(logs.contains("SaveIfHighPercentile levelNumber=2"));
}

TEST_F(LevelManagerTest, LevelOneIsUnlockedWhateverIsStored) {
  Prefs::setInt("level1isUnlocked", 0);
  EXPECT_TRUE(LM::IsUnlocked(1));
  Prefs::setInt("level2isUnlocked", 2);  // only 1 unlocks
  EXPECT_FALSE(LM::IsUnlocked(2));
}

TEST_F(LevelManagerTest, AKeyOfAnotherTypeReadsAsTheDefault) {
  // Nothing is converted between types, even where it would be easy: the text 5 does not become
  // five lives, the integer 40 is not taken as health, and the float 1 does not unlock.
  Prefs::setString("level3Lives", "5");
  Prefs::setInt("level3Health", 40);
  Prefs::setFloat("level3isUnlocked", 1.0f);
  Prefs::setString("coins", "100");
  EXPECT_EQ(LM::GetNumberOfLives(3), 3);
  EXPECT_FLOAT_EQ(LM::GetCurrentHealth(3), 100.0f);
  EXPECT_FALSE(LM::IsUnlocked(3));
  EXPECT_EQ(LM::GetAvailableCoins(), 0);
}

TEST_F(LevelManagerTest, PreviousLevelBeaten) {
  // Level 0 and negative numbers count as having their previous level beaten, with nothing stored.
  // For level 3 the answer depends on level 2.
  EXPECT_TRUE(LM::IsPreviousLevelBeaten(0));
  EXPECT_TRUE(LM::IsPreviousLevelBeaten(-3));
  EXPECT_FALSE(LM::IsPreviousLevelBeaten(3));
  LM::SetBeaten(2);
  EXPECT_TRUE(LM::IsPreviousLevelBeaten(3));
  EXPECT_FALSE(LM::IsPreviousLevelBeaten(2));  // level 1 is not beaten
}

TEST_F(LevelManagerTest, CoinsNeverGoBelowZero) {
  struct Case {
    int balance;
    std::function<void()> op;
    int expected;
  };
  // The limit applies to the result, not to the starting balance: -8 plus 3 is -5, which becomes
  // 0. Had the balance been raised to 0 first, the answer would be 3. A negative amount passed to
  // AddCoins is limited too, as 2 minus 3 gives 0.
  const std::vector<Case> cases = {
      {4, [] { LM::RemoveCoins(10); }, 0},  {2, [] { LM::AddCoins(-3); }, 0}, {2, [] { LM::AddCoins(5); }, 7},
      {30, [] { LM::RemoveCoins(25); }, 5}, {-8, [] { LM::AddCoins(3); }, 0},
  };
  for (const Case& c : cases) {
    LM::SetAvailableCoins(c.balance);
    c.op();
    EXPECT_EQ(LM::GetAvailableCoins(), c.expected) << "from " << c.balance;
  }
}

TEST_F(LevelManagerTest, WinsAndLossesCountUpFromWhatIsStored) {
  eng::test::LogCapture logs;
  // The stored -4 counts as 0 before the first win is added, so three wins give 3 and not -1.
  Prefs::setInt("level2wins", -4);
  LM::AddWinningGame(2);
  LM::AddWinningGame(2);
  LM::AddWinningGame(2);
  LM::AddLosingGame(2);
  EXPECT_EQ(LM::GetNumberOfWins(2), 3);
  EXPECT_EQ(LM::GetNumberOfLoses(2), 1);
  EXPECT_EQ(LM::GetNumberOfGamesPlayed(2), 2);
  // Three wins out of four finished games make 0.75. Level 9 has no games and gives 0.
  EXPECT_FLOAT_EQ(LM::GetWinningLosingRatio(2), 0.75f);
  EXPECT_FLOAT_EQ(LM::GetWinningLosingRatio(9), 0.0f);
  EXPECT_TRUE(logs.contains("AddWinningGame levelNumber=2"));
  EXPECT_TRUE(logs.contains("AddLosingGame levelNumber 2"));
}

TEST_F(LevelManagerTest, TotalScoreAddsTheBestScoresOfLevelsOneTo99) {
  Prefs::setInt("level1", 100);
  Prefs::setInt("level24", 250);
  Prefs::setInt("level7", -40);  // counts as 0
  Prefs::setInt("level99", 1);
  Prefs::setInt("level100", 5000);  // past the range
  Prefs::setInt("level0", 5000);
  // 100 + 250 + 0 + 1 = 351. Levels 0 and 100 lie just outside the range, so an error of one at
  // either end would add 5000.
  EXPECT_EQ(LM::GetTotalScore(), 351);
}

TEST_F(LevelManagerTest, StarsFromScoreAreCappedAtThree) {
  // Each full 15 points earn a star: 14 gives none, 44 gives two, and 45 gives three. A score of
  // 1000 would be 66 stars without the cap. The pairs sit on both sides of the first and last
  // step.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {14, 0}, {15, 1}, {44, 2}, {45, 3}, {1000, 3}};
  for (auto [score, stars] : cases) EXPECT_EQ(LM::CountNumberOfStarsFromScore(1, score), stars) << score;
}

}  // namespace
}  // namespace starlane
