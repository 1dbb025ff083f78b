/*
 * Runs the ship: input, movement, camera scroll, firing, damage, respawn, pickups and weapon
 * slots. onUpdate moves the ship and fires its slots, and onLateUpdate scrolls the camera.
 * canMove, canShoot, isBossDefeated and invincible gate these paths: a fatal ApplyDamage clears
 * canMove until Respawn sets it again, and BossDefeated closes the level through EndLevelSequence.
 * Restart reads lives, health, score and slots from LevelManager under the level's number, and
 * EndLevelSequence saves them under the next one, so the two must stay in step.
 */
#include "player/player_script.h"

#include "audio/sound_fx_manager.h"
#include "core/level_host.h"
#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "engine/controls/touch_controls_manager.h"
#include "engine/core/accessibility.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "items/ui_score_script.h"
#include "player/joystick_custom.h"
#include "player/touch_input_mode.h"
#include "player/player_shield_script.h"
#include "player/pointer_input_target_script.h"
#include "progress/level_manager.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/player_blast.h"
#include "weapons/player_pattern_shot_ctrl.h"
#include "weapons/player_static_weapon_script.h"
#include "weapons/player_weapon_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <algorithm>
#include <string>

namespace starlane {

using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

namespace {

// Where each slot's shots leave the ship.
constexpr Vec3 kFrontOffset{0.2f, -0.005f, 0};
// Used by the rear and side slots; the main and accessory slots share the front offset.
constexpr Vec3 kBackOffset{-0.3f, 0, 0};

// A pad deflection past this counts as a push.
constexpr float kPadThreshold = 0.35f;

const eng::Color kDamageTint{1, 0.5f, 0, 1};

// The component in `copy` that stands where `original` stands in its object.
template <class T>
T* counterpart(const T& original, const SceneObject& copy) {
  // Walks both component lists in parallel, relying on a copy keeping its template's component
  // order. A lookup by type alone would return the wrong component when an object carries two that
  // fit T; it serves here only as the fallback when no position matches.
  const SceneObject& src = original.object();
  for (std::size_t i = 0; i < src.componentCount() && i < copy.componentCount(); ++i)
    if (src.component(i) == &original) return dynamic_cast<T*>(copy.component(i));
  return copy.getComponent<T>();
}

// A fitted copy is named after its template with "(Clone)" appended, once per copy.
template <class T>
int catalogueIndex(const std::vector<eng::Ref<T>>& catalogue, const WeaponUpgradeScript* upgrade,
                   int emptyValue) {
  if (!upgrade) return emptyValue;
  std::string name = upgrade->object().name();
  static constexpr std::string_view kClone = "(Clone)";
  // Every occurrence is removed, so a copy of a copy, such as "Laser(Clone)(Clone)", still
  // resolves to "Laser".
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  // The object's name is the key, so names within a catalogue must be unique: of two equal ones
  // the first is returned. A name the catalogue lacks gives the same value as an empty slot.
  for (std::size_t i = 0; i < catalogue.size(); ++i)
    if (catalogue[i] && catalogue[i]->object().name() == name) return static_cast<int>(i);
  return emptyValue;
}

template <class T>
T* catalogueEntry(const std::vector<eng::Ref<T>>& catalogue, int index) {
  // An index outside the catalogue, including the -1 that stands for an empty slot, gives null,
  // which the slot setters take as a request to leave the slot empty.
  if (index < 0 || index >= static_cast<int>(catalogue.size())) return nullptr;
  return catalogue[static_cast<std::size_t>(index)].get();
}

// A fitted upgrade with a shot-pattern controller fires by itself, so the
// ship's shot requests leave its slot alone.
eng::ShotPatternController* patternController(const WeaponUpgradeScript& upgrade) {
  return upgrade.getComponent<eng::ShotPatternController>();
}
bool firesByItself(const WeaponUpgradeScript& upgrade) { return patternController(upgrade) != nullptr; }

}  // namespace

// The names that player_messages.h offers to scenes must each have a handler of the same name in
// this table, so a renamed handler has to be renamed there too.
STARLANE_MESSAGES(PlayerScript, STARLANE_MSG(OnPauseGame), STARLANE_MSG(OnResumeGame),
                  STARLANE_MSG(ApplyDamageMessageReceiver), STARLANE_MSG(ApplyDamage),
                  STARLANE_MSG(BossDefeated), STARLANE_MSG(AddLifeItemUpgrade),
                  STARLANE_MSG(AddHealthItemUpgrade), STARLANE_MSG(DropBombItemUpgrade),
                  STARLANE_MSG(EnableShield), STARLANE_MSG(BonusScoreUpgrade), STARLANE_MSG(UpgradeSpeed),
                  STARLANE_MSG(Blast))

PlayerScript::PlayerScript() = default;

void PlayerScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("playerStand", &PlayerScript::playerStand)
      .add("playerUp", &PlayerScript::playerUp)
      .add("playerDown", &PlayerScript::playerDown)
      .add("shieldSound", &PlayerScript::shieldSound)
      .add("armorSound", &PlayerScript::armorSound)
      .add("screenLimitsMin", &PlayerScript::screenLimitsMin)
      .add("screenLimitsMax", &PlayerScript::screenLimitsMax)
      .add("speed", &PlayerScript::speed)
      .add("respawnSound", &PlayerScript::respawnSound)
      .add("invincible", &PlayerScript::invincible)
      .add("weaponUpgradeScripts", &PlayerScript::weaponUpgradeScripts)
      .add("defaultWeaponUgradeScript", &PlayerScript::defaultWeaponUgradeScript)
      .add("accesoryWeaponUpgradeScripts", &PlayerScript::accesoryWeaponUpgradeScripts)
      .add("rearWeaponUpgradeScripts", &PlayerScript::rearWeaponUpgradeScripts)
      .add("sideWeaponUpgradeScripts", &PlayerScript::sideWeaponUpgradeScripts)
      .add("victorySound", &PlayerScript::victorySound)
      .add("deathSound", &PlayerScript::deathSound)
      .add("explosionPool", &PlayerScript::explosionPool)
      .add("lifes", &PlayerScript::lifes)
      .add("lifesBase", &PlayerScript::lifesBase)
      .add("pointerInputSmoothedMoves", &PlayerScript::pointerInputSmoothedMoves)
      .add("pointerInputScript", &PlayerScript::pointerInputScript)
      .add("ScreenButtonMove", &PlayerScript::ScreenButtonMove)
      .add("ScreenButtonFire1", &PlayerScript::ScreenButtonFire1)
      .add("ScreenButtonFire2", &PlayerScript::ScreenButtonFire2)
      .add("camScrollEnabled", &PlayerScript::camScrollEnabled)
      .add("camScrollSpeedX", &PlayerScript::camScrollSpeedX)
      .add("healthMax", &PlayerScript::healthMax)
      .add("health", &PlayerScript::health);
}

