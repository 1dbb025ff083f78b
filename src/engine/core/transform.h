#pragma once
// The pose of a scene object: local position, Euler rotation (degrees) and
// scale, relative to its parent.
//
// Rotations apply about z, then x, then y. World rotations of a 2D game are
// about z, so the world Euler angles are the sum of the ancestors' angles;
// that is exact for z-only hierarchies and what the game relies on.

#include "engine/core/math.h"

namespace eng {

class SceneObject;

// Affine 3D transform as a 3x3 linear part and a translation.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  Vec3 apply(Vec3 p) const;
  Vec3 applyLinear(Vec3 d) const;
  Affine operator*(const Affine& o) const;
  Affine inverse() const;
  static Affine trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 world);
  // Product of the ancestors' scales, component by component.
  Vec3 lossyScale() const;

  Vec3 right() const;  // world direction of local +x
  Vec3 up() const;     // world direction of local +y

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only, unit length kept
  Vec3 inverseTransformDirection(Vec3 world) const;

  void translate(Vec3 delta) { localPosition_ += delta; }

  Affine localMatrix() const { return Affine::trs(localPosition_, localEuler_, localScale_); }
  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().inverse(); }

 private:
  SceneObject& owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
