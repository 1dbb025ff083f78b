/*
 * Turns raw input events into lines of text and such lines back into events. InputRecorder hears
 * each event and frame start from an InputState, stamps the event with the number of frames begun
 * so far, and text() prints a header, one line per frame that had events, and an end line.
 * InputPlayback::parse goes the other way: small helpers read words and numbers and throw
 * ParseError at the first mistake, and parse catches it and adds the line number. A replay then
 * calls feed() for a frame just before the state's beginFrame(), which applies the queued events.
 */
#include "engine/input/input_recording.h"

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

constexpr std::string_view kMagic = "starlane-input";
constexpr int kVersion = 1;
constexpr int kMaxScreenSide = 16384;

// Strips '\r' as well as blanks, because parse() splits on '\n' alone and a file with CRLF line
// ends would otherwise keep a '\r' on each line.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Runs of blanks count as one separator, so the result holds no empty words. The words are views
// into s, and parseEvent relies on that to work out where a word sits in its text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Succeeds only if the whole of s is one number in the range of T: "12x", " 12" and "+12" fail,
// and so does "-1" for an unsigned T. On failure out may already have been overwritten, so callers
// must go by the result.
template <class T>
bool parseNumber(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // from_chars also reads "inf" and "nan", which must not get into positions, axis values or the
  // frame time.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// Carries a message from the helpers up to InputPlayback::parse, which catches it there, so
// callers of parse see a nullopt and not this exception.
struct ParseError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw ParseError{std::move(message)}; }

float floatWord(std::string_view s, std::string_view what) {
  float v = 0;
  if (!parseNumber(s, v)) fail(fmt::format("{} '{}' is not a number", what, s));
  return v;
}

int intWord(std::string_view s, std::string_view what) {
  int v = 0;
  if (!parseNumber(s, v)) fail(fmt::format("{} '{}' is not a whole number", what, s));
  return v;
}

bool downOrUp(std::string_view s, std::string_view event) {
  if (s == "down") return true;
  if (s == "up") return false;
  fail(fmt::format("'{}' needs down or up, not '{}'", event, s));
}

void expectCount(const std::vector<std::string_view>& w, std::size_t n, std::string_view usage) {
  if (w.size() != n) fail(fmt::format("expected '{}'", usage));
}