// ---- creation -----------------------------------------------------------------------

void PlayerScript::onCreate() {
  if (SceneObject* shield = object().findChild("Shield"))
    playerShieldScript = shield->getComponent<PlayerShieldScript>();
  if (SceneObject* stat = eng::World::find("ShipStat"))
    lifesText = stat->getComponentInChildren<eng::TextMesh>(true);
  uiScoreScript = eng::World::findObjectOfType<UiScoreScript>();
  // A target and script that are both set already are kept. Otherwise the transform is taken from
  // the script, so the two belong to the same object, and both stay null when the scene has no
  // pointer target.
  if (!pointerInputTr || !pointerInputScript) {
    if (!pointerInputScript) pointerInputScript = eng::World::findObjectOfType<PointerInputTargetScript>();
    pointerInputTr = pointerInputScript ? &pointerInputScript->transform() : nullptr;
  }

  // The level base holds the on-screen controls; they stay only in a run that wants them.
  TouchInputMode::ApplyToLevel();
  // Must come after ApplyToLevel, which settles whether the on-screen controls stay. Asked
  // earlier, the ship could choose button mode for controls that are then removed.
  ScreenButtonsInputAllowed = eng::World::find("Joystick") != nullptr;
  // The two modes exclude each other: with the on-screen controls present, the ship does not
  // follow the pointer.
  pointerInputAllowed = !ScreenButtonsInputAllowed;
  isTouchPadInputEnabled = eng::TouchControlsManager::instance() != nullptr;

  myTr = &transform();
  mySpriteRdr = getComponent<eng::SpriteRenderer>();
  myExhaustGo = eng::World::find("PlayerExhaust");
  myExhaustTr = myExhaustGo ? &myExhaustGo->transform() : nullptr;
  if (SceneObject* e = object().find("Exhaust/ExhaustParticle"))
    exhaustParticle = e->getComponent<eng::ParticleSystem>();
  if (SceneObject* d = object().findChild("DeathParticle"))
    deathParticle = d->getComponentInChildren<eng::ParticleSystem>(true);
  cam = eng::Camera::main();
  camTr = cam ? &cam->transform() : nullptr;
  healthBar = eng::World::find("PlayerHealthBar");
  if (mySpriteRdr) {
    originalColor = mySpriteRdr->color;
    // Full opacity is forced here, so a ship whose sprite starts out faded is opaque once a tint
    // or a respawn restores this colour.
    originalColor.a = 1;
  }

  // The ship still works without the pool: placeExplosion then shows nothing, while damage and
  // death run their course.
  if (!explosionPool)
    eng::Log::error(
        "PlayerScript on \"{}\": You must populate 'explosionPool' with the corresponding object pool "
        "located in 'ObjectPools Container'",
        object().name());
}

void PlayerScript::onStart() {
  // The camera may be created after the ship in scene order.
  if (!cam) {
    cam = eng::Camera::main();
    camTr = cam ? &cam->transform() : nullptr;
  }
}

// ---- each frame ---------------------------------------------------------------------

void PlayerScript::onUpdate() {
  if (isBossDefeated) {
    eng::Log::info("moving player after boss is defeated");
    const Vec3 tl = ScreenBounds::topLeftPosition;
    const Vec3 br = ScreenBounds::bottomRightPosition;
    const Vec3 position = myTr->position();
    const Vec3 target{tl.x + (br.x - tl.x) * 0.5f, tl.y + (br.y - tl.y) * 0.5f, position.z};
    // Moves a share of the remaining distance, so the ship slows down as it nears the centre. With
    // a speed of 0.5 and a frame of 0.02 seconds the share is 0.553; clamp01 keeps a long frame
    // from carrying the ship past the target.
    myTr->setPosition(Vec3::lerp(position, target, eng::clamp01(speed * 55.3f * eng::Time::deltaTime())));
  }
  // A stopped clock is a pause whoever stopped it: no pose, no shots.
  if (gamePause || eng::Time::timeScale() == 0 || isBossDefeated || !canMove) return;

  // The order matters: shots leave from the position the keys have just set, and followPointer
  // reads axisMoved, which moveWithInput sets, to let keys and pad win over the pointer.
  moveWithInput();
  if (fireRequested()) LaunchProjectile();
  if (pointerInputAllowed) followPointer();
}

