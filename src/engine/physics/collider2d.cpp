/*
 * Places box and circle colliders in world space and joins them to or removes them from the
 * physics world as they are enabled and disabled. Each worldShape() hands its local shape to
 * placeLocal(), which caches the result; bounds() and overlapPoint() work from that shape. Setters
 * store their value first and then call shapeChanged(), which reaches the world only while both
 * world_ and rec_ are set.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Shapes never collapse to nothing: a zero-size box would still be picked and
// still needs an area for the body's mass.
constexpr float kMinExtent = 0.001f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Collider2D::~Collider2D() {
  if (world_ && rec_) world_->removeCollider(*this, false);
}

void Collider2D::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("isTrigger", &Collider2D::isTrigger_).add("offset", &Collider2D::offset_);
}

WorldShape2D Collider2D::placeLocal(WorldShape2D::Kind kind, Vec2 halfExtents, float radius) const {
  // The full world matrix, so mirroring by scale or by a half turn about x or
  // y places the shape where the object is drawn.
  const Transform& t = transform();
  // Without a parent the world pose depends on the local values alone, so the local stamp is
  // enough. Since the two kinds of stamp come from different calls, root is part of the cache key.
  const bool root = !t.parent();
  const std::uint64_t stamp = root ? t.localStamp() : t.worldStamp();
  // The comparison covers the shape's numbers and the offset as well as the stamp, so setters need
  // not clear the cache.
  ShapeCache& cache = shapeCache_;
  if (cache.stamp == stamp && cache.root == root && cache.kind == kind && cache.halfExtents == halfExtents &&
      cache.radius == radius && cache.offset == offset_)
    return cache.shape;
  const Vec3 euler = t.localEulerAngles();
  Affine m;
  // Any turn about x or y needs the full matrix. Here the third column stays unset, which is fine
  // because only the x and y axes and the translation are read below.
  if (root && euler.x == 0 && euler.y == 0) {
    // The common case, without the full matrix: one turn about z.
    const float c = std::cos(euler.z * kDeg2Rad), s = std::sin(euler.z * kDeg2Rad);
    const Vec3 sc = t.localScale();
    m.m[0][0] = c * sc.x;
    m.m[1][0] = s * sc.x;
    m.m[0][1] = -s * sc.y;
    m.m[1][1] = c * sc.y;
    m.t = t.localPosition();
  } else {
    m = t.localToWorld();
  }
  // The matrix columns are the object's x and y axes in the world: their lengths are the scales,
  // and the direction of x is the shape's rotation. An x axis of (0, 2) means scale 2 and a
  // quarter turn.
  const Vec2 axisX{m.m[0][0], m.m[1][0]};
  const Vec2 axisY{m.m[0][1], m.m[1][1]};
  const float sx = axisX.length();
  const float sy = axisY.length();

  WorldShape2D w;
  w.kind = kind;
  w.z = m.t.z;
  // The offset follows the signed, scaled axes, which is what mirrors it. At scale (-2, 1) with no
  // rotation, an offset of (1, 0) lands 2 units to the left of the object.
  w.center = {m.t.x + axisX.x * offset_.x + axisY.x * offset_.y, m.t.y + axisX.y * offset_.x + axisY.y * offset_.y};
  // An x axis of no length has no direction and would divide by zero, so the defaults for an
  // unrotated shape stay.
  if (sx > 1e-12f) {
    w.angle = std::atan2(axisX.y, axisX.x);
    w.cosAngle = axisX.x / sx;
    w.sinAngle = axisX.y / sx;
  }
  if (kind == WorldShape2D::Kind::Box) {
    w.halfExtents = {std::max(kMinExtent, std::fabs(halfExtents.x) * sx),
                     std::max(kMinExtent, std::fabs(halfExtents.y) * sy)};
  } else {
    // A circle stays a circle under uneven scale by taking the larger one: radius 0.5 at scale (2,
    // 3) becomes 1.5.
    w.radius = std::max(kMinExtent, std::fabs(radius) * std::max(sx, sy));
  }
  w.valid = finite(w.center) && finite(w.halfExtents) && std::isfinite(w.radius) && std::isfinite(w.angle) &&
            std::isfinite(w.z);
  cache = {stamp, root, kind, halfExtents, offset_, radius, w};
  return w;
}

Bounds Collider2D::bounds() const {
  WorldShape2D w = worldShape();
  Bounds b;
  b.center = {w.center.x, w.center.y, w.z};
  if (w.kind == WorldShape2D::Kind::Circle) {
    b.extents = {w.radius, w.radius, 0};
  } else {
    float c = std::fabs(w.cosAngle), s = std::fabs(w.sinAngle);
    // Projects the turned box onto the world axes. Half extents (2, 1) after a quarter turn have c
    // = 0 and s = 1, giving (1, 2).
    b.extents = {c * w.halfExtents.x + s * w.halfExtents.y, s * w.halfExtents.x + c * w.halfExtents.y, 0};
  }
  return b;
}

bool Collider2D::overlapPoint(Vec2 p) const {
  WorldShape2D w = worldShape();
  if (!w.valid) return false;
  Vec2 d = p - w.center;
  if (w.kind == WorldShape2D::Kind::Circle) return d.sqrLength() <= w.radius * w.radius;
  float c = w.cosAngle, s = w.sinAngle;
  // Turns the point back by the box's angle, so the test becomes one range check per axis, with
  // the edges inside.
  Vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
  return std::fabs(local.x) <= w.halfExtents.x && std::fabs(local.y) <= w.halfExtents.y;
}

// A disabled body, or one about to be destroyed, is passed over without ending the search, so a
// body further up can take its place.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    for (std::size_t i = 0; i < o->componentCount(); ++i)
      if (auto* rb = dynamic_cast<Rigidbody2D*>(o->component(i));
          rb && rb->enabled() && !rb->lifecycle().destroyPending)
        return rb;
  return nullptr;
}

void Collider2D::setIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  if (world_ && rec_) world_->placeCollider(*this);
}

void Collider2D::onEnable() {
  // The flag is set only once a problem has been logged, so a shape that was fine is checked again
  // on the next enable.
  if (!reported_) {
    if (const char* problem = shapeProblem()) {
      reported_ = true;
      Log::warning("{} on '{}': {} (a negative value counts as positive, zero as {})", typeName(), name(),
                   problem, kMinExtent * 2);
    }
  }
  world_ = PhysicsWorld::find();
  if (world_ && !rec_) world_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (world_ && rec_) world_->removeCollider(*this, true);
}

void BoxCollider2D::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

WorldShape2D BoxCollider2D::worldShape() const {
  // size_ is the full width and height, while placeLocal() expects halves.
  return placeLocal(WorldShape2D::Kind::Box, size_ * 0.5f, 0);
}

const char* BoxCollider2D::shapeProblem() const {
  return size_.x > 0 && size_.y > 0 ? nullptr : "the size must be positive in x and y";
}

void CircleCollider2D::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

WorldShape2D CircleCollider2D::worldShape() const {
  return placeLocal(WorldShape2D::Kind::Circle, {}, radius_);
}

const char* CircleCollider2D::shapeProblem() const { return radius_ > 0 ? nullptr : "the radius must be positive"; }

// ---- Collision2D ---------------------------------------------------------------

SceneObject& Collision2D::object() const { return other->object(); }
Transform& Collision2D::transform() const { return other->transform(); }
const std::string& Collision2D::tag() const { return other->object().tag(); }

}  // namespace eng
