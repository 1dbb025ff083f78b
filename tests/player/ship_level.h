/*
 * Setting up a test installs the engine systems, fills the template store and registers the scene
 * builders, but a level exists only once startLevel loads one. The store owns the templates, while
 * the fixture keeps plain pointers to them, which the scene builder hands to the ship's catalogues
 * and to the pools. Templates outlive a scene and pools do not, so each build points the upgrade
 * templates at its own pools. Options are read during a build and have to be set before the load.
 * After that, the reading helpers look objects up afresh on each call, because a new load replaces
 * them.
 */
#pragma once
// A headless level built in code around the ship, shared by the ship's and the
// weapon upgrades' tests.
//
// The main camera sits at z = -2 with MainScript on it; the ship hangs below
// a "Rig" child of the camera, so its local position is camera-relative. The
// four weapon slots fire from their own pools of shots, each shot carrying a
// ShotProbe that records its slot when the pool hands it out. Scenes are
// named "Level" + N, so MainScript makes N the current level and restarts
// the ship with the values stored for it.

#include "core/level/main_script.h"
#include "core/object_pooler_script.h"
#include "core/screen_bounds.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animation_clip.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "player/player_script.h"
#include "player/player_shield_script.h"
#include "support/bar_animation.h"
#include "support/engine_fixture.h"
#include "weapons/accesory_weapon_upgrade_script.h"
#include "weapons/player_static_weapon_script.h"
#include "weapons/player_weapon_script.h"
#include "weapons/rear_weapon_upgrade_script.h"
#include "weapons/side_weapon_upgrade_script.h"
#include "weapons/weapon_upgrade_script.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace starlane::test {

using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

// On every shot template: names the slot it belongs to and records, in order,
// each time a pool hands a copy out.
class ShotProbe : public eng::Component {
  STARLANE_COMPONENT(ShotProbe, eng::Component)
 public:
  // Set once on the template. The copies a pool makes report the same name, which is how a test
  // tells which slot fired.
  std::string slot;
  // One list for all probes, in order of activation across the slots. Being static, it outlives a
  // scene, an engine and a test, so makeTemplates and startLevel empty it.
  static inline std::vector<std::string> handedOut;
  static void declareFields(eng::FieldList& f) {
    // The base class declares its own fields first, then slot is added to them. Dropping this call
    // would lose the inherited fields.
    Super::declareFields(f);
    f.add("slot", &ShotProbe::slot);
  }
  // Runs whenever the copy goes live, so a pooled shot that is used a second time adds a second
  // entry.
  void onEnable() override { handedOut.push_back(slot); }
};

// Read by buildLevel at each scene load. A change made after startLevel shows only in the next
// level loaded, not in the running one.
struct ShipLevelOptions {
  int lifes = 3;
  float healthMax = 100;
  bool withDefaultWeapon = true;
  bool withMainCatalogue = true;
  bool withExplosionPool = true;
};

class ShipLevelTest : public eng::test::EngineTest {
 protected:
  // Clear of a whole number of frames, so float rounding cannot move a shot.
  static constexpr float kShotDelay = 0.26f;

  // The steps after the base class call sit in setUpEngine so that restartGame can repeat them
  // without running the base SetUp again.
  void SetUp() override {
    EngineTest::SetUp();
    setUpEngine();
  }

  // Systems, templates and level scenes of one engine; again after restart().
  void setUpEngine() {
    eng::installRender(engine()).setScreenSize(1280, 720);
    eng::installInput(engine());
    eng::installPhysics(engine());
    eng::installAudio(engine(), true);
    // Templates come before any level is loaded, because buildLevel copies these pointers into the
    // ship and the pools.
    makeTemplates();
    // The callback keeps this and not a copy of the options, so what a test sets in its body still
    // reaches buildLevel. Only numbers 1 to 5 have a scene, and startLevel reports a failure for
    // others.
    for (int n = 1; n <= 5; ++n)
      engine().registerScene("Level" + std::to_string(n), [this](eng::Scene& s) { buildLevel(s); });
  }

