// Every enemy template, dropped into the real first level: it loads without
// an error line, carries what its kind needs, wakes at the detector and
// fights for a few seconds without a fault.

#include "app/app.h"
#include "enemies/enemy_boss_script.h"
#include "enemies/enemy1_group_script.h"
#include "enemies/enemy_script.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/motion/waypoint_follower.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace starlane {
namespace {

struct ErrorSink {
  std::vector<std::string> lines;
  static void sink(eng::LogLevel level, std::string_view line, void* user) {
    if (level == eng::LogLevel::Error) static_cast<ErrorSink*>(user)->lines.emplace_back(line);
  }
  ErrorSink() { eng::Log::setSink(&sink, this); }
  ~ErrorSink() { eng::Log::setSink(nullptr, nullptr); }
};

class EnemyTemplatesTest : public test::GameTest {
 protected:
};

TEST_F(EnemyTemplatesTest, EachLoadsWakesAndFightsWithoutAnError) {
  const char* names[] = {"EnemySeeker", "EnemyWaver",   "EnemyGunTurret", "EnemyWalker",  "EnemyBreeder",
                         "EnemyPathed", "EnemyBoss1",   "EnemyBoss2",     "FormationTrio", "FormationWall",
                         "EnemyGuarded", "EnemyColumn", "EnemyHunter",    "EnemyBouncer", "EnemyDrifter",
                         "EnemyLancer", "EnemyWarden",  "EnemyCitadel",   "EnemyPulsar",  "EnemyJavelin"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ErrorSink log;
    ASSERT_TRUE(engine().loadSceneNow("Level1"));
    run(2.5f);  // the level's start
    eng::SceneObject* tpl = eng::World::templateNamed(name);
    ASSERT_NE(tpl, nullptr);
    const float rightEdge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
    eng::SceneObject* live = eng::World::instantiate(*tpl, eng::Vec3(rightEdge + 0.05f, 0.1f, 0));
    const bool formation = live->getComponent<Enemy1GroupScript>() != nullptr;
    EXPECT_TRUE(formation || live->getComponentInChildren<EnemyScript>()) << "no enemy in it";
    run(4);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_GE(EnemyScript::numOfEnemiesCreated, 1) << "nothing woke";
  }
}

// The cruiser is placed beyond the edge with its patrol route: it must wait
// there asleep (the scroll brings it in) and only patrol once it wakes.
TEST_F(EnemyTemplatesTest, TheCruiserPatrolsItsRouteOnlyOnceItWakes) {
  ErrorSink log;
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(2.5f);
  eng::SceneObject* tpl = eng::World::templateNamed("EnemyHeavy");
  ASSERT_NE(tpl, nullptr);
  const float rightEdge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
  const eng::Vec3 start(rightEdge + 0.8f, 0.2f, 0);  // its hull reaches the edge about 2 s later
  eng::SceneObject* live = eng::World::instantiate(*tpl, start);
  auto* follower = live->getComponent<eng::WaypointFollower>();
  ASSERT_NE(follower, nullptr);
  follower->waypoints = {{start.x - 0.6f, 0.5f, 0}, {start.x - 0.6f, -0.1f, 0}};
  auto* cruiser = live->getComponent<EnemyScript>();
  ASSERT_NE(cruiser, nullptr);

  run(1);
  EXPECT_FALSE(cruiser->hasBecameVisible);
  EXPECT_EQ(live->transform().position(), start) << "it moved before it woke";
  for (int f = 0; f < 300 && !cruiser->hasBecameVisible; ++f) tick();
  ASSERT_TRUE(cruiser->hasBecameVisible) << "the detector never reached it";
  run(2.5f);
  EXPECT_NEAR(live->transform().position().x, start.x - 0.6f, 0.01f) << "on its route";
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The citadel's spokes turn on game time behind its hull, while the hull (so
// its fan of shots) and its health bar stay upright; its death fades them all.
TEST_F(EnemyTemplatesTest, TheCitadelsSpokesTurnWhileItsHullStaysUpright) {
  ErrorSink log;
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(2.5f);
  const float rightEdge = eng::Camera::main()->viewportToWorldPoint({1, 0.5f, 0}).x;
  eng::SceneObject* live = eng::World::instantiate(*eng::World::templateNamed("EnemyCitadel"), eng::Vec3(rightEdge, 0, 0));
  auto* citadel = live->getComponent<EnemyScript>();
  eng::SceneObject* spokes = live->findChild("Spokes");
  ASSERT_TRUE(citadel && spokes);
  run(1);
  ASSERT_TRUE(citadel->hasBecameVisible);
  EXPECT_EQ(citadel->mySpriteRdr.get(), live->getComponent<eng::SpriteRenderer>()) << "hits blink the hull";
  auto angle = [&] { return spokes->transform().localEulerAngles().z; };
  const float before = angle();
  run(1);
  EXPECT_GT(std::fabs(eng::wrap180(angle() - before)), 20) << "the spokes turn";
  EXPECT_EQ(live->transform().localEulerAngles().z, 0);
  EXPECT_EQ(citadel->healthBar->transform().eulerAngles().z, 0);
  eng::Time::setTimeScale(0);
  const float paused = angle();
  tick(30);
  EXPECT_EQ(angle(), paused) << "a paused game holds them still";
  eng::Time::setTimeScale(1);
  for (int k = 0; k < 400 && !citadel->isDead; ++k) citadel->ApplyDamageMessageReceiver(1);
  run(1);
  ASSERT_TRUE(citadel->isDead);
  EXPECT_EQ(spokes->getComponent<eng::SpriteRenderer>()->color.a, 0) << "no spokes left turning after the hull";
  EXPECT_EQ(live->getComponent<eng::SpriteRenderer>()->color.a, 0);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A gunship boss glides down to its lowest height: all of its art, the
// citadel's spokes too, stays above the ground the walkers stand on. (The
// spokes' art lies inside its square, so the square bounds every turn.)
TEST_F(EnemyTemplatesTest, AGunshipBossAtItsLowestHeightKeepsItsArtAboveTheGround) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick();
  float groundTop = -10;
  for (eng::SceneObject* ground : eng::World::findAllWithTag("Ground"))
    for (const eng::Collider2D* c : ground->getComponents<eng::Collider2D>())
      groundTop = std::max(groundTop, c->bounds().max().y);
  ASSERT_GT(groundTop, -1.2f) << "Level1 has ground in view";
  const float lowest = *std::min_element(std::begin(EnemyBossScript::kHeights), std::end(EnemyBossScript::kHeights));
  for (const char* name : {"EnemyBoss1", "EnemyBoss2", "EnemyCitadel"}) {
    SCOPED_TRACE(name);
    eng::SceneObject* live = eng::World::instantiate(*eng::World::templateNamed(name), eng::Vec3(0, lowest, 0));
    float bottom = 10;
    int drawn = 0;
    for (eng::SpriteRenderer* art : live->getComponentsInChildren<eng::SpriteRenderer>(true)) {
      // The health bar keeps itself in sight on its own.
      const eng::SceneObject* o = &art->object();
      if (o->name() == "HealthBar" || (o->transform().parent() && o->transform().parent()->object().name() == "HealthBar"))
        continue;
      ASSERT_TRUE(art->hasContent()) << o->name();
      bottom = std::min(bottom, art->bounds().min().y);
      ++drawn;
    }
    EXPECT_GE(drawn, 1);
    EXPECT_GE(bottom, groundTop - 1e-3f) << "its art reaches " << groundTop - bottom << " into the ground";
    eng::World::destroy(live);
    tick();
  }
}

TEST_F(EnemyTemplatesTest, TheSceneryMoversLoadWithoutAnError) {
  ErrorSink log;
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  for (const char* name : {"AsteroidDrift", "AsteroidSway", "AsteroidFlyby"}) {
    eng::SceneObject* tpl = eng::World::templateNamed(name);
    ASSERT_NE(tpl, nullptr) << name;
    eng::World::instantiate(*tpl, eng::Vec3(0.5f, 0.5f, 2));
  }
  run(1);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace starlane
