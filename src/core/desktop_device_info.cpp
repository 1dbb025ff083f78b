/*
 * Selects the active DeviceInfo and answers its questions from Linux system data and the engine's
 * screen.
 */
#include "core/desktop_device_info.h"

#include "engine/render/screen.h"

#include <fstream>

namespace starlane {

DeviceInfo& DeviceInfo::current() {
  static DesktopDeviceInfo desktop;
  return installed_ ? *installed_ : desktop;
}

void DeviceInfo::install(DeviceInfo* info) { installed_ = info; }

std::string DesktopDeviceInfo::deviceModel() const {
  // Read once: the machine does not change during a run.
  static const std::string model = [] {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string name;
    // If the file cannot be opened, name stays empty and the fallback model is used.
    std::getline(in, name);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
    return name.empty() ? std::string(kFallbackModel) : name;
  }();
  return model;
}

float DesktopDeviceInfo::screenWidthInches() const {
  const float dpi = eng::Screen::dpi();
  // 1920 pixels at 96 dpi give 20 inches. An unknown density gives 0, which isTablet() treats as
  // not a tablet.
  return dpi > 0 ? static_cast<float>(eng::Screen::width()) / dpi : 0.0f;
}

}  // namespace starlane
