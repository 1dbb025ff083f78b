#pragma once
// PlayerScript: the player's ship, one per level on the object tagged "Player".
//
// Each frame it reads the movement input (axes, the on-screen pad or the
// pointer target), moves inside limits measured from the camera, picks its
// sprite and turns held fire into shot requests; after the frame it scrolls
// the camera unless something holds the scroll. It owns the ship's survival
// (damage, shield, lives, death, respawn), the start of a level, the
// end-of-level sequence after the boss, and the four weapon slots (main,
// accessory, rear, side) with their restoring and saving between levels.
//
// The ship and the pointer target share a parent that moves with the camera:
// input changes the ship's local position, limits and glides work in world
// positions.

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace eng {
class Camera;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace eng

namespace starlane {

class AccesoryWeaponUpgradeScript;
class JoystickCustom;
class ObjectPoolerScript;
class PlayerShieldScript;
class PointerInputTargetScript;
class RearWeaponUpgradeScript;
class SideWeaponUpgradeScript;
class UiScoreScript;
class WeaponUpgradeScript;

class PlayerScript : public eng::Component {
  STARLANE_COMPONENT(PlayerScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  PlayerScript();  // out of line: many member initialisers
  eng::Ref<PlayerShieldScript> playerShieldScript;
  eng::SpriteRef playerStand;     // level flight
  eng::SpriteRef playerUp;        // climbing
  eng::SpriteRef playerDown;      // diving
  eng::AudioClipRef shieldSound;  // a hit absorbed by the shield
  eng::AudioClipRef armorSound;   // a hit taken
  eng::Color originalColor;       // the sprite's colour with alpha 1
  eng::Transform* myTr = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  eng::Ref<eng::SceneObject> myExhaustGo;  // "PlayerExhaust"
  eng::Transform* myExhaustTr = nullptr;   // read only while myExhaustGo is there
  eng::Ref<eng::ParticleSystem> exhaustParticle;
  eng::Ref<eng::ParticleSystem> deathParticle;
  eng::Vec2 screenLimitsMin;  // offsets from the camera's world position
  eng::Vec2 screenLimitsMax;
  bool gamePause = false;
  bool canMove = false;
  float speed = 3;  // world units per second
  bool canShoot = false;
  eng::AudioClipRef respawnSound;
  bool invincible = false;
  eng::Ref<WeaponUpgradeScript> currentWeaponUpgradeScript;
  std::vector<eng::Ref<WeaponUpgradeScript>> weaponUpgradeScripts;
  eng::Ref<WeaponUpgradeScript> defaultWeaponUgradeScript;
  eng::Ref<AccesoryWeaponUpgradeScript> currentAccesoryWeaponUpgradeScript;
  std::vector<eng::Ref<AccesoryWeaponUpgradeScript>> accesoryWeaponUpgradeScripts;
  eng::Ref<RearWeaponUpgradeScript> currentRearWeaponUpgradeScript;
  std::vector<eng::Ref<RearWeaponUpgradeScript>> rearWeaponUpgradeScripts;
  eng::Ref<SideWeaponUpgradeScript> currentSideWeaponUpgradeScript;
  std::vector<eng::Ref<SideWeaponUpgradeScript>> sideWeaponUpgradeScripts;
  eng::AudioClipRef victorySound;
  eng::AudioClipRef deathSound;
  eng::Ref<ObjectPoolerScript> explosionPool;
  eng::Ref<eng::SceneObject> explosionClone;  // the last explosion taken from the pool
  int score = 0;
  eng::Ref<UiScoreScript> uiScoreScript;
  int lifes = 0;
  bool isBossDefeated = false;
  int lifesBase = 3;  // lives granted after a game over
  eng::Vec2 InputAxis;
  bool pointerInputAllowed = true;
  bool axisMoved = false;
  bool pointerInputMoved = false;  // written by the pointer target
  bool pointerInputSmoothedMoves = true;
  eng::Transform* pointerInputTr = nullptr;  // read only while pointerInputScript is there
  eng::Ref<PointerInputTargetScript> pointerInputScript;
  bool ScreenButtonsInputAllowed = false;
  eng::Ref<JoystickCustom> ScreenButtonMove;
  eng::Ref<JoystickCustom> ScreenButtonFire1;
  eng::Ref<JoystickCustom> ScreenButtonFire2;
  eng::Ref<eng::Camera> cam;
  eng::Transform* camTr = nullptr;  // read only while cam is there
  bool camScrollEnabled = true;
  std::vector<eng::Ref<eng::SceneObject>> camScrollHolder;
  float camScrollSpeedX = 0.1f;  // world units per second
  eng::Ref<eng::TextMesh> lifesText;
  bool isTouchPadInputEnabled = false;
  float healthMax = 0;
  float health = 0;
  eng::Ref<eng::SceneObject> healthBar;
  bool isBlocked = false;  // in solid contact with "Ground"
  // A boss beaten while the ship was dying; the victory starts at the respawn.
  bool bossDefeatedWhileDying = false;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onContactEnter(const eng::Collision2D& contact) override;
  void onContactExit(const eng::Collision2D& contact) override;

  // Messages by name.
  void OnPauseGame() { gamePause = true; }
  void OnResumeGame() { gamePause = false; }
  void ApplyDamageMessageReceiver(float damageAmount);
  void BossDefeated();
  void AddLifeItemUpgrade();
  void AddHealthItemUpgrade();
  void DropBombItemUpgrade();
  void EnableShield();
  void BonusScoreUpgrade() { score += 1000; }
  void UpgradeSpeed() {}

  // Held by enemies and enemy groups that stop the scrolling.
  void AddCameraScrollHolder(eng::SceneObject* holder);
  void RemoveCameraScrollHolder(eng::SceneObject* holder);
  // Whether a live holder keeps the camera from scrolling.
  bool CameraHeld();

  // One shot request: fires every ready slot.
  void LaunchProjectile();

  // Where the ship's centre may go with the whole ship in sight: the view
  // below the HUD, less the ship's drawn extent on each side. Offsets from
  // the camera's position, like the limits.
  struct Room {
    eng::Vec2 min, max;
  };
  Room RoomInView(const eng::Camera& view) const;
  // The world y the ship's centre may rise to now: its top limit, and with
  // the shield up low enough that the whole bubble stays below the HUD.
  float TopLimit() const;

  // Survival.
  eng::Routine ApplyDamage(float damage);
  bool IsInvicible() const;
  void UpdateScore(int addScore);
  void UpdateBar(eng::SceneObject* bar, float currentValue, float maxValue);
  void Restart();
  void Respawn();
  eng::Routine Blast();

  // Weapon slots. Null empties the accessory, rear and side slots.
  void SetCurrentWeaponUpgrade(WeaponUpgradeScript* upgrade);
  void SetCurrentAccesoryWeaponUpgrade(AccesoryWeaponUpgradeScript* upgrade);
  void SetCurrentRearWeaponUpgrade(RearWeaponUpgradeScript* upgrade);
  void SetCurrentSideWeaponUpgrade(SideWeaponUpgradeScript* upgrade);
  int GetWeaponUpgradeScriptIndex(const WeaponUpgradeScript* upgrade) const;
  int GetAccesoryWeaponUpgradeScriptIndex(const AccesoryWeaponUpgradeScript* upgrade) const;
  int GetRearWeaponUpgradeScriptIndex(const RearWeaponUpgradeScript* upgrade) const;
  int GetSideWeaponUpgradeScriptIndex(const SideWeaponUpgradeScript* upgrade) const;

 private:
  eng::Routine DamageTint();
  eng::Routine EndLevelSequence();
  void moveWithInput();
  bool fireRequested();
  void followPointer();
  void showSprite(const eng::SpriteRef& sprite);
  void showLifes();
  void playSound(const eng::AudioClipRef& clip) const;
  void placeExplosion(eng::Vec3 position, bool onTop);
  void restoreSlots(int levelNumber);
  void saveSlots(int levelNumber) const;
  void clearSlot(WeaponUpgradeScript* fitted);
  // Silences (or starts again) the slots whose upgrade fires by itself.
  void holdPatternSlots(bool hold);
  eng::SceneObject* fitCopy(WeaponUpgradeScript& upgrade);
  void fireSlot(WeaponUpgradeScript* upgrade, eng::Vec3 offset);
};

}  // namespace starlane
