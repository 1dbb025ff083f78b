/*
 * Runs an enemy's life from sleep to removal. Once Activate or WakeByGroup clears asleep, onUpdate
 * flies the approach and damage messages count. Such a message starts ApplyDamage, which a frame
 * later leads to HandleHit or, with no health left, through StartDeathSequence to
 * HandleCoinsAndDeath. That routine pays out drops and score and ends in DestroyObject; leaving
 * the view or finishing a path gets there through RequestRemoval. The flags isDead and
 * removalStarted_ keep death and removal from running twice. The references to the ship and the
 * pools are static, so enemies share them.
 */
#include "enemies/enemy_script.h"

#include "audio/sound_fx_manager.h"
#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "enemies/enemy_messages.h"
#include "engine/core/accessibility.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "items/item_upgrade_script.h"
#include "player/player_script.h"
#include "progress/pref_keys.h"
#include "weapons/player_weapon_script.h"
#include "weapons/weapon_messages.h"

#include <cmath>

namespace starlane {

using eng::SceneObject;
using eng::Vec3;

namespace {
// Values of the stored coin preference; with any other stored number giveCoins keeps the value it
// had.
constexpr int kGiveCoinsOff = 1;
constexpr int kGiveCoinsOn = 2;
}  // namespace

EnemyScript::EnemyScript() = default;

ObjectPoolerScript* EnemyScript::FindPool(const char* name) {
  SceneObject* o = eng::World::find(name);
  return o ? o->getComponent<ObjectPoolerScript>() : nullptr;
}

STARLANE_MESSAGES(EnemyScript, STARLANE_MSG(ApplyDamageFromPlayerBulletMessageReceiver),
                  STARLANE_MSG(ApplyDamageMessageReceiver), STARLANE_MSG(OnPauseGame),
                  STARLANE_MSG(OnResumeGame), STARLANE_MSG(Activate), STARLANE_MSG(DestroyFromPath),
                  STARLANE_MSG(DisableCollider), STARLANE_MSG(HandleCoinsAndDeath),
                  STARLANE_MSG(DestroyObject), STARLANE_MSG(CheckVisibilityAndDestroyIfInvisible),
                  STARLANE_MSG(LaunchProjectile))

void EnemyScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("asleep", &EnemyScript::asleep)
      .add("hp", &EnemyScript::hp)
      .add("scoreValue", &EnemyScript::scoreValue)
      .add("damageValue", &EnemyScript::damageValue)
      .add("speed", &EnemyScript::speed)
      .add("goUp", &EnemyScript::goUp)
      .add("shouldHideShipWhenExploding", &EnemyScript::shouldHideShipWhenExploding)
      .add("targetXPos", &EnemyScript::targetXPos)
      .add("messageToSendUponDeath", &EnemyScript::messageToSendUponDeath)
      .add("targetYPos", &EnemyScript::targetYPos)
      .add("healthBar", &EnemyScript::healthBar)
      .add("explosionTemplate", &EnemyScript::explosionTemplate)
      .add("shouldCameraStopScrolling", &EnemyScript::shouldCameraStopScrolling)
      .add("stopScrollingDelay", &EnemyScript::stopScrollingDelay)
      .add("deathParticleTemplate", &EnemyScript::deathParticleTemplate)
      .add("enemyBulletTemplate", &EnemyScript::enemyBulletTemplate)
      .add("deathSound", &EnemyScript::deathSound)
      .add("afterDeathSound", &EnemyScript::afterDeathSound)
      .add("armorSound", &EnemyScript::armorSound)
      .add("howManyTimesToPlayDeathSound", &EnemyScript::howManyTimesToPlayDeathSound)
      .add("delayBetweenDeathSounds", &EnemyScript::delayBetweenDeathSounds)
      .add("giveCoins", &EnemyScript::giveCoins)
      .add("groundLayerMask", &EnemyScript::groundLayerMask)
      .add("shouldGiveUpgrade", &EnemyScript::shouldGiveUpgrade)
      .add("shouldDestroyWhenBecomingInvisible", &EnemyScript::shouldDestroyWhenBecomingInvisible);
}

