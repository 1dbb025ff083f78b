/*
 * Collects raw events between frames and turns them, once per beginFrame(), into the key, touch,
 * pointer, button and axis state that the game reads. The entry methods check an event and hand it
 * to push(), which tells the listener and queues it. beginFrame() applies the queue in order, puts
 * back events that would hide an earlier change to the same key or finger, and then works out
 * buttons and axes from the held keys. Between frames the reads therefore stay steady, apart from
 * calls to useUp() and setBindings().
 */
#include "engine/input/input_state.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// With a dead zone of 0.2 a value of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and -0.6 becomes -0.5.
float deadZoned(float value, float deadZone) {
  const float magnitude = std::fabs(value);
  // Written as a negated test so that NaN also gives 0. As values are at most 1 in size, a dead
  // zone of 1 returns here too, before the division by zero below.
  if (!(magnitude > deadZone)) return 0;
  // Rescaled so the stick still reaches 1 and leaves the dead zone without a jump.
  const float v = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
  return value < 0 ? -v : v;
}

bool anyHeld(const std::vector<Key>& keys, const std::array<bool, kKeyCount>& held) {
  for (Key k : keys)
    if (held[static_cast<int>(k)]) return true;
  return false;
}

}  // namespace

InputState::InputState(InputBindings bindings) { setBindings(std::move(bindings)); }

// axisStates_ and buttonStates_ match the bindings by index, so they must be rebuilt whenever the
// bindings change. Smoothed axes restart at 0. held_ is kept, so a button whose key is down reads
// as held at once.
void InputState::setBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  axisStates_.assign(bindings_.axes().size(), AxisState{});
  buttonStates_.assign(bindings_.buttons().size(), ButtonState{});
  updateButtons();
  for (ButtonState& b : buttonStates_) b.down = false;  // held keys are not fresh presses
}

// ---- raw events ----

void InputState::keyEvent(std::string_view name, bool down) {
  const std::optional<Key> key = keyFromName(name);
  if (!key) {
    warnOnce("key", name);
    return;
  }
  keyEvent(*key, down);
}

void InputState::keyEvent(Key key, bool down) {
  if (key == Key::None || key == Key::Count) return;
  push(InputEvent::keyEvent(key, down));
}

// Pad buttons become ordinary key events and share held_, down_ and up_ with the keyboard.
void InputState::padButtonEvent(int index, bool down) {
  const Key key = padButtonKey(index);
  if (key == Key::None) {
    warnOnce("pad button", std::to_string(index));
    return;
  }
  push(InputEvent::keyEvent(key, down));
}

void InputState::padAxisEvent(std::string_view axisName, float value) {
  const std::optional<PadAxis> axis = padAxisFromName(axisName);
  if (!axis) {
    warnOnce("pad axis", axisName);
    return;
  }
  padAxisEvent(*axis, value);
}

void InputState::padAxisEvent(PadAxis axis, float value) {
  if (axis == PadAxis::Count) return;
  // Must come before the clamp, which lets NaN through. An infinite value becomes 0 here and not 1
  // or -1.
  if (!std::isfinite(value)) value = 0;
  push(InputEvent::padAxis(axis, std::clamp(value, -1.0f, 1.0f)));
}

void InputState::pointerEvent(Vec2 position) { push(InputEvent::pointerMove(position)); }

void InputState::pointerEvent(Vec2 position, int button, bool down) {
  const Key key = mouseButtonKey(button);
  if (key == Key::None) {
    warnOnce("mouse button", std::to_string(button));
    return;
  }
  push(InputEvent::pointerButton(key, down, position));
}

void InputState::touchEvent(int fingerId, TouchPhase phase, Vec2 position) {
  if (phase == TouchPhase::Stationary) return;  // a touch without events already reads so
  push(InputEvent::touch(fingerId, phase, position));
}

void InputState::setMousePresent(bool present) { push(InputEvent::mousePresence(present)); }

// Takes an event from a recording or another source and sends it through the same entry methods as
// live input, so the checks and clamping apply to it as well.
void InputState::event(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Key: keyEvent(e.key, e.down); break;
    case InputEvent::Type::PadAxis: padAxisEvent(e.axis, e.value); break;
    case InputEvent::Type::PointerMove: pointerEvent(e.position); break;
    case InputEvent::Type::PointerButton: pointerEvent(e.position, mouseButtonIndex(e.key), e.down); break;
    case InputEvent::Type::Touch: touchEvent(e.fingerId, e.phase, e.position); break;
    case InputEvent::Type::MousePresence: setMousePresent(e.down); break;
  }
}

