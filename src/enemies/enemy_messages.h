#pragma once
// Names of the messages an enemy sends to its group and to its own behaviours.

#include <string_view>

namespace starlane::msg {

// Enemy -> up through its parents (a formation or combo); Invisible carries
// the enemy.
inline constexpr std::string_view ChildBecameVisible = "ChildBecameVisible";
inline constexpr std::string_view ChildBecameInvisible = "ChildBecameInvisible";
// Dying enemy -> the behaviours on its own object.
inline constexpr std::string_view BehaviorOwnerDied = "BehaviorOwnerDied";

}  // namespace starlane::msg