// The statics outlive a level. FindSharedReferences fills only empty references, so they are
// emptied here to make the next level's enemies look up its own ship and pools.
void EnemyScript::ResetStaticVariables() {
  player.reset();
  playerScript.reset();
  explosionPool.reset();
  weaponPool.reset();
  coinPool.reset();
  upgradePool.reset();
  numOfEnemiesCreated = 0;
  numOfEnemiesDestroyedByPlayer = 0;
}

// ---- waking ------------------------------------------------------------------------

void EnemyScript::Activate() {
  // Only the first call does the work, so touching the detector again neither repeats the message
  // to the parents nor starts a second camera hold.
  if (hasBecameVisible) return;
  CountAsCreated();
  if (eng::SpriteRenderer* sprite = mySpriteRdr.get()) sprite->color = originalColor;
  hasBecameVisible = true;
  asleep = false;
  // After WakeByGroup, onUpdate may already have recorded the position and begun the approach;
  // replacing it now would shift the targets in mid-flight.
  if (!hasActivationPosition) {
    activationPosition = transform().position();
    hasActivationPosition = true;
  }
  // Upwards: a formation may hold its enemies below an object of their own.
  if (SceneObject* parent = object().parent()) parent->sendMessageUpwards(msg::ChildBecameVisible);
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(true);
  // Zero stands for not yet woken; onBecameInvisible measures its grace time from this value.
  if (timeWhenObjectBecameVisible == 0) timeWhenObjectBecameVisible = eng::Time::time();
  if (shouldCameraStopScrolling) startRoutine(StopScrolling());
}

// The hold is registered under this enemy's object. HandleCoinsAndDeath, DestroyObject and
// onDestroy each release it, so whichever way the enemy goes the camera is let go.
eng::Routine EnemyScript::StopScrolling() {
  co_await eng::waitSeconds(stopScrollingDelay);
  eng::Log::info("EnemyScript::StopScrolling {} holds the camera", name());
  if (PlayerScript* ship = playerScript.get()) ship->AddCameraScrollHolder(&object());
}

// ---- leaving the view and removal ----------------------------------------------------

void EnemyScript::onBecameInvisible() {
  if (!shouldDestroyWhenBecomingInvisible) return;
  // For an enemy that never woke this is the whole run so far.
  const float t = eng::Time::time() - timeWhenObjectBecameVisible;
  if (t < kInvisibleGraceSeconds) {
    // The second look comes as long after leaving as the enemy had been awake: one that leaves 1.5
    // s after waking is checked 1.5 s later.
    invoke("CheckVisibilityAndDestroyIfInvisible", t);
    return;
  }
  eng::Log::info("EnemyScript::OnBecameInvisible {} left the view {} s after waking", name(), t);
  if (object().activeInHierarchy()) RequestRemoval();
}

void EnemyScript::CheckVisibilityAndDestroyIfInvisible() {
  const eng::Camera* cam = eng::Camera::main();
  if (cam) {
    const Vec3 v = cam->worldToViewportPoint(transform().position());
    // Viewport coordinates run from 0 to 1 across the view. Only the enemy's own position is
    // tested, so a large sprite may still show at the edge when it counts as outside.
    if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
      if (object().activeInHierarchy()) RequestRemoval();
      return;
    }
  }
  // Without a camera nothing can be judged; look again later.
  invoke("CheckVisibilityAndDestroyIfInvisible", kVisibilityRecheckSeconds);
}

void EnemyScript::DestroyFromPath() {
  if (object().activeInHierarchy()) RequestRemoval();
}

