/*
 * Keeps a chain of timed spawns going and clears away props that have left the band around the
 * spawner. onStart seeds the generator and starts the first routine; each routine waits, makes one
 * prop and starts its successor. SpawnProp records the prop in props_, which onUpdate checks every
 * frame against the spawner's current position.
 */
#include "effects/background_prop_spawner.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>

namespace starlane {

void BackgroundPropSpawner::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("backgroundProp", &BackgroundPropSpawner::backgroundProp)
      .add("leftSpawnPosX", &BackgroundPropSpawner::leftSpawnPosX)
      .add("rightSpawnPosX", &BackgroundPropSpawner::rightSpawnPosX)
      .add("minSpawnPosY", &BackgroundPropSpawner::minSpawnPosY)
      .add("maxSpawnPosY", &BackgroundPropSpawner::maxSpawnPosY)
      .add("minTimeBetweenSpawns", &BackgroundPropSpawner::minTimeBetweenSpawns)
      .add("maxTimeBetweenSpawns", &BackgroundPropSpawner::maxTimeBetweenSpawns)
      .add("minSpeed", &BackgroundPropSpawner::minSpeed)
      .add("maxSpeed", &BackgroundPropSpawner::maxSpeed)
      .add("propParent", &BackgroundPropSpawner::propParent);
}

void BackgroundPropSpawner::onStart() {
  // Drawn before the template check, so the game's generator advances the same way whether or not
  // a prop is set.
  random_.reseed(static_cast<std::uint32_t>(eng::Random::range(0, 0x7fffffff)));
  if (!backgroundProp) {
    eng::Log::warning("BackgroundPropSpawner::Start {}: no prop to spawn", object().name());
    return;
  }
  startRoutine(SpawnRoutine());
}

eng::Routine BackgroundPropSpawner::SpawnRoutine() {
  // One routine per prop, as props overlap in time; a wait of no length would
  // spawn without end within one frame, so it lasts at least a frame.
  const float wait = random_.range(minTimeBetweenSpawns, maxTimeBetweenSpawns);
  if (wait > 0)
    co_await eng::waitSeconds(wait);
  else
    co_await eng::nextFrame();
  SpawnProp();
  startRoutine(SpawnRoutine());
}

eng::SceneObject* BackgroundPropSpawner::SpawnProp() {
  if (!backgroundProp) return nullptr;
  const bool facingLeft = random_.range(0, 2) == 0;
  const eng::Vec3 origin = transform().position();
  // With the spawner at x 10 and rightSpawnPosX 4, a left-facing prop starts at x 14.
  const eng::Vec3 at{origin.x + (facingLeft ? rightSpawnPosX : leftSpawnPosX),
                     origin.y + random_.range(minSpawnPosY, maxSpawnPosY), origin.z};
  eng::SceneObject* prop = eng::World::instantiate(*backgroundProp, at, {}, propParent.get());
  // The template is taken to face left, so only props that start on the left and move right are
  // mirrored.
  if (!facingLeft) {
    eng::Vec3 s = prop->transform().localScale();
    s.x = -s.x;
    prop->transform().setLocalScale(s);
  }
  const float speed = random_.range(minSpeed, maxSpeed);
  // A prop without a body gets no speed, and leaves only as the spawner moves away from it.
  if (auto* body = prop->getComponent<eng::Rigidbody2D>()) body->setVelocity({facingLeft ? -speed : speed, 0});
  props_.emplace_back(prop);
  return prop;
}

float BackgroundPropSpawner::localX(const eng::SceneObject& prop) const {
  return prop.transform().position().x - transform().position().x;
}

void BackgroundPropSpawner::onUpdate() {
  for (const auto& p : props_) {
    if (!p || p->destroyPending()) continue;
    const float x = localX(*p);
    // With edges at -4 and 4, a prop goes once its offset is below -4.5 or above 4.5. The margin
    // keeps a prop that has just started on an edge from being removed at once.
    if (x < leftSpawnPosX - kLeaveMargin || x > rightSpawnPosX + kLeaveMargin) eng::World::destroy(p.get());
  }
  // Erased after the loop, so the list does not change while it is walked; the rest keep their
  // order, which props() relies on for oldest first.
  std::erase_if(props_, [](const eng::Ref<eng::SceneObject>& p) { return !p || p->destroyPending(); });
}

std::vector<eng::SceneObject*> BackgroundPropSpawner::props() const {
  std::vector<eng::SceneObject*> out;
  for (const auto& p : props_)
    if (p && !p->destroyPending()) out.push_back(p.get());
  return out;
}

}  // namespace starlane
