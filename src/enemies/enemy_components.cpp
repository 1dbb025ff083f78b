#include "enemies/enemy_components.h"

#include "enemies/behavior_script.h"
#include "enemies/delay_activation.h"
#include "enemies/enemy_script.h"
#include "enemies/enemy_weapon_script.h"
#include "enemies/fire_weapon_script.h"
#include "engine/core/registry.h"

namespace starlane {

void registerEnemyComponents(eng::ComponentRegistry& registry) {
  registry.add<EnemyScript>();
  registry.add<BehaviorScript>();
  registry.add<FireWeaponScript>();
  registry.add<DelayActivation>();
  registry.add<EnemyWeaponScript>();
}

}  // namespace starlane