void EnemyScript::RequestRemoval() {
  // A dying enemy is removed by its death sequence once the explosion and drops are done.
  if (removalStarted_ || isDead) return;
  startRoutine(DestroyObject());
}

// The order matters: the parents hear of the removal at once, the object then stays until its
// sounds have had their time, and only after that is it destroyed.
eng::Routine EnemyScript::DestroyObject() {
  if (removalStarted_) co_return;
  // Set before the first wait, so a request that arrives while the sounds play ends at the test
  // above and the parents are told once.
  removalStarted_ = true;
  if (SceneObject* parent = object().parent()) parent->sendMessageUpwards(msg::ChildBecameInvisible, &object());
  if (shouldCameraStopScrolling)
    if (PlayerScript* ship = playerScript.get()) ship->camScrollEnabled = true;
  // A 1.0 s sound with a 0.2 s delay, played 3 times, gives (1.0 - 0.2) * 3 = 2.4 s of waiting. An
  // enemy that merely left the view waits as well.
  if (deathSound)
    co_await eng::waitSeconds((deathSound.length() - delayBetweenDeathSounds) *
                              static_cast<float>(howManyTimesToPlayDeathSound));
  if (afterDeathSound) co_await eng::waitSeconds(afterDeathSound.length());
  if (shouldCameraStopScrolling)
    if (PlayerScript* ship = playerScript.get()) ship->RemoveCameraScrollHolder(&object());
  eng::World::destroy(&object());
}

// ---- set-up ------------------------------------------------------------------------

void EnemyScript::onCreate() {
  myTr = &transform();
  // A descendant of this name takes the place of a bar set in the scene; without one the scene's
  // bar stays.
  if (SceneObject* bar = object().findInDescendants("HealthBar")) healthBar = bar;
  // Taken before any damage, as this is the full mark the health bar is measured against. Code
  // that raises hp later has to raise this too, or the bar will not match.
  originalHP = hp;
  if (healthBar) UpdateHealthBar(healthBar.get(), hp, originalHP);
  mySpriteRdr = getComponentInChildren<eng::SpriteRenderer>();
  if (eng::SpriteRenderer* sprite = mySpriteRdr.get()) {
    originalColor = sprite->color;
    // Waking and the end of each blink put this colour back, so a sprite that starts out
    // transparent turns opaque when the enemy wakes.
    originalColor.a = 1;
  }
  // Enemies are moved by code; physics only reports their contacts.
  myRigidbody2D = getComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = myRigidbody2D.get()) body->setBodyType(eng::BodyType2D::Kinematic);
  myAnimator = getComponent<eng::Animator>();
  if (SceneObject* death = object().findChild("DeathParticle"))
    if (auto* effect = death->getComponent<eng::ParticleSystem>()) deathParticleTemplate = effect;
}

void EnemyScript::onStart() {
  FindSharedReferences();
}

// Looks up only what is still empty, so the first enemy to start does the searching for the
// others. playerScript needs player, which is why the ship's object comes first.
void EnemyScript::FindSharedReferences() {
  if (!player) player = eng::World::findWithTag("Player");
  if (!playerScript && player) playerScript = player->getComponent<PlayerScript>();
  if (!explosionPool) explosionPool = ObjectPoolerScript::Find("ObjectPool EnemyExplosions", *this);
  if (!weaponPool) weaponPool = FindPool("ObjectPool EnemyBullets");  // not used: no error when missing
  if (!coinPool) coinPool = ObjectPoolerScript::Find("ObjectPool ItemCoins", *this);
  if (!upgradePool) upgradePool = ObjectPoolerScript::Find("ObjectPool ItemUpgrades", *this);
}

void EnemyScript::onDestroy() {
  // Removed some other way than DestroyObject (a formation going with its children, a level
  // ending): a hold left behind would stop the camera for good.
  if (shouldCameraStopScrolling)
    if (PlayerScript* ship = playerScript.get()) ship->RemoveCameraScrollHolder(&object());
}

