/*
 * Carries a shot, or a spread of sub-shots, from launch through flight and contact to removal.
 * LaunchShot switches the object on, launches the sub-shots and records the start position;
 * onUpdate then moves the shot and measures its range from there. Flight and contacts act only
 * while isLaunched is up, and DestroyObject lowers it before anything else. isFromPool decides
 * whether a finished shot is only switched off for reuse or destroyed as well.
 */
#include "weapons/player_weapon_script.h"

#include "audio/sound_fx_manager.h"
#include "core/object_pooler_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"
#include "weapons/impact_script.h"
#include "weapons/weapon_messages.h"

namespace starlane {

// DestroyObject tells a spread about a lost sub-shot by message, which is why OnSubBulletDestroyed
// needs its entry here.
STARLANE_MESSAGES(PlayerWeaponScript, STARLANE_MSG(DestroyWeapon), STARLANE_MSG(ActivateFromPool),
                  STARLANE_MSG(DestroyObject), STARLANE_MSG(OnSubBulletDestroyed),
                  STARLANE_MSG(OnChildBecameInvisible))

PlayerWeaponScript::PlayerWeaponScript() = default;

void PlayerWeaponScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("type", &PlayerWeaponScript::type)
      .add("damage", &PlayerWeaponScript::damage)
      .add("shouldBeDestroyedUponHit", &PlayerWeaponScript::shouldBeDestroyedUponHit)
      .add("speed", &PlayerWeaponScript::speed)
      .add("direction", &PlayerWeaponScript::direction)
      .add("shootDelay", &PlayerWeaponScript::shootDelay)
      .add("isFromPool", &PlayerWeaponScript::isFromPool)
      .add("weaponSound", &PlayerWeaponScript::weaponSound)
      .add("impactPoolName", &PlayerWeaponScript::impactPoolName);
}

// Emptied references are looked up again by the next onStart.
void PlayerWeaponScript::ResetStaticVariables() {
  cam.reset();
  player.reset();
  playerScript.reset();
}

// ---- lifecycle ---------------------------------------------------------------------

void PlayerWeaponScript::onCreate() {
  lastShotTime = 0;
  subBullets.clear();
  // Inactive children count too: a spread may keep its sub-shots switched off until launch.
  for (PlayerWeaponScript* s : object().getComponentsInChildren<PlayerWeaponScript>(true))
    if (s != this) subBullets.emplace_back(s);
  // Kept apart from the list, which can shrink later: a spread that has lost all its parts must
  // still count as a spread in onUpdate.
  subBulletsCount = static_cast<int>(subBullets.size());
  myGo = &object();
  myTr = &transform();
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  // Flight moves a sub-shot away from its place in the spread; this is where LaunchShot puts it
  // back.
  originalLocalPosition = transform().localPosition();
}

void PlayerWeaponScript::onStart() {
  if (!cam) cam = eng::Camera::main();
  if (!player) player = eng::World::findWithTag("Player");
  if (!playerScript && player) playerScript = player->getComponent<PlayerScript>();
  impactPool = FindImpactPool();
  Prepare();
}

void PlayerWeaponScript::Prepare() { ready = true; }

void PlayerWeaponScript::onEnable() {
  lastShotTime = 0;
  // An enabling that comes before Prepare has raised ready starts no visibility check.
  if (ready) startRoutine(OnSpawn());
}

eng::Routine PlayerWeaponScript::OnSpawn() {
  co_await eng::nextFrame();
  // A shot without a sprite skips the check and stays, in view or not.
  if (eng::SpriteRenderer* sprite = mySpriteRdr.get()) {
    // A hit may have switched the collider off during the last flight.
    if (sprite->isVisible())
      SetColliderEnabled(true);
    else
      Remove();
  }
  Prepare();
}

// ---- launching ---------------------------------------------------------------------

PlayerWeaponScript* PlayerWeaponScript::LaunchFromTemplate(eng::Vec3 origin, eng::Vec3 rotation) {
  eng::SceneObject* copy = eng::World::instantiate(object(), origin, rotation);
  auto* shot = copy ? copy->getComponent<PlayerWeaponScript>() : nullptr;
  // Passing false marks the copy as unpooled, so DestroyObject destroys it when its flight ends.
  if (shot) shot->Launch(false);
  return shot;
}

