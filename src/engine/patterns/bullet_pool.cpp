/*
 * Keeps one bucket of copies per bullet template and recycles them by their active flag, with no
 * separate free list. Taking a bullet prunes dead copies, reuses the first inactive one, and
 * instantiates another only while the bucket is below the limit. Releasing merely deactivates,
 * which is what makes the copy available to the next take. Buckets hold references that can go
 * null, so the counts and the pruning test each one.
 */
#include "engine/patterns/bullet_pool.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float kViewMargin = 0.1f;  // of the view, on each side

bool mainCameraSees(Vec3 world) {
  Camera* cam = Camera::main();
  if (!cam) return true;
  Vec3 v = cam->worldToViewportPoint(world);
  return v.x >= -kViewMargin && v.x <= 1 + kViewMargin && v.y >= -kViewMargin && v.y <= 1 + kViewMargin;
}

}  // namespace

BulletPool* BulletPool::current() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<BulletPool>() : nullptr;
}

BulletPool::Bucket& BulletPool::bucketFor(const SceneObject& bulletTemplate) {
  for (Bucket& b : buckets_)
    if (b.source.get() == &bulletTemplate) return b;
  Bucket b;
  b.source.reset(const_cast<SceneObject*>(&bulletTemplate));
  // The plain address is only compared, never dereferenced; it lets objectDestroyed match the
  // template that is going away.
  b.key = &bulletTemplate;
  buckets_.push_back(std::move(b));
  return buckets_.back();
}

// Unlike bucketFor, this adds no bucket, so asking for counts leaves the pool unchanged.
const BulletPool::Bucket* BulletPool::findBucket(const SceneObject& bulletTemplate) const {
  for (const Bucket& b : buckets_)
    if (b.source.get() == &bulletTemplate) return &b;
  return nullptr;
}

PatternBullet* BulletPool::take(const SceneObject& bulletTemplate, Vec3 position, Vec3 euler) {
  // The bucket is made even for an unusable template, because its warned flag is what limits the
  // error to one log line.
  Bucket& b = bucketFor(bulletTemplate);
  if (!bulletTemplate.getComponent<PatternBullet>()) {
    if (!b.warned)
      Log::error("BulletPool: template \"{}\" has no PatternBullet; nothing is fired", bulletTemplate.name());
    b.warned = true;
    return nullptr;
  }
  // Must come first: dead copies would count against the limit, and the search below dereferences
  // each reference without a null test.
  std::erase_if(b.copies, [](const Ref<SceneObject>& c) { return !c || c->destroyPending(); });

  SceneObject* copy = nullptr;
  for (const Ref<SceneObject>& c : b.copies)
    if (!c->activeSelf()) {
      copy = c.get();
      break;
    }
  if (copy) {
    // The pose is set while the copy is still inactive, so it doesn't become active at the place
    // where its last flight ended.
    copy->transform().setPosition(position);
    copy->transform().setEulerAngles(euler);
  } else {
    // Only growth is limited. After setLimit() lowers the number, surplus copies stay and are
    // still reused once inactive.
    if (b.copies.size() >= limit_) return nullptr;
    copy = Engine::current().instantiate(bulletTemplate, position, euler);
    b.copies.emplace_back(copy);
  }
  if (!copy->activeSelf()) copy->setActive(true);
  return copy->getComponent<PatternBullet>();
}

void BulletPool::release(PatternBullet& bullet) { bullet.object().setActive(false); }

std::size_t BulletPool::copies(const SceneObject& bulletTemplate) const {
  const Bucket* b = findBucket(bulletTemplate);
  if (!b) return 0;
  // Dead copies are pruned only in take(), so they may still be listed here and have to be
  // skipped.
  return static_cast<std::size_t>(
      std::count_if(b->copies.begin(), b->copies.end(),
                    [](const Ref<SceneObject>& c) { return c && !c->destroyPending(); }));
}

std::size_t BulletPool::inFlight(const SceneObject& bulletTemplate) const {
  const Bucket* b = findBucket(bulletTemplate);
  if (!b) return 0;
  return static_cast<std::size_t>(
      std::count_if(b->copies.begin(), b->copies.end(),
                    [](const Ref<SceneObject>& c) { return c && !c->destroyPending() && c->activeSelf(); }));
}

bool BulletPool::inView(Vec3 world) const { return viewTest_ ? viewTest_(world) : mainCameraSees(world); }

void BulletPool::objectDestroyed(SceneObject& object) {
  // A template that goes (a scene object used as one) takes its bucket along;
  // its copies die with their scene.
  std::erase_if(buckets_, [&](const Bucket& b) { return b.key == &object || !b.source; });
}

}  // namespace eng
