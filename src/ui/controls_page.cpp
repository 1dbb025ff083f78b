#include "ui/controls_page.h"

#include "engine/core/accessibility.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/render/gui.h"
#include "engine/render/screen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace starlane {
namespace {

constexpr float kRowHeight = 26, kLabelWidth = 140, kKeysWidth = 300, kButtonWidth = 70, kGap = 6;

std::string shown(eng::Key key) {
  const int pad = eng::padButtonIndex(key);
  // Pad buttons by the face names a player reads off the pad.
  static const char* const kPadNames[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick",
                                          "Right stick", "LB", "RB", "D-pad up", "D-pad down",
                                          "D-pad left", "D-pad right", "Misc"};
  if (pad >= 0) return std::string("pad ") + kPadNames[pad];
  std::string name(eng::keyName(key));
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

eng::InputBindings shippedBindings() {
  const std::string path = eng::Engine::current().assetPath("input/bindings.json");
  std::error_code ec;
  return std::filesystem::exists(path, ec) ? eng::InputBindings::load(path) : eng::InputBindings::defaults();
}

}  // namespace

void registerControlsPageComponents(eng::ComponentRegistry& registry) { registry.add<ControlsPage>(); }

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
  controls_ = std::make_unique<eng::ControlBindings>(shippedBindings(), gameControlActions());
  controls_->load(eng::Engine::current().prefs());
}

void ControlsPage::beginRebind(const std::string& actionId, eng::Key replaced) {
  if (!controls_->action(actionId)) return;
  listeningFor_ = actionId;
  replaced_ = replaced;
  message_ = "Press a key or pad button for " + controls_->action(actionId)->label + " (Escape: keep it).";
}

bool ControlsPage::press(eng::Key key) {
  if (!listening()) return false;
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
  listeningFor_.clear();
  message_ = "Default controls restored.";
  apply();
}

void ControlsPage::apply() {
  if (eng::InputSystem* input = eng::inputSystem()) input->state().setBindings(controls_->bindings());
  controls_->save(eng::Engine::current().prefs());
}

void ControlsPage::nextHudTextSize() {
  const float now = eng::Accessibility::hudTextScale();
  float next = kHudTextSizes[0];
  for (float s : kHudTextSizes)
    if (s > now + 0.01f) {
      next = s;
      break;
    }
  eng::Accessibility::setHudTextScale(next);
}

std::string ControlsPage::keysText(const std::string& actionId) const {
  std::string keys, pad;
  for (eng::Key k : controls_->keysOf(actionId)) {
    std::string& into = eng::padButtonIndex(k) >= 0 ? pad : keys;
    into += (into.empty() ? "" : ", ") + shown(k);
  }
  return pad.empty() ? keys : keys + " / " + pad;
}

void ControlsPage::onUpdate() {
  if (!listening()) return;
  // The first key or pad button that went down this frame; mouse buttons are the pointer.
  for (int i = 1; i < eng::kKeyCount; ++i) {
    const auto key = static_cast<eng::Key>(i);
    if (eng::mouseButtonIndex(key) >= 0 || !eng::Input::getKeyDown(key)) continue;
    press(key);
    return;
  }
}

void ControlsPage::onGui() {
  const float rows = static_cast<float>(controls_->actions().size()) + 5;
  const float width = kLabelWidth + kKeysWidth + 2 * kButtonWidth + 3 * kGap;
  eng::Rect r = area;
  if (r.w <= 0 || r.h <= 0)
    r = {(static_cast<float>(eng::Screen::width()) - width) / 2,
         (static_cast<float>(eng::Screen::height()) - rows * kRowHeight) / 2, width, rows * kRowHeight};
  float y = r.y;
  eng::Gui::label({r.x, y, width, kRowHeight}, "Controls");
  y += kRowHeight;
  for (const eng::ControlAction& a : controls_->actions()) {
    float x = r.x;
    eng::Gui::label({x, y, kLabelWidth, kRowHeight}, a.label);
    x += kLabelWidth + kGap;
    eng::Gui::label({x, y, kKeysWidth, kRowHeight}, listeningFor_ == a.id ? "…" : keysText(a.id));
    x += kKeysWidth + kGap;
    // "Change" replaces the first keyboard key the player may change (fixed keys stay).
    eng::Key first = eng::Key::None;
    for (eng::Key k : controls_->keysOf(a.id)) {
      const bool fixed = std::find(a.fixedKeys.begin(), a.fixedKeys.end(), k) != a.fixedKeys.end();
      if (!fixed && eng::padButtonIndex(k) < 0) {
        first = k;
        break;
      }
    }
    eng::Gui::setNextControlName("change " + a.id);
    if (eng::Gui::button({x, y, kButtonWidth, kRowHeight - 2}, "Change")) beginRebind(a.id, first);
    x += kButtonWidth + kGap;
    eng::Gui::setNextControlName("add " + a.id);
    if (eng::Gui::button({x, y, kButtonWidth, kRowHeight - 2}, "Add")) beginRebind(a.id, eng::Key::None);
    y += kRowHeight;
  }
  if (eng::Gui::button({r.x, y, kLabelWidth, kRowHeight - 2}, "Reset to defaults")) resetToDefaults();
  y += kRowHeight * 1.5f;
  const bool reduce = eng::Accessibility::reduceFlashing();
  if (eng::Gui::toggle({r.x, y, kLabelWidth + kKeysWidth, kRowHeight - 2}, reduce, "Reduce flashing") != reduce)
    eng::Accessibility::setReduceFlashing(!reduce);
  y += kRowHeight;
  const int percent = static_cast<int>(std::lround(eng::Accessibility::hudTextScale() * 100));
  if (eng::Gui::button({r.x, y, kLabelWidth + kKeysWidth, kRowHeight - 2},
                       "HUD text size: " + std::to_string(percent) + "%"))
    nextHudTextSize();
  y += kRowHeight;
  if (!message_.empty()) eng::Gui::label({r.x, y, width, kRowHeight}, message_);
}

}  // namespace starlane
