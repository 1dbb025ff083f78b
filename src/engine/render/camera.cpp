/*
 * Turns an object's transform and the camera's settings into an orthographic view, and converts
 * points between world, viewport and screen space. The conversions, rays and view() start from
 * basis(), so they agree on axes, half extents and pixel rectangle. Nothing is cached: a changed
 * field shows at the next call, and testing many boxes is cheaper through one view(). Enabling and
 * disabling keep the camera in the render system's list, which the static lookups read; with no
 * render system they give null, empty or zero.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace eng {

// Solves dot(normal, p) + distance = 0 for a point p on the ray. With normal (0, 0, 1), distance
// -5 and a ray from the origin along +z, denom is 1 and dist is 5, so enter is 5. The result is in
// lengths of ray.direction, and a plane behind the origin returns false with a negative enter.
bool Plane::raycast(const Ray& ray, float& enter) const {
  float denom = Vec3::dot(normal, ray.direction);
  float dist = -Vec3::dot(normal, ray.origin) - distance;
  // A ray parallel to the plane would divide by almost zero; one lying inside the plane counts as
  // a miss too.
  if (std::fabs(denom) < 1e-7f) {
    enter = 0;
    return false;
  }
  enter = dist / denom;
  return enter > 0;
}

bool FieldTraits<CameraClear>::load(const nlohmann::json& j, CameraClear& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "solidColor") out = CameraClear::SolidColor;
    else if (s == "depth") out = CameraClear::Depth;
    else if (s == "nothing") out = CameraClear::Nothing;
    else {
      ctx.error("expected \"solidColor\", \"depth\" or \"nothing\"");
      return false;
    }
    return true;
  }
  // Numbers follow the enumerators' order (0 solidColor, 1 depth, 2 nothing), so reordering the
  // enum changes what stored data means. On failure `out` keeps its earlier value.
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
    out = static_cast<CameraClear>(j.get<int>());
    return true;
  }
  ctx.error("expected \"solidColor\", \"depth\" or \"nothing\"");
  return false;
}

Camera::Camera() = default;

void Camera::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("orthographicSize", &Camera::orthographicSize)
      .add("depth", &Camera::depth)
      .add("cullingMask", &Camera::cullingMask)
      .add("viewportRect", &Camera::viewportRect)
      .add("nearClipPlane", &Camera::nearClipPlane)
      .add("farClipPlane", &Camera::farClipPlane)
      .add("backgroundColor", &Camera::backgroundColor)
      .add("clearFlags", &Camera::clearFlags)
      .add("aspect", &Camera::aspectOverride_);
}

// With several tagged cameras, the first in the render system's list wins.
Camera* Camera::main() {
  RenderSystem* rs = renderSystem();
  if (!rs) return nullptr;
  for (Camera* c : rs->cameras())
    if (c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  RenderSystem* rs = renderSystem();
  return rs ? rs->cameras() : std::vector<Camera*>{};
}

int Camera::allCamerasCount() {
  RenderSystem* rs = renderSystem();
  return rs ? static_cast<int>(rs->cameras().size()) : 0;
}

void Camera::onEnable() {
  if (RenderSystem* rs = renderSystem()) rs->addCamera(*this);
}

void Camera::onDisable() {
  if (RenderSystem* rs = renderSystem()) rs->removeCamera(*this);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const Rect& v = viewportRect;
  // Clips the edges, not the size: x = -0.25 with w = 0.5 leaves 0 to 0.25, which is 200 pixels on
  // a screen 800 wide.
  float x0 = std::max(0.0f, v.x), y0 = std::max(0.0f, v.y);
  float x1 = std::min(1.0f, v.x + v.w), y1 = std::min(1.0f, v.y + v.h);
  // A viewport wholly off the screen gets zero size instead of a negative one; view() and basis()
  // test for that.
  if (x1 <= x0 || y1 <= y0) return {x0 * w, y0 * h, 0, 0};
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().w)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().h)); }

float Camera::aspect() const {
  // Zero or less means "not set", which is how resetAspect() returns to the viewport's shape.
  if (aspectOverride_ > 0) return aspectOverride_;
  Rect r = pixelRect();
  if (r.w > 0 && r.h > 0) return r.w / r.h;
  // An empty viewport borrows the screen's shape, and a screen without height gives 1, so no
  // division by zero happens here.
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

// Forward is right x up, so (1, 0, 0) and (0, 1, 0) give (0, 0, 1). An orthographicSize of 5 at
// aspect 1.6 gives half extents of 8 by 5.
Camera::Basis Camera::basis() const {
  Basis b;
  const Transform& t = transform();
  b.position = t.position();
  b.right = t.right();
  b.up = t.up();
  // Left-handed: +z goes into the screen.
  b.forward = {b.right.y * b.up.z - b.right.z * b.up.y, b.right.z * b.up.x - b.right.x * b.up.z,
               b.right.x * b.up.y - b.right.y * b.up.x};
  b.halfHeight = orthographicSize;
  b.halfWidth = orthographicSize * aspect();
  b.rect = pixelRect();
  // A camera drawing nowhere still converts through the whole screen.
  if (b.rect.w <= 0 || b.rect.h <= 0)
    b.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return b;
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Basis b = basis();
  // Maps 0..1 to -1..1 before scaling: x = 0.75 with a half width of 8 lands 4 units right of the
  // camera's centre.
  float lx = (v.x * 2 - 1) * b.halfWidth;
  float ly = (v.y * 2 - 1) * b.halfHeight;
  return b.position + b.right * lx + b.up * ly + b.forward * v.z;
}

// The inverse of viewportToWorldPoint(): dot products read the offset along the camera's axes,
// which relies on those being unit length and perpendicular.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Basis b = basis();
  Vec3 d = world - b.position;
  float lx = Vec3::dot(d, b.right), ly = Vec3::dot(d, b.up), lz = Vec3::dot(d, b.forward);
  // A view with no width or height maps to the middle, 0.5, rather than dividing by zero.
  float vx = b.halfWidth > 0 ? (lx / b.halfWidth + 1) * 0.5f : 0.5f;
  float vy = b.halfHeight > 0 ? (ly / b.halfHeight + 1) * 0.5f : 0.5f;
  return {vx, vy, lz};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  // Uses the basis rectangle, not pixelRect(), so an empty viewport does not put a zero in the
  // divisors while the screen has a size.
  Rect r = basis().rect;
  return {(s.x - r.x) / r.w, (s.y - r.y) / r.h, s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  Rect r = basis().rect;
  return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }
Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Ray Camera::viewportPointToRay(Vec3 viewport) const {
  Basis b = basis();
  // The origin already sits nearClipPlane in front of the camera, so a hit at distance t along the
  // ray has depth t + nearClipPlane.
  Vec3 origin = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  return {origin, b.forward.normalized()};
}

Ray Camera::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

Camera::View Camera::view() const {
  View v;
  Basis b = basis();
  // Emptiness has to come from pixelRect(): basis() swaps an empty rectangle for the whole screen,
  // which would hide it.
  Rect px = pixelRect();
  v.position = b.position;
  v.right = b.right;
  v.up = b.up;
  v.forward = b.forward;
  v.halfWidth = b.halfWidth;
  v.halfHeight = b.halfHeight;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  // The default mask of -1 becomes 32 set bits, so layers 0 to 31 are seen.
  v.mask = static_cast<std::uint32_t>(cullingMask);
  v.empty = px.w <= 0 || px.h <= 0;
  return v;
}

bool Camera::View::sees(const Bounds& bounds, int layer) const {
  // The layer range is checked before the shift, since shifting a 32-bit value by a negative count
  // or by 32 or more is undefined.
  if (empty || layer < 0 || layer > 31 || !(mask & (1u << layer))) return false;
  Vec3 d = bounds.center - position;
  const Vec3& e = bounds.extents;
  // The box's reach along each camera axis (exact for an unturned camera).
  auto reach = [&](Vec3 axis) { return std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z; };
  float lx = Vec3::dot(d, right), ly = Vec3::dot(d, up), lz = Vec3::dot(d, forward);
  // Rejects a box once its nearest edge reaches the view's edge. With half width 8 and reach 0.5,
  // a centre at 8.3 stays (7.8) and one at 9 goes (8.5).
  if (std::fabs(lx) - reach(right) >= halfWidth) return false;
  if (std::fabs(ly) - reach(up) >= halfHeight) return false;
  float rz = reach(forward);
  // Overlapping the clip range is enough, and touching the near or far plane counts as inside,
  // unlike at the sides.
  return lz + rz >= nearClip && lz - rz <= farClip;
}

bool Camera::sees(const Bounds& bounds, int layer) const { return view().sees(bounds, layer); }

}  // namespace eng