void EnemyScript::DisableCollider() {
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
}

void EnemyScript::onLateUpdate() {
  // A dying enemy's renderers belong to its death sequence.
  SceneObject* bar = healthBar.get();
  if (!bar || isDead) return;
  const float left = ScreenBounds::topLeftPosition.x, right = ScreenBounds::bottomRightPosition.x;
  const float top = ScreenBounds::playAreaTop(), bottom = ScreenBounds::bottomRightPosition.y;
  if (right <= left || top <= bottom) return;  // no view measured yet
  const eng::Renderer* frame = bar->getComponent<eng::Renderer>();
  if (!frame || !frame->hasContent()) return;
  if (!healthBarHidden_ && !bar->activeSelf()) return;  // the enemy's own design keeps it off
  const eng::Bounds b = frame->bounds();
  // Absorbs rounding, so a bar lying exactly on the edge does not flicker on and off.
  constexpr float kSlack = 1e-4f;
  const bool fits = b.min().x >= left - kSlack && b.max().x <= right + kSlack && b.min().y >= bottom - kSlack &&
                    b.max().y <= top + kSlack;
  if (fits == !healthBarHidden_) return;
  // Remembers that the bar was switched off here. Only such a bar is switched on again; one found
  // inactive without this flag is left alone above.
  healthBarHidden_ = !fits;
  bar->setActive(fits);
}

// ---- approach ----------------------------------------------------------------------

void EnemyScript::onUpdate() {
  // Health at or below zero stops the movement too, so an enemy created with hp 0 does not fly its
  // approach.
  if (isGamePaused || asleep || hp <= 0 || isDead) return;
  // Woken some other way than Activate (a group): measure from where it is now.
  if (!hasActivationPosition) {
    activationPosition = transform().position();
    hasActivationPosition = true;
  }
  StepApproach(activationPosition, eng::Time::deltaTime());
}

// Works in legs, each ended by its reached flag. Woken at x 5 with targetXPos -2 and speed 1, the
// enemy flies left to x 3, then moves 0.75 per second on both axes until its height is reached,
// and then leaves to the right at speed 1.
void EnemyScript::StepApproach(Vec3 origin, float dt, bool retreat) {
  Vec3 p = transform().position();
  if (!targetXPosReached) {
    const float targetX = origin.x + targetXPos;
    p.x -= speed * dt;
    // Setting the exact target removes the overshoot of a long frame. For an enemy still at its
    // origin, a targetXPos of 0 or more ends this leg on the first step and puts it straight on
    // the target.
    if (p.x <= targetX) {
      p.x = targetX;
      targetXPosReached = true;
    }
  } else if (!targetYPosReached) {
    const float targetY = origin.y + targetYPos;
    // The factor applies to each axis, so the speed along the diagonal is about 1.06 times speed.
    const float step = kDiagonalSpeedFactor * speed * dt;
    p.x += step;
    p.y += goUp ? step : -step;
    // The side tested depends on goUp. If the target height lies the other way, the leg ends on
    // its first step and the enemy jumps to that height.
    if (goUp ? p.y >= targetY : p.y <= targetY) {
      p.y = targetY;
      targetYPosReached = true;
    }
  } else if (retreat) {
    p.x += speed * dt;
  }
  transform().setPosition(p);
}

// ---- damage ------------------------------------------------------------------------

void EnemyScript::ApplyDamageMessageReceiver(int damageAmount) {
  if (asleep) return;
  startRoutine(ApplyDamage(static_cast<float>(damageAmount), nullptr));
}

void EnemyScript::ApplyDamageFromPlayerBulletMessageReceiver(PlayerWeaponScript* weapon) {
  if (asleep || !weapon) return;
  // The damage is read now, while the shot is known to exist. The routine carries the shot only as
  // a reference, which may be empty a frame later.
  startRoutine(ApplyDamage(weapon->damage, weapon));
}

