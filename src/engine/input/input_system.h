#pragma once
// InputSystem: the engine's input service. It owns the InputState the platform
// feeds between frames and latches it at the start of each frame, so every
// read in a frame agrees. A recorded run (docs/input-format.md) can stand in
// for the player, and a live run can be recorded.
//
// Game code reads it through the Input statics:
//   if (eng::Input::getButtonDown("Fire1")) Fire();
//   float h = eng::Input::getAxisRaw("Horizontal");

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_state.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(InputBindings bindings = InputBindings::defaults());
  ~InputSystem() override;

  // What the frame reads.
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }
  // Where the platform feeds the player's events: the state itself, except
  // while a recording plays, when they are dropped so the replay stays exact.
  InputState& liveInput() { return playback_ ? discard_ : state_; }

  // Plays the recording from its first frame, starting with the next frame.
  void setPlayback(InputPlayback playback);
  void clearPlayback();
  bool playingBack() const { return playback_.has_value(); }
  // Every frame of the recording has been fed (input stays as it was left).
  bool playbackFinished() const { return playback_ && playbackFrame_ >= playback_->frameCount(); }

  // Records every event from now on, frame 0 being the next frame.
  void startRecording(RecordingHeader header = {});
  // Null when not recording.
  const InputRecorder* recorder() const { return recorder_.get(); }
  // Ends the recording and writes it; false (logged) when it cannot be written.
  bool stopRecording(const std::string& path);

  void beginFrame(float unscaledDt) override;

 private:
  InputState state_;
  InputState discard_;
  std::optional<InputPlayback> playback_;
  int playbackFrame_ = 0;
  std::unique_ptr<InputRecorder> recorder_;
};

// Adds the input system once, with the bindings of assets/input/bindings.json and the player's
// own keys from the save (control_bindings.h) over them.
InputSystem& installInput(Engine& engine);
// The running engine's input system, or null when input is not installed.
InputSystem* inputSystem();

// The game's view of this frame's input. Without an input system nothing is pressed.
class Input {
 public:
  static bool getKey(std::string_view name);
  static bool getKeyDown(std::string_view name);
  static bool getKeyUp(std::string_view name);
  static bool getKey(Key key);
  static bool getKeyDown(Key key);
  static bool getKeyUp(Key key);
  // Any key, pad or mouse button went down this frame.
  static bool anyKeyDown();
  // Takes this press of a key from every reader after this one, its release too
  // (InputState::useUp).
  static void useUp(std::string_view name);
  static bool anyKey();

  static bool getButton(std::string_view name);
  static bool getButtonDown(std::string_view name);
  static bool getButtonUp(std::string_view name);
  static float getAxis(std::string_view name);
  static float getAxisRaw(std::string_view name);

  static int touchCount();
  // A default touch (logged) when i is out of range.
  static Touch getTouch(int i);

  // The pointer in pixels from the bottom-left: the first touch, else the mouse.
  static Vec3 mousePosition();
  // 0 left (or a finger), 1 right, 2 middle.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool mousePresent();
  // The last pointer the player used was a finger.
  static bool lastPointerWasTouch();

  // The state behind these reads; an empty one without an input system.
  static const InputState& state();
};

}  // namespace eng
