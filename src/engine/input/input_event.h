#pragma once
// One raw input event as a backend (or a recording) delivers it between two frames.

#include "engine/core/math.h"
#include "engine/input/keys.h"

namespace eng {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct InputEvent {
  enum class Type : std::uint8_t {
    Key,            // key, down (pad and mouse buttons are keys too)
    PadAxis,        // axis, value
    PointerMove,    // position
    PointerButton,  // key (a mouse key), down, position
    Touch,          // fingerId, phase, position
    MousePresence,  // down = a mouse is connected
  };

  Type type = Type::Key;
  Key key = Key::None;
  bool down = false;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;
  Vec2 position;  // pixels from the bottom-left of the screen
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;

  static InputEvent keyEvent(Key k, bool isDown) {
    InputEvent e;
    e.type = Type::Key;
    e.key = k;
    e.down = isDown;
    return e;
  }
  static InputEvent padAxis(PadAxis a, float v) {
    InputEvent e;
    e.type = Type::PadAxis;
    e.axis = a;
    e.value = v;
    return e;
  }
  static InputEvent pointerMove(Vec2 p) {
    InputEvent e;
    e.type = Type::PointerMove;
    e.position = p;
    return e;
  }
  static InputEvent pointerButton(Key mouseKey, bool isDown, Vec2 p) {
    InputEvent e;
    e.type = Type::PointerButton;
    e.key = mouseKey;
    e.down = isDown;
    e.position = p;
    return e;
  }
  static InputEvent touch(int finger, TouchPhase ph, Vec2 p) {
    InputEvent e;
    e.type = Type::Touch;
    e.fingerId = finger;
    e.phase = ph;
    e.position = p;
    return e;
  }
  static InputEvent mousePresence(bool present) {
    InputEvent e;
    e.type = Type::MousePresence;
    e.down = present;
    return e;
  }

  bool operator==(const InputEvent&) const = default;
};

// Sees every raw event an InputState accepts and every frame boundary; the recorder is one.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void onInputEvent(const InputEvent& event) = 0;
  virtual void onBeginFrame(float dt) = 0;
};

}  // namespace eng
