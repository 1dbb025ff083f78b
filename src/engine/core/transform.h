#pragma once
// The pose of a scene object: local position, Euler rotation (degrees) and
// scale, relative to its parent.
//
// Rotations apply about z, then x, then y. World rotations of a 2D game are
// about z, so the world Euler angles are the sum of the ancestors' angles;
// that is exact for z-only hierarchies and what the game relies on.

#include "engine/core/math.h"

#include <cstdint>

namespace eng {

class SceneObject;

// Affine 3D transform as a 3x3 linear part and a translation.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;
  // Inline: every bounds, quad and collider corner goes through these.
  Vec3 applyLinear(Vec3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
  }
  Vec3 apply(Vec3 p) const { return applyLinear(p) + t; }
  Affine operator*(const Affine& o) const;
  Affine inverse() const;
  static Affine trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
};

namespace detail {
// Counts pose changes across the run; a cached world matrix remembers the count it was made at.
extern std::uint64_t gPoseClock;
}  // namespace detail

// World matrices are cached: a change marks the object and everything below it stale, so
// a query of an unchanged pose costs one test, and the sines and products are redone only
// after a change. The cache holds exactly what the uncached sums gave, so a run is the
// same with or without it.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    local_.t = p;  // the rest of the local matrix is unchanged
    changed();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    localValid_ = false;
    changed();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    localValid_ = false;
    changed();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 world);
  // Product of the ancestors' scales, component by component.
  Vec3 lossyScale() const;

  // World directions of local +x and +y; kept with the world matrix, as cameras ask every frame.
  Vec3 right() const;
  Vec3 up() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;  // rotation only, unit length kept
  Vec3 inverseTransformDirection(Vec3 world) const;

  void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }

  const Affine& localMatrix() const {
    if (!localValid_) {
      local_ = Affine::trs(localPosition_, localEuler_, localScale_);
      localValid_ = true;
    }
    return local_;
  }
  Affine localToWorld() const { return worldMatrix(); }
  Affine worldToLocal() const { return inverseWorldMatrix(); }
  // The cached world matrix; the reference holds until the next pose change anywhere.
  const Affine& worldMatrix() const;
  // Its inverse, kept beside it: children placed in world space ask it of their parent.
  const Affine& inverseWorldMatrix() const;
  // Differs whenever worldMatrix() may have changed since: a key for caches of what is
  // worked out from it (bounds, collider shapes). Never 0.
  std::uint64_t worldStamp() const {
    worldMatrix();
    return worldAt_;
  }

  // Changes whenever this transform's own pose or parent does. For a root object it
  // keys caches as worldStamp() does, without working out the world matrix.
  std::uint64_t localStamp() const { return changedAt_; }

  // The parent changed: what was cached below here is stale.
  void parentChanged() { changed(); }

 private:
  void changed() {
    changedAt_ = ++detail::gPoseClock;
    if (!staleBelow_) markStale();
  }
  // Drops the cached world matrices here and below (stops where they are dropped already).
  void markStale();


  SceneObject& owner_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  mutable Affine local_;  // identity, as the default pose gives
  mutable bool localValid_ = true;
  mutable Affine world_;
  mutable std::uint64_t worldAt_ = 0;  // 0: nothing cached
  // True only while neither this nor anything below it holds a cached world matrix, so that
  // moving a parent again drops nothing twice. Any world matrix worked out below clears it.
  mutable bool staleBelow_ = false;
  mutable Vec3 right_, up_;
  mutable std::uint64_t axesAt_ = 0;  // the worldAt_ they were worked out at
  mutable Affine inverse_;
  mutable std::uint64_t inverseAt_ = 0;  // the worldAt_ inverse_ was worked out at
  std::uint64_t changedAt_ = 1;
};

}  // namespace eng
