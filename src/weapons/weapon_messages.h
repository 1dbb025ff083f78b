#pragma once
// Names of the damage messages, sent by shots, contacts and the blast to the
// ship and the enemies (and up through their parents).

#include <string_view>

namespace starlane::msg {

// The argument is the damage amount; an int or a float.
inline constexpr std::string_view ApplyDamageMessageReceiver = "ApplyDamageMessageReceiver";
// The argument is the hitting projectile; the enemy reads its damage.
inline constexpr std::string_view ApplyDamageFromPlayerBulletMessageReceiver =
    "ApplyDamageFromPlayerBulletMessageReceiver";
// Sub-shot -> its parent shot; the argument is the removed sub-shot.
inline constexpr std::string_view OnSubBulletDestroyed = "OnSubBulletDestroyed";

}  // namespace starlane::msg
