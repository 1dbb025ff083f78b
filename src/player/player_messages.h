#pragma once
// Names of the ship's messages that scenes set on pickups, triggers and
// bosses (`messageToSendPlayer`, `messageToSendUponDeath`). None takes an
// argument.

#include <string_view>

namespace starlane::msg {

inline constexpr std::string_view BossDefeated = "BossDefeated";
inline constexpr std::string_view AddLifeItemUpgrade = "AddLifeItemUpgrade";
inline constexpr std::string_view AddHealthItemUpgrade = "AddHealthItemUpgrade";
inline constexpr std::string_view DropBombItemUpgrade = "DropBombItemUpgrade";
inline constexpr std::string_view EnableShield = "EnableShield";
inline constexpr std::string_view BonusScoreUpgrade = "BonusScoreUpgrade";
inline constexpr std::string_view UpgradeSpeed = "UpgradeSpeed";

}  // namespace starlane::msg
