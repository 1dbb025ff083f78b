/*
 * Adds enemy component types to the registry it is handed, in one straight run of calls without
 * branches or a result to check. A new component takes two edits here: the header that declares it
 * among the includes, and an add line of its own.
 */
#include "enemies/enemy_components.h"

#include "enemies/attach_child_objects_to_path.h"
#include "enemies/behavior_script.h"
#include "enemies/change_speed_behavior_script.h"
#include "enemies/deactivate_after_delay_behavior.h"
#include "enemies/delay_activation.h"
#include "enemies/enemy1_child_script.h"
#include "enemies/enemy2_script.h"
#include "enemies/enemy3_script.h"
#include "enemies/enemy4_child_script.h"
#include "enemies/enemy4_script.h"
#include "enemies/enemy5_script.h"
#include "enemies/enemy1_group_script.h"
#include "enemies/enemy1a_child_script.h"
#include "enemies/enemy_boss_script.h"
#include "enemies/enemy_breed_script.h"
#include "enemies/enemy_citadel_script.h"
#include "enemies/enemy_javelin_script.h"
#include "enemies/enemy_lancer_script.h"
#include "enemies/enemy_pathed_script.h"
#include "enemies/enemy_protected_by_subs_script.h"
#include "enemies/enemy_pulsar_script.h"
#include "enemies/enemy_script.h"
#include "enemies/enemy_warden_script.h"
#include "enemies/enemy_weapon_script.h"
#include "enemies/face_moving_direction_behavior_script.h"
#include "enemies/fire_weapon_script.h"
#include "enemies/get_close_to_player_script.h"
#include "enemies/group_delay_activation_script.h"
#include "enemies/move_enemy_along_spline_path.h"
#include "enemies/move_inside_bounds.h"
#include "enemies/move_inside_screen.h"
#include "enemies/move_inside_screen_behavior_script.h"
#include "enemies/move_some_steps.h"
#include "enemies/move_some_steps_behavior_script.h"
#include "enemies/slowdown_when_shot_behavior.h"
#include "engine/core/registry.h"

namespace starlane {

// The caller's registry is filled in place, and nothing here remembers that it was done, so a
// second call would repeat each add.
void registerEnemyComponents(eng::ComponentRegistry& registry) {
  // EnemyScript is a base class as well as an entry of its own; kinds derived from it are still
  // named one by one below.
  registry.add<EnemyScript>();
  registry.add<BehaviorScript>();
  registry.add<FireWeaponScript>();
  registry.add<DelayActivation>();
  registry.add<EnemyWeaponScript>();
  // Behaviours.
  registry.add<MoveEnemyAlongSplinePath>();
  registry.add<AttachChildObjectsToPath>();
  registry.add<ChangeSpeedBehaviorScript>();
  registry.add<GetCloseToPlayerScript>();
  registry.add<GroupDelayActivationScript>();
  registry.add<DeactivateAfterDelayBehavior>();
  registry.add<MoveInsideScreenBehaviorScript>();
  registry.add<MoveSomeStepsBehaviorScript>();
  registry.add<FaceMovingDirectionBehaviorScript>();
  registry.add<SlowdownWhenShotBehavior>();
  // Enemy kinds.
  registry.add<Enemy2Script>();
  registry.add<Enemy3Script>();
  registry.add<Enemy4Script>();
  // At its start this one looks for an Enemy4Script on its parent object, so a scene that uses the
  // pair needs both entries.
  registry.add<Enemy4ChildScript>();
  registry.add<Enemy5Script>();
  registry.add<EnemyBossScript>();
  // Declared in enemy_boss_script.h beside its base, which is why no include carries its name. It
  // adds no behaviour, but it is a separate type and so has a separate entry.
  registry.add<Enemy6Script>();
  registry.add<EnemyWardenScript>();
  // Also built on EnemyBossScript: its declareFields calls the base's first, so the boss's fields
  // are declared along with its own.
  registry.add<EnemyCitadelScript>();
  registry.add<EnemyBreedScript>();
  registry.add<EnemyPathedScript>();
  registry.add<EnemyLancerScript>();
  registry.add<EnemyPulsarScript>();
  registry.add<EnemyJavelinScript>();
  // Formations and shielded enemies.
  registry.add<Enemy1GroupScript>();
  registry.add<Enemy1ChildScript>();
  registry.add<Enemy1AChildScript>();
  registry.add<EnemyProtectedBySubsScript>();
  // Plain movers, running from creation.
  registry.add<MoveInsideBounds>();
  registry.add<MoveInsideScreen>();
  registry.add<MoveSomeSteps>();
}

}  // namespace starlane
