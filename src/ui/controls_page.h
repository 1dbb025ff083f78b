#pragma once
// ControlsPage: the options dialog's page of controls. It lists every action the player has
// (move, fire, second fire, pause, back) with its keys and pad buttons; choosing one and pressing
// a new key or pad button rebinds it, Escape gives up, and a key another action uses is refused
// with a message on the page. Below the actions sit the comfort settings: "Reduce flashing", the
// HUD text size and how a level takes touches (TouchInputMode). Every change goes into play at once
// (the touch choice with the next level) and into the save.
//
// The pointer clicks the page's buttons; the arrow keys, the d-pad or the stick move a focus
// frame over them and Return or pad A presses the framed one. Escape or pad B asks to leave the
// page (takeBack()); whoever opened it closes it. Every key the page acts on is used up, so the
// game behind it never sees the press or its release.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/control_bindings.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class ComponentRegistry;
}

namespace starlane {

void registerControlsPageComponents(eng::ComponentRegistry& registry);

// The actions the page lists, over the bindings of assets/input/bindings.json.
std::vector<eng::ControlAction> gameControlActions();
// Those actions with the shipped bindings and the player's own keys from the save over them.
eng::ControlBindings playerControls();
// How the page names a key: "Left ctrl", "pad A".
std::string controlKeyName(eng::Key key);

class ControlsPage : public eng::Component {
  STARLANE_COMPONENT(ControlsPage, eng::Component)
 public:
  // Reads the keys before the game's frame steps, so it can use them up first.
  static constexpr int kExecutionOrder = -100;

  // Where the page draws, in interface pixels from the top-left; empty: the middle of the screen.
  eng::Rect area;

  static void declareFields(eng::FieldList& f);
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;

  // Waits for the next key or pad button to put in place of `replaced` (Key::None: a new one).
  void beginRebind(const std::string& actionId, eng::Key replaced);
  bool listening() const { return !listeningFor_.empty(); }
  // What a key press while listening does; false when it was refused (see message()).
  bool press(eng::Key key);
  void resetToDefaults();
  // The next HUD text size of kHudTextSizes (after the largest, the smallest again).
  void nextHudTextSize();
  // The next way a level takes touches: auto, follow the pointer, on-screen pad, auto again.
  static void nextTouchControls();
  // "Touch: auto (pad after a touch)", as the page shows the choice.
  static std::string touchControlsText();
  static constexpr float kHudTextSizes[] = {1.0f, 1.25f, 1.5f, 2.0f};

  // Whether Escape or pad B asked to leave the page since the last call.
  bool takeBack();
  // The framed control: row (an action, then reset, reduce flashing, HUD text size, touch) and column
  // (0 "Change", 1 "Add"; the rows below the actions have one).
  int focusRow() const { return focusRow_; }
  int focusColumn() const { return focusColumn_; }

  // The last refusal or hint, for the player to read.
  const std::string& message() const { return message_; }
  const eng::ControlBindings& controls() const { return *controls_; }
  // "Space, Left ctrl, Z / pad A": how a row shows its keys.
  std::string keysText(const std::string& actionId) const;

 private:
  void apply();
  int rowCount() const { return static_cast<int>(controls_->actions().size()) + 4; }
  bool isActionRow(int row) const { return row < static_cast<int>(controls_->actions().size()); }
  // The first key of the action the player may change (fixed keys stay), or Key::None.
  eng::Key changeableKey(const eng::ControlAction& a) const;
  // Arrows, d-pad, stick, Return / pad A, Escape / pad B; false when none was pressed.
  bool navigate();
  void activate(int row, int column);
  eng::Key takeKeyDown(std::initializer_list<eng::Key> keys);

  bool backRequested_ = false;
  int focusRow_ = 0, focusColumn_ = 0;
  float lastStickY_ = 0, lastStickX_ = 0;

  std::unique_ptr<eng::ControlBindings> controls_;
  std::string listeningFor_;
  eng::Key replaced_ = eng::Key::None;
  std::string message_;
};

}  // namespace starlane
