#pragma once
// Link buttons show only when their page is configured: a button that does
// nothing when pressed would only puzzle the player.

#include "engine/core/scene_object.h"

#include <string_view>

namespace starlane {

inline void ShowLinkButtonIfConfigured(eng::SceneObject* button, std::string_view url) {
  if (button) button->setActive(!url.empty());
}

}  // namespace starlane
