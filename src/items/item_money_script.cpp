/*
 * Moves a coin through drifting, attraction and collection, with the flags ready, attracted and
 * earned selecting the state on each update. The start step caches the components and the ship,
 * then Prepare() picks the random drift and lets updates act. Coming into range only marks the
 * coin; it flies once its delay has run out and the ship can move. DestroyObject() deactivates the
 * coin and clears its state for the next use.
 */
#include "items/item_money_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "items/play_area.h"
#include "player/player_script.h"

namespace starlane {

// The grab animation may end by calling DestroyObject.
STARLANE_MESSAGES(ItemMoneyScript, STARLANE_MSG(DestroyObject))

void ItemMoneyScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("playerMoneyAttractionRange", &ItemMoneyScript::playerMoneyAttractionRange)
      .add("moveToPlayerDelayMax", &ItemMoneyScript::moveToPlayerDelayMax);
}

void ItemMoneyScript::onStart() {
  myTr = &transform();
  myGo = &object();
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  myAnimator = getComponent<eng::Animator>();
  player = eng::World::findWithTag("Player");
  playerTr = player ? &player->transform() : nullptr;
  playerScript = player ? player->getComponent<PlayerScript>() : nullptr;
  Prepare();
}

void ItemMoneyScript::Prepare() {
  randomX = eng::Random::range(-0.25f, 0.1f);
  randomY = eng::Random::range(-0.05f, 0.05f);
  randomSmoothLerp = eng::Random::range(3.0f, 5.0f);
  ready = true;
}

void ItemMoneyScript::onUpdate() {
  if (!ready || earned) return;
  const float dt = eng::Time::deltaTime();

  // Counts from the first update, not from attraction: at 0.1 a frame a maximum of 2 takes about
  // 20 frames, and a coin that has drifted longer is pulled without a wait.
  if (moveToPlayerDelay < moveToPlayerDelayMax) moveToPlayerDelay += kDelayStepPerFrame;

  basePosition = myTr->position();
  // A point to ease towards, from 0.30 to the left to 0.05 to the right. With a randomSmoothLerp
  // of 4 and a dt of 0.02, one frame covers 8% of the offset.
  newPosition = basePosition + eng::Vec3{randomX - kLeftwardDrift, randomY, 0};

  const eng::Transform* shipTr = player ? playerTr : nullptr;
  const bool shipCanMove = shipTr && playerScript && playerScript->canMove;
  // Without a ship the last distance is kept; the tests on it also require shipCanMove.
  if (shipTr) distanceToPlayer = eng::Vec2::distance(shipTr->position().xy(), basePosition.xy());
  const float d = distanceToPlayer;

  if (attracted) {
    if (d < kCollectDistance && shipCanMove) {
      // Ends the updates from here on, so the grab sound starts only once.
      earned = true;
      if (myAnimator) myAnimator->setBool("Coin_Grab_Bool", true);
      if (auto* source = getComponent<eng::AudioSource>())
        if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
      return;
    }
    if (moveToPlayerDelay >= moveToPlayerDelayMax && shipCanMove) {
      const eng::Vec3 target = shipTr->position();
      const eng::Vec3 toShip = target - basePosition;
      const float length = toShip.length();
      // Flies at one unit per second. Landing on the target when it is within dt prevents
      // overshooting and a division by a zero length.
      myTr->setPosition(length <= dt ? target : basePosition + toShip * (dt / length));
      return;
    }
  } else if (d <= playerMoneyAttractionRange && shipCanMove) {
    attracted = true;
    return;
  }

  // Attracted coins still waiting for their delay, or for the ship, drift on.
  eng::Vec3 drifted = basePosition + (newPosition - basePosition) * eng::clamp01(randomSmoothLerp * dt);
  PlayArea::bounceVertically(drifted, randomY, kEdgeMargin);
  myTr->setPosition(drifted);
}

void ItemMoneyScript::onBecameInvisible() {
  if (myGo && myGo->activeInHierarchy()) startRoutine(DestroyObject());
}

eng::Routine ItemMoneyScript::DestroyObject() {
  if (myAnimator) myAnimator->setBool("Coin_Grab_Bool", false);
  co_await eng::nextFrame();
  // The coin may have been switched off during the frame that was waited.
  if (!myGo || !myGo->activeInHierarchy()) co_return;
  myGo->setActive(false);
  attracted = false;
  earned = false;
  moveToPlayerDelay = 0;
  if (mySpriteRdr) mySpriteRdr->color = eng::Color::white();
}

}  // namespace starlane
