#pragma once
// EnemyScript: makes a scene object an enemy.
//
// It holds the enemy's health, wakes when the "ActivationDetector" at the right
// edge of the view touches it, takes damage from the ship's shots one frame
// after the hit, blinks and updates its health bar, dies with an explosion, a
// score award and optional drops, hurts the ship on contact, and removes the
// enemy once it has left the view. Movement and firing mostly come from the
// behaviour components on the same object, which hear of the death through
// "BehaviorOwnerDied". Every enemy kind derives from it.
//
// An enemy is removed once: whichever of its death, leaving the view or the
// end of its path starts the removal, later requests do nothing. Once the death
// sequence has begun it owns the removal, so hiding the dying ship (which makes
// it invisible) cannot cut its explosion, drops and score short.

#include "engine/audio/audio_clip.h"
#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>

namespace eng {
class Animator;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace starlane {

class ObjectPoolerScript;
class PlayerScript;
class PlayerWeaponScript;

class EnemyScript : public eng::Component {
  STARLANE_COMPONENT(EnemyScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  EnemyScript();  // out of line: many member initialisers
  // An enemy that leaves the view sooner than this after waking is given time to come back.
  static constexpr float kInvisibleGraceSeconds = 4.0f;
  static constexpr float kVisibilityRecheckSeconds = 1.0f;
  static constexpr int kBlinkCount = 5;
  static constexpr float kBlinkSeconds = 0.01f;
  static constexpr float kDeathEffectZOffset = 0.2f;
  static constexpr float kCoinsPerPoint = 0.1f;
  // Single enemies drop an upgrade only while at most this many have woken in the level.
  static constexpr int kMaxActiveUpgradesForDrop = 2;
  static constexpr float kDeathToRemovalSeconds = 1.0f;
  static constexpr float kHiddenAfterDeathSeconds = 0.5f;
  static constexpr float kDiagonalSpeedFactor = 0.75f;

  bool asleep = true;   // ignores damage and does not move until woken
  bool isDead = false;  // set once, at the start of the death sequence
  float hp = 0;
  float originalHP = 0;   // hp when created: the health bar's maximum
  int scoreValue = 0;     // also sets the number of coins dropped
  float damageValue = 0;  // contact damage; a value <= 0 becomes 1 at the first contact
  float speed = 0;        // approach speed, world units per second; behaviours change it too
  bool goUp = false;      // direction of the diagonal leg of the approach
  bool shouldHideShipWhenExploding = true;
  float targetXPos = 0;                // approach target, measured from where the enemy woke
  std::string messageToSendUponDeath;  // sent to every object at death; empty for none
  float targetYPos = 0;
  bool targetXPosReached = false;
  bool targetYPosReached = false;
  eng::Ref<eng::SceneObject> healthBar;
  eng::Ref<eng::SceneObject> explosionTemplate;  // kept for scenes that set it; explosions come from the pool
  float timeWhenObjectBecameVisible = 0;         // game time of the first activation
  bool shouldCameraStopScrolling = false;
  float stopScrollingDelay = 2;
  eng::Transform* myTr = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;  // own, else the first in the children
  eng::Ref<eng::Animator> myAnimator;
  eng::Ref<eng::Rigidbody2D> myRigidbody2D;
  eng::Vec3 playerTrRelative;  // the ship in this enemy's local space (aiming kinds)
  eng::Ref<eng::ParticleSystem> deathParticleTemplate;
  bool isGamePaused = false;
  // The ship; its transform is read through the object so nothing dangles after a level.
  static inline eng::Ref<eng::SceneObject> player;
  static inline eng::Ref<PlayerScript> playerScript;
  static inline eng::Ref<ObjectPoolerScript> explosionPool;
  static inline eng::Ref<ObjectPoolerScript> weaponPool;  // looked up, not used here
  static inline eng::Ref<ObjectPoolerScript> coinPool;
  static inline eng::Ref<ObjectPoolerScript> upgradePool;
  eng::Ref<eng::SceneObject> explosionClone;
  eng::Ref<eng::SceneObject> coinClone;
  eng::Vec3 coinPos;
  int i = 0;  // coin loop counter
  eng::Vec3 bulletDir;
  eng::Vec3 bulletPos;
  eng::Ref<PlayerWeaponScript> enemyBulletTemplate;  // a shot tagged "EnemyBullet"
  eng::Ref<PlayerWeaponScript> enemyWeaponScript;    // the last shot launched by an aiming kind
  bool isFiring = false;
  eng::AudioClipRef deathSound;
  eng::AudioClipRef afterDeathSound;
  eng::AudioClipRef armorSound;  // a hit that does not kill
  int howManyTimesToPlayDeathSound = 1;
  float delayBetweenDeathSounds = 0.2f;
  bool giveCoins = true;  // overridden by the "Give coins" preference at death
  bool hasBecameVisible = false;
  eng::Color originalColor;
  int groundLayerMask = 0;
  // Per level: enemies woken, and of those the ones that died.
  static inline int numOfEnemiesCreated = 0;
  static inline int numOfEnemiesDestroyedByPlayer = 0;
  bool shouldGiveUpgrade = false;
  bool shouldDestroyWhenBecomingInvisible = true;

  static void declareFields(eng::FieldList& f);

  // Overridable, in this order.
  void onBecameVisible() override {}
  virtual void Activate();
  void onBecameInvisible() override;
  virtual eng::Routine DestroyObject();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  virtual void DisableCollider();
  void onUpdate() override;
  virtual eng::Routine ApplyDamage(float damage, eng::Ref<PlayerWeaponScript> weapon);
  virtual void HandleHit(PlayerWeaponScript* weapon);
  virtual eng::Routine HandleCoinsAndDeath();
  virtual void ApplyDamageMessageReceiver(int damageAmount);
  virtual void ApplyDamageFromPlayerBulletMessageReceiver(PlayerWeaponScript* weapon);
  virtual eng::Routine DamageBlink();
  // Fires enemyBulletTemplate from the enemy's position; the shot, or null.
  virtual PlayerWeaponScript* LaunchProjectile();
  void onTriggerEnter(eng::Collider2D& other) override;
  void onContactEnter(const eng::Collision2D& contact) override;
  void onPhysicsStep() override {}
  // After every move of the frame: the health bar shows only while it is
  // whole in the view and below the HUD, so an enemy coming in at the edge
  // never shows a bar cut in two, and bars of enemies side by side never
  // pile up at the edge.
  void onLateUpdate() override;

  void OnPauseGame() { isGamePaused = true; }
  void OnResumeGame() { isGamePaused = false; }
  // Called by the path mover at the end of a path.
  void DestroyFromPath();
  void CheckVisibilityAndDestroyIfInvisible();
  // Shows current / max on a bar's "BarProgress" state; an empty bar when either is 0 or less.
  void UpdateHealthBar(eng::SceneObject* bar, float currentValue, float maxValue);

  // Hides the enemy when it is meant to vanish in its explosion, then starts the death sequence.
  void StartDeathSequence();
  // Counts the enemy in numOfEnemiesCreated, once, whichever way it first wakes.
  void CountAsCreated();
  // Woken by a formation or a protecting parent rather than by the detector.
  void WakeByGroup();
  // Its removal has begun: it has told its parent it is gone.
  bool removalStarted() const { return removalStarted_; }

  // The pool object of that name in the level, or null.
  static ObjectPoolerScript* FindPool(const char* name);

  // Forgets the ship and the pools and zeroes the per-level counts (a level starts).
  static void ResetStaticVariables();

 protected:
  // One frame of the approach: left to the target x, diagonally to the target y,
  // then away to the right. Targets are measured from `origin`.
  // Without `retreat` the enemy stays where the diagonal leg ended.
  void StepApproach(eng::Vec3 origin, float dt, bool retreat = true);
  // Starts the removal unless one has begun or the death sequence will do it.
  void RequestRemoval();
  // A copy of enemyBulletTemplate from `origin` with the enemy's rotation, sent along
  // `direction`; remembered in enemyWeaponScript. Null without a template.
  PlayerWeaponScript* LaunchShot(eng::Vec3 origin, eng::Vec2 direction);
  // `count` copies of `tpl` sent out evenly all round, each from `radius` out from
  // `centre`, the first at `degrees` (0 = right, counter-clockwise); the number launched.
  int LaunchRing(PlayerWeaponScript* tpl, eng::Vec3 centre, int count, float degrees, float radius);
  // Contact damage to the ship's object and its parents.
  void HurtShip(eng::SceneObject& ship);
  void SetRenderersEnabled(bool enabled);
  void PlaySound(const eng::AudioClipRef& clip) const;
  eng::SceneObject* SpawnExplosion(eng::Vec3 position);

  // The plain enemy's approach targets are offsets from where it woke, so a
  // level designer places the enemy anywhere and sets how far it flies in.
  eng::Vec3 activationPosition;
  bool hasActivationPosition = false;

 private:
  eng::Routine StopScrolling();
  eng::Routine PlayDeathSounds();
  void FindSharedReferences();

  bool countedAsCreated_ = false;
  bool removalStarted_ = false;
  bool healthBarHidden_ = false;  // taken out here, because it did not fit in the view

  static void resetClassState() { ResetStaticVariables(); }
  STARLANE_CLASS_STATE(resetClassState);
  STARLANE_LEVEL_RESET(ResetStaticVariables);
};

}  // namespace starlane
