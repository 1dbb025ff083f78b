#pragma once
// Recorded input: the raw events of a run, frame by frame, in a small text format that a
// person or a script can also write (docs/input-format.md). A headless run replays one with
// the same seed, frame time and screen size and gets the same frames.

#include "engine/input/input_event.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class InputState;

// Frame times a run accepts, from a recording or the command line: above 0, at most one second.
inline constexpr float kMaxFrameTime = 1.0f;
constexpr bool isValidFrameTime(double seconds) {
  // Judged as the float the engine steps with: 1e-300 is 0 there.
  return seconds > 0 && seconds <= kMaxFrameTime && static_cast<float>(seconds) > 0;
}
// Frame numbers stay below this, so counting one past the last never overflows (about 200 days).
inline constexpr int kMaxRecordedFrames = 1 << 30;

struct RecordingHeader {
  std::uint32_t seed = 0;  // as --seed takes it
  float frameTime = 1.0f / 60.0f;  // seconds per frame, fixed
  int screenWidth = 1280;
  int screenHeight = 720;

  bool operator==(const RecordingHeader&) const = default;
};

// One event as a recording line writes it, e.g. "key down left shift" or "touch 2 began 10 20".
std::string formatInputEvent(const InputEvent& event);

// Attach with InputState::setListener(). Events fed before the n-th beginFrame() (counting
// from 0) belong to frame n.
class InputRecorder final : public InputListener {
 public:
  explicit InputRecorder(RecordingHeader header = {});

  void onInputEvent(const InputEvent& event) override;
  void onBeginFrame(float dt) override;

  const RecordingHeader& header() const { return header_; }
  // Frames begun so far.
  int frameCount() const { return frame_; }
  std::string text() const;
  // Writes through a temporary file renamed into place; logs an error and returns false when any
  // step fails (a full disk, an unwritable folder).
  bool write(const std::string& path) const;

 private:
  RecordingHeader header_;
  int frame_ = 0;
  std::vector<std::pair<int, InputEvent>> events_;
};

class InputPlayback {
 public:
  // Errors come back as "line N: what is wrong".
  static std::optional<InputPlayback> parse(std::string_view text, std::string* error = nullptr);
  // Also logs the error, prefixed with the path. Only regular files up to kMaxFileBytes are read.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;
  static std::optional<InputPlayback> load(const std::string& path, std::string* error = nullptr);

  const RecordingHeader& header() const { return header_; }
  // Frames the recording covers: its "end" line, or one past the last frame with events.
  int frameCount() const { return frameCount_; }
  const std::vector<InputEvent>& eventsAt(int frameIndex) const;

  // Feeds frame frameIndex's events; call it just before state.beginFrame().
  void feed(int frameIndex, InputState& state) const;

 private:
  RecordingHeader header_;
  int frameCount_ = 0;
  std::map<int, std::vector<InputEvent>> frames_;
};

}  // namespace eng
