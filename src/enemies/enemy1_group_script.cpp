/*
 * Runs a formation from waking to removal along two tracks. Contact with the detector calls
 * Activate, which starts the scroll hold and the waiting behaviours and lets onUpdate slide the
 * formation in. Separately, ChildBecameVisible lists the members and ChildBecameInvisible takes
 * them off one by one, until the empty list leads to AwardCombo. Both AwardCombo and an onUpdate
 * that finds no members end in DestroyObject, and removing_ keeps one from following the other.
 */
#include "enemies/enemy1_group_script.h"

#include "core/object_pooler_script.h"
#include "enemies/behavior_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "items/item_upgrade_script.h"
#include "player/player_script.h"

#include <algorithm>

namespace starlane {

STARLANE_MESSAGES(Enemy1GroupScript, STARLANE_MSG(ChildBecameVisible), STARLANE_MSG(ChildBecameInvisible),
                  STARLANE_MSG(OnPauseGame), STARLANE_MSG(OnResumeGame), STARLANE_MSG(Activate),
                  STARLANE_MSG(DestroyObject))

void Enemy1GroupScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("hp", &Enemy1GroupScript::hp)
      .add("scoreValue", &Enemy1GroupScript::scoreValue)
      .add("damageValue", &Enemy1GroupScript::damageValue)
      .add("speed", &Enemy1GroupScript::speed)
      .add("targetXDist", &Enemy1GroupScript::targetXDist)
      .add("targetYDist", &Enemy1GroupScript::targetYDist)
      .add("messageToSendUponDeath", &Enemy1GroupScript::messageToSendUponDeath)
      .add("shouldCameraStopScrolling", &Enemy1GroupScript::shouldCameraStopScrolling)
      .add("stopScrollingDelay", &Enemy1GroupScript::stopScrollingDelay)
      .add("stopScrollingDuration", &Enemy1GroupScript::stopScrollingDuration)
      .add("giveCoins", &Enemy1GroupScript::giveCoins);
}

void Enemy1GroupScript::onCreate() {
  myOriginalPos = transform().position();
  explosionPool = EnemyScript::FindPool("ObjectPool EnemyExplosions");
  coinPool = EnemyScript::FindPool("ObjectPool ItemCoins");
  upgradePool = ObjectPoolerScript::Find("ObjectPool ItemUpgrades", *this);  // the only one it uses
}

void Enemy1GroupScript::onStart() {
  player = eng::World::findWithTag("Player");
  playerScript = player ? player->getComponent<PlayerScript>() : nullptr;
  goUp = targetYDist >= 0;
}

void Enemy1GroupScript::onTriggerEnter(eng::Collider2D& other) {
  if (other.object().compareTag("ActivationDetector")) Activate();
}

void Enemy1GroupScript::Activate() {
  if (hasBecameVisible) return;
  hasBecameVisible = true;
  eng::Log::info("Enemy1GroupScript::Activate {}", name());
  if (shouldCameraStopScrolling) startRoutine(StopScrolling());
  for (BehaviorScript* b : object().getComponents<BehaviorScript>())
    if (!b->shouldAutoEnableOnVisible) b->Activate();
}

eng::Routine Enemy1GroupScript::StopScrolling() {
  co_await eng::waitSeconds(stopScrollingDelay);
  // Removal may have begun during the delay, and a departing formation must not take hold of the
  // camera.
  if (removing_) co_return;
  eng::Log::info("Enemy1GroupScript::StopScrolling {} holds the camera", name());
  if (PlayerScript* ship = playerScript.get()) ship->AddCameraScrollHolder(&object());
  // With a duration of 0 the hold stays until DestroyObject or onDestroy releases it.
  if (stopScrollingDuration > 0) {
    co_await eng::waitSeconds(stopScrollingDuration);
    ReleaseScroll();
  }
}