void PlayerScript::moveWithInput() {
  const float step = speed * eng::Time::deltaTime();
  axisMoved = false;
  // Only the signs count: the ship's speed never depends on how far a stick is pushed.
  eng::TouchControlsManager* touch = isTouchPadInputEnabled ? eng::TouchControlsManager::instance() : nullptr;
  InputAxis = touch ? Vec2{touch->axis("Horizontal"), touch->axis("Vertical")}
                    : Vec2{eng::Input::getAxisRaw("Horizontal"), eng::Input::getAxisRaw("Vertical")};
  const bool pad = ScreenButtonsInputAllowed && ScreenButtonMove;
  const Vec2 padPosition = pad ? ScreenButtonMove->position : Vec2{};
  const Vec3 camPosition = camTr && cam ? camTr->position() : Vec3{};

  // A shield raised at the top reaches under the HUD: the ship sinks until the whole bubble shows.
  const float topLimit = TopLimit();
  // Sinks by at most one step a frame, so the ship glides down instead of jumping. With 0.3 too
  // much height and a step of 0.05 this takes about six frames.
  if (const float over = myTr->position().y - topLimit; over > 0) myTr->translate({0, -std::min(step, over), 0});

  // A step stops at the limit: a whole step past it would put part of the
  // ship under the HUD or out of the view.
  const Vec3 at = myTr->position();
  // Up is tested before down, so when the stick and the pad push in opposite directions the ship
  // climbs. The horizontal test below favours left in the same way.
  if (InputAxis.y > 0 || (pad && padPosition.y > kPadThreshold)) {
    axisMoved = true;
    showSprite(playerUp);
    // With 0.02 of room and a step of 0.05 the ship moves 0.02. Without room it stays where it is
    // but still shows the climbing sprite and counts as moved.
    const float room = topLimit - at.y;
    if (room > 0) myTr->translate({0, std::min(step, room), 0});
  } else if (InputAxis.y < 0 || (pad && padPosition.y < -kPadThreshold)) {
    axisMoved = true;
    showSprite(playerDown);
    // The limits are offsets from the camera's position, so they travel along with the scroll.
    const float room = at.y - (camPosition.y + screenLimitsMin.y);
    if (room > 0) myTr->translate({0, -std::min(step, room), 0});
  } else {
    showSprite(playerStand);
  }

  if (InputAxis.x < 0 || (pad && padPosition.x < -kPadThreshold)) {
    axisMoved = true;
    const float room = at.x - (camPosition.x + screenLimitsMin.x);
    // Against the scrolling camera, so moving left is faster by the scroll speed.
    const float against = CameraHeld() ? 0 : camScrollSpeedX * eng::Time::deltaTime();
    // The scroll share is added before the cut, so the sum still stops at the limit: a step of
    // 0.05 plus a scroll of 0.01 with 0.04 of room moves the ship 0.04.
    if (room > 0) myTr->translate({-std::min(step + against, room), 0, 0});
  } else if (InputAxis.x > 0 || (pad && padPosition.x > kPadThreshold)) {
    axisMoved = true;
    const float room = camPosition.x + screenLimitsMax.x - at.x;
    if (room > 0) myTr->translate({std::min(step, room), 0, 0});
  }
}

// Turns the view's edges into offsets from the camera's position and pulls each one in by the
// ship's extent on that side. The four sides are measured separately, so a sprite whose pivot is
// off centre still fits. A left edge 2 units from the camera and an extent of 0.2 give a left
// limit of -1.8.
PlayerScript::Room PlayerScript::RoomInView(const eng::Camera& view) const {
  // The ship's drawn box about its centre; the art is 0.40 x 0.24.
  float left = 0.2f, right = 0.2f, below = 0.12f, above = 0.12f;
  if (const eng::SpriteRenderer* sprite = mySpriteRdr.get(); sprite && sprite->hasContent()) {
    const eng::Bounds b = sprite->bounds();
    const Vec3 p = sprite->transform().position();
    left = p.x - b.min().x, right = b.max().x - p.x, below = p.y - b.min().y, above = b.max().y - p.y;
  }
  const Vec3 c = view.transform().position();
  const Vec3 bottomLeft = view.viewportToWorldPoint({0, 0, 0});
  // hudShare is the part of the view's height taken from the top: a share of 0.1 puts the upper
  // edge at viewport height 0.9. The clamp keeps that edge within the view for a share outside 0
  // to 1.
  const Vec3 topRight = view.viewportToWorldPoint({1, 1 - std::clamp(ScreenBounds::hudShare, 0.0f, 1.0f), 0});
  return {{bottomLeft.x - c.x + left, bottomLeft.y - c.y + below}, {topRight.x - c.x - right, topRight.y - c.y - above}};
}

// Gives the highest world y the ship's centre may take. With a raised shield this is the lower of
// the ship's own limit and the height at which the bubble's upper edge meets the top of the play
// area: a top of 1.5 and a bubble reaching 0.3 above the ship give 1.2. moveWithInput and
// followPointer both hold to it.
float PlayerScript::TopLimit() const {
  const float camY = camTr && cam ? camTr->position().y : 0;
  const float limit = camY + screenLimitsMax.y;
  const PlayerShieldScript* shield = playerShieldScript.get();
  if (!shield || !shield->object().activeInHierarchy()) return limit;
  const eng::SpriteRenderer* bubble = shield->mySpriteRdr.get();
  // No view measured yet, or nothing drawn: only the ship's own limit holds.
  if (!bubble || !bubble->hasContent() || ScreenBounds::topLeftPosition.y <= ScreenBounds::bottomRightPosition.y)
    return limit;
  const float reach = bubble->bounds().max().y - myTr->position().y;
  return std::min(limit, ScreenBounds::playAreaTop() - reach);
}

bool PlayerScript::fireRequested() {
  // Tested in this order and no further than the first that holds: the
  // on-screen buttons remember that they reported a press.
  if (ScreenButtonsInputAllowed) {
    if (ScreenButtonFire1 && ScreenButtonFire1->IsFingerDown()) return true;
    if (ScreenButtonFire1 && ScreenButtonFire1->IsFinger()) return true;
    if (ScreenButtonFire2 && ScreenButtonFire2->IsFinger()) return true;
    // A desktop that shows the pad still has its keyboard and game pad.
    return eng::Input::getKey("space") || eng::Input::getButton("Fire1") || eng::Input::getButton("Fire2");
  }
  if (eng::Input::getKeyDown("space") || eng::Input::getButtonDown("Fire1")) return true;
  if (eng::Input::getKey("space") || eng::Input::getButton("Fire1") || eng::Input::getButton("Fire2")) return true;
  // In pointer mode the finger (or the mouse's left button) that flies the ship fires it too.
  return pointerInputAllowed && pointerInputScript && eng::Input::getMouseButton(0);
}