  // Systems, templates and scenes belong to the engine that restart() replaces, so all are built
  // anew and the template fields get new values. Pointers a test took earlier, to the ship or to a
  // template, must be fetched again. The options are members of the fixture and carry over.
  void restartGame() {
    restart();
    setUpEngine();
  }

  // ---- templates ----------------------------------------------------------------------

  SceneObject* addShotTemplate(const std::string& name, const std::string& slot, float delay) {
    // Makes one bullet that flies along +x at speed 2. The trigger collider lets it report hits
    // without pushing what it touches. The delay is stored on the shot itself, not on the upgrade
    // that fires it.
    auto o = std::make_unique<SceneObject>(name);
    o->setTag("PlayerBullet");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("shot_main");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.1f, 0.05f});
    auto* shot = o->addComponent<PlayerWeaponScript>();
    shot->direction = {1, 0};
    shot->speed = 2;
    shot->shootDelay = delay;
    o->addComponent<ShotProbe>()->slot = slot;
    // The store takes ownership. The pointer it returns is what the fixture keeps and passes to
    // pools and upgrades.
    return engine().templates().add(name, std::move(o));
  }

  // Works for each upgrade class that has a playerWeapon field. The shot is dereferenced, so its
  // template must exist already. The weaponPool is not set here, because pools belong to a scene
  // and buildLevel fills it in.
  template <class Upgrade>
  Upgrade* addUpgradeTemplate(const std::string& name, SceneObject* shot, const char* sprite) {
    auto o = std::make_unique<SceneObject>(name);
    o->setTag("Item");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named(sprite);
    o->addComponent<eng::BoxCollider2D>()->setIsTrigger(true);
    auto* upgrade = o->addComponent<Upgrade>();
    upgrade->playerWeapon = shot->getComponent<PlayerWeaponScript>();
    // Moving the unique_ptr passes on ownership without moving the object, so the upgrade pointer
    // taken above still names the stored component.
    engine().templates().add(name, std::move(o));
    return upgrade;
  }

  void makeTemplates() {
    // Drops what an earlier test or an earlier engine left in the static list.
    ShotProbe::handedOut.clear();
    // The four shots come first, since the upgrades below look up the weapon script on them. They
    // share one delay, so the slots differ by probe name and pool, not by rhythm.
    mainShot = addShotTemplate("MainShot", "main", kShotDelay);
    accessoryShot = addShotTemplate("AccessoryShot", "accessory", kShotDelay);
    rearShot = addShotTemplate("RearShot", "rear", kShotDelay);
    sideShot = addShotTemplate("SideShot", "side", kShotDelay);

    // This shot has no ShotProbe and gets no pool in buildLevel, so it leaves no entry in
    // handedOut. Tests have to observe it in another way.
    auto attached = std::make_unique<SceneObject>("SideShieldShot");
    attached->setTag("PlayerBullet");
    attached->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("shot_side");
    attached->addComponent<PlayerStaticWeaponScript>();
    attachedShot = engine().templates().add("SideShieldShot", std::move(attached));

    // The three main upgrades share one shot and one sprite, so only the template name tells them
    // apart, which is what fittedName returns. The first two form the catalogue, while MainDefault
    // is used only as the ship's default weapon.
    mainBasic = addUpgradeTemplate<WeaponUpgradeScript>("MainBasic", mainShot, "item_weapon_main");
    mainLaser = addUpgradeTemplate<WeaponUpgradeScript>("MainLaser", mainShot, "item_weapon_main");
    mainDefault = addUpgradeTemplate<WeaponUpgradeScript>("MainDefault", mainShot, "item_weapon_main");
    accessoryGun = addUpgradeTemplate<AccesoryWeaponUpgradeScript>("AccessoryGun", accessoryShot,
                                                                   "item_weapon_accessory");
    rearGun = addUpgradeTemplate<RearWeaponUpgradeScript>("RearGun", rearShot, "item_weapon_rear");
    rearCannon = addUpgradeTemplate<RearWeaponUpgradeScript>("RearCannon", rearShot, "item_weapon_rear");
    sideGun = addUpgradeTemplate<SideWeaponUpgradeScript>("SideGun", sideShot, "item_weapon_side");
    // Both shields use the attached shot. Having two of them lets a test swap one for another of
    // the same kind.
    sideShield = addUpgradeTemplate<SideWeaponUpgradeScript>("SideShield", attachedShot, "item_weapon_side");
    sideShield2 =
        addUpgradeTemplate<SideWeaponUpgradeScript>("SideShield2", attachedShot, "item_weapon_side");

    auto explosion = std::make_unique<SceneObject>("Explosion");
    explosion->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("explosion_0");
    explosionTemplate = engine().templates().add("Explosion", std::move(explosion));
  }

  // ---- the level scene ------------------------------------------------------------------

  static std::unique_ptr<SceneObject> named(const std::string& name) {
    // The caller owns the object until it is moved into a parent or a scene.
    return std::make_unique<SceneObject>(name);
  }

  // The name serves as both object name and pool id, and activeCopies finds the pool by that name.
  // The scene owns the pool, so the returned pointer is good only as long as that scene.
  ObjectPoolerScript* addPool(eng::Scene& s, const std::string& name, SceneObject* tpl, int amount) {
    auto o = named(name);
    auto* pool = o->addComponent<ObjectPoolerScript>();
    pool->id = name;
    pool->pooledObject = tpl;
    pool->amount = amount;
    s.addRoot(std::move(o));
    return pool;
  }

  // Runs again for each load and builds fresh objects. Plain component pointers such as main and
  // player are taken early and stay usable after their owners are moved into the scene.
  void buildLevel(eng::Scene& s) {
    auto cam = named("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -2});
    cam->addComponent<eng::Camera>()->orthographicSize = 1.2f;
    auto* main = cam->addComponent<MainScript>();

    auto rig = named("Rig");
    // The rig's local z of 2 cancels the camera's -2, which puts the ship's plane at world z 0,
    // while the rig still follows the camera.
    rig->transform().setLocalPosition({0, 0, 2});
    auto ship = named("Player");
    ship->setTag("Player");
    auto* sprite = ship->addComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef::named("ship_stand");
    // All four channels differ and none is 0 or 1, so a sprite that was merely reset to white does
    // not pass for one given back its own colour.
    sprite->color = eng::Color(0.9f, 0.8f, 0.7f, 0.5f);
    ship->addComponent<eng::BoxCollider2D>()->setSize({0.3f, 0.15f});
    auto* player = ship->addComponent<PlayerScript>();
    player->playerStand = eng::SpriteRef::named("ship_stand");
    player->playerUp = eng::SpriteRef::named("ship_up");
    player->playerDown = eng::SpriteRef::named("ship_down");
    // The x limits are uneven, -2 against 1.8, so a test can tell the left edge from the right by
    // the number alone.
    player->screenLimitsMin = {-2, -1};
    player->screenLimitsMax = {1.8f, 1};
    player->lifes = options.lifes;
    player->healthMax = options.healthMax;
    player->health = options.healthMax;
    // Order matters here, because an entry's position is its index: MainLaser is 1 in this list
    // and SideShield2 is 2 in the side list. Reordering changes which weapon an index selects.
    if (options.withMainCatalogue) player->weaponUpgradeScripts = {mainBasic, mainLaser};
    if (options.withDefaultWeapon) player->defaultWeaponUgradeScript = mainDefault;
    player->accesoryWeaponUpgradeScripts = {accessoryGun};
    player->rearWeaponUpgradeScripts = {rearGun, rearCannon};
    player->sideWeaponUpgradeScripts = {sideGun, sideShield, sideShield2};

    auto shield = named("Shield");
    shield->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("shield");
    shield->addComponent<PlayerShieldScript>();
    // The shield starts switched off, so shieldUp is false until something activates it. The death
    // particle below starts off in the same way.
    shield->setActive(false);
    auto exhaust = named("Exhaust");
    auto exhaustParticle = named("ExhaustParticle");
    exhaustParticle->addComponent<eng::ParticleSystem>();
    exhaust->addChildQuiet(std::move(exhaustParticle));
    auto death = named("DeathParticle");
    death->addComponent<eng::ParticleSystem>();
    death->setActive(false);
    // Built from the inside out. Once an object is moved into its parent the local unique_ptr is
    // empty, so the ship's children go in before the ship, the ship before the rig, and the camera
    // last.
    ship->addChildQuiet(std::move(shield));
    ship->addChildQuiet(std::move(exhaust));
    ship->addChildQuiet(std::move(death));
    rig->addChildQuiet(std::move(ship));
    cam->addChildQuiet(std::move(rig));
    s.addRoot(std::move(cam));

    auto playerExhaust = named("PlayerExhaust");
    playerExhaust->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("ship_exhaust");
    s.addRoot(std::move(playerExhaust));
    auto shipStat = named("ShipStat");
    shipStat->addChildQuiet(named("Lives"))->addComponent<eng::TextMesh>();
    s.addRoot(std::move(shipStat));
    auto bar = named("PlayerHealthBar");
    auto* barAnim = bar->addComponent<eng::LegacyAnimation>();
    barAnim->animations = eng::test::barProgressAnimation("HealthBar");
    // The bar keeps its scale until code plays the clip, so barFill does not change merely because
    // the scene was loaded.
    barAnim->playAutomatically = false;
    s.addRoot(std::move(bar));
    auto message = named("WaveMessageObject");
    message->addChildQuiet(named("Text"))->addComponent<eng::TextMesh>();
    // Found by name when MainScript is created, so it starts shown.
    s.addRoot(std::move(message));
    auto lives = named("UI_Lifes");
    lives->addComponent<eng::TextMesh>();
    // The address has to be taken before the move below, after which lives would be null.
    main->uiLifes = lives.get();
    s.addRoot(std::move(lives));
    s.addRoot(named("ScreenBounds"))->addComponent<ScreenBounds>();

    // With the option off, the ship's explosionPool is left as PlayerScript initialises it and no
    // such pool object exists.
    if (options.withExplosionPool)
      player->explosionPool = addPool(s, "ObjectPool PlayerExplosions", explosionTemplate, 8);
    // The order is main, accessory, rear, side, and the indices below rely on it. Braced
    // initialisers are evaluated left to right, so the pools also enter the scene in this order.
    ObjectPoolerScript* pools[] = {addPool(s, "ObjectPool MainShots", mainShot, 4),
                                   addPool(s, "ObjectPool AccessoryShots", accessoryShot, 4),
                                   addPool(s, "ObjectPool RearShots", rearShot, 4),
                                   addPool(s, "ObjectPool SideShots", sideShot, 4)};
    // The templates still refer to the pools of the level before, so this must happen on each
    // build. MainDefault needs its pool too, although it is not in the catalogue.
    for (WeaponUpgradeScript* u : {mainBasic, mainLaser, mainDefault}) u->weaponPool = pools[0];
    accessoryGun->weaponPool = pools[1];
    rearGun->weaponPool = pools[2];
    rearCannon->weaponPool = pools[2];
    sideGun->weaponPool = pools[3];
  }

  // Loads "Level" + N and runs its first frame: MainScript restarts the ship.
  PlayerScript* startLevel(int levelNumber = 1) {
    // A failed load is reported but does not stop the test, so the returned ship may be null. The
    // list is cleared after the first frame, so shots handed out while the level was starting are
    // not counted.
    EXPECT_TRUE(engine().loadSceneNow("Level" + std::to_string(levelNumber)));
    tick();
    ShotProbe::handedOut.clear();
    return ship();
  }

  // ---- reading the level --------------------------------------------------------------------

  PlayerScript* ship() const {
    // Gives null when no object tagged Player is found. The shorter helpers below dereference the
    // result unchecked and need a loaded level with a ship in it.
    SceneObject* o = eng::World::findWithTag("Player");
    return o ? o->getComponent<PlayerScript>() : nullptr;
  }
  SceneObject* cameraObject() const { return eng::World::find("Main Camera"); }
  float cameraX() const { return cameraObject()->transform().position().x; }
  MainScript* mainScript() const { return MainScript::GetInstance(); }
  eng::SpriteRenderer* shipSprite() const { return ship()->getComponent<eng::SpriteRenderer>(); }
  std::string shownSprite() const { return shipSprite()->sprite.name(); }
  // The centre message MainScript shows ("LIVES:2", "GAME OVER").
  std::string waveText() const {
    // Goes through MainScript's own reference and not a lookup by name, so the text can be read
    // while the message is hidden.
    return mainScript()->waveMessageObject->findChild("Text")->getComponent<eng::TextMesh>()->text;
  }
  std::string lifesText() const {
    return eng::World::find("ShipStat/Lives")->getComponent<eng::TextMesh>()->text;
  }
  float barFill() const { return eng::World::find("PlayerHealthBar")->transform().localScale().x; }
  bool shipChildActive(const std::string& path) const {
    // A child that does not exist reads as inactive, and so does one that is switched on under an
    // inactive parent. A mistyped path therefore looks the same as a hidden child.
    SceneObject* o = ship()->object().find(path);
    return o && o->activeInHierarchy();
  }
  // Reads the shield's own switch, regardless of whether the ship above it is active. The scene
  // builder does not set playerShieldScript, so PlayerScript must have found it first.
  bool shieldUp() const { return ship()->playerShieldScript->object().activeSelf(); }
  void dropShield() { ship()->playerShieldScript->Deactivate(); }
  int activeCopies(const std::string& poolName) const {
    int n = 0;
    // Entries that are null are skipped, and copies waiting in the pool are inactive and not
    // counted.
    for (const auto& r : eng::World::find(poolName)->getComponent<ObjectPoolerScript>()->pooledObjects)
      if (r && r->activeInHierarchy()) ++n;
    return n;
  }
  // The name of the template a fitted slot was copied from ("" when empty).
  static std::string fittedName(const WeaponUpgradeScript* fitted) {
    return fitted ? fitted->object().name() : std::string();
  }

  // ---- input ------------------------------------------------------------------------------

  eng::InputState& input() { return engine().system<eng::InputSystem>()->state(); }
  // Each hold needs a matching release, or the key is still down in the frames that follow.
  void hold(const char* key) { input().keyEvent(key, true); }
  void release(const char* key) { input().keyEvent(key, false); }

  ShipLevelOptions options;
  // These pointers own nothing. They are null until makeTemplates runs, and a restart gives them
  // new values.
  SceneObject* mainShot = nullptr;
  SceneObject* accessoryShot = nullptr;
  SceneObject* rearShot = nullptr;
  SceneObject* sideShot = nullptr;
  SceneObject* attachedShot = nullptr;
  SceneObject* explosionTemplate = nullptr;
  WeaponUpgradeScript* mainBasic = nullptr;
  WeaponUpgradeScript* mainLaser = nullptr;
  WeaponUpgradeScript* mainDefault = nullptr;
  AccesoryWeaponUpgradeScript* accessoryGun = nullptr;
  RearWeaponUpgradeScript* rearGun = nullptr;
  RearWeaponUpgradeScript* rearCannon = nullptr;
  SideWeaponUpgradeScript* sideGun = nullptr;
  SideWeaponUpgradeScript* sideShield = nullptr;
  SideWeaponUpgradeScript* sideShield2 = nullptr;
};

}  // namespace starlane::test
