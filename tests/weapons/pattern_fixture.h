#pragma once
// Shared by the pattern weapon tests: a pattern that writes down when it is
// told to shoot, and pattern bullets that hurt as the ship's shots do.

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/patterns/bullet_pool.h"
#include "engine/patterns/pattern_bullet.h"
#include "engine/patterns/shot_pattern.h"
#include "engine/patterns/shot_pattern_controller.h"
#include "projectile_fixture.h"
#include "weapons/player_pattern_bullet_script.h"

#include <memory>
#include <string>
#include <vector>

namespace starlane::test {

// Fires nothing; writes down its label and the game time of every shoot().
class RecordingPattern : public eng::ShotPattern {
  STARLANE_COMPONENT(RecordingPattern, eng::ShotPattern)
 public:
  struct Shot {
    std::string label;
    double time;
  };
  static inline std::vector<Shot> shots;
  std::string label;
  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("label", &RecordingPattern::label);
  }
  void shoot() override { shots.push_back({label, eng::Time::time()}); }
  static int count(const std::string& label) {
    int n = 0;
    for (const Shot& s : shots) n += s.label == label ? 1 : 0;
    return n;
  }
};

class PatternTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    RecordingPattern::shots.clear();
  }

  // A pattern bullet as the scenes hold it: sprite, trigger box, the engine's
  // motion and the game's damage.
  eng::SceneObject* bulletTemplate(const std::string& name = "Bullet", float damage = 1) {
    auto o = std::make_unique<eng::SceneObject>(name);
    o->setTag("PlayerBullet");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("shot_accessory");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({0.1f, 0.06f});
    box->setIsTrigger(true);
    o->addComponent<eng::PatternBullet>();
    o->addComponent<PlayerPatternBulletScript>()->damage = damage;
    return addTemplate(name, std::move(o));
  }

  static std::size_t inFlight(const eng::SceneObject* tpl) { return eng::BulletPool::current()->inFlight(*tpl); }
  static std::vector<eng::PatternBullet*> flying() {
    return eng::World::findObjectsOfType<eng::PatternBullet>();
  }
};

}  // namespace starlane::test
