/*
 * Latches input once a frame and gives game code static reads of the result. Events gather in
 * state_ between frames, from the player or from a recording, until beginFrame latches them; while
 * a recording plays, the player's events go to discard_ instead. A recorder listens on state_, so
 * stopRecording and the destructor detach it before it is destroyed. The Input functions look up
 * the running system at each call and read an empty state when there is none.
 */
#include "engine/input/input_system.h"

#include "engine/core/log.h"
#include "engine/input/control_bindings.h"
#include "engine/input/keys.h"


namespace eng {

InputSystem::InputSystem(InputBindings bindings) : state_(std::move(bindings)) {}

// Members are destroyed in reverse order, recorder_ before state_, so the listener is detached
// first and state_ is not left pointing at a dead recorder.
InputSystem::~InputSystem() { state_.setListener(nullptr); }

void InputSystem::setPlayback(InputPlayback playback) {
  playback_ = std::move(playback);
  playbackFrame_ = 0;
}

void InputSystem::clearPlayback() {
  playback_.reset();
  playbackFrame_ = 0;
}

void InputSystem::startRecording(RecordingHeader header) {
  recorder_ = std::make_unique<InputRecorder>(header);
  state_.setListener(recorder_.get());
}

bool InputSystem::stopRecording(const std::string& path) {
  if (!recorder_) {
    Log::error("Input: stopRecording without a recording");
    return false;
  }
  state_.setListener(nullptr);
  const bool ok = recorder_->write(path);
  // The recording is dropped even when write() failed, so a second stop cannot retry it.
  recorder_.reset();
  return ok;
}

void InputSystem::beginFrame(float unscaledDt) {
  if (playback_) {
    // Fed before the latch below, so recorded events are read in this same frame. With 3 recorded
    // frames, calls 0, 1 and 2 feed; the counter then stands at 3, playbackFinished() turns true
    // and later calls feed nothing.
    if (playbackFrame_ < playback_->frameCount()) playback_->feed(playbackFrame_, state_);
    ++playbackFrame_;
    // Latched as well, or the player's dropped events would pile up in its pending list during
    // playback.
    discard_.beginFrame(unscaledDt);
  }
  state_.beginFrame(unscaledDt);
}

InputSystem& installInput(Engine& engine) {
  // A repeated call returns the system already there, and the bindings are not read again.
  if (InputSystem* existing = engine.system<InputSystem>()) return *existing;
  const std::string path = engine.assetPath("input/bindings.json");
  // Missing or broken, the game still plays on the built-in bindings; load() says which.
  const InputBindings bindings = InputBindings::load(path);
  // The player's own keys, from the save, over the shipped ones.
  return *engine.addSystem(std::make_unique<InputSystem>(withSavedKeys(bindings, engine.prefs())));
}

InputSystem* inputSystem() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->system<InputSystem>() : nullptr;
}

// ---- Input ---------------------------------------------------------------------

const InputState& Input::state() {
  if (InputSystem* s = inputSystem()) return s->state();
  static const InputState nothingPressed;
  return nothingPressed;
}

bool Input::getKey(std::string_view name) { return state().getKey(name); }
bool Input::getKeyDown(std::string_view name) { return state().getKeyDown(name); }
void Input::useUp(std::string_view name) {
  const std::optional<Key> key = keyFromName(name);
  if (!key) {
    Log::warning("Input: no key is called \"{}\"", name);
    return;
  }
  if (InputSystem* s = inputSystem()) s->state().useUp(*key);
}
bool Input::getKeyUp(std::string_view name) { return state().getKeyUp(name); }
bool Input::getKey(Key key) { return state().getKey(key); }
bool Input::getKeyDown(Key key) { return state().getKeyDown(key); }
bool Input::getKeyUp(Key key) { return state().getKeyUp(key); }

bool Input::anyKeyDown() {
  const InputState& s = state();
  // Starts at 1 to skip Key::None; pad and mouse buttons are keys too, so the loop covers them.
  for (int i = 1; i < kKeyCount; ++i)
    if (s.getKeyDown(static_cast<Key>(i))) return true;
  return false;
}

bool Input::anyKey() {
  const InputState& s = state();
  for (int i = 1; i < kKeyCount; ++i)
    if (s.getKey(static_cast<Key>(i))) return true;
  return false;
}

bool Input::getButton(std::string_view name) { return state().getButton(name); }
bool Input::getButtonDown(std::string_view name) { return state().getButtonDown(name); }
bool Input::getButtonUp(std::string_view name) { return state().getButtonUp(name); }
float Input::getAxis(std::string_view name) { return state().getAxis(name); }
float Input::getAxisRaw(std::string_view name) { return state().getAxisRaw(name); }

int Input::touchCount() { return state().touchCount(); }

Touch Input::getTouch(int i) {
  const InputState& s = state();
  // Checked here because InputState::touch() uses at(), which throws on a bad index.
  if (i < 0 || i >= s.touchCount()) {
    Log::error("Input::getTouch({}): there are {} touches", i, s.touchCount());
    return {};
  }
  return s.touch(i);
}

Vec3 Input::mousePosition() {
  const Vec2 p = state().pointerPosition();
  return {p.x, p.y, 0};
}

// Button 0 is the primary pointer, so a finger on the screen presses it too.
bool Input::getMouseButton(int button) {
  return button == 0 ? state().pointerHeld() : state().getMouseButton(button);
}
bool Input::getMouseButtonDown(int button) {
  return button == 0 ? state().pointerDown() : state().getMouseButtonDown(button);
}
bool Input::getMouseButtonUp(int button) {
  return button == 0 ? state().pointerUp() : state().getMouseButtonUp(button);
}
bool Input::mousePresent() { return state().mousePresent(); }
bool Input::lastPointerWasTouch() { return state().lastPointerWasTouch(); }

}  // namespace eng
