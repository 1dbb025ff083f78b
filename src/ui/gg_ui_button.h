#pragma once
// GGUIButton: a button drawn by the immediate-mode interface pass, in screen
// pixels, for what has no sprite button of its own (the resume button over a
// paused game, developer aids). A click calls every listener in
// OnPressDelegate, in the order they were added.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace starlane {

class GGUIButton : public eng::Component {
  STARLANE_COMPONENT(GGUIButton, eng::Component)
 public:
  // Called on each click; owned here, so a listener must not outlive what it captures.
  std::vector<std::function<void()>> OnPressDelegate;
  eng::SpriteRef texture;  // drawn instead of the text when set
  std::string buttonText = "ButtonText";
  eng::Rect position;  // pixels from the top-left corner: x, y, width, height

  static void declareFields(eng::FieldList& f);

  void onGui() override;
  // What a click does: a log line, then the listeners.
  void Press();
};

}  // namespace starlane