// Reads one event such as "pointer down 0 100 200". The text must be trimmed and not empty, since
// w[0] is read unchecked; parse() skips empty items before calling. Every branch either returns an
// event or ends in fail().
InputEvent parseEvent(std::string_view text) {
  const std::vector<std::string_view> w = words(text);
  const std::string_view kind = w[0];
  if (kind == "key") {
    if (w.size() < 3) fail("expected 'key down|up <key name>'");
    const bool down = downOrUp(w[1], "key");
    // Key names may contain spaces, so the name is all the text after the second word. In "key
    // down left shift" the word "down" starts at 4 and is 4 long, so the name is cut from offset 8
    // and trimmed to "left shift".
    const std::string_view name =
        trim(text.substr(static_cast<std::size_t>(w[1].data() - text.data()) + w[1].size()));
    const std::optional<Key> key = keyFromName(name);
    if (!key) fail(fmt::format("unknown key '{}'", name));
    return InputEvent::keyEvent(*key, down);
  }
  if (kind == "pad") {
    expectCount(w, 3, "pad down|up <button 0-15>");
    const bool down = downOrUp(w[1], "pad");
    const int index = intWord(w[2], "pad button");
    if (padButtonKey(index) == Key::None) fail(fmt::format("pad button {} is not 0 to 15", index));
    // Pad buttons are keys, so this gives the same event type as a "key" line.
    return InputEvent::keyEvent(padButtonKey(index), down);
  }
  if (kind == "axis") {
    expectCount(w, 3, "axis <leftx|lefty|rightx|righty|lefttrigger|righttrigger> <value>");
    const std::optional<PadAxis> axis = padAxisFromName(w[1]);
    if (!axis)
      fail(fmt::format("unknown pad axis '{}' (leftx, lefty, rightx, righty, lefttrigger, righttrigger)",
                       w[1]));
    const float value = floatWord(w[2], "axis value");
    // A value out of range is an error here, whereas InputState::padAxisEvent clamps live values.
    if (value < -1 || value > 1) fail(fmt::format("axis value {} is outside -1 to 1", w[2]));
    return InputEvent::padAxis(*axis, value);
  }
  if (kind == "pointer") {
    if (w.size() >= 2 && w[1] == "move") {
      expectCount(w, 4, "pointer move <x> <y>");
      return InputEvent::pointerMove({floatWord(w[2], "x"), floatWord(w[3], "y")});
    }
    if (w.size() < 2 || (w[1] != "down" && w[1] != "up")) fail("expected 'pointer move|down|up ...'");
    expectCount(w, 5, "pointer down|up <button 0-2> <x> <y>");
    const int button = intWord(w[2], "mouse button");
    if (mouseButtonKey(button) == Key::None) fail(fmt::format("mouse button {} is not 0 to 2", button));
    return InputEvent::pointerButton(mouseButtonKey(button), w[1] == "down",
                                     {floatWord(w[3], "x"), floatWord(w[4], "y")});
  }
  if (kind == "touch") {
    expectCount(w, 5, "touch <finger id> began|moved|ended|cancelled <x> <y>");
    const int finger = intWord(w[1], "finger id");
    // Left unset here because each branch below either assigns it or throws.
    TouchPhase phase;
    if (w[2] == "began")
      phase = TouchPhase::Began;
    else if (w[2] == "moved")
      phase = TouchPhase::Moved;
    else if (w[2] == "ended")
      phase = TouchPhase::Ended;
    else if (w[2] == "cancelled")
      phase = TouchPhase::Cancelled;
    else if (w[2] == "stationary")
      fail("'stationary' is not an event: a touch without events stays put");
    else
      fail(fmt::format("unknown touch phase '{}' (began, moved, ended, cancelled)", w[2]));
    return InputEvent::touch(finger, phase, {floatWord(w[3], "x"), floatWord(w[4], "y")});
  }
  if (kind == "mouse") {
    expectCount(w, 2, "mouse present|absent");
    if (w[1] == "present") return InputEvent::mousePresence(true);
    if (w[1] == "absent") return InputEvent::mousePresence(false);
    fail(fmt::format("expected 'mouse present' or 'mouse absent', not 'mouse {}'", w[1]));
  }
  fail(fmt::format("unknown event '{}' (key, pad, axis, pointer, touch, mouse)", kind));
}

// After the magic word and the version the fields may come in any order, but each must appear
// exactly once. The defaults in RecordingHeader therefore don't stand in for a field that was left
// out.
RecordingHeader parseHeader(std::string_view line) {
  const std::vector<std::string_view> w = words(line);
  if (w.empty() || w[0] != kMagic)
    fail(
        fmt::format("the first line must be the header '{} {} seed=<n> frame-time=<seconds> "
                    "screen=<width>x<height>'",
                    kMagic, kVersion));
  // Compared as text, so "01" is refused as well as "2".
  if (w.size() < 2 || w[1] != std::to_string(kVersion))
    fail(fmt::format("unsupported version '{}' (this build reads {})", w.size() < 2 ? "" : w[1], kVersion));

  RecordingHeader h;
  // Each flag does two jobs: once() uses it to refuse a repeated field, and the checks after the
  // loop use it to find a missing one.
  bool seed = false, frameTime = false, screen = false;
  for (std::size_t i = 2; i < w.size(); ++i) {
    const std::size_t eq = w[i].find('=');
    if (eq == std::string_view::npos) fail(fmt::format("header field '{}' needs the form name=value", w[i]));
    const std::string_view name = w[i].substr(0, eq), value = w[i].substr(eq + 1);
    auto once = [&](bool& seen) {
      if (seen) fail(fmt::format("the header gives {}= twice", name));
      seen = true;
    };
    if (name == "seed") {
      once(seed);
      if (!parseNumber(value, h.seed))
        fail(fmt::format("seed '{}' is not a whole number from 0 to 4294967295", value));
    } else if (name == "frame-time") {
      once(frameTime);
      h.frameTime = floatWord(value, "frame-time");
      if (!isValidFrameTime(h.frameTime))
        fail(fmt::format("frame-time must be above 0 and at most {} s, not '{}'", kMaxFrameTime, value));
    } else if (name == "screen") {
      once(screen);
      // "1280x720" splits at offset 4 into "1280" and "720". In "1280x720x2" the second part is
      // "720x2", which parseNumber refuses because of the leftover text.
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos || !parseNumber(value.substr(0, x), h.screenWidth) ||
          !parseNumber(value.substr(x + 1), h.screenHeight) || h.screenWidth <= 0 || h.screenHeight <= 0 ||
          h.screenWidth > kMaxScreenSide || h.screenHeight > kMaxScreenSide)
        fail(fmt::format("screen '{}' must be <width>x<height> in pixels up to {}, e.g. 1280x720", value,
                         kMaxScreenSide));
    } else {
      fail(fmt::format("unknown header field '{}' (seed, frame-time, screen)", name));
    }
  }
  if (!seed) fail("the header has no seed=");
  if (!frameTime) fail("the header has no frame-time=");
  if (!screen) fail("the header has no screen=");
  return h;
}

}  // namespace

