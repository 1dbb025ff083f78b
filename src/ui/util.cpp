/*
 * Holds calculations the screens share: viewport fitting, object and camera lookup, and text for
 * times and scores. FitAspectRatio reduces the wanted size to a ratio and leaves the arithmetic to
 * fittedViewport, which reads no engine state. FormatNumber calls itself on the number divided by
 * 1000 and builds its digits with two local helpers. The shared state is the static
 * isTouchDetected, which onUpdate only clears.
 */
#include "ui/util.h"

#include "core/device_info.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <cmath>
#include <fmt/format.h>

namespace starlane {

eng::Rect Util::fittedViewport(float targetAspect, int screenWidth, int screenHeight) {
  // A window without area would divide by zero below, so it gets the full viewport.
  if (screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};
  const float a = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  // A target wider than 4:3 does not raise the lower limit: 14:10 is 1.4, so lo stays at 1.333.
  const float lo = std::min(targetAspect, kMinAspect);
  if (a > kMaxAspect) {
    // A 2800 by 1000 window has aspect 2.8, so w is 0.833 and each side bar takes 0.083 of the
    // width.
    const float w = kMaxAspect / a;
    return {(1 - w) / 2, 0, w, 1};
  }
  if (a < lo) {
    // With lo at 4:3, a square window gives h = 0.75 and bars of 0.125 above and below.
    const float h = a / lo;
    return {0, (1 - h) / 2, 1, h};
  }
  return {0, 0, 1, 1};
}

void Util::FitAspectRatio(float width, float height, eng::Camera* camera) {
  if (!camera) camera = eng::Camera::main();
  if (!camera || height <= 0 || width <= 0) return;
  camera->viewportRect = fittedViewport(width / height, eng::Screen::width(), eng::Screen::height());
}

bool Util::IsTablet() { return DeviceInfo::current().isTablet(); }
bool Util::isTV() { return DeviceInfo::current().isTV(); }

void Util::CustomApplicationQuit() {
  // A desktop has no task to move to the back: save, then really quit.
  eng::Prefs::save();
  eng::Engine::current().requestQuit();
}

eng::SceneObject* Util::FindInChildren(eng::SceneObject* object, std::string_view name) {
  if (!object) return nullptr;
  if (eng::SceneObject* direct = object->findChild(name)) return direct;
  return object->findInDescendants(name);
}

std::string Util::GetTimeTextFromSeconds(float seconds) {
  // NaN and infinity must be caught before the cast, which is undefined for them; they show as
  // 00:00. 3725.9 becomes 3725 and prints as 01:02:05.
  const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  const long long h = total / 3600, m = (total % 3600) / 60, s = total % 60;
  if (h > 0) return fmt::format("{:02}:{:02}:{:02}", h, m, s);
  return fmt::format("{:02}:{:02}", m, s);
}

eng::Camera* Util::CameraFor(const eng::SceneObject& object) {
  const std::vector<eng::Camera*> cams = eng::Camera::allCameras();
  // Walks the list from its end, so the last camera whose mask has the layer's bit wins.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->cullingMask & (1 << object.layer())) return *it;
  return eng::Camera::main();
}

void Util::onUpdate() {
  using eng::Input;
  // Any directional input hands the screens back to the focus highlight, the
  // stick pushed right or down as much as left or up.
  if (Input::getKeyDown("left") || Input::getKeyDown("up") || Input::getKeyDown("right") ||
      Input::getKeyDown("down") || Input::getAxisRaw("Vertical") != 0 || Input::getAxisRaw("Horizontal") != 0)
    isTouchDetected = false;
}

namespace {

std::string withThousands(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and then
  // 1,234,567. Stopping at i > 0 prevents a leading comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return n < 0 ? "-" + digits : digits;
}

// n / 1000 with at most one decimal, rounded half away from zero.
std::string thousandsOneDecimal(long long n) {
  // 12345 gives 123 tenths and so 12.3; 12000 gives 120 tenths, and the zero decimal is dropped.
  const long long tenths = (n + 50) / 100;
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s;
}

}  // namespace

std::string Util::FormatNumber(long long num, bool includeSuffix) {
  // Negative numbers of any size end here and are never shortened.
  if (num < 10000) return withThousands(num);
  if (num < 100000) return thousandsOneDecimal(num) + (includeSuffix ? " K" : "");
  // 1234567 recurses with 1234 and returns 1,234 K. The inner call passes false so that only the
  // outermost one adds a suffix.
  if (num < 10000000) return FormatNumber(num / 1000, false) + (includeSuffix ? " K" : "");
  return FormatNumber(num / 1000, false) + (includeSuffix ? " M" : "");
}

void Util::resetClassState() { isTouchDetected = false; }

}  // namespace starlane