void PlayerScript::followPointer() {
  PointerInputTargetScript* target = pointerInputScript.get();
  if (!target || !pointerInputTr) return;
  const Vec3 shipLocal = myTr->localPosition();
  // The target is put back on the ship when it is close and was not moved, or when keys or pad
  // moved the ship. Without the second case the ship would fly back to an old target as soon as
  // the keys were let go.
  if ((Vec3::distance(pointerInputTr->localPosition(), shipLocal) < 0.08f && !pointerInputMoved) ||
      axisMoved) {
    pointerInputTr->setLocalPosition(shipLocal);
    target->isActive = false;
    return;
  }
  target->isActive = true;
  Vec3 targetWorld = pointerInputTr->position();
  // Only the local copy is lowered: the target may stay under the HUD while the ship stops beneath
  // it.
  targetWorld.y = std::min(targetWorld.y, TopLimit());
  // With a speed of 1 and a frame of 0.02 seconds the share is 0.066, so the ship closes about 7%
  // of the gap in that frame. The unsmoothed move goes to the target in one frame.
  if (pointerInputSmoothedMoves)
    myTr->setPosition(
        Vec3::lerp(myTr->position(), targetWorld, eng::clamp01(speed * 3.3f * eng::Time::deltaTime())));
  else
    myTr->setPosition(targetWorld);
  const float y = myTr->position().y;
  showSprite(y < targetWorld.y ? playerUp : y > targetWorld.y ? playerDown : playerStand);
}

void PlayerScript::onLateUpdate() {
  if (!camScrollEnabled || CameraHeld() || !cam || !camTr) return;
  Vec3 camPosition = camTr->position();
  // Kept so that the scroll step below can be undone. The step is made first and taken back only
  // if the ship turns out to be pinned.
  const float rememberedX = camPosition.x;
  camPosition.x += camScrollSpeedX * eng::Time::deltaTime();
  camTr->setPosition(camPosition);
  if (!isBlocked) return;
  // A ship pinned against an obstacle at the left edge stops the scroll.
  const eng::Collider2D* collider = getComponent<eng::Collider2D>();
  const float width = collider ? collider->bounds().size().x : 0;
  // Compares the centre minus the collider's whole width with the view's left edge. At x -1.9 and
  // a width of 0.4 the value is -2.3, so with the edge at -2 the camera is put back. Without a
  // collider the centre itself is compared.
  if (myTr->position().x - width < ScreenBounds::topLeftPosition.x) {
    camPosition.x = rememberedX;
    camTr->setPosition(camPosition);
  }
}

bool PlayerScript::CameraHeld() {
  // A holder destroyed without removing itself no longer holds the camera.
  std::erase_if(camScrollHolder, [](const eng::Ref<SceneObject>& h) { return !h; });
  return !camScrollHolder.empty();
}

void PlayerScript::AddCameraScrollHolder(SceneObject* holder) {
  // Removing the holder first keeps it in the list once, however often it is added, so a single
  // removal is enough to release the camera.
  std::erase_if(camScrollHolder, [holder](const eng::Ref<SceneObject>& h) { return h.get() == holder; });
  camScrollHolder.emplace_back(holder);
  eng::Log::info("AddCameraScrollHolder, new camScrollHolder.size={}", camScrollHolder.size());
}

void PlayerScript::RemoveCameraScrollHolder(SceneObject* holder) {
  std::erase_if(camScrollHolder, [holder](const eng::Ref<SceneObject>& h) { return h.get() == holder; });
  eng::Log::info("RemoveCameraScrollHolder, new camScrollHolder.size={}", camScrollHolder.size());
}

void PlayerScript::onContactEnter(const eng::Collision2D& contact) {
  if (contact.tag() != "Ground") return;
  // Lets onLateUpdate stop the scroll until onContactExit or Respawn clears the flag. The damage
  // belongs to the start of a contact, so resting on the ground costs nothing more.
  isBlocked = true;
  startRoutine(ApplyDamage(1));
}

void PlayerScript::onContactExit(const eng::Collision2D& contact) {
  if (contact.tag() == "Ground") isBlocked = false;
}

void PlayerScript::showSprite(const eng::SpriteRef& sprite) {
  if (mySpriteRdr) mySpriteRdr->sprite = sprite;
}

// ---- firing -------------------------------------------------------------------------

void PlayerScript::LaunchProjectile() {
  if (!canShoot || !mySpriteRdr || !mySpriteRdr->isVisible() || isBossDefeated) return;
  // Cleared while the slots fire and set again at the end, so a call made from within a launch
  // returns at once.
  canShoot = false;
  if (auto* accessory = currentAccesoryWeaponUpgradeScript.get(); accessory && !firesByItself(*accessory))
    fireSlot(accessory, kFrontOffset);
  if (auto* rear = currentRearWeaponUpgradeScript.get(); rear && !firesByItself(*rear))
    fireSlot(rear, kBackOffset);
  // An attached side weapon was launched once when the slot was filled.
  if (auto* side = currentSideWeaponUpgradeScript.get();
      side && !firesByItself(*side) && !dynamic_cast<PlayerStaticWeaponScript*>(side->playerWeapon.get()))
    fireSlot(side, kBackOffset);
  // Each slot checks its own cadence in fireSlot, so one request may fire some slots and pass over
  // others.
  fireSlot(currentWeaponUpgradeScript.get(), kFrontOffset);
  canShoot = true;
}

