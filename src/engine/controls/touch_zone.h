#pragma once
// What the on-screen controls share: a zone on the screen, the finger (or left mouse button)
// that pressed inside it, and placing a control's object on the canvas camera.
//
// A control only takes a press that begins inside its zone; the finger then stays its own,
// wherever it slides, until it lifts. A finger that lands elsewhere and slides in is ignored,
// so dragging the ship never trips a fire button.

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Camera;
class Transform;

// A rectangle in screen pixels (bottom-left origin), or in fractions of the screen.
struct TouchZone {
  Rect rect;
  bool viewport = false;

  // The zone in pixels on the current screen.
  Rect screenRect() const;
};

class TouchLatch {
 public:
  static constexpr int kMouse = -1;  // the finger id standing for the left mouse button

  // Follows the latched finger, or latches a new press inside `zone` (pixels). Touches win over
  // the mouse: the mouse is only read while no finger is on the screen.
  void update(const Rect& zone);
  void reset();

  bool held() const { return held_; }
  bool pressed() const { return pressed_; }    // the press began this frame
  bool released() const { return released_; }  // it ended this frame
  int finger() const { return finger_; }
  Vec2 position() const { return position_; }            // where the finger is (or lifted)
  Vec2 pressPosition() const { return pressPosition_; }  // where it came down

 private:
  void latch(int finger, Vec2 at);

  int finger_ = kMouse;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  Vec2 position_;
  Vec2 pressPosition_;
};

// The camera that draws the touch controls: `preferred` when set, else the one named
// "GUICamera", else the main camera; null when there is none.
Camera* canvasCamera(const Ref<Camera>& preferred);
// Puts `t` under a screen point, `distance` in front of the camera.
void placeAtScreenPoint(Transform& t, const Camera& camera, Vec2 screen, float distance);

}  // namespace eng
