/*
 * Draws the controls page and turns key, pad and pointer input into changed bindings and comfort
 * settings. Each frame onUpdate goes one of two ways: while an action waits for a key, the first
 * press goes to press(), otherwise navigate() moves the focus or activates a control. Clicks in
 * onGui and the Return key meet in activate(), so both have the same effect. Rows are numbered
 * actions first, then four settings, and drawing, focus and activation must agree on that order.
 * The page edits its own controls_, and apply() hands the result to the input system and the
 * prefs.
 */
#include "ui/controls_page.h"

#include "engine/core/accessibility.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"
#include "player/touch_input_mode.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace starlane {
namespace {

// A row is 140 + 300 + 2 * 70 + 3 * 6 = 598 wide: label, keys, two buttons and the gaps between
// them.
constexpr float kRowHeight = 26, kLabelWidth = 140, kKeysWidth = 300, kButtonWidth = 70, kGap = 6;

eng::InputBindings shippedBindings() {
  const std::string path = eng::Engine::current().assetPath("input/bindings.json");
  // The error_code form of exists() does not throw; a path that cannot be checked counts as
  // missing and the built-in defaults are used.
  std::error_code ec;
  return std::filesystem::exists(path, ec) ? eng::InputBindings::load(path) : eng::InputBindings::defaults();
}

}  // namespace

std::string controlKeyName(eng::Key key) {
  const int pad = eng::padButtonIndex(key);
  // Pad buttons by the face names a player reads off the pad.
  static const char* const kPadNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick",
                                          "Right stick", "LB", "RB", "D-pad up", "D-pad down",
                                          "D-pad left", "D-pad right", "Misc"};
  // The table is indexed directly by the pad button index, so its order must follow those indexes
  // and it needs an entry for each of them.
  if (pad >= 0) return std::string("pad ") + kPadNames[pad];
  std::string name(eng::keyName(key));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

eng::ControlBindings playerControls() {
  eng::ControlBindings controls(shippedBindings(), gameControlActions());
  // Loaded last, so the player's saved keys lie over the shipped ones.
  controls.load(eng::Engine::current().prefs());
  return controls;
}

void registerControlsPageComponents(eng::ComponentRegistry& registry) { registry.add<ControlsPage>(); }

// Opposite moves share one axis and differ only in sign. The id "back" is also tested in press(),
// so renaming it here alone would make Escape cancel the rebinding of that action.
std::vector<eng::ControlAction> gameControlActions() {
  using eng::Key;
  // The ship reads Space, and the level P, Menu and Escape, as keys of their own.
  return {{"up", "Move up", "Vertical", 1},
          {"down", "Move down", "Vertical", -1},
          {"left", "Move left", "Horizontal", -1},
          {"right", "Move right", "Horizontal", 1},
          {"fire", "Fire", "Fire1", 0, {Key::Space}},
          {"fire2", "Second fire", "Fire2", 0},
          {"pause", "Pause", "Pause", 0, {Key::P, Key::Menu}},
          {"back", "Back", "Cancel", 0, {Key::Escape}}};
}

void ControlsPage::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("area", &ControlsPage::area);
}

void ControlsPage::onCreate() {
  // The other methods use controls_ without a null check, so this has to run before any of them.
  controls_ = std::make_unique<eng::ControlBindings>(playerControls());
}

void ControlsPage::beginRebind(const std::string& actionId, eng::Key replaced) {
  // An unknown id changes nothing, not even a rebind that is already waiting.
  if (!controls_->action(actionId)) return;
  listeningFor_ = actionId;
  replaced_ = replaced;
  message_ = "Press a key or pad button for " + controls_->action(actionId)->label + " (Escape: keep it).";
}

bool ControlsPage::press(eng::Key key) {
  if (!listening()) return false;
  // Escape gives up the rebind, except for "back", where it is tried as a key like the others.
  // Giving up also returns true, since the press was handled and listening has ended.
  if (key == eng::Key::Escape && listeningFor_ != "back") {
    listeningFor_.clear();
    message_.clear();
    return true;
  }
  eng::ControlBindings::Result r = controls_->rebind(listeningFor_, replaced_, key);
  if (!r.ok) {
    message_ = r.message;  // still listening: the player tries another key
    return false;
  }
  listeningFor_.clear();
  message_.clear();
  apply();
  return true;
}

