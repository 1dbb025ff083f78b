#pragma once
// Every key the game keeps in the preference store. These names, their types
// and their defaults are the save format: players' files hold them, so none
// of them may change.
//
// Per-level keys are "level" + N + suffix (N in decimal, no leading zeros);
// LevelManager builds them. The rest are listed here.

#include <string_view>

namespace starlane::pref_keys {

// "level" + N + one of these. The best score has no suffix.
inline constexpr std::string_view kLevelPrefix = "level";
inline constexpr std::string_view kBestScoreSuffix = "";                       // int, 0
inline constexpr std::string_view kUnlockedSuffix = "isUnlocked";              // int, 0 (1 = unlocked)
inline constexpr std::string_view kBeatenSuffix = "isBeaten";                  // int, 0 (1 = beaten)
inline constexpr std::string_view kStarsSuffix = "stars";                      // int, 0
inline constexpr std::string_view kStartingScoreSuffix = "StartingScore";      // int, 0
inline constexpr std::string_view kLivesSuffix = "Lives";                      // int, 3
inline constexpr std::string_view kHealthSuffix = "Health";                    // float, 100
inline constexpr std::string_view kWeaponSuffix = "WeaponUpgradeScriptIndex";  // int, 0
inline constexpr std::string_view kAccesoryWeaponSuffix = "AccesoryWeaponUpgradeScriptIndex";  // int, -1
inline constexpr std::string_view kRearWeaponSuffix = "RearWeaponUpgradeScriptIndex";          // int, -1
inline constexpr std::string_view kSideWeaponSuffix = "SideWeaponUpgradeScriptIndex";          // int, -1
inline constexpr std::string_view kWinsSuffix = "wins";                                        // int, 0
inline constexpr std::string_view kLosesSuffix = "loses";                                      // int, 0
inline constexpr std::string_view kPercentileSuffix = "percentile";                            // int, 0

// The saved run, written by the main game controller.
inline constexpr const char* kGameState = "Game state";      // text, "menu" (stored when missing)
inline constexpr const char* kPlayerScore = "Player score";  // int
inline constexpr const char* kPlayerLifes =
    "Player lifes";  // int, the ship's base lives (stored when missing)
inline constexpr const char* kSpawnPosition = "Spawn position";  // float, 0
inline constexpr const char* kLevel = "Level";                   // int, 1 (stored when missing)
inline constexpr const char* kGiveCoins = "Give coins";          // int, 1 (stored when missing); 2 = on

// Settings.
inline constexpr const char* kCoins = "coins";                                      // int, 0
inline constexpr const char* kSoundVolume = "soundVolume";                          // float, 0..1
inline constexpr const char* kMusicVolume = "musicVolume";                          // float, 0..1
inline constexpr const char* kSoundIsOn = "soundIsOn";                              // text, "true"
inline constexpr const char* kMusicIsOn = "musicIsOn";                              // text, "true"
inline constexpr const char* kHasSeenTutorialPrefix = "hasSeenTutorial_";           // + section name; int, 0
inline constexpr const char* kKeypadVisible = "keypadVisible";                      // int
inline constexpr const char* kTouchControls = "touchControls";  // int, 0 auto, 1 follow the pointer, 2 on-screen pad
inline constexpr const char* kLastUnlockedLevelNumber = "lastUnlockedLevelNumber";  // int
inline constexpr const char* kLastWorldSelectScrollYPos = "lastWorldSelectScrollYPos";              // float
inline constexpr const char* kGdprNpa = "GDPR_npa";                                                 // text
inline constexpr const char* kRateDialogPlayerHasRated = "rate_dialog_player_has_rated";            // text
inline constexpr const char* kHasSignedInToGameService = "hasSignedInToGameService";                // int
inline constexpr const char* kHasPromptedToLoginToSubmitScore = "hasPromptedToLoginToSubmitScore";  // int

}  // namespace starlane::pref_keys
