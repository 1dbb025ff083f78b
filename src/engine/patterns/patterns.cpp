/*
 * Hooks the bullet patterns into an engine by adding a BulletPool only when the engine has none,
 * so a repeated call keeps the pool in use, and then putting the component types in its registry.
 */
#include "engine/patterns/patterns.h"

#include "engine/core/engine.h"
#include "engine/patterns/bullet_pool.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/patterns/shot_pattern.h"
#include "engine/patterns/shot_pattern_controller.h"

#include <memory>

namespace eng {

void installPatterns(Engine& engine) {
  if (!engine.system<BulletPool>()) engine.addSystem(std::make_unique<BulletPool>());
  registerPatternComponents(engine.registry());
}

void registerPatternComponents(ComponentRegistry& registry) {
  registry.add<PatternBullet>();
  registry.add<ShotPattern>();
  registry.add<SpreadShot>();
  registry.add<HomingShot>();
  registry.add<ShotPatternController>();
}

}  // namespace eng