void ControlsPage::resetToDefaults() {
  controls_->resetToDefaults();
  // A rebind still waiting is dropped too; its replaced key may no longer be bound after the
  // reset.
  listeningFor_.clear();
  message_ = "Default controls restored.";
  apply();
}

void ControlsPage::apply() {
  // Without an input system the change is still saved.
  if (eng::InputSystem* input = eng::inputSystem()) input->state().setBindings(controls_->bindings());
  controls_->save(eng::Engine::current().prefs());
}

void ControlsPage::nextHudTextSize() {
  const float now = eng::Accessibility::hudTextScale();
  // Stays the result when no size is larger, which makes the choice wrap: from 1.25 the loop finds
  // 1.5, from 2.0 it finds nothing and 1.0 is set. The 0.01 margin keeps a rounded value from
  // matching its own size again.
  float next = kHudTextSizes[0];
  for (float s : kHudTextSizes)
    if (s > now + 0.01f) {
      next = s;
      break;
    }
  eng::Accessibility::setHudTextScale(next);
}

void ControlsPage::nextTouchControls() {
  using Choice = TouchInputMode::Choice;
  const Choice now = TouchInputMode::choice();
  TouchInputMode::setChoice(now == Choice::Auto            ? Choice::FollowPointer
                            : now == Choice::FollowPointer ? Choice::OnScreenPad
                                                           : Choice::Auto);
}

std::string ControlsPage::touchControlsText() {
  switch (TouchInputMode::choice()) {
    case TouchInputMode::Choice::FollowPointer: return "Touch: the ship follows the finger";
    case TouchInputMode::Choice::OnScreenPad: return "Touch: on-screen pad and fire button";
    // Auto leaves the switch for the shared return below, so every path returns a text.
    case TouchInputMode::Choice::Auto: break;
  }
  return "Touch: auto (the pad after a touch)";
}

std::string ControlsPage::keysText(const std::string& actionId) const {
  std::string keys, pad;
  for (eng::Key k : controls_->keysOf(actionId)) {
    // Keys and pad buttons are gathered apart, each in binding order, so pad buttons end up last
    // even when they are bound between keys.
    std::string& into = eng::padButtonIndex(k) >= 0 ? pad : keys;
    into += (into.empty() ? "" : ", ") + controlKeyName(k);
  }
  return pad.empty() ? keys : keys + " / " + pad;
}

void ControlsPage::onUpdate() {
  // Navigation is off while listening, so an arrow key or Return can be bound instead of moving
  // the focus.
  if (!listening()) {
    navigate();
    return;
  }
  // The first key or pad button that went down this frame; mouse buttons are the pointer.
  for (int i = 1; i < eng::kKeyCount; ++i) {
    const auto key = static_cast<eng::Key>(i);
    // Mouse buttons are skipped, or the click on another "Change" would itself be bound.
    if (eng::mouseButtonIndex(key) >= 0 || !eng::Input::getKeyDown(key)) continue;
    // Used up before press() decides, so even a refused key does not reach the game. Just one key
    // is handled per frame; of two pressed together, the lower key number wins.
    if (eng::InputSystem* input = eng::inputSystem()) input->state().useUp(key);
    press(key);
    return;
  }
}

// Reads and clears in one step, so one request is reported once.
bool ControlsPage::takeBack() { return std::exchange(backRequested_, false); }

// Stops at the first key of the list that went down and uses up that one alone; None means that
// none of them did.
eng::Key ControlsPage::takeKeyDown(std::initializer_list<eng::Key> keys) {
  for (eng::Key k : keys)
    if (eng::Input::getKeyDown(k)) {
      if (eng::InputSystem* input = eng::inputSystem()) input->state().useUp(k);
      return k;
    }
  return eng::Key::None;
}