void PlayerScript::fireSlot(WeaponUpgradeScript* upgrade, Vec3 offset) {
  if (!upgrade) return;
  // The cadence lives on the slot's template, not on the shots.
  PlayerWeaponScript* tpl = upgrade->playerWeapon.get();
  if (!tpl || !tpl->HasDelayFinished()) return;
  ObjectPoolerScript* pool = upgrade->weaponPool.get();
  SceneObject* shot = pool ? pool->Spawn() : nullptr;
  auto* weapon = shot ? shot->getComponent<PlayerWeaponScript>() : nullptr;
  // Leaves before the shot time is recorded, so a slot whose pool had nothing to give may try
  // again at the next request instead of waiting out its delay.
  if (!weapon) return;
  // Placed before the launch, so the shot already stands at its slot when the launch code runs.
  shot->transform().setPosition(myTr->position() + offset);
  weapon->Launch(true);
  tpl->RecordLastShotTime();
  // Shots travel in the camera-relative frame the ship lives in.
  eng::Transform* parent = myTr->parent();
  shot->setParent(parent ? &parent->object() : nullptr);
}

// ---- damage, death and respawn --------------------------------------------------------

void PlayerScript::ApplyDamageMessageReceiver(float damageAmount) { startRoutine(ApplyDamage(damageAmount)); }

bool PlayerScript::IsInvicible() const {
  return invincible || (playerShieldScript && playerShieldScript->object().activeSelf());
}

// Handles one hit from start to end. A hit the ship survives updates the bar, starts the tint and
// returns. A fatal one hides the ship, stops movement and the self-firing slots, plays the
// explosions and ends in game over or Respawn. Health stays at zero or below during the death
// unless something restores it, and that value is what turns further hits away and makes
// BossDefeated wait.
eng::Routine PlayerScript::ApplyDamage(float damage) {
  // A ship that is already dying takes no more hits: two hits in one physics
  // step must not take two lives.
  if (health <= 0) co_return;
  if (IsInvicible()) {
    playSound(shieldSound);
    co_return;
  }
  health -= damage;
  eng::Log::info("Player received damage of {} - health becomes {}", damage, health);

  if (health > 0) {
    Vec3 at = myTr->position();
    at.z -= 0.1f;
    placeExplosion(at, true);
    UpdateBar(healthBar.get(), health, healthMax);
    startRoutine(DamageTint());
    playSound(armorSound);
    co_return;
  }

  // Switched off for the whole death, so the hidden ship makes no contacts until Respawn switches
  // the collider on again.
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
  if (mySpriteRdr) mySpriteRdr->setEnabled(false);
  if (SceneObject* exhaust = myExhaustGo.get())
    if (auto* r = exhaust->getComponent<eng::Renderer>()) r->setEnabled(false);
  if (exhaustParticle) exhaustParticle->object().setActive(false);
  canMove = false;
  // These slots do not go through LaunchProjectile, so clearing canMove would not silence them.
  holdPatternSlots(true);
  if (LevelHost* host = LevelHost::current()) host->SetShowDebugGUI(false);

  // lifes still includes the life being lost. The six explosions take about 0.6 seconds, and each
  // shifts the ship by up to 0.04 per axis from where the previous one left it.
  if (lifes > 0) {
    for (int i = 0; i < 6; ++i) {
      placeExplosion(myTr->position(), false);
      const float dx = eng::Random::range(-0.04f, 0.04f);
      const float dy = eng::Random::range(-0.04f, 0.04f);
      myTr->translate({dx, dy, 0});
      playSound(deathSound);
      co_await eng::waitSeconds(0.1f);
    }
  }

  UpdateBar(healthBar.get(), health, healthMax);
  // Counted down after the explosions, so the display changes once they are over. From 3 the count
  // goes to 2 and the ship respawns; from 1 it goes to 0 and the game ends.
  --lifes;
  showLifes();

  if (lifes <= 0) {
    playSound(deathSound);
    if (deathParticle) deathParticle->object().setActive(true);
    if (LevelHost* host = LevelHost::current()) host->ShowMessage("GAME OVER");
    // A retry of this level starts with full lives and health.
    LevelManager::SaveNumberOfLives(LevelManager::levelNo, lifesBase);
    LevelManager::SaveCurrentHealth(LevelManager::levelNo, healthMax);
    co_await eng::waitSeconds(0.15f);
    // The host is asked for again rather than kept across the wait, because it may have gone in
    // the meantime.
    if (LevelHost* host = LevelHost::current()) host->Die();
  } else {
    if (deathParticle) deathParticle->object().setActive(true);
    co_await eng::waitSeconds(1);
    Respawn();
  }
}

void PlayerScript::placeExplosion(Vec3 position, bool onTop) {
  SceneObject* explosion = explosionPool ? explosionPool->Spawn() : nullptr;
  // Assigned before the null check, so after a failed spawn the field is empty rather than still
  // naming the previous explosion.
  explosionClone = explosion;
  if (!explosion) return;
  explosion->transform().setPosition(position);
  if (onTop)
    if (auto* sprite = explosion->getComponent<eng::SpriteRenderer>()) sprite->sortingOrder = 3;
}

eng::Routine PlayerScript::DamageTint() {
  // The next tint follows in the frame of each restore, so the ship stays
  // orange for the whole routine and shows its own colour after the last.
  float delay = 0.5f;
  // The delay halves each round: 0.5 + 0.25 + 0.125 and so on add up to just under one second of
  // requested waiting over the 20 rounds.
  for (int i = 0; i < 20; ++i) {
    if (mySpriteRdr) mySpriteRdr->color = eng::Accessibility::flashColor(kDamageTint, originalColor);
    co_await eng::waitSeconds(delay);
    if (mySpriteRdr) mySpriteRdr->color = originalColor;
    delay *= 0.5f;
  }
}

