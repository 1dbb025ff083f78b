/*
 * The overrides read plain public fields at each call, so a test can change the reported model,
 * application id or screen width midway; copying is disabled because the installed pointer refers
 * to this one object.
 */
#pragma once
// A DeviceInfo whose answers a test sets; installed while it lives.

#include "core/device_info.h"

#include <string>

namespace starlane::test {

class FakeDeviceInfo final : public DeviceInfo {
 public:
  FakeDeviceInfo() { install(this); }
  ~FakeDeviceInfo() override { install(nullptr); }
  FakeDeviceInfo(const FakeDeviceInfo&) = delete;
  FakeDeviceInfo& operator=(const FakeDeviceInfo&) = delete;

  std::string model = "Fake";
  std::string appId = "test.starlane";
  float widthInches = 4;

  std::string deviceModel() const override { return model; }
  std::string applicationIdentifier() const override { return appId; }
  float screenWidthInches() const override { return widthInches; }
};

}  // namespace starlane::test