// The listener hears an event when it arrives, not when it takes effect. Events that beginFrame()
// puts back go straight into pending_, so they are not reported a second time.
void InputState::push(const InputEvent& e) {
  if (listener_) listener_->onInputEvent(e);
  pending_.push_back(e);
}

// ---- latching ----

void InputState::beginFrame(float dt) {
  // A single NaN added to time_ would stay there for good and break the multi-tap timing.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  // Told before the queue is applied, so everything pushed since the last call counts towards the
  // frame that starts here.
  if (listener_) listener_->onBeginFrame(dt);
  time_ += dt;

  // Presses and releases are visible for one frame only; held_ carries over.
  down_.fill(false);
  up_.fill(false);
  // Must be copied before pointerHeld_ is worked out again below, so that the two can differ in
  // the frame where the pointer goes down or up.
  pointerHeldBefore_ = pointerHeld_;

  // Touches reported as ended last frame are gone; the rest stand still until an event moves them.
  std::vector<TouchRecord> live;
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) continue;
    TouchRecord r{t, false};
    r.touch.phase = TouchPhase::Stationary;
    // Starts from zero so that it sums the movement of this frame alone.
    r.touch.deltaPosition = {};
    live.push_back(r);
  }

  std::array<bool, kKeyCount> keyChanged{};
  std::vector<InputEvent> events;
  // Empties pending_ first, so events that have to wait are put back in their old order and later
  // arrivals queue up behind them. It also means that applyTouch, when it searches pending_, finds
  // only events put back during this frame.
  events.swap(pending_);
  for (const InputEvent& e : events)
    if (!apply(e, keyChanged, live)) pending_.push_back(e);  // waits for the next frame

  touches_.clear();
  for (const TouchRecord& r : live) touches_.push_back(r.touch);
  if (!touches_.empty()) mousePosition_ = touches_.front().position;  // stays where the finger left

  // A touch that ended this frame is still in touches_ for one frame of reads, but no longer holds
  // the pointer down.
  bool anyTouch = false;
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) anyTouch = true;
  pointerHeld_ = held_[index(Key::Mouse0)] || anyTouch;

  // Both read held_, so they must run after the events have been applied.
  updateButtons();
  updateAxes(dt);
}

// Returns false if the event has to wait for the next frame; beginFrame() then queues it again.
bool InputState::apply(const InputEvent& e, std::array<bool, kKeyCount>& keyChanged,
                       std::vector<TouchRecord>& live) {
  switch (e.type) {
    case InputEvent::Type::Key: return applyKey(e.key, e.down, keyChanged);
    case InputEvent::Type::PointerButton:
      // Checked before the position is taken, or a click that has to wait would already move the
      // pointer.
      if (keyChanged[index(e.key)]) return false;
      mousePosition_ = e.position;
      lastPointerWasTouch_ = false;
      return applyKey(e.key, e.down, keyChanged);
    // Axis values don't wait: of several in one frame the last one counts.
    case InputEvent::Type::PadAxis: padAxes_[static_cast<int>(e.axis)] = e.value; return true;
    case InputEvent::Type::PointerMove:
      mousePosition_ = e.position;
      lastPointerWasTouch_ = false;
      return true;
    case InputEvent::Type::Touch:
      if (e.phase == TouchPhase::Began) lastPointerWasTouch_ = true;
      return applyTouch(e, live);
    case InputEvent::Type::MousePresence: mousePresent_ = e.down; return true;
  }
  return true;
}

// If a key goes down, up and down between two frames, the first frame shows the press, the next
// the release and the third the second press. A quick tap is therefore seen even at a low frame
// rate.
bool InputState::applyKey(Key key, bool down, std::array<bool, kKeyCount>& keyChanged) {
  const int i = index(key);
  // Once a key has changed this frame, its later events wait, in order, so none is lost.
  if (keyChanged[i]) return false;
  // Leaves keyChanged alone, so a repeat doesn't hold up a real release later in the same frame.
  if (held_[i] == down) return true;  // key repeat, or a release we never saw pressed
  held_[i] = down;
  (down ? down_ : up_)[i] = true;
  keyChanged[i] = true;
  return true;
}

