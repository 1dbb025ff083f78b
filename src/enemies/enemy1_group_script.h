#pragma once
// Enemy1GroupScript: a formation. Its object is the parent of the enemies
// that fly in it.
//
// When it touches the activation detector it slides left by `targetXDist`,
// optionally holds the camera's scroll (after `stopScrollingDelay`, for
// `stopScrollingDuration` or until it is gone) and starts the behaviours on
// its own object that wait for a group. The first of its enemies to wake
// wakes all the others and fixes the list of members; when the last listed
// member is gone (shot down, out of view or at the end of its path) the
// player gets the combo: an upgrade where that member was, and the formation
// goes.
//
// Members report through their ancestors, so a member may sit below an object
// of its own; a report is matched to the listed direct child that holds it,
// and one reported twice counts once. A formation left with no enemy that
// could still report (never woken, or removed some other way) lets the camera
// go and removes itself without a combo.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

namespace starlane {

class EnemyScript;
class ObjectPoolerScript;
class PlayerScript;

class Enemy1GroupScript : public eng::Component {
  STARLANE_COMPONENT(Enemy1GroupScript, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  bool isGamePaused = false;
  int hp = 1;             // kept for scenes that set it
  int scoreValue = 100;   // kept for scenes that set it
  int damageValue = 1;    // kept for scenes that set it
  bool hasBecameVisible = false;
  float speed = 0.7f;        // entry speed, world units per second
  float targetXDist = -2;    // the entry ends this far right of where the formation was made
  float targetYDist = -0.5f;
  bool goUp = false;         // targetYDist >= 0
  std::string messageToSendUponDeath;  // sent to every object with the combo; empty for none
  std::vector<eng::Ref<eng::SceneObject>> subEnemyList;  // listed members still counted
  int childrenNumber = 0;    // members when the list was made
  bool visibilityActive = false;  // the list has been made
  bool shouldCameraStopScrolling = false;
  float stopScrollingDelay = 2;
  float stopScrollingDuration = 0;  // seconds; 0 holds the scroll until the formation is gone
  eng::Ref<EnemyScript> enemy1ChildScript;  // the last member found
  bool targetXPosReached = false;
  bool targetYPosReached = false;
  bool giveCoins = true;  // kept for scenes that set it
  eng::Ref<eng::SceneObject> player;
  eng::Ref<PlayerScript> playerScript;
  eng::Ref<ObjectPoolerScript> explosionPool;
  eng::Ref<ObjectPoolerScript> coinPool;
  eng::Ref<ObjectPoolerScript> upgradePool;
  eng::Vec3 myOriginalPos;

  static void declareFields(eng::FieldList& f);

  void onCreate() override;
  void onStart() override;
  virtual eng::Routine DestroyObject();
  void onUpdate() override;
  virtual void Activate();
  void onTriggerEnter(eng::Collider2D& other) override;
  void onDestroy() override;

  void ChildBecameVisible();
  void ChildBecameInvisible(eng::SceneObject* child);
  void SubstractChild(eng::SceneObject* child);
  void OnPauseGame() { isGamePaused = true; }
  void OnResumeGame() { isGamePaused = false; }

 private:
  eng::Routine StopScrolling();
  void AwardCombo(eng::Vec3 at);
  bool HasMembersLeft() const;
  void ReleaseScroll();

  bool removing_ = false;
};

}  // namespace starlane
