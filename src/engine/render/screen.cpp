/*
 * Forwards screen queries to the render system's state, or to a constant default state (1280 x
 * 720) when there is no render system, in which case fullscreen requests are dropped.
 */
#include "engine/render/screen.h"

#include "engine/render/render_system.h"

namespace eng {

namespace {
const ScreenState& state() {
  static const ScreenState kDefault;
  RenderSystem* rs = renderSystem();
  return rs ? rs->screen() : kDefault;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
Rect Screen::safeArea() {
  const ScreenState& s = state();
  // Either side at zero or below counts as unset.
  if (s.safeArea.w <= 0 || s.safeArea.h <= 0) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  return s.safeArea;
}
bool Screen::fullscreen() { return state().fullscreen; }
void Screen::setFullscreen(bool fullscreen) {
  if (RenderSystem* rs = renderSystem()) rs->requestFullscreen(fullscreen);
}
std::uint32_t Screen::sizeSerial() { return state().sizeSerial; }

}  // namespace eng