eng::Routine EnemyScript::ApplyDamage(float damage, eng::Ref<PlayerWeaponScript> weapon) {
  co_await eng::nextFrame();
  // Tested again after the wait because several hits can be pending at once and an earlier one may
  // have killed the enemy. With hp 3 and two hits of 2, the first leaves 1 and the second starts
  // the death.
  if (asleep || isDead) co_return;
  hp -= damage;
  if (hp > 0) {
    HandleHit(weapon.get());
    co_return;
  }
  StartDeathSequence();
}

void EnemyScript::StartDeathSequence() {
  if (shouldHideShipWhenExploding) {
    // A hidden enemy must not go on touching the ship or stopping shots. One that stays visible
    // while it explodes keeps its collider.
    if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
    SetRenderersEnabled(false);
  }
  startRoutine(HandleCoinsAndDeath());
}

// Waking by detector, by group and the death sequence all come through here, so an enemy is
// counted as created before it is counted as destroyed.
void EnemyScript::CountAsCreated() {
  if (countedAsCreated_) return;
  countedAsCreated_ = true;
  ++numOfEnemiesCreated;
}

// Leaves hasBecameVisible unset on purpose of order: the detector's later touch still runs the
// whole of Activate, with its message, collider and camera hold.
void EnemyScript::WakeByGroup() {
  asleep = false;
  CountAsCreated();
}

void EnemyScript::HandleHit(PlayerWeaponScript* weapon) {
  if (asleep || isDead) return;
  PlaySound(armorSound);
  // The burst appears where the shot is, or on the enemy when the damage came without a shot or
  // the shot has gone since.
  SpawnExplosion(weapon ? weapon->transform().position() : transform().position());
  startRoutine(DamageBlink());
  if (healthBar) UpdateHealthBar(healthBar.get(), hp, originalHP);
}

eng::Routine EnemyScript::DamageBlink() {
  if (!mySpriteRdr) co_return;
  for (int k = 0; k < kBlinkCount; ++k) {
    mySpriteRdr->color = eng::Accessibility::flashColor(eng::Color(1, 0, 0, 1), originalColor);
    co_await eng::waitSeconds(kBlinkSeconds);
    // The sprite may have been destroyed during the wait, so it is checked again before use.
    if (!mySpriteRdr) co_return;
    // Going back to originalColor, not to the colour found at the start, lets overlapping blinks
    // from quick hits still end on the right one.
    mySpriteRdr->color = originalColor;
  }
}

void EnemyScript::UpdateHealthBar(SceneObject* bar, float currentValue, float maxValue) {
  eng::Log::info("EnemyScript::UpdateHealthBar {} {}/{}", name(), currentValue, maxValue);
  auto* animation = bar ? bar->getComponent<eng::LegacyAnimation>() : nullptr;
  eng::AnimationState* state = animation ? animation->state("BarProgress") : nullptr;
  if (!state) return;
  // The clip runs from a full bar at time 0 to an empty one at its end. With a 2 s clip, 30 of 40
  // health gives 2 * (1 - 0.75) = 0.5 s.
  const float length = state->length();
  // A bar without a maximum shows empty rather than dividing by zero.
  state->time = (currentValue <= 0 || maxValue <= 0) ? length : length * (1 - currentValue / maxValue);
  // The state is enabled just long enough for sample() to pose the bar; left on, the clip could
  // play on by itself.
  state->enabled = true;
  animation->sample();
  state->enabled = false;
}

// ---- death -------------------------------------------------------------------------