void PlayerWeaponScript::ActivateFromPool() {
  for (const auto& sub : subBullets)
    if (PlayerWeaponScript* s = sub.get()) s->ActivateFromPool();
}

void PlayerWeaponScript::Launch(bool fromPool) { LaunchShot(fromPool, true, false); }

void PlayerWeaponScript::LaunchShot(bool fromPool, bool resetLocalPosition, bool soundOnlyWithSprite) {
  // object() rather than myGo: a sub-shot that was inactive until now is created by this very call.
  object().setActive(true);
  isLaunched = true;
  // Only sub-shots are put back; a shot on its own stays where its caller placed it.
  if (resetLocalPosition && IsSubBullet()) transform().setLocalPosition(originalLocalPosition);
  // A holder without a sprite can therefore sound through the plain Launch, but not through a
  // launch that passes true for soundOnlyWithSprite.
  if (weaponSound && (!soundOnlyWithSprite || mySpriteRdr))
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(weaponSound);
  for (const auto& sub : subBullets)
    if (PlayerWeaponScript* s = sub.get()) s->Launch(fromPool);
  isFromPool = fromPool;
  // Read after the local position is reset, or a reused sub-shot would measure its range from
  // where its last flight ended.
  launchPosition = transform().position();
}

// ---- flight ------------------------------------------------------------------------

bool PlayerWeaponScript::SubBulletsGone() const {
  std::size_t inactive = 0;
  for (const auto& sub : subBullets) {
    const PlayerWeaponScript* s = sub.get();
    if (!s || !s->object().activeSelf()) ++inactive;  // a destroyed sub-shot is gone too
  }
  // An empty list gives 0 >= 0 and counts as gone, so callers test subBulletsCount first to leave
  // single shots alone.
  return inactive >= subBullets.size();
}

eng::Vec3 PlayerWeaponScript::FrameStep(float dt) const {
  // Direction (1, 0), speed 10 and a dt of 0.02 give a step of 0.2. The direction is not
  // normalised, so a longer one flies faster.
  return eng::Vec3(direction.x, direction.y, 0) * (speed * dt);
}

void PlayerWeaponScript::onUpdate() {
  if (!isLaunched) return;
  if (subBulletsCount > 0 && SubBulletsGone()) {
    Remove();
    return;
  }
  transform().setPosition(transform().position() + FrameStep(eng::Time::deltaTime()));
  // This is the straight line back to the launch point, not the length of the path flown.
  distanceFromLaunchPosition = eng::Vec3::distance(transform().position(), launchPosition);
  if (distanceFromLaunchPosition > kRange) Remove();
}

void PlayerWeaponScript::onBecameInvisible() {
  // Both checks keep a shot that is already on its way out, or switched off, from being removed
  // again.
  if (isLaunched && object().activeInHierarchy()) Remove();
}

// ---- removal -----------------------------------------------------------------------

void PlayerWeaponScript::DestroyWeapon() { Remove(); }

eng::Routine PlayerWeaponScript::DestroyObject() {
  if (!isLaunched) co_return;
  // Lowered before the wait, so a second call returns at once and the shot neither moves nor hits
  // during its last frame.
  isLaunched = false;
  co_await eng::nextFrame();
  distanceFromLaunchPosition = 0;
  // Sent while the object still exists, because the parent looks up its script to find the list
  // entry.
  if (IsSubBullet()) object().parent()->sendMessage(msg::OnSubBulletDestroyed, &object());
  object().setActive(false);
  // Sub-shots got the same flag from their parent's launch, so the parts of a pooled spread
  // survive with it.
  if (!isFromPool) eng::World::destroy(&object());
}

void PlayerWeaponScript::OnSubBulletDestroyed(eng::SceneObject* destroyedSubBullet) {
  // Pooled spreads keep their list, so their sub-shots fly again with them.
  if (isFromPool || !destroyedSubBullet) return;
  auto* gone = destroyedSubBullet->getComponent<PlayerWeaponScript>();
  // If the object carries no weapon script, gone is null and only entries that are already empty
  // are erased.
  std::erase_if(subBullets, [gone](const eng::Ref<PlayerWeaponScript>& s) { return s.get() == gone; });
}