bool InputState::applyTouch(const InputEvent& e, std::vector<TouchRecord>& live) {
  auto it = std::find_if(live.begin(), live.end(),
                         [&](const TouchRecord& r) { return r.touch.fingerId == e.fingerId; });
  if (it != live.end() && it->changedThisFrame) {
    // A finger that began this frame may still move; anything else waits, and so does all
    // that follows for this finger (its waiting events keep their order).
    const bool movesNewTouch = e.phase == TouchPhase::Moved && it->touch.phase == TouchPhase::Began;
    // For began, ended, began, moved in one frame, the ended and the second began wait. The move
    // belongs to that second touch, but would pass the first test because the tracked touch is
    // still in Began; this check makes it wait too.
    const bool alreadyWaiting = std::any_of(pending_.begin(), pending_.end(), [&](const InputEvent& p) {
      return p.type == InputEvent::Type::Touch && p.fingerId == e.fingerId;
    });
    if (!movesNewTouch || alreadyWaiting) return false;
    // The phase stays Began, so the start of the touch is still seen this frame.
    it->touch.deltaPosition += e.position - it->touch.position;
    it->touch.position = e.position;
    return true;
  }

  switch (e.phase) {
    case TouchPhase::Began: {
      if (it != live.end()) {
        // Began for a finger we already track: the end got lost, so treat it as a move.
        it->touch.deltaPosition += e.position - it->touch.position;
        it->touch.position = e.position;
        it->touch.phase = TouchPhase::Moved;
        return true;
      }
      TouchRecord r;
      r.touch.fingerId = e.fingerId;
      r.touch.position = e.position;
      r.touch.phase = TouchPhase::Began;
      // Counts up when the finger lands soon enough and close enough to where the last tap ended:
      // a second quick tap gets 2, a third 3, and a late or distant one starts again at 1. time_
      // moves once per frame, so the gap is measured in whole frame steps.
      const bool continues = time_ - lastTapEndTime_ <= kMultiTapTime &&
                             Vec2::distance(e.position, lastTapPosition_) <= kMultiTapDistance;
      r.touch.tapCount = continues ? lastTapCount_ + 1 : 1;
      r.changedThisFrame = true;
      live.push_back(r);
      return true;
    }
    case TouchPhase::Moved:
      if (it == live.end()) return true;  // no such finger: nothing to move
      // changedThisFrame stays false, so several moves in one frame add up and the finger can
      // still end in that frame.
      it->touch.deltaPosition += e.position - it->touch.position;
      it->touch.position = e.position;
      it->touch.phase = TouchPhase::Moved;
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (it == live.end()) return true;
      it->touch.deltaPosition += e.position - it->touch.position;
      it->touch.position = e.position;
      it->touch.phase = e.phase;
      // Makes a new Began with the same finger id wait until the next frame, when this ended touch
      // has been dropped.
      it->changedThisFrame = true;
      // A cancelled touch is no tap, so it leaves the multi-tap record as it was.
      if (e.phase == TouchPhase::Ended) {
        lastTapEndTime_ = time_;
        lastTapPosition_ = e.position;
        lastTapCount_ = it->touch.tapCount;
      }
      return true;
    case TouchPhase::Stationary: return true;
  }
  return true;
}

// Takes a held key out of play for the rest of its press: it stops reading as held or just
// pressed, and so do the buttons it alone was holding.
void InputState::useUp(Key key) {
  if (key == Key::None || key == Key::Count || !held_[index(key)]) return;
  // Held no more, so its release is one "we never saw pressed" and reads as nothing.
  held_[index(key)] = false;
  down_[index(key)] = false;
  const auto& buttons = bindings_.buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const std::vector<Key>& keys = buttons[i].keys;
    // A button that another of its keys still holds is left as it is.
    if (std::find(keys.begin(), keys.end(), key) == keys.end() || anyHeld(keys, held_)) continue;
    // Clearing held as well keeps updateButtons() from reporting a release in the next frame.
    buttonStates_[i] = ButtonState{};
  }
}