// Floats are printed with a plain {}, which gives the shortest decimal that reads back as the same
// float, so finite positions and axis values lose nothing in the text.
std::string formatInputEvent(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Key: {
      const char* dir = e.down ? "down" : "up";
      // Pad buttons arrive as Key events too; they are written as "pad down 3", by index, and
      // other keys by name.
      const int pad = padButtonIndex(e.key);
      if (pad >= 0) return fmt::format("pad {} {}", dir, pad);
      return fmt::format("key {} {}", dir, keyName(e.key));
    }
    case InputEvent::Type::PadAxis: return fmt::format("axis {} {}", padAxisName(e.axis), e.value);
    case InputEvent::Type::PointerMove: return fmt::format("pointer move {} {}", e.position.x, e.position.y);
    case InputEvent::Type::PointerButton:
      return fmt::format("pointer {} {} {} {}", e.down ? "down" : "up", mouseButtonIndex(e.key), e.position.x,
                         e.position.y);
    case InputEvent::Type::Touch: {
      const char* phase = "moved";
      switch (e.phase) {
        case TouchPhase::Began: phase = "began"; break;
        case TouchPhase::Moved: phase = "moved"; break;
        case TouchPhase::Stationary: phase = "moved"; break;  // never fed; a move to where it is
        case TouchPhase::Ended: phase = "ended"; break;
        case TouchPhase::Cancelled: phase = "cancelled"; break;
      }
      return fmt::format("touch {} {} {} {}", e.fingerId, phase, e.position.x, e.position.y);
    }
    case InputEvent::Type::MousePresence: return e.down ? "mouse present" : "mouse absent";
  }
  // Reached only if type holds none of the listed values.
  return {};
}

// ---- recorder ----

InputRecorder::InputRecorder(RecordingHeader header) : header_(header) {}

// frame_ only grows, so events_ stays sorted by frame, which text() needs to group them in one
// pass.
void InputRecorder::onInputEvent(const InputEvent& event) { events_.emplace_back(frame_, event); }

void InputRecorder::onBeginFrame(float) { ++frame_; }

// Events in frames 0, 0 and 3 of a run of 5 frames give the lines "0: a; b", "3: c" and "end 5".
// Frames without events get no line, and the end line keeps count of the quiet ones after the last
// event.
std::string InputRecorder::text() const {
  std::string out = fmt::format("{} {} seed={} frame-time={} screen={}x{}\n", kMagic, kVersion, header_.seed,
                                header_.frameTime, header_.screenWidth, header_.screenHeight);
  std::size_t i = 0;
  while (i < events_.size()) {
    const int frame = events_[i].first;
    out += fmt::format("{}:", frame);
    // Moves the same i as the outer loop, which then resumes at the first event of the next frame.
    for (bool first = true; i < events_.size() && events_[i].first == frame; ++i, first = false)
      out += (first ? " " : "; ") + formatInputEvent(events_[i].second);
    out += '\n';
  }
  out += fmt::format("end {}\n", frame_);
  return out;
}

bool InputRecorder::write(const std::string& path) const {
  // An empty string from writeFileAtomically means success.
  if (std::string error = writeFileAtomically(path, text()); !error.empty()) {
    Log::error("input recording: cannot write '{}': {}", path, error);
    return false;
  }
  return true;
}

// ---- playback ----

