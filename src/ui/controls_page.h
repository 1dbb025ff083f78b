#pragma once
// ControlsPage: the options dialog's page of controls. It lists every action the player has
// (move, fire, second fire, pause, back) with its keys and pad buttons; choosing one and pressing
// a new key or pad button rebinds it, Escape gives up, and a key another action uses is refused
// with a message on the page. Below the actions sit the comfort settings: "Reduce flashing" and
// the HUD text size. Every change goes into play at once and into the save.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/control_bindings.h"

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

class ControlsPage : public eng::Component {
  STARLANE_COMPONENT(ControlsPage, eng::Component)
 public:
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
  static constexpr float kHudTextSizes[] = {1.0f, 1.25f, 1.5f, 2.0f};

  // The last refusal or hint, for the player to read.
  const std::string& message() const { return message_; }
  const eng::ControlBindings& controls() const { return *controls_; }
  // "Space, Left ctrl, Z / pad A": how a row shows its keys.
  std::string keysText(const std::string& actionId) const;

 private:
  void apply();

  std::unique_ptr<eng::ControlBindings> controls_;
  std::string listeningFor_;
  eng::Key replaced_ = eng::Key::None;
  std::string message_;
};

}  // namespace starlane
