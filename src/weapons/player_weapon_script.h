#pragma once
// PlayerWeaponScript: the projectile of both sides.
//
// The ship's slots fire pooled copies (tag "PlayerBullet"); some enemies fire
// single copies (tag "EnemyBullet"). A shot flies straight, damages what it
// touches by message, leaves an impact on ground and is removed on a hit,
// after 3 world units, when it leaves the view, or (player shots) at the
// "BulletLimit" object on the right edge.
//
// A shot may carry sub-shots: child objects with their own PlayerWeaponScript,
// launched with their parent. A spread ends when all its sub-shots are gone.
//
// A slot's template is a PlayerWeaponScript too: its shootDelay and
// lastShotTime hold the slot's cadence.

#include "engine/audio/audio_clip.h"
#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

namespace eng {
class Camera;
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace eng

namespace starlane {

class ObjectPoolerScript;
class PlayerScript;

class PlayerWeaponScript : public eng::Component {
  STARLANE_COMPONENT(PlayerWeaponScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  PlayerWeaponScript();  // out of line: many member initialisers
  // Beyond this distance from the launch point a shot is removed.
  static constexpr float kRange = 3.0f;
  // type: ground contact is ignored (no impact, the shot flies on).
  static constexpr int kTypeIgnoresGround = 4;
  // type: the ground impact plays its bomb variant.
  static constexpr int kTypeBomb = 5;
  // The impacts of shots that bring none of their own (enemy shots too).
  static constexpr const char* kSharedImpactPool = "ObjectPool Impacts";

  std::vector<eng::Ref<PlayerWeaponScript>> subBullets;  // every shot below this object, built when created
  int type = 1;
  float damage = 1;
  bool shouldBeDestroyedUponHit = true;
  float speed = 1;
  eng::Vec2 direction;  // not normalised: its length scales the speed
  bool ready = false;   // from the first frame on, every enabling runs the spawn check
  eng::Ref<eng::SceneObject> myGo;
  eng::Transform* myTr = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  float shootDelay = 0;    // on a slot template: the slot's minimum time between shots
  bool isFromPool = true;  // removal deactivates (true) or also destroys (false)
  // The pool of this weapon's own impact, found by name before the first
  // frame; a level without it falls back to the shared impact pool.
  std::string impactPoolName = kSharedImpactPool;
  eng::Ref<ObjectPoolerScript> impactPool;
  eng::Ref<eng::SceneObject> impactClone;
  eng::Vec3 launchPosition;
  eng::AudioClipRef weaponSound;
  bool isLaunched = false;
  int subBulletsCount = 0;  // entries found when created; does not shrink
  eng::Vec3 originalLocalPosition;
  float distanceFromLaunchPosition = 0;
  float lastShotTime = 0;  // on a slot template: game time of the slot's last shot

  // Shared by every shot; filled by the first shot to start.
  static inline eng::Ref<eng::Camera> cam;
  static inline eng::Ref<eng::SceneObject> player;
  static inline eng::Ref<PlayerScript> playerScript;

  static void declareFields(eng::FieldList& f);
  // Empties the shared camera, ship object and ship component (a level starts).
  static void ResetStaticVariables();

  void onEnable() override;
  virtual eng::Routine OnSpawn();
  virtual void DestroyWeapon();
  void onBecameInvisible() override;
  // Copies this template at origin with the rotation (Euler degrees) and
  // launches the copy; the copy's shot.
  virtual PlayerWeaponScript* LaunchFromTemplate(eng::Vec3 origin, eng::Vec3 rotation);
  void onCreate() override;
  virtual void ActivateFromPool();
  // Starts the flight of this shot and of all its sub-shots.
  virtual void Launch(bool isFromPool);
  void onStart() override;
  virtual void Prepare();
  void onUpdate() override;
  // Removes the shot one frame later; a second request does nothing.
  virtual eng::Routine DestroyObject();
  virtual void OnSubBulletDestroyed(eng::SceneObject* destroyedSubBullet);
  virtual void OnChildBecameInvisible();
  void onTriggerEnter(eng::Collider2D& other) override;

  // The slot cadence: finished when never fired or shootDelay has passed.
  bool HasDelayFinished() const;
  void RecordLastShotTime();
  void ResetLastShotTime();

 protected:
  // The launch steps; the variants differ in whether a sub-shot goes back to
  // its recorded local position and whether the sound needs a sprite.
  void LaunchShot(bool fromPool, bool resetLocalPosition, bool soundOnlyWithSprite);
  // This frame's displacement in world units.
  virtual eng::Vec3 FrameStep(float dt) const;
  // True when every sub-shot of a spread is gone (the spread then ends).
  bool SubBulletsGone() const;
  bool IsSubBullet() const;
  bool IsPlayerBullet() const;
  bool IsEnemyBullet() const;
  void SetColliderEnabled(bool enabled);
  // This weapon's impact pool, else the shared one; null when the level has neither.
  ObjectPoolerScript* FindImpactPool() const;
  // Takes an impact from the pool at the shot's position; null when none.
  eng::SceneObject* PlaceImpact();
  void Remove() { startRoutine(DestroyObject()); }

 private:
  static void resetClassState() { ResetStaticVariables(); }
  STARLANE_CLASS_STATE(resetClassState);
  STARLANE_LEVEL_RESET(ResetStaticVariables);
};

}  // namespace starlane
