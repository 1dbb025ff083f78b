#pragma once
// SDL events to the engine's raw input: keys by the names of keys.h, game pads
// through SDL's game-controller API (plugged in and out while the game runs),
// the mouse as the pointer and touches, all positioned in pixels from the
// bottom-left of the window.

union SDL_Event;

namespace eng {
class InputState;
}

namespace eng::sdl {

struct WindowMetrics {
  int widthPixels = 0;
  int heightPixels = 0;
  // Mouse positions come in window points; on a high-density display a point is several pixels.
  float pixelsPerPoint = 1;
};

// Feeds `state` whatever the event means to the game; other events are ignored.
// The window's width and density are read from the event's window.
void translateInputEvent(const SDL_Event& event, InputState& state, int windowHeightPixels);
void translateInputEvent(const SDL_Event& event, InputState& state, const WindowMetrics& window);

// Closes every game pad opened so far and forgets the fingers on the screen
// (before SDL shuts down, and between tests).
void resetInputTranslation();
// Game pads open right now.
int openControllerCount();

}  // namespace eng::sdl
