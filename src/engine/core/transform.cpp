/*
 * Works out world poses from local ones by walking up the parent chain, and keeps the matrix, its
 * inverse and two axes until a pose changes. The setters advance gPoseClock and markStale() zeroes
 * the stamps below; the next query rebuilds the matrix and stamps it with the current clock. The
 * inverse and the axes compare their own stamps with that one, so nothing has to clear them. World
 * angles and scales take another path: they add or multiply the ancestors' values without using
 * the matrix.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

#include <cmath>

namespace eng {

namespace detail {
// Starts at 1 because a stamp of 0 means that nothing is cached.
std::uint64_t gPoseClock = 1;
}  // namespace detail

// The right operand applies first: A(Bp + b) + a, so its translation has to go through this whole
// transform.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  r.t = apply(o.t);
  return r;
}

Affine Affine::inverse() const {
  const float(&a)[3][3] = m;
  // The determinant is the volume factor, so a uniform scale below about 0.0001 already counts as
  // collapsed in the test that follows.
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Affine r;
  // A zero scale collapses the space; map everything onto the origin rather than divide by 0.
  if (std::fabs(det) < 1e-12f) {
    for (auto& row : r.m)
      for (float& v : row) v = 0;
    r.t = {};
    return r;
  }
  float inv = 1.0f / det;
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // Needs r.m complete, since undoing q = Mp + t gives a translation of -inverse(M)t. Scale 2 with
  // t.x = 4 turns into scale 0.5 with t.x = -2.
  r.t = -r.applyLinear(t);
  return r;
}

Affine Affine::trs(Vec3 p, Vec3 e, Vec3 s) {
  float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  // R = Ry * Rx * Rz (z applied first).
  float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  float rxz[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rxz[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
  Affine a;
  const float sc[3] = {s.x, s.y, s.z};
  // Multiplying column j by sc[j] puts the scale before the rotation. With z = 90 and scale (2, 1,
  // 1), local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), and p is added last.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      a.m[i][j] = (ry[i][0] * rxz[0][j] + ry[i][1] * rxz[1][j] + ry[i][2] * rxz[2][j]) * sc[j];
  a.t = p;
  return a;
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::markStale() {
  worldAt_ = 0;
  staleBelow_ = true;
  for (std::size_t i = 0; i < owner_.childCount(); ++i) {
    Transform& t = owner_.child(i)->transform();
    if (!t.staleBelow_) t.markStale();
  }
}

const Affine& Transform::worldMatrix() const {
  if (worldAt_ != 0) return world_;
  // Multiplied from this object up, as always, so cached and fresh matrices agree to the bit.
  Affine m = localMatrix();
  // The parents marked stale with this one are so no longer; the marks form a run upwards.
  staleBelow_ = false;
  Transform* p = parent();
  // The ancestors' own matrices stay uncached; only their marks go. This object is about to hold a
  // matrix, so a later move of an ancestor must walk down here again to drop it.
  for (Transform* q = p; q && q->staleBelow_; q = q->parent()) q->staleBelow_ = false;
  for (; p; p = p->parent()) m = p->localMatrix() * m;
  world_ = m;
  worldAt_ = detail::gPoseClock;
  return world_;
}

const Affine& Transform::inverseWorldMatrix() const {
  // worldStamp() brings world_ up to date, so it has to run before world_ is read.
  if (inverseAt_ != worldStamp()) {
    inverse_ = world_.inverse();
    inverseAt_ = worldAt_;
  }
  return inverse_;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  // Uses the parent's matrix, so asking for a position does not build this object's own.
  return p ? p->worldMatrix().apply(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  setLocalPosition(p ? p->inverseWorldMatrix().apply(world) : world);
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
  return e;
}

void Transform::setEulerAngles(Vec3 world) {
  Transform* p = parent();
  // A world angle of 90 under ancestors that add up to 30 is stored as 60. Sums are not wrapped,
  // so 350 and 20 read back as 370.
  setLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vec3::scale(s, p->localScale_);
  return s;
}

Vec3 Transform::right() const {
  if (axesAt_ != worldStamp()) {
    // Both axes are refreshed under one stamp, which is what lets up() call right() just to bring
    // up_ up to date.
    right_ = transformDirection({1, 0, 0});
    up_ = transformDirection({0, 1, 0});
    axesAt_ = worldAt_;
  }
  return right_;
}

Vec3 Transform::up() const {
  right();
  return up_;
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return inverseWorldMatrix().apply(world); }

Vec3 Transform::transformDirection(Vec3 local) const {
  Vec3 e = eulerAngles();
  return Affine::trs({}, e, {1, 1, 1}).applyLinear(local);
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
  Vec3 e = eulerAngles();
  return Affine::trs({}, e, {1, 1, 1}).inverse().applyLinear(world);
}

}  // namespace eng
