#pragma once
// PlayerNapalmScript: a napalm patch placed in the level. It waits hidden for
// `startDelay` once it comes into view, burns for `lifeTime`, then goes out.
// Every enemy that enters it takes 1 damage per contact while it lives.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

namespace starlane {

class PlayerNapalmScript : public eng::Component {
  STARLANE_COMPONENT(PlayerNapalmScript, eng::Component)
 public:
  static constexpr const char* kSpawnedParameter = "Spawned_Bool";
  static constexpr int kContactDamage = 1;

  eng::Ref<eng::SpriteRenderer> mySpriteRdr;
  eng::Ref<eng::Animator> myAnimator;
  float startDelay = 0;  // seconds
  float lifeTime = 0;    // seconds

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onBecameVisible() override;
  void onTriggerEnter(eng::Collider2D& other) override;

  eng::Routine Burn();

 private:
  void TakeParts();
  void SetSpawned(bool spawned);
};

}  // namespace starlane
