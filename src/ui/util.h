#pragma once
// Util: the shared touch-or-keys flag and small helpers of the screens.
//
// Two input worlds coexist: a pointer click hides the focus highlight, and
// directional input brings it back. Util.isTouchDetected tells which world
// rules; a Util component in a scene is what clears it on directional input.

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace eng {
class Camera;
class SceneObject;
}  // namespace eng

namespace starlane {

class Util : public eng::Component {
  STARLANE_COMPONENT(Util, eng::Component)
 public:
  // Window aspects shown whole; beyond them the view gets bars.
  static constexpr float kMinAspect = 4.0f / 3.0f;
  static constexpr float kMaxAspect = 21.0f / 9.0f;

  static inline bool isTouchDetected = false;

  static void SetTouchDetected(bool flag) { isTouchDetected = flag; }
  static bool IsTouchDetected() { return isTouchDetected; }

  // Fits the camera's viewport: the whole window while its aspect lies between
  // kMinAspect (or a narrower portrait target) and kMaxAspect, centred bars
  // beyond. No camera means the main camera.
  static void FitAspectRatio(float width, float height, eng::Camera* camera = nullptr);
  // The viewport rectangle FitAspectRatio gives a window of that size.
  static eng::Rect fittedViewport(float targetAspect, int screenWidth, int screenHeight);
  // The device questions go to the platform's DeviceInfo (core/device_info.h).
  // At least 5 inches wide; an unknown density (0) is no tablet.
  static bool IsTablet();
  static bool isTV();
  static bool IsIOS() { return false; }
  static bool HasTrackingBeenDetermined() { return true; }
  // Saves the progress, then leaves the game.
  static void CustomApplicationQuit();
  // The direct child of that name, else the first of that name anywhere below.
  static eng::SceneObject* FindInChildren(eng::SceneObject* object, std::string_view name);
  // A score in little room: "9,999", "12.3 K", "123 K", "1,234 K", "12.3 M",
  // "123 M"; the " K"/" M" only with includeSuffix.
  static std::string FormatNumber(long long num, bool includeSuffix);
  // "MM:SS", or "HH:MM:SS" from one hour; floored to whole seconds, never negative.
  static std::string GetTimeTextFromSeconds(float seconds);
  // The topmost enabled camera that draws the object's layer, else the main camera.
  static eng::Camera* CameraFor(const eng::SceneObject& object);

  void onUpdate() override;

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
