#pragma once
// EnemyWeaponScript: a simple enemy bullet that flies in a straight line and
// hurts the ship on contact.
//
// It moves by direction x speed per second (direction is not normalised, so
// its length scales the speed). It goes away when it leaves the view, when it
// hits the ship, or on its first frame when it was made outside the view; it
// is deactivated, not destroyed, so a pool can hand it out again.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

namespace starlane {

class PlayerScript;

class EnemyWeaponScript : public eng::Component {
  STARLANE_COMPONENT(EnemyWeaponScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int type = 1;  // kept for scenes that set it
  int damage = 1;
  float speed = 1;  // world units per second
  eng::Vec2 direction;
  eng::Ref<eng::SceneObject> myGo;
  eng::Transform* myTr = nullptr;
  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::SceneObject> player;
  eng::Ref<PlayerScript> playerScript;

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;
  void onBecameInvisible() override;
  void onTriggerEnter(eng::Collider2D& other) override;
  // Deactivates the bullet one frame later.
  eng::Routine DestroyObject();
};

}  // namespace starlane
