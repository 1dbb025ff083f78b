/*
 * Fills a component registry with the shot classes and the effects that go with them: straight,
 * aimed, static, pattern and napalm weapons, then impacts, explosions and bursts. The function
 * keeps no state and writes only to the registry it is given, one add call per class. The scene
 * files can name a class from this group only once it has its line here. The full header of each
 * class is included because add is a template that works on the class itself.
 */
#include "weapons/projectile_components.h"

#include "engine/core/registry.h"
#include "weapons/burst_particle_script.h"
#include "weapons/bursting_object_script.h"
#include "weapons/explosion_script.h"
#include "weapons/impact_script.h"
#include "weapons/pattern_player_weapon_script.h"
#include "weapons/pattern_shot_activator.h"
#include "weapons/player_napalm_script.h"
#include "weapons/player_pattern_bullet_script.h"
#include "weapons/player_pattern_homing_shot.h"
#include "weapons/player_pattern_shot_ctrl.h"
#include "weapons/player_static_weapon_script.h"
#include "weapons/player_weapon_firing_at_direction_of_breed_script.h"
#include "weapons/player_weapon_firing_at_direction_script.h"
#include "weapons/player_weapon_script.h"

namespace starlane {

void registerProjectileComponents(eng::ComponentRegistry& registry) {
  registry.add<PlayerWeaponScript>();
  registry.add<PlayerWeaponFiringAtDirectionScript>();
  registry.add<PlayerWeaponFiringAtDirectionOfBreedScript>();
  registry.add<PlayerStaticWeaponScript>();
  registry.add<PatternPlayerWeaponScript>();
  registry.add<PlayerPatternBulletScript>();
  registry.add<PlayerPatternShotCtrl>();
  registry.add<PlayerPatternHomingShot>();
  registry.add<PatternShotActivator>();
  registry.add<PlayerNapalmScript>();
  registry.add<ImpactScript>();
  registry.add<ExplosionScript>();
  registry.add<BurstParticleScript>();
  registry.add<BurstingObjectScript>();
}

}  // namespace starlane
