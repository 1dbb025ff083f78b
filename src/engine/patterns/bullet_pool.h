#pragma once
// BulletPool: ready-made copies of bullet templates, handed out to shot
// patterns and taken back when they leave the view. A copy is free while its
// object is inactive, so deactivating a bullet from anywhere returns it.
//
// Each template has at most limit() copies; when all are in flight take()
// gives null and the pattern ends its shot early. Copies live at the root of
// the active scene and go with it.

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace eng {

class PatternBullet;
class SceneObject;

class BulletPool : public EngineSystem {
 public:
  // The running engine's pool, or null when the patterns module is not installed.
  static BulletPool* current();

  // A free copy of `bulletTemplate` (one with a PatternBullet), active at the
  // pose; null when the template's copies are all in flight or it has no
  // PatternBullet (logged once per template).
  PatternBullet* take(const SceneObject& bulletTemplate, Vec3 position, Vec3 euler);
  // Stops the bullet and deactivates it.
  void release(PatternBullet& bullet);

  std::size_t limit() const { return limit_; }
  void setLimit(std::size_t perTemplate) { limit_ = perTemplate; }
  // Copies of the template that exist, and those of them in flight (active).
  std::size_t copies(const SceneObject& bulletTemplate) const;
  std::size_t inFlight(const SceneObject& bulletTemplate) const;

  // Whether a point is still in view. By default: inside the main camera's
  // view, widened by a tenth on every side; everything counts as in view
  // while there is no main camera.
  using ViewTest = std::function<bool(Vec3 world)>;
  void setViewTest(ViewTest test) { viewTest_ = std::move(test); }
  bool inView(Vec3 world) const;

  void objectDestroyed(SceneObject& object) override;

 private:
  struct Bucket {
    Ref<SceneObject> source;
    const SceneObject* key = nullptr;
    std::vector<Ref<SceneObject>> copies;
    bool warned = false;
  };
  Bucket& bucketFor(const SceneObject& bulletTemplate);
  const Bucket* findBucket(const SceneObject& bulletTemplate) const;

  std::vector<Bucket> buckets_;
  std::size_t limit_ = 256;
  ViewTest viewTest_;
};

}  // namespace eng