// Compares the button as a whole with the frame before, not key by key. Pressing a second key of a
// held button gives no new down, and up comes only once the last of its keys is released.
void InputState::updateButtons() {
  const auto& buttons = bindings_.buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ButtonState& s = buttonStates_[i];
    const bool held = anyHeld(buttons[i].keys, held_);
    s.down = held && !s.held;
    s.up = !held && s.held;
    s.held = held;
  }
}

void InputState::updateAxes(float dt) {
  const auto& axes = bindings_.axes();
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const AxisBinding& b = axes[i];
    AxisState& s = axisStates_[i];

    // Keys for both directions held together cancel out to 0.
    float raw = (anyHeld(b.positive, held_) ? 1.0f : 0.0f) - (anyHeld(b.negative, held_) ? 1.0f : 0.0f);
    for (PadAxis pad : b.padAxes) {
      const float v = deadZoned(padAxes_[static_cast<int>(pad)], b.deadZone);
      // The strongest source wins and nothing is added up, so raw stays within -1 to 1. On a tie
      // the earlier value stays, keys first.
      if (std::fabs(v) > std::fabs(raw)) raw = v;
    }
    s.raw = raw;

    if (raw == 0) {
      s.smoothed = moveTowards(s.smoothed, 0, b.gravity * dt);
    } else {
      // With smoothed at 0.6, raw at -1, a sensitivity of 3 and dt 0.1, snapping gives -0.3 after
      // this frame; without it the value would only have come down to 0.3.
      if (b.snap && s.smoothed != 0 && (raw > 0) != (s.smoothed > 0)) s.smoothed = 0;
      s.smoothed = moveTowards(s.smoothed, raw, b.sensitivity * dt);
    }
  }
}

// ---- reads ----

bool InputState::getKey(Key key) const { return key != Key::Count && held_[index(key)]; }
// The array is indexed by key, so Count is turned away before the lookup.
bool InputState::getKeyDown(Key key) const { return key != Key::Count && down_[index(key)]; }
bool InputState::getKeyUp(Key key) const { return key != Key::Count && up_[index(key)]; }

// The reads by name give false or 0 for an unknown name and log it once, so a typo shows up in the
// log without stopping the game.
bool InputState::getKey(std::string_view name) const {
  const std::optional<Key> key = keyFromName(name);
  if (!key) warnOnce("key", name);
  return key && getKey(*key);
}

bool InputState::getKeyDown(std::string_view name) const {
  const std::optional<Key> key = keyFromName(name);
  if (!key) warnOnce("key", name);
  return key && getKeyDown(*key);
}

bool InputState::getKeyUp(std::string_view name) const {
  const std::optional<Key> key = keyFromName(name);
  if (!key) warnOnce("key", name);
  return key && getKeyUp(*key);
}

bool InputState::getButton(std::string_view name) const {
  const auto& buttons = bindings_.buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) return buttonStates_[i].held;
  warnOnce("button", name);
  return false;
}

bool InputState::getButtonDown(std::string_view name) const {
  const auto& buttons = bindings_.buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) return buttonStates_[i].down;
  warnOnce("button", name);
  return false;
}

bool InputState::getButtonUp(std::string_view name) const {
  const auto& buttons = bindings_.buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) return buttonStates_[i].up;
  warnOnce("button", name);
  return false;
}

float InputState::getAxis(std::string_view name) const {
  const auto& axes = bindings_.axes();
  for (std::size_t i = 0; i < axes.size(); ++i)
    if (axes[i].name == name) return axisStates_[i].smoothed;
  warnOnce("axis", name);
  return 0;
}

float InputState::getAxisRaw(std::string_view name) const {
  const auto& axes = bindings_.axes();
  for (std::size_t i = 0; i < axes.size(); ++i)
    if (axes[i].name == name) return axisStates_[i].raw;
  warnOnce("axis", name);
  return 0;
}

// The first touch takes priority over the mouse, and still does in the frame where it ends.
Vec2 InputState::pointerPosition() const {
  return touches_.empty() ? mousePosition_ : touches_.front().position;
}

// Reads usually repeat every frame, so each unknown name is logged only the first time. The tag
// includes the kind, so a key and a button with the same unknown name each get their own warning.
void InputState::warnOnce(std::string_view what, std::string_view name) const {
  std::string tag = std::string(what) + ":" + std::string(name);
  if (warned_.count(tag)) return;
  Log::warning("input: unknown {} '{}'", what, name);
  warned_.insert(std::move(tag));
}

}  // namespace eng