void Enemy1GroupScript::onUpdate() {
  if (!hasBecameVisible) return;
  if (!removing_ && !HasMembersLeft()) {
    eng::Log::info("Enemy1GroupScript::Update {} has no members left", name());
    // Set before the routine starts, so the check in the next frame cannot start it again.
    removing_ = true;
    startRoutine(DestroyObject());
    return;
  }
  if (isGamePaused || targetXPosReached) return;
  // A formation that neither waits nor holds has nowhere to be.
  if (stopScrollingDelay <= 0 && stopScrollingDuration <= 0) return;
  eng::Vec3 p = transform().position();
  // Measured from the position at creation, not at waking: made at x 10 with targetXDist -2, the
  // slide ends at 8. It only moves left, and a last step that overshoots to 7.99 is set back to 8
  // in the next frame.
  const float targetX = myOriginalPos.x + targetXDist;
  if (p.x > targetX) {
    p.x -= speed * eng::Time::deltaTime();
  } else {
    p.x = targetX;
    targetXPosReached = true;
  }
  transform().setPosition(p);
}

bool Enemy1GroupScript::HasMembersLeft() const {
  // Asks the enemies themselves rather than subEnemyList, because that list is empty until a first
  // member wakes.
  for (const EnemyScript* e : object().getComponentsInChildren<EnemyScript>(true))
    if (!e->removalStarted() && !e->object().destroyPending()) return true;
  return false;
}

void Enemy1GroupScript::ChildBecameVisible() {
  if (visibilityActive) return;
  // Raised before the members are woken, so a call that comes back here from WakeByGroup returns
  // at once instead of rebuilding the list.
  visibilityActive = true;
  subEnemyList.clear();
  childrenNumber = 0;
  for (eng::SceneObject* child : object().children()) {
    EnemyScript* member = child->getComponentInChildren<EnemyScript>();
    // The list holds direct children, one entry for each that has an enemy in it; the others must
    // stay out, or the list might never empty.
    if (!member) continue;
    enemy1ChildScript = member;
    subEnemyList.emplace_back(child);
    member->WakeByGroup();
    ++childrenNumber;
  }
  eng::Log::info("Enemy1GroupScript::ChildBecameVisible {} has {} members", name(), childrenNumber);
}

void Enemy1GroupScript::ChildBecameInvisible(eng::SceneObject* child) { SubstractChild(child); }

void Enemy1GroupScript::SubstractChild(eng::SceneObject* child) {
  if (!visibilityActive || !child || removing_) return;
  // An entry whose reference has gone empty matches nothing and stays listed, so the list cannot
  // run out; onUpdate then ends the formation through HasMembersLeft, without the combo.
  const auto listed = std::find_if(subEnemyList.begin(), subEnemyList.end(), [child](const auto& entry) {
    return entry && (entry.get() == child || child->isChildOf(entry.get()));
  });
  // Not a member, or one already counted out.
  if (listed == subEnemyList.end()) return;
  subEnemyList.erase(listed);
  if (subEnemyList.empty()) AwardCombo(child->transform().position());
}

void Enemy1GroupScript::AwardCombo(eng::Vec3 at) {
  eng::Log::info("Well Done ! you made a combo");
  // Without a pool or a free item the upgrade is skipped, but the message and the removal still
  // follow.
  if (ObjectPoolerScript* pool = upgradePool.get())
    if (eng::SceneObject* item = pool->Spawn()) {
      item->transform().setPosition(at);
      if (auto* upgrade = item->getComponent<ItemUpgradeScript>()) upgrade->Activate();
    }
  if (!messageToSendUponDeath.empty()) eng::World::sendToAll(messageToSendUponDeath);
  removing_ = true;
  startRoutine(DestroyObject());
}

eng::Routine Enemy1GroupScript::DestroyObject() {
  removing_ = true;
  // The frame's wait lets the caller, such as a member reporting its own end, finish while the
  // formation still exists.
  co_await eng::nextFrame();
  ReleaseScroll();
  eng::World::destroy(&object());
}

// Can run several times for one formation: after the set duration, in DestroyObject and in
// onDestroy. RemoveCameraScrollHolder must therefore accept a holder that was already removed or
// never added.
void Enemy1GroupScript::ReleaseScroll() {
  if (!shouldCameraStopScrolling) return;
  if (PlayerScript* ship = playerScript.get()) ship->RemoveCameraScrollHolder(&object());
}

void Enemy1GroupScript::onDestroy() { ReleaseScroll(); }

}  // namespace starlane
