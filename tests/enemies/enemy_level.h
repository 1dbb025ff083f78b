#pragma once
// Shared by the enemy tests: a headless level built in code.
//
// The main camera sits at the origin on a 1280 x 720 screen (the view spans
// about x -2.13..2.13 and y -1.2..1.2). The ship ("Player", a real
// PlayerScript with 100 health) waits at x -1.5; the "ActivationDetector" is a
// tall trigger at x 1.9; the enemy pools the enemies look up by name are
// there, and a probe writes down the messages an object receives.

#include "core/object_pooler_script.h"
#include "enemies/enemy_script.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/arg.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animation_clip.h"
#include "engine/render/camera.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "player/player_script.h"
#include "support/bar_animation.h"
#include "support/engine_fixture.h"
#include "weapons/player_weapon_script.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace starlane::test {

using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

// Writes down every message by name its object receives that a test asks about.
class MessageProbe : public eng::Component {
  STARLANE_COMPONENT(MessageProbe, eng::Component)
 public:
  struct Received {
    std::string message;
    eng::Arg arg;
    double time;
  };
  std::vector<std::string> watched{"ChildBecameVisible", "ChildBecameInvisible", "BehaviorOwnerDied",
                                   "ApplyDamageMessageReceiver", "BossDefeated"};
  std::vector<Received> received;

  bool dispatch(std::string_view message, const eng::Arg& arg) override {
    for (const auto& w : watched)
      if (w == message) {
        received.push_back({std::string(message), arg, eng::Time::time()});
        return true;
      }
    return Super::dispatch(message, arg);
  }
  int count(std::string_view message) const {
    int n = 0;
    for (const auto& r : received) n += r.message == message ? 1 : 0;
    return n;
  }
};

// An enemy whose shots are written down instead of fired.
class ShotCountingEnemy : public EnemyScript {
  STARLANE_COMPONENT(ShotCountingEnemy, EnemyScript)
 public:
  std::vector<double> shotTimes;
  PlayerWeaponScript* LaunchProjectile() override {
    shotTimes.push_back(eng::Time::time());
    return nullptr;
  }
};

