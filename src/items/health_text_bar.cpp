/*
 * Puts a bare number or a given string into the bar's text.
 */
#include "items/health_text_bar.h"

#include "engine/render/text_mesh.h"

namespace starlane {

void HealthTextBar::onStart() {
  Super::onStart();
  if (eng::TextMesh* text = textETM.get()) text->text = "0";
}

void HealthTextBar::SetValue(int newValue) {
  // The base writes a percentage into the same text, so the number must follow it.
  Super::SetValue(newValue);
  if (eng::TextMesh* text = textETM.get()) text->text = std::to_string(newValue);
}

void HealthTextBar::SetValue(const std::string& text) {
  if (eng::TextMesh* mesh = textETM.get()) mesh->text = text;
}

}  // namespace starlane
