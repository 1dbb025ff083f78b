#pragma once
// Shared by the projectile tests: a headless level with physics, rendering and
// a main camera at the origin (the view spans about x -2.13..2.13 and y
// -1.2..1.2), shots, targets, pools and a probe that writes down the messages
// an object receives.

#include "core/object_pooler_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/arg.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "weapons/impact_script.h"
#include "weapons/player_weapon_script.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace starlane::test {

// Writes down the damage, hit and sub-shot messages its object receives, with
// the argument exactly as sent.
class MessageProbe : public eng::Component {
  STARLANE_COMPONENT(MessageProbe, eng::Component)
 public:
  struct Received {
    std::string message;
    eng::Arg arg;
  };
  std::vector<Received> received;

  bool dispatch(std::string_view message, const eng::Arg& arg) override {
    if (message == "ApplyDamageFromPlayerBulletMessageReceiver" || message == "ApplyDamageMessageReceiver" ||
        message == "OnSubBulletDestroyed") {
      received.push_back({std::string(message), arg});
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

inline constexpr const char* kHit = "ApplyDamageFromPlayerBulletMessageReceiver";
inline constexpr const char* kDamage = "ApplyDamageMessageReceiver";

class ProjectileTest : public eng::test::EngineTest {
 protected:

  void SetUp() override {
    EngineTest::SetUp();
    eng::installPhysics(engine());
    eng::installRender(engine());
    emptyScene();
    eng::SceneObject* cam = eng::World::createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<eng::Camera>();
  }

  // A shot object as a scene or template holds it: sprite, trigger box, shot component.
  template <class Shot = PlayerWeaponScript>
  static std::unique_ptr<eng::SceneObject> shotObject(const std::string& name, const std::string& tag,
                                                      eng::Vec2 direction, float speed, bool withSprite = true) {
    auto o = std::make_unique<eng::SceneObject>(name);
    o->setTag(tag);
    if (withSprite) o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("shot_main");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({0.2f, 0.1f});
    box->setIsTrigger(true);
    auto* shot = o->addComponent<Shot>();
    shot->direction = direction;
    shot->speed = speed;
    return o;
  }

  // A live shot at `position`, not launched.
  template <class Shot = PlayerWeaponScript>
  Shot* liveShot(eng::Vec3 position, const std::string& tag = "PlayerBullet", eng::Vec2 direction = {1, 0},
                 float speed = 1, bool withSprite = true) {
    auto o = shotObject<Shot>("Shot", tag, direction, speed, withSprite);
    o->transform().setPosition(position);
    eng::SceneObject* live = eng::World::instantiate(*o);
    return live->getComponent<Shot>();
  }

  eng::SceneObject* addTemplate(const std::string& name, std::unique_ptr<eng::SceneObject> root) {
    return engine().templates().add(name, std::move(root));
  }

  // A solid box that shots touch; "Enemy" targets carry an EnemyScript unless told otherwise.
  eng::SceneObject* target(const std::string& name, const std::string& tag, eng::Vec3 position,
                           bool withEnemyScript = true, eng::Vec2 size = {0.3f, 0.3f}) {
    eng::SceneObject* o = eng::World::createObject(name);
    o->setTag(tag);
    o->transform().setPosition(position);
    o->addComponent<eng::BoxCollider2D>()->setSize(size);
    if (tag == "Enemy" && withEnemyScript) o->addComponent<EnemyScript>();
    o->addComponent<MessageProbe>();
    return o;
  }

  ObjectPoolerScript* pool(const std::string& name, eng::SceneObject* tpl, int amount, bool canGrow = true) {
    eng::SceneObject* o = eng::World::createObject(name);
    auto* p = o->addComponent<ObjectPoolerScript>();
    p->id = name;
    p->pooledObject = tpl;
    p->amount = amount;
    p->canGrow = canGrow;
    return p;
  }

  // The impact pool the shots look up by name. Each impact's animation ends
  // with the DestroyObject event after `clipLength` seconds and has the bomb
  // variant's parameter.
  ObjectPoolerScript* impactPool(int amount = 2, bool canGrow = true, float clipLength = 0.25f) {
    auto tpl = std::make_unique<eng::SceneObject>("Impact");
    tpl->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("impact_0");
    tpl->addComponent<ImpactScript>();
    tpl->addComponent<eng::Animator>()->controller = impactAnimation(clipLength);
    return pool("ObjectPool Impacts", addTemplate("Impact", std::move(tpl)), amount, canGrow);
  }

  static std::shared_ptr<const eng::AnimationSet> impactAnimation(float clipLength) {
    const nlohmann::json j = {
        {"parameters", {{{"name", "Bomb_Bool"}, {"type", "bool"}}}},
        {"clips",
         {{"hit", {{"length", clipLength}, {"events", {{{"time", clipLength}, {"function", "DestroyObject"}}}}}}}},
        {"states", {{{"name", "Hit"}, {"clip", "hit"}}}},
        {"defaultState", "Hit"}};
    std::vector<std::string> errors;
    auto set = eng::AnimationSet::parse(j, "impact", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return set;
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

  static bool active(const eng::SceneObject* o) { return o && o->activeInHierarchy(); }
  static bool active(const eng::Component* c) { return c && c->object().activeInHierarchy(); }
  static eng::Collider2D* collider(const eng::Component* c) { return c->object().getComponent<eng::Collider2D>(); }
  static MessageProbe* probe(eng::SceneObject* o) { return o->getComponent<MessageProbe>(); }
};

}  // namespace starlane::test
