#pragma once
// ItemMoneyScript: a coin an enemy drops. It drifts away from where the enemy
// died, is pulled to the ship once the ship comes close and plays its grab
// animation and sound when it arrives; it changes no score. It bounces off
// the play area's top and floor (never under the HUD or into the ground) and
// goes back to its pool when it leaves the screen on the left.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace starlane {

class PlayerScript;

class ItemMoneyScript : public eng::Component {
  STARLANE_COMPONENT(ItemMoneyScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  static constexpr float kCollectDistance = 0.1f;
  static constexpr float kDelayStepPerFrame = 0.1f;
  static constexpr float kLeftwardDrift = 0.05f;
  static constexpr float kEdgeMargin = 0.08f;  // half the coin's art

  float randomX = 0;  // drift offsets
  float randomY = 0;
  float randomSmoothLerp = 0.01f;  // 3 to 5 once prepared
  eng::Vec3 basePosition;
  eng::Vec3 newPosition;
  float playerMoneyAttractionRange = 0.1f;
  bool ready = false;
  bool attracted = false;
  bool earned = false;
  float moveToPlayerDelay = 0;  // counted per frame, not per second
  float moveToPlayerDelayMax = 2;
  float distanceToPlayer = 0;
  eng::Transform* myTr = nullptr;
  eng::SceneObject* myGo = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  eng::Ref<eng::Animator> myAnimator;
  eng::Ref<eng::SceneObject> player;
  eng::Transform* playerTr = nullptr;  // read only while player is there
  eng::Ref<PlayerScript> playerScript;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
  void onBecameInvisible() override;

  void Prepare();
  // Back to the pool one frame after the grab animation is reset.
  eng::Routine DestroyObject();
};

}  // namespace starlane
