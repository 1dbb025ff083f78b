#pragma once
// Names of the level's messages that more than one class sends or handles.
// A handler's name is its method's (STARLANE_MSG), so these must match them.

#include <string_view>

namespace starlane::msg {

// MainScript -> every object, when the game clock stops and starts again.
inline constexpr std::string_view OnPauseGame = "OnPauseGame";
inline constexpr std::string_view OnResumeGame = "OnResumeGame";
// Volume sliders -> every object; the argument is the volume, 0 to 100.
inline constexpr std::string_view OnSoundVolumeChanged = "OnSoundVolumeChanged";
inline constexpr std::string_view OnMusicVolumeChanged = "OnMusicVolumeChanged";
// Also the engine's own visibility hook, which MainScript sends to hide what
// its camera sweeps past.
inline constexpr std::string_view OnBecameInvisible = "OnBecameInvisible";

}  // namespace starlane::msg