bool ControlsPage::navigate() {
  using eng::Key;
  using eng::padButtonKey;
  namespace pad = eng::PadButton;
  // Leaving is tested first, then activation, then movement, and each returns, so one frame does
  // at most one of them.
  if (takeKeyDown({Key::Escape, padButtonKey(pad::B)}) != Key::None) {
    backRequested_ = true;
    return true;
  }
  if (takeKeyDown({Key::Return, Key::Enter, padButtonKey(pad::A)}) != Key::None) {
    activate(focusRow_, focusColumn_);
    return true;
  }
  // The stick steps once each time it is pushed most of the way.
  const eng::InputState& in = eng::Input::state();
  const float sx = in.padAxis(eng::PadAxis::LeftX), sy = in.padAxis(eng::PadAxis::LeftY);
  // A step needs the last value inside the threshold and the new one beyond it: 0.6 then 0.8
  // steps, 0.8 then 0.9 does not. The stick must come back to 0.75 or less before it steps that
  // way again.
  const bool stickUp = sy > 0.75f && lastStickY_ <= 0.75f, stickDown = sy < -0.75f && lastStickY_ >= -0.75f;
  const bool stickLeft = sx < -0.75f && lastStickX_ >= -0.75f, stickRight = sx > 0.75f && lastStickX_ <= 0.75f;
  // Stored after the comparisons, which need the previous frame's values, and before the early
  // return, so that a centred stick is remembered too.
  lastStickX_ = sx;
  lastStickY_ = sy;
  int row = 0, column = 0;
  // The chain picks one direction, vertical before horizontal, so a diagonal push changes the row
  // only.
  if (takeKeyDown({Key::Up, padButtonKey(pad::DpadUp)}) != Key::None || stickUp) row = -1;
  else if (takeKeyDown({Key::Down, padButtonKey(pad::DpadDown)}) != Key::None || stickDown) row = 1;
  else if (takeKeyDown({Key::Left, padButtonKey(pad::DpadLeft)}) != Key::None || stickLeft) column = -1;
  else if (takeKeyDown({Key::Right, padButtonKey(pad::DpadRight)}) != Key::None || stickRight) column = 1;
  if (row == 0 && column == 0) return false;
  // Adding rowCount() keeps the remainder from going negative. With 12 rows, up from row 0 gives
  // (0 - 1 + 12) % 12 = 11, and down from row 11 gives 24 % 12 = 0.
  focusRow_ = (focusRow_ + row + rowCount()) % rowCount();
  // Columns stop at the ends instead of wrapping, and rows below the actions go to column 0, the
  // only one they have.
  focusColumn_ = isActionRow(focusRow_) ? std::clamp(focusColumn_ + column, 0, 1) : 0;
  return true;
}

eng::Key ControlsPage::changeableKey(const eng::ControlAction& a) const {
  for (eng::Key k : controls_->keysOf(a.id)) {
    // For an action with Space fixed and then Left ctrl, Z and pad A, this skips Space and returns
    // Left ctrl. When nothing is left to change, None makes "Change" add a key.
    const bool fixed = std::find(a.fixedKeys.begin(), a.fixedKeys.end(), k) != a.fixedKeys.end();
    if (!fixed && eng::padButtonIndex(k) < 0) return k;
  }
  return eng::Key::None;
}

void ControlsPage::activate(int row, int column) {
  // A click moves the focus as well, so the arrow keys go on from the control last clicked.
  focusRow_ = row;
  focusColumn_ = column;
  const auto& actions = controls_->actions();
  if (isActionRow(row)) {
    const eng::ControlAction& a = actions[static_cast<std::size_t>(row)];
    // "Change" replaces the first key the player may change; "Add" puts one beside it.
    beginRebind(a.id, column == 0 ? changeableKey(a) : eng::Key::None);
    return;
  }
  // Counts from the first row below the actions: with 8 actions, row 8 is case 0 and row 11 falls
  // to the default. A new setting needs its place here, in onGui() and in rowCount().
  switch (row - static_cast<int>(actions.size())) {
    case 0: resetToDefaults(); break;
    case 1: eng::Accessibility::setReduceFlashing(!eng::Accessibility::reduceFlashing()); break;
    case 2: nextHudTextSize(); break;
    default: nextTouchControls(); break;
  }
}

