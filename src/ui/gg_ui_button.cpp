/*
 * Draws the button in the interface pass and, when that call reports a click, runs the listeners
 * within the same pass.
 */
#include "ui/gg_ui_button.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/gui.h"

namespace starlane {

void GGUIButton::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("texture", &GGUIButton::texture).add("buttonText", &GGUIButton::buttonText).add("position", &GGUIButton::position);
}

void GGUIButton::onGui() {
  eng::Gui::setNextControlName("GGUIButton");
  // A set texture wins over the text; both forms report the click in the same way.
  const bool clicked = texture ? eng::Gui::button(position, texture) : eng::Gui::button(position, buttonText);
  if (clicked) Press();
}

void GGUIButton::Press() {
  eng::Log::info("GGUIButton {} pressed", object().name());
  // A copy: a listener may add or remove listeners.
  const auto listeners = OnPressDelegate;
  // Empty entries are skipped, since calling an empty std::function throws.
  for (const auto& listener : listeners)
    if (listener) listener();
}

}  // namespace starlane