eng::Routine EnemyScript::HandleCoinsAndDeath() {
  if (isDead) co_return;
  // Set before any wait, so a second killing hit ends at the test above. From here on
  // RequestRemoval and onLateUpdate also leave the enemy to this routine.
  isDead = true;
  if (!messageToSendUponDeath.empty()) eng::World::sendToAll(messageToSendUponDeath);
  // The killing hit skips HandleHit, so the bar has to be emptied here.
  if (healthBar) UpdateHealthBar(healthBar.get(), 0, originalHP);
  if (shouldCameraStopScrolling)
    if (PlayerScript* ship = playerScript.get()) ship->RemoveCameraScrollHolder(&object());
  // A death sequence can start on an enemy that never woke (a self-destruct timer).
  CountAsCreated();
  ++numOfEnemiesDestroyedByPlayer;
  object().sendMessage(msg::BehaviorOwnerDied);
  startRoutine(PlayDeathSounds());

  // A debug switch of the main controller; in normal play it holds "off".
  if (!eng::Prefs::hasKey(pref_keys::kGiveCoins)) {
    giveCoins = false;
  } else {
    const int coins = eng::Prefs::getInt(pref_keys::kGiveCoins);
    if (coins == kGiveCoinsOff)
      giveCoins = false;
    else if (coins == kGiveCoinsOn)
      giveCoins = true;
  }

  const Vec3 position = transform().position();
  if (eng::ParticleSystem* effect = deathParticleTemplate.get()) {
    SceneObject* copy =
        eng::World::instantiate(effect->object(), position - Vec3(0, 0, kDeathEffectZOffset), Vec3());
    copy->setActive(true);
    auto* copied = copy->getComponent<eng::ParticleSystem>();
    if (copied) copied->clear();
    // As a child the effect goes when the enemy is destroyed and needs no removal of its own.
    copy->setParent(&object());
    if (copied) {
      // The template may have been hidden with the ship a moment ago.
      copied->setEnabled(true);
      copied->setEmissionEnabled(true);
      copied->play();
    }
  } else {
    SpawnExplosion(position);
  }

  if (giveCoins) {
    // Read once before the loop, which waits a frame per coin, so the coins all start from one
    // place even if something still moves the enemy.
    coinPos = transform().position();
    const float coinCount = static_cast<float>(scoreValue) * kCoinsPerPoint;  // 15 points: 1.5, two coins
    for (i = 0; static_cast<float>(i) < coinCount; ++i) {
      coinClone = coinPool ? coinPool->Spawn() : nullptr;
      if (SceneObject* coin = coinClone.get()) coin->transform().setPosition(coinPos);
      co_await eng::nextFrame();
    }
  }

  // With 2 upgrades counted another may still drop; with 3 none does.
  if (shouldGiveUpgrade && ItemUpgradeScript::numberOfUpgradesCurrentlyActive <= kMaxActiveUpgradesForDrop) {
    if (SceneObject* item = upgradePool ? upgradePool->Spawn() : nullptr) {
      item->transform().setPosition(transform().position());
      if (auto* upgrade = item->getComponent<ItemUpgradeScript>()) upgrade->Activate();
    }
  }

  // Comes after the coin loop, so each coin dropped puts the score award off by a frame.
  if (PlayerScript* ship = playerScript.get()) ship->UpdateScore(scoreValue);

  co_await eng::waitSeconds(kDeathToRemovalSeconds);
  // An enemy hidden at the start goes on to removal after 1 s. One left visible is hidden only now
  // and gets another 0.5 s, 1.5 s in all, before DestroyObject adds its waits for the sounds.
  if (!shouldHideShipWhenExploding) {
    SetRenderersEnabled(false);
    co_await eng::waitSeconds(kHiddenAfterDeathSeconds);
  }
  // Started directly because RequestRemoval turns down an enemy whose isDead is set, and this one
  // would then never be removed.
  startRoutine(DestroyObject());
}

eng::Routine EnemyScript::PlayDeathSounds() {
  if (deathSound) {
    for (int k = 0; k < howManyTimesToPlayDeathSound; ++k) {
      PlaySound(deathSound);
      // The delay runs from one start to the next, so a sound longer than it overlaps its repeat.
      // The last pass waits too, which puts afterDeathSound one delay after the final start.
      co_await eng::waitSeconds(delayBetweenDeathSounds);
    }
  }
  PlaySound(afterDeathSound);
}