void ControlsPage::onGui() {
  // The 3 extra rows hold the heading, the message line and the spacing. With 12 rows that is 15 *
  // 26 = 390 high, and the drawing below ends at 14.75 rows.
  const float rows = static_cast<float>(rowCount()) + 3;
  const float width = kLabelWidth + kKeysWidth + 2 * kButtonWidth + 3 * kGap;
  eng::Rect r = area;
  // A given area supplies the position; its size is only tested here, and the layout keeps its
  // fixed width.
  if (r.w <= 0 || r.h <= 0)
    r = {(static_cast<float>(eng::Screen::width()) - width) / 2,
         (static_cast<float>(eng::Screen::height()) - rows * kRowHeight) / 2, width, rows * kRowHeight};
  eng::Gui::box({r.x - 2 * kGap, r.y - kGap, width + 4 * kGap, rows * kRowHeight + 2 * kGap});
  // A control of the page: framed while it has the focus, and a click gives it the focus.
  auto frame = [&](int row, int column, const eng::Rect& at) {
    // No frame while listening, since the keys do not move the focus then.
    if (row != focusRow_ || column != focusColumn_ || listening()) return;
    for (float m : {6.0f, 3.0f}) eng::Gui::box({at.x - m, at.y - m, at.w + 2 * m, at.h + 2 * m});
  };
  auto control = [&](int row, int column, const eng::Rect& at, const std::string& name, const std::string& text) {
    // Drawn before the button, so the button lies on top of the frame.
    frame(row, column, at);
    eng::Gui::setNextControlName(name);
    if (eng::Gui::button(at, text)) activate(row, column);
  };
  float y = r.y;
  eng::Gui::label({r.x, y, width, kRowHeight}, "Controls");
  y += kRowHeight;
  int row = 0;
  for (const eng::ControlAction& a : controls_->actions()) {
    float x = r.x;
    eng::Gui::label({x, y, kLabelWidth, kRowHeight}, a.label);
    x += kLabelWidth + kGap;
    // The waiting action shows an ellipsis in place of its keys.
    eng::Gui::label({x, y, kKeysWidth, kRowHeight}, listeningFor_ == a.id ? "…" : keysText(a.id));
    x += kKeysWidth + kGap;
    control(row, 0, {x, y, kButtonWidth, kRowHeight - 2}, "change " + a.id, "Change");
    x += kButtonWidth + kGap;
    control(row, 1, {x, y, kButtonWidth, kRowHeight - 2}, "add " + a.id, "Add");
    y += kRowHeight;
    ++row;
  }
  y += kRowHeight * 0.25f;
  control(row++, 0, {r.x, y, kLabelWidth, kRowHeight - 2}, "reset", "Reset to defaults");
  y += kRowHeight * 1.25f;
  const bool reduce = eng::Accessibility::reduceFlashing();
  const eng::Rect toggleAt{r.x, y, kLabelWidth + kKeysWidth, kRowHeight - 2};
  frame(row, 0, toggleAt);
  // The toggle returns the state after a possible click, so a difference from the drawn value
  // means it was clicked, and activate() then flips the setting.
  if (eng::Gui::toggle(toggleAt, reduce, "Reduce flashing") != reduce) activate(row, 0);
  ++row;
  y += kRowHeight;
  // Rounded rather than cut off, so a float just below a whole percent does not show one too low.
  const int percent = static_cast<int>(std::lround(eng::Accessibility::hudTextScale() * 100));
  control(row++, 0, {r.x, y, kLabelWidth + kKeysWidth, kRowHeight - 2}, "hud text size",
          "HUD text size: " + std::to_string(percent) + "%");
  y += kRowHeight;
  control(row, 0, {r.x, y, kLabelWidth + kKeysWidth, kRowHeight - 2}, "touch controls", touchControlsText());
  y += kRowHeight * 1.25f;
  eng::Gui::label({r.x, y, width, kRowHeight},
                  message_.empty() ? "Arrows: choose   Return: change   Escape: back" : message_);
}

}  // namespace starlane
