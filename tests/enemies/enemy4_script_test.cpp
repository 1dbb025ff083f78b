// The turret: the barrel it picks for where the ship is, the shot along it
// every 110 frames, a call while in a firing pose that fires nothing, and the
// hit box below it.

#include "enemies/enemy4_script.h"

#include "enemies/enemy4_child_script.h"
#include "enemy_level.h"

namespace starlane::test {
namespace {

// Places a ship around a turret and checks the barrel, the shot and the sprite that follow from
// it. The helper builds a template and puts a live copy of it in the world. The turret counts
// frames only once it is activated, and its shots are found again by their tag. A hit box on a
// child object is checked separately, since it switches its collider by itself.
class TurretTest : public EnemyLevelTest {
 protected:
  // A turret at (0.5, -0.8) whose sprite sits on a child, as in the template.
  Enemy4Script* turret() {
    auto o = std::make_unique<SceneObject>("Turret");
    o->setTag("Enemy");
    auto sprite = std::make_unique<SceneObject>("Sprite");
    sprite->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("enemy_turret");
    o->addChildQuiet(std::move(sprite));
    auto* t = o->addComponent<Enemy4Script>();
    t->hp = 5;
    t->spriteHorizontal = eng::SpriteRef::named("enemy_turret");
    t->spriteHorizontalFire = eng::SpriteRef::named("enemy_turret_fire");
    t->spriteDiagonal = eng::SpriteRef::named("enemy_turret_diag");
    t->spriteDiagonalFire = eng::SpriteRef::named("enemy_turret_diag_fire");
    t->spriteVertical = eng::SpriteRef::named("enemy_turret_up");
    t->spriteVerticalFire = eng::SpriteRef::named("enemy_turret_up_fire");
    t->enemyBulletTemplate =
        shotTemplate("TurretShot", "EnemyBullet", {-1, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
    // The template belongs to this function and is gone when it returns. Only the copy and its own
    // sprite child live on, so no pointer into the template may be handed out.
    SceneObject* live = eng::World::instantiate(*o);
    live->transform().setPosition({0.5f, -0.8f, 0});
    return live->getComponent<Enemy4Script>();
  }
  static eng::SpriteRenderer* spriteOf(Enemy4Script* t) {
    return t->object().findChild("Sprite")->getComponent<eng::SpriteRenderer>();
  }
  std::vector<PlayerWeaponScript*> shots() {
    std::vector<PlayerWeaponScript*> out;
    // Shots that are switched off are left out, so the count covers only those in play.
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet"))
      if (auto* w = o->getComponent<PlayerWeaponScript>(); w && o->activeInHierarchy()) out.push_back(w);
    return out;
  }
};

TEST_F(TurretTest, AimsWhereTheShipIsAndFiresAlongTheBarrelFromItsMuzzle) {
  struct Case {
    const char* what;
    Vec3 ship;
    const char* fire;
    float mirror;
    Vec2 direction;
    Vec3 muzzle;
  };
  // The turret stands at x 0.5, so the two diagonal muzzles mirror each other: 0.43 and 0.57 are
  // both 0.07 away. The sprite is flipped by a scale of -1 for the right side.
  const Case cases[] = {
      {"left, level", {-1.5f, -0.8f, 0}, "enemy_turret_fire", 1, {-1, 0}, {0.4f, -0.69f, 0}},
      {"left, above", {-0.5f, 0.5f, 0}, "enemy_turret_diag_fire", 1, {-1, 1}, {0.43f, -0.63f, 0}},
      {"right, above", {1.5f, 0.5f, 0}, "enemy_turret_diag_fire", -1, {1, 1}, {0.57f, -0.63f, 0}},
      {"overhead", {0.55f, 0.6f, 0}, "enemy_turret_up_fire", 1, {0, 1}, {0.5f, -0.6f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shipScript->transform().setPosition(c.ship);
    Enemy4Script* t = turret();
    t->Activate();
    const int frames = tickUntil([&] { return !shots().empty(); }, 200);
    // At frame 100 the count is not yet past 100, so the shot waits for the next aim at frame 110.
    EXPECT_EQ(frames, 110) << "re-aims every 10 frames, fires when past 100";
    ASSERT_EQ(shots().size(), 1u);
    PlayerWeaponScript* shot = shots()[0];
    EXPECT_NEAR(shot->direction.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(shot->direction.y, c.direction.y, 1e-5f);
    EXPECT_NEAR((shot->transform().position() - c.muzzle).length(), 0, 0.02f) << "from the muzzle";
    EXPECT_EQ(spriteOf(t)->sprite.name(), c.fire);
    EXPECT_EQ(spriteOf(t)->transform().localScale().x, c.mirror);
    // The next case waits for the first shot it can find, so one left over from this case would
    // end that wait at once.
    for (PlayerWeaponScript* s : shots()) eng::World::destroy(&s->object());
    eng::World::destroy(&t->object());
    tick();
  }
}

TEST_F(TurretTest, ACallInAFiringPoseFiresNothingAndRestartsTheShotTimer) {
  Enemy4Script* t = turret();
  t->Activate();
  tickUntil([&] { return !shots().empty(); }, 200);
  ASSERT_EQ(shots().size(), 1u);
  // 150 is past the firing limit, so a shot would be due by the timer. The pose alone must hold it
  // back, and the call must still clear the timer.
  t->shootDelayTimer = 150;
  EXPECT_EQ(t->LaunchProjectile(), nullptr) << "still in its firing pose";
  EXPECT_EQ(t->shootDelayTimer, 0);
  EXPECT_FALSE(t->isFiring);
  tick();
  EXPECT_EQ(shots().size(), 1u);
}

TEST_F(TurretTest, AnAsleepTurretNeitherAimsNorFires) {
  Enemy4Script* t = turret();
  // An awake turret fires at frame 110, so 200 frames would show a shot if sleep did not prevent
  // it. The timer must not even have started.
  tick(200);
  EXPECT_TRUE(shots().empty());
  EXPECT_EQ(t->shootDelayTimer, 0);
}

TEST_F(TurretTest, ItsHitBoxGoesQuietAfterAMomentAndComesBackInView) {
  Enemy4Script* t = turret();
  SceneObject* hitBox = eng::World::createObject("HitBox", &t->object());
  hitBox->transform().setPosition({5, -0.8f, 0});  // out of view for now
  hitBox->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("enemy_turret");
  auto* box = hitBox->addComponent<eng::BoxCollider2D>();
  auto* child = hitBox->addComponent<Enemy4ChildScript>();
  tick();
  // The child must find the turret on its parent by itself, as the test never sets the link.
  EXPECT_EQ(child->enemy4Script.get(), t);
  run(0.35f);
  // A little over a third of a second out of view is enough for the collider to be switched off.
  EXPECT_FALSE(box->enabled());
  // Only the position changes here. Coming back into view must switch the collider on again within
  // two frames, with no call from the test.
  hitBox->transform().setPosition({0.5f, -0.8f, 0});
  tick(2);
  EXPECT_TRUE(box->enabled());
}

}  // namespace
}  // namespace starlane::test
