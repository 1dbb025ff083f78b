#pragma once
// What the player is pressing, as the game reads it during one frame.
//
// The backend (or a recording) feeds raw events between frames; beginFrame() latches them, so
// every read in a frame sees the same state. Each key changes at most once per frame: a press
// and release that arrive between two frames read as down in one frame and up in the next,
// never lost. The same holds for a touch that begins and ends between two frames.

#include "engine/core/math.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_event.h"
#include "engine/input/keys.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels from the bottom-left
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // 2 for the second of two quick taps at one place, and so on
};

class InputState {
 public:
  // A new touch continues a tap sequence when it begins this soon after, and this close to,
  // where the last one ended.
  static constexpr float kMultiTapTime = 0.3f;
  static constexpr float kMultiTapDistance = 40.0f;

  explicit InputState(InputBindings bindings = InputBindings::defaults());

  void setBindings(InputBindings bindings);
  const InputBindings& bindings() const { return bindings_; }

  // Raw events, between frames. Unknown names log a warning and are dropped.
  void keyEvent(std::string_view name, bool down);
  void keyEvent(Key key, bool down);
  void padButtonEvent(int index, bool down);
  // "leftx"/"lefty" in -1..1 (+y = stick pushed up), triggers in 0..1.
  void padAxisEvent(std::string_view axisName, float value);
  void padAxisEvent(PadAxis axis, float value);
  // Mouse motion, and a mouse button (0 left, 1 right, 2 middle) going down or up at a place.
  void pointerEvent(Vec2 position);
  void pointerEvent(Vec2 position, int button, bool down);
  // Began, Moved, Ended or Cancelled; Stationary is what a touch without events reads as.
  void touchEvent(int fingerId, TouchPhase phase, Vec2 position);
  void setMousePresent(bool present);
  // Any of the above in recorded form.
  void event(const InputEvent& e);

  // Latches the events fed since the last call and advances the smoothed axes by dt (real
  // seconds, so menus still move while the game clock is stopped).
  void beginFrame(float dt);

  // This press of `key` is taken: from now on it reads as not pressed, not held and, when it
  // goes up, not released, and the buttons it alone holds let go the same way. A page that
  // takes a key press (a rebind, a back key) keeps it from the game's own reads of that key.
  void useUp(Key key);

  bool getKey(Key key) const;
  bool getKeyDown(Key key) const;
  bool getKeyUp(Key key) const;
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;
  bool getKeyUp(std::string_view name) const;

  // Named buttons: held while any bound key is held; down/up when that changes.
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  // Named axes. Raw: -1, 0 or 1 from keys and the d-pad, or the stick past its dead zone,
  // whichever is pushed further. Smoothed: follows the raw value at the binding's speeds.
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;
  float padAxis(PadAxis axis) const { return padAxes_[static_cast<int>(axis)]; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // The primary pointer: the left mouse button or any finger on the screen.
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerHeld_ && !pointerHeldBefore_; }
  bool pointerUp() const { return !pointerHeld_ && pointerHeldBefore_; }
  // The first touch while there is one, else the mouse.
  Vec2 pointerPosition() const;
  bool getMouseButton(int button) const { return getKey(mouseButtonKey(button)); }
  bool getMouseButtonDown(int button) const { return getKeyDown(mouseButtonKey(button)); }
  bool getMouseButtonUp(int button) const { return getKeyUp(mouseButtonKey(button)); }
  bool mousePresent() const { return mousePresent_; }
  // Whether the last pointer the player used was a finger (a touch began since the mouse last
  // moved or clicked). False until either happens.
  bool lastPointerWasTouch() const { return lastPointerWasTouch_; }

  // Game time is not input time: this only counts beginFrame() dt, for tap sequences.
  float time() const { return time_; }

  // Sees every raw event and frame boundary (the recorder); nullptr to detach.
  void setListener(InputListener* listener) { listener_ = listener; }

 private:
  struct AxisState {
    float raw = 0;
    float smoothed = 0;
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TouchRecord {
    Touch touch;
    bool changedThisFrame = false;  // began or ended in the frame being latched
  };

  void push(const InputEvent& e);
  // False when the event has to wait for the next frame.
  bool apply(const InputEvent& e, std::array<bool, kKeyCount>& keyChanged, std::vector<TouchRecord>& live);
  bool applyKey(Key key, bool down, std::array<bool, kKeyCount>& keyChanged);
  bool applyTouch(const InputEvent& e, std::vector<TouchRecord>& live);
  void updateAxes(float dt);
  void updateButtons();
  void warnOnce(std::string_view what, std::string_view name) const;
  static int index(Key key) { return static_cast<int>(key); }

  InputBindings bindings_;
  std::vector<AxisState> axisStates_;      // parallel to bindings_.axes()
  std::vector<ButtonState> buttonStates_;  // parallel to bindings_.buttons()

  std::vector<InputEvent> pending_;  // fed since the last beginFrame, plus what had to wait
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> up_{};
  std::array<float, kPadAxisCount> padAxes_{};
  std::vector<Touch> touches_;
  Vec2 mousePosition_;
  bool mousePresent_ = false;
  bool lastPointerWasTouch_ = false;
  bool pointerHeld_ = false;
  bool pointerHeldBefore_ = false;

  float time_ = 0;
  float lastTapEndTime_ = -1000;
  Vec2 lastTapPosition_;
  int lastTapCount_ = 0;

  InputListener* listener_ = nullptr;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