// Uses an animation clip as a gauge: its start is the full bar and its end the empty one. With 30
// of 40 health the clip is sampled at a quarter of its length. The state is enabled just for the
// sample, so the clip does not play on by itself.
void PlayerScript::UpdateBar(SceneObject* bar, float currentValue, float maxValue) {
  if (!bar) return;
  auto* animation = bar->getComponent<eng::LegacyAnimation>();
  eng::AnimationState* state = animation ? animation->state("BarProgress") : nullptr;
  if (!state) return;
  const float length = state->length();
  // No maximum shows empty rather than dividing by zero.
  state->time = currentValue <= 0 || maxValue <= 0 ? length : (1 - currentValue / maxValue) * length;
  state->enabled = true;
  animation->sample();
  state->enabled = false;
}

// Undoes what a fatal hit did to the ship. Restart calls it too at the start of a level, so each
// step must also be right for a ship that has not died.
void PlayerScript::Respawn() {
  // A contact held at the moment of death may not report its end once the collider is off; a flag
  // left set could stop the scroll with nothing in the way.
  isBlocked = false;
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(true);
  if (mySpriteRdr) mySpriteRdr->setEnabled(true);
  if (SceneObject* exhaust = myExhaustGo.get())
    if (auto* r = exhaust->getComponent<eng::Renderer>()) r->setEnabled(true);
  showSprite(playerStand);
  if (mySpriteRdr) mySpriteRdr->color = originalColor;
  playSound(respawnSound);

  canShoot = true;
  canMove = true;
  holdPatternSlots(false);
  if (playerShieldScript) playerShieldScript->Activate(-1);

  if (deathParticle) deathParticle->object().setActive(false);
  if (exhaustParticle) exhaustParticle->object().setActive(true);

  showLifes();
  if (LevelHost* host = LevelHost::current()) host->ShowMessage("LIVES:" + std::to_string(lifes));

  // Must come before the postponed victory below: BossDefeated postpones itself again while health
  // is at zero or less.
  health = healthMax;
  UpdateBar(healthBar.get(), health, healthMax);

  // The boss died while the ship was exploding: the level is still won.
  if (bossDefeatedWhileDying) {
    bossDefeatedWhileDying = false;
    BossDefeated();
  }
}

void PlayerScript::showLifes() {
  if (lifesText) lifesText->text = std::to_string(lifes);
}

void PlayerScript::playSound(const eng::AudioClipRef& clip) const {
  // An unset clip or an absent sound manager means silence, so callers need not check either.
  if (!clip) return;
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(clip);
}

void PlayerScript::UpdateScore(int addScore) {
  // The total changes at once and only the display counts up to it, so a level saved during the
  // count still carries the full score.
  score += addScore;
  if (uiScoreScript) uiScoreScript->ProcessScoreEntry(score);
}

// ---- level start and end ---------------------------------------------------------------

void PlayerScript::Restart() {
  // Holders left from an earlier run would otherwise keep the camera still in the new one.
  camScrollHolder.clear();
  Vec3 local = myTr->localPosition();
  // A local coordinate: the ship starts one unit left of its parent's origin, wherever that parent
  // stands.
  local.x = -1;
  myTr->setLocalPosition(local);
  camScrollEnabled = true;
  if (pointerInputScript) pointerInputScript->Restart();
  if (LevelHost* host = LevelHost::current()) host->SetShowDebugGUI(false);
  if (playerShieldScript) playerShieldScript->Activate(-1);
  isBossDefeated = false;
  bossDefeatedWhileDying = false;

  const int levelNumber = LevelManager::levelNo;
  // Level 1 uses the lives, health and score the ship already has. Later levels read what
  // EndLevelSequence stored under their number, or, for lives and health, what a game over in that
  // level stored.
  if (levelNumber > 1) {
    lifes = LevelManager::GetNumberOfLives(levelNumber);
    health = LevelManager::GetCurrentHealth(levelNumber);
    score = LevelManager::GetStartingLevelScore(levelNumber);
  }
  restoreSlots(levelNumber);

  Respawn();

  // Read a second time because Respawn has just filled health to its maximum. Without this a ship
  // that ended the last level with 12 of 40 would start this one with 40.
  if (levelNumber > 1) {
    health = LevelManager::GetCurrentHealth(levelNumber);
    UpdateBar(healthBar.get(), health, healthMax);
  }
  if (health > healthMax) health = healthMax;
}

void PlayerScript::BossDefeated() {
  // A second report must not start another EndLevelSequence, which would speed up the camera, save
  // and change the level twice.
  if (isBossDefeated) return;
  // The win waits until Respawn has refilled health and calls this method again. When the last
  // life is being lost, ApplyDamage ends in game over without a respawn, and the win is not taken
  // up.
  if (health <= 0) {
    bossDefeatedWhileDying = true;
    return;
  }
  canMove = false;
  canShoot = false;
  holdPatternSlots(true);
  isBossDefeated = true;
  // Keeps shots still in flight from killing the ship during the closing sequence, which lasts
  // about 4.5 seconds.
  invincible = true;
  eng::Log::info("PlayerScript::BossDefeated");
  startRoutine(EndLevelSequence());
}

eng::Routine PlayerScript::EndLevelSequence() {
  if (LevelHost* host = LevelHost::current()) {
    host->StartEndLevelParticle();
    if (victorySound) {
      host->MusicStop(true);
      host->MusicPlay(victorySound, true, false, 0.25f, 1);
    }
  }
  // The camera speeds up to about 18 times its speed over the last interval.
  for (int i = 0; i < 30; ++i) {
    // Waiting before multiplying lets the first interval scroll at the normal speed; the 30th
    // product is replaced by zero straight away. Meanwhile onUpdate draws the ship to the middle
    // of the view.
    co_await eng::waitSeconds(0.15f);
    camScrollSpeedX *= 1.105f;
  }
  camScrollSpeedX = 0;

  // Stored under the next level's number, where Restart looks once that level runs. The saving has
  // to be finished before GotoNextLevel is called.
  const int next = LevelManager::levelNo + 1;
  LevelManager::SaveStartingLevelScore(next, score);
  LevelManager::SaveNumberOfLives(next, lifes);
  LevelManager::SaveCurrentHealth(next, health);
  saveSlots(next);
  if (LevelHost* host = LevelHost::current()) host->GotoNextLevel();
}