std::optional<InputPlayback> InputPlayback::parse(std::string_view text, std::string* error) {
  InputPlayback p;
  int lineNo = 0;
  bool haveHeader = false;
  bool ended = false;
  // Starting at -1 lets frame 0 pass the order check, and makes the count 0 for a recording
  // without frame lines.
  int lastFrame = -1;
  try {
    std::size_t pos = 0;
    while (pos <= text.size()) {
      std::size_t nl = text.find('\n', pos);
      // Without this, a last line lacking its newline would set pos to npos + 1, which is 0, and
      // the loop would start over. With it pos ends up past the size and the loop stops.
      if (nl == std::string_view::npos) nl = text.size();
      const std::string_view line = trim(text.substr(pos, nl - pos));
      pos = nl + 1;
      ++lineNo;
      // Skipped lines have already been counted, so the line number in an error matches the file.
      // Blank lines and # lines are fine even before the header and after the end line.
      if (line.empty() || line.front() == '#') continue;

      if (!haveHeader) {
        p.header_ = parseHeader(line);
        haveHeader = true;
        continue;
      }
      if (ended) fail("nothing may follow the 'end' line");

      // "end" must stand as a whole word; something like "end5" goes on to the frame line check
      // and fails there.
      if (line.substr(0, 3) == "end" && (line.size() == 3 || line[3] == ' ' || line[3] == '\t')) {
        const std::vector<std::string_view> w = words(line);
        if (w.size() != 2) fail("expected 'end <frame count>'");
        const int count = intWord(w[1], "frame count");
        if (count < 0 || count > kMaxRecordedFrames)
          fail(fmt::format("frame count {} is not 0 to {}", w[1], kMaxRecordedFrames));
        // The frames are 0 to count - 1, so with events in frame 7 the smallest valid count is 8.
        if (count <= lastFrame)
          fail(fmt::format("end {} leaves out frame {}, which has events", count, lastFrame));
        p.frameCount_ = count;
        ended = true;
        continue;
      }

      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos)
        fail(fmt::format("expected '<frame>: <event>; <event>...' or 'end <frames>', got '{}'", line));
      const std::string_view frameText = trim(line.substr(0, colon));
      int frame = 0;
      if (!parseNumber(frameText, frame) || frame < 0 || frame >= kMaxRecordedFrames)
        fail(fmt::format("frame '{}' is not a frame number (0 to {})", frameText, kMaxRecordedFrames - 1));
      // An equal number is allowed: a second line for the same frame adds its events after those
      // of the first.
      if (frame < lastFrame)
        fail(fmt::format("frame {} comes after frame {}; frames must not go back", frame, lastFrame));
      lastFrame = frame;

      // Creates the entry even when nothing follows the colon, so "9:" is valid and, through
      // lastFrame, makes the recording at least 10 frames long.
      std::vector<InputEvent>& events = p.frames_[frame];
      std::string_view rest = line.substr(colon + 1);
      while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view item = trim(rest.substr(0, semi));
        rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        // Empty items are dropped, so a trailing ';' does no harm and parseEvent gets at least one
        // word.
        if (!item.empty()) events.push_back(parseEvent(item));
      }
    }
    // Also reached when the text holds nothing but blank and # lines.
    if (!haveHeader) {
      lineNo = 1;
      fail("the file is empty; it needs at least the header line");
    }
  } catch (const ParseError& e) {
    if (error) *error = fmt::format("line {}: {}", lineNo, e.message);
    return std::nullopt;
  }
  // Can't overflow, because lastFrame is below kMaxRecordedFrames.
  if (!ended) p.frameCount_ = lastFrame + 1;
  return p;
}

std::optional<InputPlayback> InputPlayback::load(const std::string& path, std::string* error) {
  std::string text, message;
  std::optional<InputPlayback> result;
  // Both a failed read and a failed parse leave result empty and are reported together below. A
  // failed read that brings no message of its own is reported as a missing file.
  if (readRegularFile(path, kMaxFileBytes, text, message) == ReadStatus::Ok)
    result = parse(text, &message);
  else if (message.empty())
    message = "there is no such file";
  if (!result) {
    Log::error("input recording '{}': {}", path, message);
    if (error) *error = message;
  }
  return result;
}

// Works for any index: a frame without events, a negative one or one past the end gives the shared
// empty vector, so a reference can be returned in each case.
const std::vector<InputEvent>& InputPlayback::eventsAt(int frameIndex) const {
  static const std::vector<InputEvent> kNone;
  const auto it = frames_.find(frameIndex);
  return it == frames_.end() ? kNone : it->second;
}

// Goes through InputState::event(), so replayed events meet the same checks as live ones and a
// listener on that state hears them too. They are only queued here; beginFrame() applies them.
void InputPlayback::feed(int frameIndex, InputState& state) const {
  for (const InputEvent& e : eventsAt(frameIndex)) state.event(e);
}

}  // namespace eng
