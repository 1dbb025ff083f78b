#pragma once
// ItemUpgradeScript: the pickup base, also the base of the weapon upgrades.
//
// A floating capsule that sleeps until woken (by the activation detector or
// by the enemy that dropped it), then drifts diagonally and bounces inside the
// play area (below the HUD, above the ground), is drawn to the ship once it
// comes close and is collected. A plain pickup rolls one of its item types
// when it wakes and gives that type's effect by sending its message to the
// ship; the weapon upgrades override the collection and fill a weapon slot
// instead.

#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class Camera;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace eng

namespace starlane {

class ItemTypeScript;
class PlayerScript;

enum class ItemType { WEAPON = 0, SCORE = 1, SHIELD = 2, BOMB = 3, BLAST = 4, HEALTH = 5, RANDOM = 6 };

class ItemUpgradeScript : public eng::Component {
  STARLANE_COMPONENT(ItemUpgradeScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  ItemUpgradeScript();  // out of line: many member initialisers
  // Margins of its centre from the play area's edges while bouncing (wider on the left).
  static constexpr float kEdgeMargin = 0.15f;
  static constexpr float kLeftEdgeMargin = 0.45f;
  static constexpr float kCollectDistance = 0.16f;
  static constexpr float kWokenSmoothLerp = 0.4f;
  static constexpr float kRemovalDelay = 5.0f;  // seconds from DestroyObject to the pool
  static constexpr float kEarnedDisplayTime = 2.0f;
  static constexpr int kScoreItemPoints = 5000;
  static constexpr int kBombItemPoints = 1000;

  eng::Ref<eng::ParticleSystem> pickUpParticleSystemTemplate;  // shown on the ship for weapon upgrades
  float randomX = 0;                                           // drift step per second
  float randomY = 0;
  float smoothLerp = 0.01f;  // 0.4 once woken
  eng::Vec3 basePosition;
  eng::Vec3 newPosition;
  float playerAttractionRange = 0.1f;
  bool asleep = true;
  bool ready = false;
  bool attracted = false;
  bool earned = false;
  float distanceFromPlayer = 0;
  std::string itemDescription;  // flashed when a weapon upgrade is collected
  float boundToCamDelay = 0;
  float boundToCamDelayMax = 600;  // seconds of bouncing off the screen edges
  eng::Transform* myTr = nullptr;
  eng::SceneObject* myGo = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  eng::Ref<eng::Animator> myAnimator;
  eng::SpriteRef notificationBomb;
  eng::SpriteRef notificationBlast;
  std::vector<eng::Ref<ItemTypeScript>> itemTypes;
  std::vector<int> itemChances;  // percent, one per entry of itemTypes
  eng::Ref<ItemTypeScript> currentItemType;
  eng::Ref<eng::ParticleSystem> spawnedParticleSystem;
  ItemType type = ItemType::RANDOM;

  // Shared by every pickup, refreshed for each level. The transforms are read
  // through the objects so nothing dangles after a scene change.
  static inline eng::Ref<eng::SceneObject> player;
  static inline eng::Ref<PlayerScript> playerScript;
  static inline eng::Ref<eng::SceneObject> uiTextGO;
  static inline eng::Ref<eng::TextMesh> uiTextMesh;
  static inline eng::Ref<eng::Camera> cam;
  static inline int numberOfUpgradesCurrentlyActive = 0;
  static eng::Transform* playerTr();
  static eng::Transform* camTr();

  static void declareFields(eng::FieldList& f);

  // Overridable, in this order.
  virtual void Activate();
  void onBecameVisible() override;
  void onBecameInvisible() override;
  void onTriggerEnter(eng::Collider2D& other) override;
  virtual eng::Routine DestroyObject();
  void onCreate() override;
  virtual void Prepare();
  virtual void SetItemType();
  virtual void EarnedRoutine();
  void onUpdate() override;
  virtual void PlayPickedUpAnimation();
  virtual void DestroyObjectInvoker();

  void onStart() override;
  eng::Routine ShowMessage(std::string message);

  // Clears every class-wide field and the count of active upgrades.
  static void ResetStaticVariables();

 private:
  void keepInsideScreen();
  void chooseItemType();
  void setSharedText(const std::string& text) const;

  static void resetClassState() { ResetStaticVariables(); }
  STARLANE_CLASS_STATE(resetClassState);
  STARLANE_LEVEL_RESET(ResetStaticVariables);
};

}  // namespace starlane
