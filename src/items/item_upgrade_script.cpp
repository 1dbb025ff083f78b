/*
 * Runs a floating pickup from waking through collection to removal. It stays idle until
 * Activate(), which the activation detector triggers on contact; that sets the drift and, for
 * plain pickups, rolls a type that is copied in as a child. Updates then drift it, pull it to the
 * ship and collect it. Collection gives the reward and schedules DestroyObjectInvoker(), which
 * starts DestroyObject(); leaving the view starts the same removal.
 */
#include "items/item_upgrade_script.h"

#include "audio/sound_fx_manager.h"
#include "core/screen_bounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "items/item_type_script.h"
#include "items/play_area.h"
#include "player/player_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <algorithm>
#include <cmath>

namespace starlane {

// invoke() names DestroyObjectInvoker by string, so a rename has to change that string as well as
// this list.
STARLANE_MESSAGES(ItemUpgradeScript, STARLANE_MSG(Activate), STARLANE_MSG(DestroyObject),
                  STARLANE_MSG(DestroyObjectInvoker))

namespace {

// A unit step in a random direction, jittered so items never move in lockstep.
float randomDriftStep() {
  // The size of the result stays between 0.75 and 1.25, never near zero, so a pickup always moves
  // on both axes.
  const float sign = eng::Random::range(-1.0f, 1.0f) <= 0 ? -1.0f : 1.0f;
  return sign + eng::Random::range(-0.25f, 0.25f);
}

void playAsEffect(eng::AudioSource* source) {
  if (!source) return;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
}

}  // namespace

ItemUpgradeScript::ItemUpgradeScript() = default;

void ItemUpgradeScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("pickUpParticleSystemTemplate", &ItemUpgradeScript::pickUpParticleSystemTemplate)
      .add("playerAttractionRange", &ItemUpgradeScript::playerAttractionRange)
      .add("itemDescription", &ItemUpgradeScript::itemDescription)
      .add("boundToCamDelayMax", &ItemUpgradeScript::boundToCamDelayMax)
      .add("notificationBomb", &ItemUpgradeScript::notificationBomb)
      .add("notificationBlast", &ItemUpgradeScript::notificationBlast)
      .add("itemTypes", &ItemUpgradeScript::itemTypes)
      .add("itemChances", &ItemUpgradeScript::itemChances)
      // "type" names the component's class in scene files.
      .add("type", &ItemUpgradeScript::type);
}

eng::Transform* ItemUpgradeScript::playerTr() { return player ? &player->transform() : nullptr; }
eng::Transform* ItemUpgradeScript::camTr() { return cam ? &cam->transform() : nullptr; }

// onStart() fills only empty references, so clearing them forces a new lookup.
void ItemUpgradeScript::ResetStaticVariables() {
  player.reset();
  playerScript.reset();
  uiTextGO.reset();
  uiTextMesh.reset();
  cam.reset();
  numberOfUpgradesCurrentlyActive = 0;
}

// ---- waking ------------------------------------------------------------------------------

void ItemUpgradeScript::Activate() {
  // A second contact with the detector while awake must not roll another type or raise the count
  // again.
  if (ready) return;
  asleep = false;
  ready = true;
  attracted = false;
  earned = false;
  // Through object(): an item that was never active has cached nothing yet.
  object().setActive(true);
  Prepare();
}

// DestroyObject() sets asleep, so an item that returns to view during the removal delay moves
// again; the removal still goes ahead.
void ItemUpgradeScript::onBecameVisible() { asleep = false; }

void ItemUpgradeScript::onBecameInvisible() {
  // An item not yet woken may leave the view without being removed, and can still be activated
  // later.
  if (myGo->activeInHierarchy() && ready) startRoutine(DestroyObject());
}

void ItemUpgradeScript::onTriggerEnter(eng::Collider2D& other) {
  const std::string& tag = other.object().tag();
  eng::Log::info("{} OnTriggerEnter2D with {}", name(), tag);
  if (tag == "ActivationDetector") Activate();
}

// ---- leaving -----------------------------------------------------------------------------

eng::Routine ItemUpgradeScript::DestroyObject() {
  // Stops the updates during the delay and keeps DestroyObjectInvoker() from starting a second
  // removal.
  asleep = true;
  co_await eng::waitSeconds(kRemovalDelay);
  setSharedText("");
  // Something else may have deactivated the item during the wait; its state is then left as it is.
  if (!myGo->activeInHierarchy()) co_return;
  // Undoes the switch-off in EarnedRoutine(), so a reused item animates again.
  if (myAnimator) myAnimator->setEnabled(true);
  ready = false;
  // This routine ends with the object; what follows still runs to the end of the body.
  myGo->setActive(false);
  attracted = false;
  earned = false;
  // Gives the next life its full time of being held inside the screen.
  boundToCamDelay = 0;
  if (mySpriteRdr) mySpriteRdr->color = eng::Color::white();
  // The effect hangs under the ship when there is one, so hiding this item does not remove it.
  if (eng::ParticleSystem* effect = spawnedParticleSystem.get()) eng::World::destroy(&effect->object());
}

