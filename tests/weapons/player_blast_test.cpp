// The blast: for one second the main controller hurts every enemy inside the
// camera's trigger at each physics step; a second blast extends the first.

#include "weapons/player_blast.h"

#include "core/level/main_script.h"
#include "engine/core/accessibility.h"
#include "engine/core/time.h"
#include "projectile_fixture.h"

namespace starlane::test {
namespace {

using eng::SceneObject;

// Counts how often the flash is switched on (its animation would start each time).
class EnableCounter : public eng::Component {
  STARLANE_COMPONENT(EnableCounter, eng::Component)
 public:
  int* starts = nullptr;
  void onEnable() override { ++*starts; }
};

class PlayerBlastTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    // The camera's trigger covers the view, as in a level.
    SceneObject* cam = eng::World::find("Main Camera");
    auto* view = cam->addComponent<eng::BoxCollider2D>();
    view->setIsTrigger(true);
    view->setSize({4.3f, 2.4f});
    main = cam->addComponent<MainScript>();
    inView = target("InView", "Enemy", {1, 0.5f, 0});
    outside = target("Outside", "Enemy", {4, 0, 0});
    ship = eng::World::createObject("Ship")->addComponent<MessageProbe>();
    tick();
  }
  // Damage messages of 50 received so far.
  static int hits(SceneObject* o) {
    int n = 0;
    for (const auto& r : probe(o)->received)
      n += (r.message == kDamage && std::get<int>(r.arg) == 50) ? 1 : 0;
    return n;
  }
  MainScript* main = nullptr;
  SceneObject* inView = nullptr;
  SceneObject* outside = nullptr;
  MessageProbe* ship = nullptr;
};

TEST_F(PlayerBlastTest, EveryEnemyInViewTakesFiftyAtEachPhysicsStepForOneSecond) {
  ASSERT_EQ(MainScript::GetInstance(), main);
  ship->startRoutine(PlayerBlast::Blast());
  EXPECT_TRUE(main->damageEnemies);
  run(0.99f);
  EXPECT_TRUE(main->damageEnemies);
  run(0.05f);
  EXPECT_FALSE(main->damageEnemies);
  EXPECT_NEAR(hits(inView), 50, 1);  // 0.02 s steps
  EXPECT_EQ(hits(outside), 0);

  const int after = hits(inView);
  run(0.5f);
  EXPECT_EQ(hits(inView), after);
}

TEST_F(PlayerBlastTest, ABlastDuringABlastLastsItsFullSecond) {
  ship->startRoutine(PlayerBlast::Blast());
  run(0.5f);
  ship->startRoutine(PlayerBlast::Blast());
  run(0.6f);  // past the first blast's end
  EXPECT_TRUE(main->damageEnemies);
  run(0.45f);
  EXPECT_FALSE(main->damageEnemies);
  EXPECT_NEAR(hits(inView), 75, 2);
}

TEST_F(PlayerBlastTest, WithoutAMainControllerTheBlastDoesNothing) {
  eng::World::destroy(main);
  tick();
  ASSERT_EQ(MainScript::GetInstance(), nullptr);
  ship->startRoutine(PlayerBlast::Blast());
  run(1.5f);
  EXPECT_EQ(hits(inView), 0);
}

TEST_F(PlayerBlastTest, EachBlastShowsTheLevelsFlashAfresh) {
  SceneObject* holder = eng::World::createObject(PlayerBlast::kFlashObject);
  SceneObject* flash = eng::World::createObject("Flash", holder);
  flash->setActive(false);
  int starts = 0;
  flash->addComponent<EnableCounter>()->starts = &starts;

  ship->startRoutine(PlayerBlast::Blast());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(starts, 1);
  run(0.3f);
  ship->startRoutine(PlayerBlast::Blast());  // still showing: it starts over
  EXPECT_EQ(starts, 2);
  flash->setActive(false);
  run(1.5f);
  ship->startRoutine(PlayerBlast::Blast());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(starts, 3);

  // Reduced flashing: the blast still hurts, but nothing lights the screen.
  eng::Accessibility::setReduceFlashing(true);
  flash->setActive(false);
  run(1.5f);
  ship->startRoutine(PlayerBlast::Blast());
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_TRUE(main->damageEnemies);
}

}  // namespace
}  // namespace starlane::test