// One sub-shot that is still active keeps the whole spread; destroyed ones are skipped.
void PlayerWeaponScript::OnChildBecameInvisible() {
  for (const auto& sub : subBullets)
    if (const PlayerWeaponScript* s = sub.get(); s && s->object().activeSelf()) return;
  Remove();
}

// ---- contacts ----------------------------------------------------------------------

void PlayerWeaponScript::onTriggerEnter(eng::Collider2D& other) {
  if (!mySpriteRdr || !isLaunched) return;
  eng::SceneObject& hit = other.object();

  if (IsPlayerBullet() && hit.name() == "BulletLimit") {
    Remove();
    return;
  }
  if (IsPlayerBullet() && hit.compareTag("Enemy")) {
    // Switched off at the first touch, so the shot makes no further contacts while it waits to be
    // removed.
    if (shouldBeDestroyedUponHit) SetColliderEnabled(false);
    const EnemyScript* enemy = hit.getComponent<EnemyScript>();
    if (enemy && !enemy->isDead) {
      // An enemy receives the shot itself, whereas the player below receives only the damage
      // number.
      hit.sendMessageUpwards(msg::ApplyDamageFromPlayerBulletMessageReceiver, static_cast<eng::Component*>(this));
      if (shouldBeDestroyedUponHit) Remove();
    }
    return;
  }
  if (IsEnemyBullet() && hit.compareTag("Player")) {
    if (shouldBeDestroyedUponHit) SetColliderEnabled(false);
    hit.sendMessageUpwards(msg::ApplyDamageMessageReceiver, damage);
    if (shouldBeDestroyedUponHit) Remove();
    return;
  }
  if (hit.compareTag("Ground")) {
    // Returning before PlaceImpact lets this type fly on through ground without a flash.
    if (type == kTypeIgnoresGround) return;
    // When no impact can be placed, the shot is still removed below.
    if (eng::SceneObject* impact = PlaceImpact(); impact && type == kTypeBomb)
      if (auto* script = impact->getComponent<ImpactScript>()) script->bombImpact = true;
    Remove();
  }
}

// Tries the shot's own pool first. An empty name, a missing object or an object without a pooler
// all fall through to the shared pool.
ObjectPoolerScript* PlayerWeaponScript::FindImpactPool() const {
  auto poolNamed = [](const std::string& name) -> ObjectPoolerScript* {
    eng::SceneObject* o = name.empty() ? nullptr : eng::World::find(name);
    return o ? o->getComponent<ObjectPoolerScript>() : nullptr;
  };
  if (ObjectPoolerScript* own = poolNamed(impactPoolName)) return own;
  if (impactPoolName != kSharedImpactPool)
    eng::Log::developer("PlayerWeaponScript::Start: {} finds no impact pool \"{}\"; it uses \"{}\"",
                        object().name(), impactPoolName, kSharedImpactPool);
  return ObjectPoolerScript::Find(kSharedImpactPool, *this);
}

eng::SceneObject* PlayerWeaponScript::PlaceImpact() {
  ObjectPoolerScript* pool = impactPool.get();
  eng::SceneObject* impact = pool ? pool->Spawn() : nullptr;
  if (!impact) return nullptr;
  impactClone = impact;
  impact->transform().setPosition(transform().position());
  return impact;
}

// ---- helpers -----------------------------------------------------------------------

bool PlayerWeaponScript::IsSubBullet() const {
  // Only the direct parent is looked at, so the answer changes if the shot is moved under another
  // object.
  const eng::SceneObject* parent = object().parent();
  return parent && parent->getComponent<PlayerWeaponScript>();
}

bool PlayerWeaponScript::IsPlayerBullet() const { return object().compareTag("PlayerBullet"); }
bool PlayerWeaponScript::IsEnemyBullet() const { return object().compareTag("EnemyBullet"); }

void PlayerWeaponScript::SetColliderEnabled(bool enabled) {
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(enabled);
}

bool PlayerWeaponScript::HasDelayFinished() const {
  // A time of 0 means no shot is recorded, so firing is allowed at once. With shootDelay 0.25 and
  // a shot at 10, the next is allowed once the time is past 10.25.
  return lastShotTime == 0 || eng::Time::time() - lastShotTime > shootDelay;
}

void PlayerWeaponScript::RecordLastShotTime() { lastShotTime = eng::Time::time(); }
void PlayerWeaponScript::ResetLastShotTime() { lastShotTime = 0; }

}  // namespace starlane