void ItemUpgradeScript::DestroyObjectInvoker() {
  if (!asleep) startRoutine(DestroyObject());
}

// ---- creation ----------------------------------------------------------------------------

void ItemUpgradeScript::onCreate() {
  myTr = &transform();
  myGo = &object();
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  myAnimator = getComponent<eng::Animator>();
}

void ItemUpgradeScript::onStart() {
  // The order matters: the text mesh and the player script are looked up on the objects found just
  // before them.
  if (!uiTextGO) uiTextGO = eng::World::find("UI_Text");
  if (!uiTextMesh && uiTextGO) uiTextMesh = uiTextGO->getComponent<eng::TextMesh>();
  if (!player) player = eng::World::findWithTag("Player");
  if (!playerScript && player) playerScript = player->getComponent<PlayerScript>();
  if (!cam) cam = eng::Camera::main();
}

void ItemUpgradeScript::Prepare() {
  ++numberOfUpgradesCurrentlyActive;
  randomX = randomDriftStep();
  randomY = randomDriftStep();
  smoothLerp = kWokenSmoothLerp;
  ready = true;

  // Weapon upgrades are what they are; only plain pickups roll a type.
  if (getComponent<WeaponUpgradeScript>()) return;

  // A reused item still carries the type copy from its last life, which would otherwise stay
  // beside the new one.
  if (ItemTypeScript* previous = currentItemType.get()) eng::World::destroy(&previous->object());
  currentItemType.reset();
  chooseItemType();
}

void ItemUpgradeScript::chooseItemType() {
  // Only entries that can ever be accepted take part, so the draw always ends.
  std::vector<std::size_t> candidates;
  // When the lists differ in length, the surplus entries of the longer one are ignored.
  const std::size_t count = std::min(itemTypes.size(), itemChances.size());
  for (std::size_t i = 0; i < count; ++i)
    if (itemTypes[i] && itemChances[i] > 0) candidates.push_back(i);
  if (candidates.empty()) {
    eng::Log::warning("ItemUpgradeScript::Prepare {}: no item type with a chance above 0; none chosen",
                      name());
    return;
  }

  // Picks entry b with a probability proportional to its chance.
  std::size_t b = 0;
  // Draws an entry evenly, then accepts it by its chance, and repeats until one is accepted. With
  // chances 50 and 25, a round ends with the first at 1/2 x 50% = 25% and with the second at
  // 12.5%, so the first comes up twice as often. The chances need not add up to 100.
  int a = 0;
  do {
    b = candidates[static_cast<std::size_t>(eng::Random::range(0, static_cast<int>(candidates.size())))];
    // The integer range excludes its upper end, as the index above needs, so a runs from 0 to 99.
    // A chance of 100 or more is accepted at once, and values above 100 add nothing.
    a = eng::Random::range(0, 100);
  } while (a >= itemChances[b]);

  eng::SceneObject* copy = eng::World::instantiate(itemTypes[b]->object(), eng::Vec3{});
  copy->setParent(myGo, false);
  // Centres the copy on the pickup, whatever position it was created at.
  copy->transform().setLocalPosition({});
  currentItemType = copy->getComponent<ItemTypeScript>();
  if (currentItemType) currentItemType->Respawn();
}

void ItemUpgradeScript::SetItemType() {}

// ---- each frame --------------------------------------------------------------------------

void ItemUpgradeScript::keepInsideScreen() {
  // The room left to play in: below the HUD and above the ground, not the whole view.
  const float left = ScreenBounds::topLeftPosition.x;
  const float right = ScreenBounds::bottomRightPosition.x;
  eng::Vec3 p = myTr->position();
  PlayArea::bounceVertically(p, randomY, kEdgeMargin);
  if (p.x >= right - kEdgeMargin) {
    p.x = right - kEdgeMargin;
    // Forces the direction inward instead of flipping the sign, which could send an item that
    // touches the edge on two frames in a row back out.
    randomX = -std::fabs(randomX);
  } else if (p.x <= left + kLeftEdgeMargin) {
    p.x = left + kLeftEdgeMargin;
    randomX = std::fabs(randomX);
  }
  myTr->setPosition(p);
}

