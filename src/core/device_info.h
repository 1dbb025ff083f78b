#pragma once
// DeviceInfo: what the game asks about the device it runs on.
//
// A platform service: the game reaches it only through this interface. The
// desktop answers with DesktopDeviceInfo (the default); tests install a fake
// (tests/support/fake_device_info.h); a phone or TV port installs its own at
// start-up. The same seam serves every platform service the desktop lacks
// (docs/architecture.md, "Platform services").

#include "engine/core/class_state.h"

#include <string>

namespace starlane {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  // The device's model name, as the platform reports it.
  virtual std::string deviceModel() const = 0;
  // The installed application's identifier ("org.starlane.Starlane").
  virtual std::string applicationIdentifier() const = 0;
  // The screen's width in inches: its width in pixels over its dots per inch;
  // 0 when the density is unknown.
  virtual float screenWidthInches() const = 0;

  // A screen at least 5 inches wide.
  bool isTablet() const { return screenWidthInches() >= 5; }
  // The TV box the game was made for reports a model containing "AFTB".
  bool isTV() const { return deviceModel().find("AFTB") != std::string::npos; }

  // The installed service; the desktop's when none is installed. Valid until
  // the next install().
  static DeviceInfo& current();
  // Installs `info`, which the caller owns and keeps alive while installed;
  // null goes back to the desktop's.
  static void install(DeviceInfo* info);

 private:
  static inline DeviceInfo* installed_ = nullptr;
  static void resetClassState() { installed_ = nullptr; }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