// ---- contacts and shots --------------------------------------------------------------

void EnemyScript::onTriggerEnter(eng::Collider2D& other) {
  // Triggers and solid contacts arrive by separate callbacks; both lead to HurtShip, so the ship
  // is hurt whichever kind of collider is used.
  SceneObject& o = other.object();
  if (o.compareTag("ActivationDetector")) Activate();
  if (o.compareTag("Player")) HurtShip(o);
}

void EnemyScript::onContactEnter(const eng::Collision2D& contact) {
  if (contact.tag() == "Player") HurtShip(contact.object());
}

void EnemyScript::HurtShip(SceneObject& ship) {
  // Whether asleep or dying: a dying enemy whose collider was left on still hurts.
  if (damageValue <= 0) damageValue = 1;
  ship.sendMessageUpwards(msg::ApplyDamageMessageReceiver, damageValue);
}

// Passes on the enemy's position and rotation but sets no direction itself; LaunchShot is the one
// that does.
PlayerWeaponScript* EnemyScript::LaunchProjectile() {
  PlayerWeaponScript* shot = enemyBulletTemplate.get();
  if (!shot) return nullptr;
  return shot->LaunchFromTemplate(transform().position(), transform().eulerAngles());
}

PlayerWeaponScript* EnemyScript::LaunchShot(Vec3 origin, eng::Vec2 direction) {
  PlayerWeaponScript* tpl = enemyBulletTemplate.get();
  PlayerWeaponScript* shot = tpl ? tpl->LaunchFromTemplate(origin, transform().eulerAngles()) : nullptr;
  if (shot) shot->direction = direction;
  // Also assigned when the launch failed, so that the reference does not go on naming an older
  // shot.
  enemyWeaponScript = shot;
  return shot;
}

int EnemyScript::LaunchRing(PlayerWeaponScript* tpl, Vec3 centre, int count, float degrees, float radius) {
  if (!tpl || count <= 0) return 0;
  int launched = 0;
  for (int k = 0; k < count; ++k) {
    // With 4 shots and a start of 45 degrees the angles are 45, 135, 225 and 315. The cosine and
    // sine form a direction of length 1, so multiplying by radius gives the exact starting
    // distance.
    const float a = (degrees + 360.0f * static_cast<float>(k) / static_cast<float>(count)) * eng::kDeg2Rad;
    const eng::Vec2 dir{std::cos(a), std::sin(a)};
    const Vec3 origin(centre.x + dir.x * radius, centre.y + dir.y * radius, centre.z);
    if (PlayerWeaponScript* shot = tpl->LaunchFromTemplate(origin, transform().eulerAngles())) {
      shot->direction = dir;
      // Counts only the shots that were really launched, so the result can be less than count.
      ++launched;
    }
  }
  return launched;
}

// ---- helpers -----------------------------------------------------------------------

void EnemyScript::SetRenderersEnabled(bool enabled) {
  // Takes in the renderers of the children as well, so a health bar below the enemy vanishes with
  // it.
  for (eng::Renderer* r : object().getComponentsInChildren<eng::Renderer>()) r->setEnabled(enabled);
}

void EnemyScript::PlaySound(const eng::AudioClipRef& clip) const {
  if (!clip) return;
  // Without a sound manager the enemy simply stays silent.
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(clip);
}

SceneObject* EnemyScript::SpawnExplosion(Vec3 position) {
  // A missing pool or an unsuccessful spawn gives null, which callers must allow for;
  // explosionClone is then cleared as well.
  SceneObject* explosion = explosionPool ? explosionPool->Spawn() : nullptr;
  explosionClone = explosion;
  if (explosion) explosion->transform().setPosition(position);
  return explosion;
}

}  // namespace starlane