void ItemUpgradeScript::onUpdate() {
  if (!ready || asleep || earned) return;
  const float dt = eng::Time::deltaTime();

  // Holds the item inside only for its first boundToCamDelayMax seconds of updates; afterwards it
  // can drift out of view and be removed. This runs before basePosition is read, so the move below
  // starts from the corrected position.
  if (boundToCamDelay < boundToCamDelayMax) {
    boundToCamDelay += dt;
    keepInsideScreen();
  }

  basePosition = myTr->position();
  newPosition = basePosition + eng::Vec3{randomX, randomY, 0};

  eng::Transform* shipTr = playerTr();
  const bool shipCanMove = shipTr && playerScript && playerScript->canMove;
  if (shipTr) {
    const eng::Vec3 ship = shipTr->position();
    distanceFromPlayer = eng::Vec2::distance(ship.xy(), basePosition.xy());
  }
  const float d = distanceFromPlayer;

  // The frame that begins the attraction does not move or collect the item; the branches below
  // take over on the next one. Collection checks distance alone, so it also works when
  // playerAttractionRange is smaller than kCollectDistance.
  if (!attracted && shipCanMove && d <= playerAttractionRange) {
    attracted = true;
  } else if (shipCanMove && d < kCollectDistance) {
    EarnedRoutine();
  } else if (attracted && shipCanMove) {
    const eng::Vec3 target = shipTr->position();
    const eng::Vec3 toShip = target - basePosition;
    const float length = toShip.length();
    // Covers one unit per second. The length <= dt case also catches a zero length before the
    // division.
    myTr->setPosition(length <= dt ? target : basePosition + toShip * (dt / length));
  } else {
    // The clamp keeps a long frame from carrying the item past newPosition.
    myTr->setPosition(basePosition + (newPosition - basePosition) * eng::clamp01(smoothLerp * dt));
  }
}

// ---- collection --------------------------------------------------------------------------

void ItemUpgradeScript::EarnedRoutine() {
  // onUpdate() returns early on this flag, so the reward is given once.
  earned = true;
  if (eng::Animator* animator = myAnimator.get()) {
    animator->setBool("Item_Grabbed_Bool", true);
    animator->setInteger("Item_Type_Int", 0);
  }
  playAsEffect(getComponent<eng::AudioSource>());
  // Stays off while the notification sprite set below is shown.
  if (eng::Animator* animator = myAnimator.get()) animator->setEnabled(false);
  eng::SpriteRenderer* sprite = mySpriteRdr.get();
  if (sprite) sprite->sortingOrder = -2;

  PlayerScript* ship = playerScript.get();
  switch (type) {
    case ItemType::SCORE:
      if (sprite) sprite->sprite = notificationBomb;
      if (ship) ship->UpdateScore(kScoreItemPoints);
      setSharedText("+5000 PTS");
      break;
    case ItemType::BLAST:
      if (sprite) sprite->sprite = notificationBlast;
      // Started on the ship, not on this pickup, whose own routines end when it is deactivated.
      if (ship) ship->startRoutine(ship->Blast());
      break;
    case ItemType::BOMB:
      if (sprite) sprite->sprite = notificationBomb;
      if (ship) ship->UpdateScore(kBombItemPoints);
      break;
    // Other kinds give nothing here; a rolled type can still act through the message below.
    default:
      break;
  }

  if (ItemTypeScript* itemType = currentItemType.get()) {
    startRoutine(ShowMessage(itemType->description));
    itemType->Earned();
    if (player && !itemType->messageToSendPlayer.empty()) player->sendMessage(itemType->messageToSendPlayer);
  }
  // The notification stays up for kEarnedDisplayTime, and DestroyObject() then adds its own delay.
  // Going through the invoker skips the removal if the item is already leaving.
  invoke("DestroyObjectInvoker", kEarnedDisplayTime);
}

// Without a ship the effect plays where the pickup is; otherwise it is parented to the ship and
// moved onto it. The copy is remembered so that DestroyObject() can destroy it.
void ItemUpgradeScript::PlayPickedUpAnimation() {
  eng::ParticleSystem* tpl = pickUpParticleSystemTemplate.get();
  if (!tpl) return;
  eng::SceneObject* copy = eng::World::instantiate(tpl->object(), myTr->position());
  spawnedParticleSystem = copy->getComponent<eng::ParticleSystem>();
  playAsEffect(copy->getComponent<eng::AudioSource>());
  if (eng::Transform* shipTr = playerTr()) {
    copy->setParent(player.get());
    copy->transform().setPosition(shipTr->position());
  }
  if (eng::ParticleSystem* effect = spawnedParticleSystem.get()) {
    // Stopping first makes play() start afresh even if the copy began playing when it was created.
    effect->stop();
    effect->play();
    effect->setEmissionEnabled(true);
  }
}

// ---- the shared text ---------------------------------------------------------------------

void ItemUpgradeScript::setSharedText(const std::string& text) const {
  if (eng::TextMesh* mesh = uiTextMesh.get()) {
    mesh->text = text;
    // A finished blink leaves the shared text switched off; a text that is set is meant to be seen.
    if (!text.empty()) mesh->setEnabled(true);
  }
}

// The message is taken by value because the routine reads it again after each wait, when the
// caller's string may be gone. Ten rounds of 0.05 s shown and 0.05 s blank last about one second
// and leave the text empty.
eng::Routine ItemUpgradeScript::ShowMessage(std::string message) {
  for (int i = 0; i < 10; ++i) {
    setSharedText(message);
    co_await eng::waitSeconds(0.05f);
    setSharedText("");
    co_await eng::waitSeconds(0.05f);
  }
}

}  // namespace starlane