class EnemyLevelTest : public eng::test::EngineTest {
 protected:
  static constexpr float kShipX = -1.5f;
  static constexpr float kDetectorX = 1.9f;

  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine()).setScreenSize(1280, 720);
    eng::installPhysics(engine());
    emptyScene();

    SceneObject* cam = eng::World::createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<eng::Camera>()->orthographicSize = 1.2f;

    ObjectPoolerScript* shipExplosions =
        pool("ObjectPool PlayerExplosions", spriteTemplate("ShipExplosion", "explosion_big_0"), 2);
    auto ship = std::make_unique<SceneObject>("Player");
    ship->setTag("Player");
    ship->transform().setPosition({kShipX, 0, 0});
    ship->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("ship_stand");
    ship->addComponent<eng::BoxCollider2D>()->setSize({0.3f, 0.15f});
    auto* player = ship->addComponent<PlayerScript>();
    player->healthMax = 100;
    player->health = 100;
    player->lifes = 3;
    player->camScrollSpeedX = 0;  // a still camera keeps the view where the tests put it
    player->explosionPool = shipExplosions;
    ship->addComponent<MessageProbe>();
    SceneObject* live = eng::World::instantiate(*ship);
    live->setName("Player");
    shipScript = live->getComponent<PlayerScript>();
    shipProbe = live->getComponent<MessageProbe>();

    detector = eng::World::createObject("ActivationDetector");
    detector->setTag("ActivationDetector");
    detector->transform().setPosition({kDetectorX, 0, 0});
    auto* box = detector->addComponent<eng::BoxCollider2D>();
    box->setSize({0.1f, 3});
    box->setIsTrigger(true);

    explosions = pool("ObjectPool EnemyExplosions", spriteTemplate("Explosion", "explosion_0"), 2);
    coins = pool("ObjectPool ItemCoins", spriteTemplate("Coin", "coin_0"), 4);
    upgrades = pool("ObjectPool ItemUpgrades", spriteTemplate("Upgrade", "item_weapon_main"), 1);
    pool("ObjectPool EnemyBullets", spriteTemplate("EnemyBulletCopy", "enemy_bullet"), 1);
    tick();  // pools fill, the ship starts
  }

  SceneObject* spriteTemplate(const std::string& name, const char* sprite) {
    auto o = std::make_unique<SceneObject>(name);
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named(sprite);
    return engine().templates().add(name, std::move(o));
  }

  ObjectPoolerScript* pool(const std::string& name, SceneObject* tpl, int amount) {
    auto* p = eng::World::createObject(name)->addComponent<ObjectPoolerScript>();
    p->id = name;
    p->pooledObject = tpl;
    p->amount = amount;
    return p;
  }

  struct EnemySetup {
    Vec3 position{0.5f, 0, 0};
    float hp = 10;
    int scoreValue = 100;
    bool withHealthBar = false;
    SceneObject* parent = nullptr;
    eng::Color color{0.2f, 0.6f, 0.8f, 0.5f};
  };

  // An enemy as a scene holds it: sprite, trigger box and the enemy component
  // (or a class derived from it), live and asleep.
  template <class Enemy = EnemyScript>
  Enemy* makeEnemy(const EnemySetup& setup) {
    auto o = std::make_unique<SceneObject>("Enemy");
    o->setTag("Enemy");
    o->transform().setPosition(setup.position);
    auto* sprite = o->addComponent<eng::SpriteRenderer>();
    sprite->sprite = eng::SpriteRef::named("enemy_fighter");
    sprite->color = setup.color;
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({0.3f, 0.3f});
    box->setIsTrigger(true);
    auto* enemy = o->addComponent<Enemy>();
    enemy->hp = setup.hp;
    enemy->scoreValue = setup.scoreValue;
    if (setup.withHealthBar) {
      auto bar = std::make_unique<SceneObject>("HealthBar");
      auto* animation = bar->addComponent<eng::LegacyAnimation>();
      animation->animations = eng::test::barProgressAnimation("EnemyHealthBar");
      animation->playAutomatically = false;
      // Below a child of its own, as the bar sits under a frame in the scenes.
      auto frame = std::make_unique<SceneObject>("BarFrame");
      frame->addChildQuiet(std::move(bar));
      o->addChildQuiet(std::move(frame));
    }
    SceneObject* live = eng::World::instantiate(*o, setup.parent);
    live->transform().setPosition(setup.position);
    return live->getComponent<Enemy>();
  }

  // A shot template of the given side, flying along `direction`.
  SceneObject* shotTemplate(const std::string& name, const std::string& tag, Vec2 direction, float speed,
                            float damage) {
    auto o = std::make_unique<SceneObject>(name);
    o->setTag(tag);
    o->addComponent<eng::SpriteRenderer>()->sprite =
        eng::SpriteRef::named(tag == "EnemyBullet" ? "enemy_bullet" : "shot_main");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({0.1f, 0.1f});
    box->setIsTrigger(true);
    auto* shot = o->addComponent<PlayerWeaponScript>();
    shot->direction = direction;
    shot->speed = speed;
    shot->damage = damage;
    return engine().templates().add(name, std::move(o));
  }

  // A sound of `seconds` length, for the waits that follow the death sounds.
  static eng::AudioClipRef tone(const std::string& name, float seconds) {
    eng::synth::PcmBuffer pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return eng::AudioClipRef::fromPcm(name, std::move(pcm));
  }

  // Frames until `done` holds (at most `limit`); the number of frames taken.
  template <class Pred>
  int tickUntil(Pred done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      tick();
      ++frames;
    }
    return frames;
  }

  // Damage as a shot of the ship brings it: by message, on the enemy's object.
  void hit(EnemyScript* enemy, int damage) {
    enemy->object().sendMessage("ApplyDamageMessageReceiver", damage);
  }

  int activeCopies(const ObjectPoolerScript* p) const {
    int n = 0;
    for (const auto& r : p->pooledObjects)
      if (r && r->activeInHierarchy()) ++n;
    return n;
  }
  std::vector<SceneObject*> activeCopiesOf(const ObjectPoolerScript* p) const {
    std::vector<SceneObject*> out;
    for (const auto& r : p->pooledObjects)
      if (r && r->activeInHierarchy()) out.push_back(r.get());
    return out;
  }

  PlayerScript* shipScript = nullptr;
  MessageProbe* shipProbe = nullptr;
  SceneObject* detector = nullptr;
  ObjectPoolerScript* explosions = nullptr;
  ObjectPoolerScript* coins = nullptr;
  ObjectPoolerScript* upgrades = nullptr;
};

}  // namespace starlane::test