// ---- pickups ----------------------------------------------------------------------------

void PlayerScript::AddLifeItemUpgrade() {
  ++lifes;
  showLifes();
}

void PlayerScript::AddHealthItemUpgrade() {
  // The gain is cut at the maximum: 38 of 40 becomes 40, not 43.
  health = std::min(healthMax, health + 5);
  UpdateBar(healthBar.get(), health, healthMax);
}

void PlayerScript::DropBombItemUpgrade() { startRoutine(Blast()); }

void PlayerScript::EnableShield() {
  if (playerShieldScript) playerShieldScript->Activate(400);
}

// The blast itself (and overlapping blasts) is the weapons' business.
eng::Routine PlayerScript::Blast() { return PlayerBlast::Blast(); }

// ---- weapon slots -------------------------------------------------------------------------

void PlayerScript::clearSlot(WeaponUpgradeScript* fitted) {
  if (!fitted) return;
  // The controller and the pool are reached through the fitted copy, so the copy must be destroyed
  // last.
  if (eng::ShotPatternController* ctrl = patternController(*fitted)) PlayerPatternShotCtrl::StopAll(*ctrl);
  // Shots already in flight finish on their own.
  if (fitted->weaponPool) fitted->weaponPool->DestroyAllObjects();
  // The fitted copy's whole object goes, or copies pile up under the ship.
  eng::World::destroy(&fitted->object());
}

// Copies the upgrade's whole object to the ship's position and makes it a child, so it flies
// along. The upgrade passed in stays as it is; callers use counterpart to find the matching
// component on the copy.
SceneObject* PlayerScript::fitCopy(WeaponUpgradeScript& upgrade) {
  SceneObject* copy = eng::World::instantiate(upgrade.object(), myTr->position(), Vec3{});
  copy->setParent(&object());
  // A fitted copy can never be collected again.
  for (eng::Collider2D* collider : copy->getComponents<eng::Collider2D>()) collider->setEnabled(false);
  return copy;
}

namespace {
// From now on the slot fires by itself.
void startPatternController(const WeaponUpgradeScript& fitted) {
  if (eng::ShotPatternController* ctrl = patternController(fitted)) ctrl->startShotRoutine();
}

void resetCadence(const WeaponUpgradeScript& upgrade, const WeaponUpgradeScript* fitted) {
  // The upgrade and its copy may hold different weapon templates, so both are reset. fireSlot asks
  // the copy's template, and an old shot time there could hold back the first shot.
  if (upgrade.playerWeapon) upgrade.playerWeapon->ResetLastShotTime();
  if (fitted && fitted->playerWeapon) fitted->playerWeapon->ResetLastShotTime();
}
}  // namespace

// Empties the slot and then fits a new copy. The argument must be a catalogue entry or a pickup,
// not the copy now in the slot, since clearSlot gives that one up for destruction before fitCopy
// would read it.
void PlayerScript::SetCurrentWeaponUpgrade(WeaponUpgradeScript* upgrade) {
  clearSlot(currentWeaponUpgradeScript.get());
  currentWeaponUpgradeScript.reset();
  // The main slot has no empty state; only a missing upgrade leaves it so.
  if (!upgrade) return;
  WeaponUpgradeScript* fitted = counterpart(*upgrade, *fitCopy(*upgrade));
  currentWeaponUpgradeScript = fitted;
  // No pattern controller is started here, unlike in the other three setters: the main slot fires
  // through fireSlot on request.
  resetCadence(*upgrade, fitted);
}

void PlayerScript::SetCurrentAccesoryWeaponUpgrade(AccesoryWeaponUpgradeScript* upgrade) {
  clearSlot(currentAccesoryWeaponUpgradeScript.get());
  currentAccesoryWeaponUpgradeScript.reset();
  // Null is a valid argument and leaves the slot empty; restoreSlots passes it for an index of -1.
  if (!upgrade) return;
  AccesoryWeaponUpgradeScript* fitted = counterpart(*upgrade, *fitCopy(*upgrade));
  currentAccesoryWeaponUpgradeScript = fitted;
  resetCadence(*upgrade, fitted);
  startPatternController(*fitted);
}

void PlayerScript::SetCurrentRearWeaponUpgrade(RearWeaponUpgradeScript* upgrade) {
  clearSlot(currentRearWeaponUpgradeScript.get());
  currentRearWeaponUpgradeScript.reset();
  if (!upgrade) return;
  RearWeaponUpgradeScript* fitted = counterpart(*upgrade, *fitCopy(*upgrade));
  currentRearWeaponUpgradeScript = fitted;
  resetCadence(*upgrade, fitted);
  // Started last, when the slot is assigned and its cadence reset, so self-firing begins on a slot
  // that is fully set up.
  startPatternController(*fitted);
}

void PlayerScript::SetCurrentSideWeaponUpgrade(SideWeaponUpgradeScript* upgrade) {
  if (SideWeaponUpgradeScript* old = currentSideWeaponUpgradeScript.get()) {
    // The attached copy of the old side weapon leaves the ship with it.
    if (auto* attached = dynamic_cast<PlayerStaticWeaponScript*>(old->playerWeapon.get()))
      attached->DestroyWeapon();
    // Comes after the attached weapon is dealt with, because that weapon is reached through the
    // old copy. It hangs on the ship and not on the copy, so destroying the copy would not take it
    // along.
    clearSlot(old);
  }
  currentSideWeaponUpgradeScript.reset();
  if (!upgrade) return;
  SideWeaponUpgradeScript* fitted = counterpart(*upgrade, *fitCopy(*upgrade));
  currentSideWeaponUpgradeScript = fitted;
  // An attached weapon is launched from the upgrade's own template and made a child of the ship,
  // so it moves along without passing through fireSlot.
  if (auto* attached = dynamic_cast<PlayerStaticWeaponScript*>(upgrade->playerWeapon.get()))
    if (PlayerWeaponScript* launched = attached->LaunchFromTemplate(myTr->position(), Vec3{}))
      launched->object().setParent(&object());
  resetCadence(*upgrade, fitted);
  startPatternController(*fitted);
}

