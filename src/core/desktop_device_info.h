#pragma once
// DesktopDeviceInfo: DeviceInfo as a desktop computer answers it. The model
// is the machine's product name when the system reports one; the screen is
// the game's window at the display's density.

#include "core/device_info.h"

namespace starlane {

class DesktopDeviceInfo final : public DeviceInfo {
 public:
  static constexpr const char* kApplicationIdentifier = "org.starlane.Starlane";
  static constexpr const char* kFallbackModel = "Desktop";

  std::string deviceModel() const override;
  std::string applicationIdentifier() const override { return kApplicationIdentifier; }
  float screenWidthInches() const override;
};

}  // namespace starlane
