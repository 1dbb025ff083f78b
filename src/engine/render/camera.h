#pragma once
// Orthographic camera. It looks down its object's +z axis; its view is 2 x orthographicSize world
// units high and aspect() times that wide, drawn into viewportRect (0..1 of the screen, clipped
// to the screen; fitting the view to a target aspect is the game's business).
//
// Screen points are pixels from the bottom-left corner of the screen; their z is the distance in
// front of the camera. Viewport points run 0..1 across the camera's own rectangle.

#include "engine/core/component.h"
#include "engine/render/ray.h"

#include <cstdint>
#include <vector>

namespace eng {

enum class CameraClear { SolidColor, Depth, Nothing };

template <>
struct FieldTraits<CameraClear> {
  static bool load(const nlohmann::json& j, CameraClear& out, LoadContext& ctx);
};

class Camera : public Component {
  STARLANE_COMPONENT(Camera, Component)
 public:
  Camera();  // out of line: many member initialisers
  static void declareFields(FieldList& f);

  float orthographicSize = 1.2f;  // half the view height in world units
  float depth = 0;                // lower draws first
  int cullingMask = -1;           // bit n set: sees objects on layer n
  Rect viewportRect{0, 0, 1, 1};
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.027f, 0.043f, 0.102f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;

  // The enabled camera tagged "MainCamera" on an active object, or null.
  static Camera* main();
  // Enabled cameras of active objects, by depth (then the order they were enabled in).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();

  // Width over height of the view: the viewport's pixel aspect unless set.
  float aspect() const;
  void setAspect(float aspect) { aspectOverride_ = aspect; }
  void resetAspect() { aspectOverride_ = 0; }

  // The camera's rectangle on the screen in pixels (bottom-left origin), clipped to the screen.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  // From the near plane at that screen point, along the view direction.
  Ray screenPointToRay(Vec3 screen) const;
  Ray viewportPointToRay(Vec3 viewport) const;

  // Whether world-space bounds on `layer` fall inside this camera's view (mask, rectangle, clip range).
  bool sees(const Bounds& bounds, int layer) const;

  // The view worked out once, for testing many renderers against it.
  struct View {
    Vec3 position, right, up, forward;
    float halfWidth = 0, halfHeight = 0;
    float nearClip = 0, farClip = 0;
    std::uint32_t mask = 0;
    bool empty = true;  // draws nowhere
    bool sees(const Bounds& bounds, int layer) const;
  };
  View view() const;

  void onEnable() override;
  void onDisable() override;

 private:
  struct Basis {
    Vec3 position, right, up, forward;
    float halfWidth, halfHeight;
    Rect rect;  // pixels used for conversions
  };
  Basis basis() const;

  float aspectOverride_ = 0;
};

}  // namespace eng