void PlayerScript::holdPatternSlots(bool hold) {
  // The slots that fire by themselves fall silent with the ship, as the others do.
  for (WeaponUpgradeScript* fitted : {static_cast<WeaponUpgradeScript*>(currentAccesoryWeaponUpgradeScript.get()),
                                      static_cast<WeaponUpgradeScript*>(currentRearWeaponUpgradeScript.get()),
                                      static_cast<WeaponUpgradeScript*>(currentSideWeaponUpgradeScript.get())}) {
    eng::ShotPatternController* ctrl = fitted ? patternController(*fitted) : nullptr;
    // Empty slots and slots without a controller are passed over; the latter fall silent because
    // LaunchProjectile is not reached. The main slot is not in the list, as no controller is
    // started for it.
    if (!ctrl) continue;
    if (hold)
      PlayerPatternShotCtrl::StopAll(*ctrl);
    else
      ctrl->startShotRoutine();
  }
}

int PlayerScript::GetWeaponUpgradeScriptIndex(const WeaponUpgradeScript* upgrade) const {
  // An empty main slot is saved as 0, which restoreSlots turns into the default weapon. The three
  // other slots use -1, because 0 is a real entry for them.
  return catalogueIndex(weaponUpgradeScripts, upgrade, 0);
}
int PlayerScript::GetAccesoryWeaponUpgradeScriptIndex(const AccesoryWeaponUpgradeScript* upgrade) const {
  return catalogueIndex(accesoryWeaponUpgradeScripts, upgrade, -1);
}
int PlayerScript::GetRearWeaponUpgradeScriptIndex(const RearWeaponUpgradeScript* upgrade) const {
  return catalogueIndex(rearWeaponUpgradeScripts, upgrade, -1);
}
int PlayerScript::GetSideWeaponUpgradeScriptIndex(const SideWeaponUpgradeScript* upgrade) const {
  return catalogueIndex(sideWeaponUpgradeScripts, upgrade, -1);
}

void PlayerScript::restoreSlots(int levelNumber) {
  // Level 1 starts with these values: the default main weapon and three empty slots.
  int weaponIndex = 0, accesoryWeaponIndex = -1, rearWeaponIndex = -1, sideWeaponIndex = -1;
  if (levelNumber > 1) {
    weaponIndex = LevelManager::GetCurrentWeaponUpgradeScriptIndex(levelNumber);
    accesoryWeaponIndex = LevelManager::GetCurrentAccesoryWeaponUpgradeScriptIndex(levelNumber);
    rearWeaponIndex = LevelManager::GetCurrentRearWeaponUpgradeScriptIndex(levelNumber);
    sideWeaponIndex = LevelManager::GetCurrentSideWeaponUpgradeScriptIndex(levelNumber);
  }
  eng::Log::info("weaponIndex ={}", weaponIndex);
  eng::Log::info("accesoryWeaponIndex ={}", accesoryWeaponIndex);
  eng::Log::info("rearWeaponIndex ={}", rearWeaponIndex);
  eng::Log::info("sideWeaponIndex ={}", sideWeaponIndex);

  eng::Log::info("Assigning weapon");
  WeaponUpgradeScript* main = catalogueEntry(weaponUpgradeScripts, weaponIndex);
  // Index 0 means the default weapon when one is set, and an index outside the catalogue falls
  // back to it too. With four filled entries, 2 fits the third one, while 0 and 9 both fit the
  // default. The first entry is used when no default is set.
  if (!main || weaponIndex == 0)
    main =
        defaultWeaponUgradeScript ? defaultWeaponUgradeScript.get() : catalogueEntry(weaponUpgradeScripts, 0);
  if (main)
    SetCurrentWeaponUpgrade(main);
  else
    eng::Log::warning("PlayerScript::Restart no main weapon to fit: no default and an empty catalogue");

  eng::Log::info("Assigning accesory weapon");
  // Called for an empty index as well, so an accessory left from an earlier run is removed and not
  // carried along.
  SetCurrentAccesoryWeaponUpgrade(catalogueEntry(accesoryWeaponUpgradeScripts, accesoryWeaponIndex));
  eng::Log::info("Assigning rear weapon");
  SetCurrentRearWeaponUpgrade(catalogueEntry(rearWeaponUpgradeScripts, rearWeaponIndex));
  eng::Log::info("Assigning side weapon");
  SetCurrentSideWeaponUpgrade(catalogueEntry(sideWeaponUpgradeScripts, sideWeaponIndex));
}

// Saves catalogue positions, not objects, so a saved index keeps its meaning only while the
// catalogue's order stays the same. Each value must go back to the catalogue it came from, as
// restoreSlots does.
void PlayerScript::saveSlots(int levelNumber) const {
  LevelManager::SaveCurrentWeaponUpgradeScriptIndex(
      levelNumber, GetWeaponUpgradeScriptIndex(currentWeaponUpgradeScript.get()));
  LevelManager::SaveCurrentAccesoryWeaponUpgradeScriptIndex(
      levelNumber, GetAccesoryWeaponUpgradeScriptIndex(currentAccesoryWeaponUpgradeScript.get()));
  LevelManager::SaveCurrentRearWeaponUpgradeScriptIndex(
      levelNumber, GetRearWeaponUpgradeScriptIndex(currentRearWeaponUpgradeScript.get()));
  LevelManager::SaveCurrentSideWeaponUpgradeScriptIndex(
      levelNumber, GetSideWeaponUpgradeScriptIndex(currentSideWeaponUpgradeScript.get()));
}

}  // namespace starlane
