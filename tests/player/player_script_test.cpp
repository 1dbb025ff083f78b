// The ship's frame: movement inside the camera limits and its sprites, the
// camera scroll and its holders, the ground, the boss glide, and held fire
// turned into shots from the four slots at their own cadence.

#include "player/ship_level.h"

#include "engine/physics/rigidbody2d.h"

#include <cmath>

namespace starlane::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;  // the fixture's frame

class PlayerScriptTest : public ShipLevelTest {};

TEST_F(PlayerScriptTest, TheLevelStartLeavesTheShipReadyAtItsStartPlace) {
  PlayerScript* s = startLevel();
  EXPECT_TRUE(s->canMove);
  EXPECT_TRUE(s->canShoot);
  EXPECT_FLOAT_EQ(s->transform().localPosition().x, -1);
  EXPECT_EQ(shownSprite(), "ship_stand");
  EXPECT_EQ(s->originalColor, eng::Color(0.9f, 0.8f, 0.7f, 1));  // alpha forced to 1
  EXPECT_TRUE(s->pointerInputAllowed);                           // no "Joystick" in the scene
  EXPECT_FALSE(s->ScreenButtonsInputAllowed);
}

TEST_F(PlayerScriptTest, TheCameraScrollsATenthOfAUnitPerSecondAndTheShipRidesAlong) {
  PlayerScript* s = startLevel();
  const float camStart = cameraX();
  const Vec3 local = s->transform().localPosition();
  run(2);
  EXPECT_NEAR(cameraX() - camStart, 0.2f, 1e-4f);
  EXPECT_EQ(s->transform().localPosition(), local);

  s->camScrollEnabled = false;
  const float stopped = cameraX();
  run(1);
  EXPECT_FLOAT_EQ(cameraX(), stopped);
  s->camScrollEnabled = true;
  run(1);
  EXPECT_NEAR(cameraX() - stopped, 0.1f, 1e-4f);
}

TEST_F(PlayerScriptTest, AHolderAddedTwiceAndRemovedOnceReleasesTheScroll) {
  PlayerScript* s = startLevel();
  SceneObject* enemy = eng::World::createObject("Enemy");
  SceneObject* group = eng::World::createObject("Group");
  eng::test::LogCapture logs;
  s->AddCameraScrollHolder(enemy);
  s->AddCameraScrollHolder(enemy);
  EXPECT_TRUE(logs.contains("AddCameraScrollHolder, new camScrollHolder.size=1"));
  s->AddCameraScrollHolder(group);
  const float held = cameraX();
  run(1);
  EXPECT_FLOAT_EQ(cameraX(), held);

  s->RemoveCameraScrollHolder(enemy);
  EXPECT_TRUE(logs.contains("RemoveCameraScrollHolder, new camScrollHolder.size=1"));
  run(1);
  EXPECT_FLOAT_EQ(cameraX(), held);
  s->RemoveCameraScrollHolder(group);
  s->RemoveCameraScrollHolder(group);  // absent: nothing happens
  EXPECT_TRUE(logs.contains("RemoveCameraScrollHolder, new camScrollHolder.size=0"));
  run(1);
  EXPECT_NEAR(cameraX() - held, 0.1f, 1e-4f);
}

TEST_F(PlayerScriptTest, AHolderDestroyedWithoutRemovingItselfNoLongerHoldsTheCamera) {
  PlayerScript* s = startLevel();
  SceneObject* enemy = eng::World::createObject("Enemy");
  s->AddCameraScrollHolder(enemy);
  const float held = cameraX();
  run(0.5f);
  EXPECT_FLOAT_EQ(cameraX(), held);
  eng::World::destroy(enemy);
  tick();  // gone at the end of this frame
  const float freed = cameraX();
  run(1);
  EXPECT_NEAR(cameraX() - freed, 0.1f, 1e-3f);
}

// Whoever stops the clock, the ship neither turns nor fires until it runs again.
TEST_F(PlayerScriptTest, AStoppedClockFreezesThePoseAndTheGuns) {
  startLevel();
  tick();
  ASSERT_EQ(shownSprite(), "ship_stand");
  eng::Time::setTimeScale(0);
  ShotProbe::handedOut.clear();
  hold("up");
  hold("space");
  tick(3);
  EXPECT_EQ(shownSprite(), "ship_stand");
  EXPECT_TRUE(ShotProbe::handedOut.empty());
  eng::Time::setTimeScale(1);
  tick();
  EXPECT_EQ(shownSprite(), "ship_up");
}

TEST_F(PlayerScriptTest, EachDirectionMovesAtTheShipSpeedAndShowsItsSprite) {
  struct Case {
    const char* key;
    Vec2 perSecond;  // local movement per second
    const char* sprite;
  };
  // Left also works against the scroll, so it is faster by the scroll speed.
  const Case cases[] = {{"up", {0, 3}, "ship_up"},
                        {"down", {0, -3}, "ship_down"},
                        {"left", {-3.1f, 0}, "ship_stand"},
                        {"right", {3, 0}, "ship_stand"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerScript* s = startLevel();
    s->transform().setLocalPosition({0, 0, 0});
    hold(c.key);
    tick(6);
    release(c.key);
    tick();
    const Vec3 moved = s->transform().localPosition();
    EXPECT_NEAR(moved.x, c.perSecond.x * 6 * kDt, 1e-4f);
    EXPECT_NEAR(moved.y, c.perSecond.y * 6 * kDt, 1e-4f);
    hold(c.key);
    tick();
    EXPECT_EQ(shownSprite(), c.sprite);
    release(c.key);
    tick();
    EXPECT_EQ(shownSprite(), "ship_stand");
  }
}

TEST_F(PlayerScriptTest, ADiagonalMoveCoversTheSpeedOnEachAxis) {
  PlayerScript* s = startLevel();
  s->transform().setLocalPosition({0, 0, 0});
  hold("up");
  hold("right");
  tick(10);
  EXPECT_NEAR(s->transform().localPosition().x, 30 * kDt, 1e-4f);
  EXPECT_NEAR(s->transform().localPosition().y, 30 * kDt, 1e-4f);
}

TEST_F(PlayerScriptTest, TheLimitsStopTheMoveButNotTheSprite) {
  PlayerScript* s = startLevel();
  const float camY = cameraObject()->transform().position().y;
  hold("up");
  tick(120);
  const float top = s->transform().position().y;
  EXPECT_GE(top, camY + s->screenLimitsMax.y);
  EXPECT_LT(top, camY + s->screenLimitsMax.y + 3 * kDt + 1e-4f);
  tick(10);
  EXPECT_FLOAT_EQ(s->transform().position().y, top);
  EXPECT_EQ(shownSprite(), "ship_up");
  release("up");

  hold("right");
  tick(120);
  const float right = s->transform().position().x - cameraX();
  EXPECT_GE(right, s->screenLimitsMax.x);
  EXPECT_LT(right, s->screenLimitsMax.x + 3 * kDt + 1e-3f);
}

// The bubble reaches above the ship's own top: at the top limit under the HUD
// a raised shield would be drawn cut off by the bar.
TEST_F(PlayerScriptTest, WithTheShieldUpTheShipKeepsTheWholeBubbleBelowTheHud) {
  PlayerScript* s = startLevel();
  dropShield();
  ScreenBounds::hudShare = 0.1f;
  tick();
  // As the level's HUD fits the limit: the ship's top just under the bar.
  s->screenLimitsMax.y = s->RoomInView(*eng::Camera::main()).max.y;
  const eng::SpriteRenderer* bubble = s->playerShieldScript->mySpriteRdr.get();
  const auto bubbleTop = [&] { return bubble->bounds().max().y; };
  const float camY = cameraObject()->transform().position().y;
  hold("up");
  tick(120);
  const float top = s->transform().position().y;
  ASSERT_NEAR(top, camY + s->screenLimitsMax.y, 1e-4f);

  // Raised there, the ship sinks at its speed (no jump) until the whole bubble shows.
  s->object().sendMessage("EnableShield");
  ASSERT_TRUE(bubble->hasContent());
  ASSERT_GT(bubbleTop(), ScreenBounds::playAreaTop() + 0.05f) << "the fixture's bubble does reach under the bar";
  tick();
  EXPECT_NEAR(s->transform().position().y, top - 3 * kDt, 1e-4f);
  tick(30);
  EXPECT_NEAR(bubbleTop(), ScreenBounds::playAreaTop(), 1e-4f) << "as high as it may, the up key still held";

  // Once it is down the ship flies up to its own limit again.
  dropShield();
  tick(30);
  EXPECT_NEAR(s->transform().position().y, top, 1e-4f);
}

TEST_F(PlayerScriptTest, APausedShipIgnoresItsInput) {
  PlayerScript* s = startLevel();
  eng::World::sendToAll("OnPauseGame");
  EXPECT_TRUE(s->gamePause);
  const Vec3 before = s->transform().localPosition();
  hold("up");
  tick(5);
  EXPECT_EQ(s->transform().localPosition(), before);
  eng::World::sendToAll("OnResumeGame");
  tick(5);
  EXPECT_GT(s->transform().localPosition().y, before.y);
}

TEST_F(PlayerScriptTest, GroundHurtsPinsTheShipAndAPinnedShipAtTheLeftEdgeStopsTheScroll) {
  PlayerScript* s = startLevel();
  dropShield();
  auto* body = s->object().addComponent<eng::Rigidbody2D>();
  body->setGravityScale(0);
  // A rock just left of the view's left edge, touching the ship.
  s->transform().setPosition({cameraX() - 2.0f, 0, 0});
  SceneObject* rock = eng::World::createObject("Rock");
  rock->setTag("Ground");
  rock->transform().setPosition({cameraX() - 2.0f, 0, 0});
  rock->addComponent<eng::BoxCollider2D>()->setSize({0.3f, 0.3f});
  tick(3);
  EXPECT_TRUE(s->isBlocked);
  EXPECT_FLOAT_EQ(s->health, 99);
  const float pinned = cameraX();
  tick(10);
  EXPECT_FLOAT_EQ(cameraX(), pinned);

  rock->setActive(false);
  tick(2);
  EXPECT_FALSE(s->isBlocked);
  const float released = cameraX();
  tick(10);
  EXPECT_GT(cameraX(), released);
}

TEST_F(PlayerScriptTest, AfterTheBossTheShipGlidesToTheScreenCentreAndIgnoresInput) {
  PlayerScript* s = startLevel();
  s->transform().setLocalPosition({-1.5f, 0.8f, 0});
  ship()->object().sendMessage("BossDefeated");
  EXPECT_TRUE(s->isBossDefeated);
  EXPECT_FALSE(s->canMove);
  EXPECT_FALSE(s->canShoot);
  EXPECT_TRUE(s->invincible);
  hold("up");
  tick(3);
  const Vec3 tl = ScreenBounds::topLeftPosition;
  const Vec3 br = ScreenBounds::bottomRightPosition;
  // At speed 3 and 60 frames a second the glide factor passes 1: it sits on the centre.
  EXPECT_NEAR(s->transform().position().x, (tl.x + br.x) * 0.5f, 0.01f);
  EXPECT_NEAR(s->transform().position().y, (tl.y + br.y) * 0.5f, 0.01f);
}

// ---- firing ---------------------------------------------------------------------------

class PlayerFireTest : public ShipLevelTest {
 protected:
  PlayerScript* armedShip() {
    PlayerScript* s = startLevel();
    s->SetCurrentAccesoryWeaponUpgrade(accessoryGun);
    s->SetCurrentRearWeaponUpgrade(rearGun);
    s->SetCurrentSideWeaponUpgrade(sideGun);
    tick();
    ShotProbe::handedOut.clear();
    return s;
  }
};

TEST_F(PlayerFireTest, HeldFireWithFourSlotsFiresAccessoryRearSideMainThenWaitsForEachDelay) {
  armedShip();
  hold("space");
  tick();
  EXPECT_EQ(ShotProbe::handedOut, (std::vector<std::string>{"accessory", "rear", "side", "main"}));
  ShotProbe::handedOut.clear();
  tick();
  EXPECT_TRUE(ShotProbe::handedOut.empty());

  // A shot leaves once strictly more than the slot's delay has passed.
  const int framesPerDelay = static_cast<int>(std::floor(kShotDelay / kDt)) + 1;
  tick(framesPerDelay - 2);
  EXPECT_TRUE(ShotProbe::handedOut.empty());
  tick();
  EXPECT_EQ(ShotProbe::handedOut.size(), 4u);
}

TEST_F(PlayerFireTest, EachSlotKeepsItsOwnCadence) {
  armedShip();
  mainShot->getComponent<PlayerWeaponScript>()->shootDelay = 0.11f;
  rearShot->getComponent<PlayerWeaponScript>()->shootDelay = 100;  // never fired: still fires first time
  hold("space");
  tick(60);
  int main = 0, rear = 0, accessory = 0;
  for (const auto& slot : ShotProbe::handedOut) {
    main += slot == "main";
    rear += slot == "rear";
    accessory += slot == "accessory";
  }
  EXPECT_EQ(rear, 1);
  EXPECT_EQ(accessory, 4);  // every 16th frame
  EXPECT_EQ(main, 9);       // every 7th frame
}

TEST_F(PlayerFireTest, ShotsLeaveFromTheirSlotOffsetsIntoTheShipsParentFrame) {
  PlayerScript* s = armedShip();
  hold("space");
  tick();
  auto firstActive = [](const char* pool) -> SceneObject* {
    for (const auto& r : eng::World::find(pool)->getComponent<ObjectPoolerScript>()->pooledObjects)
      if (r && r->activeInHierarchy()) return r.get();
    return nullptr;
  };
  // A shot starts flying in the frame after its launch; both ride the rig with the camera.
  const Vec3 at = s->transform().localPosition();
  struct Case {
    const char* pool;
    Vec3 offset;
  };
  for (const Case& c :
       {Case{"ObjectPool MainShots", {0.2f, -0.005f, 0}},
        Case{"ObjectPool AccessoryShots", {0.2f, -0.005f, 0}}, Case{"ObjectPool RearShots", {-0.3f, 0, 0}},
        Case{"ObjectPool SideShots", {-0.3f, 0, 0}}}) {
    SCOPED_TRACE(c.pool);
    SceneObject* shot = firstActive(c.pool);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->parent(), s->object().parent());
    const Vec3 expected = at + c.offset;
    EXPECT_NEAR(shot->transform().localPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(shot->transform().localPosition().y, expected.y, 1e-4f);
    EXPECT_TRUE(shot->getComponent<PlayerWeaponScript>()->isLaunched);
  }
}

TEST_F(PlayerFireTest, EachFireInputFiresAndNothingFiresWhileTheShipIsHiddenOrTheBossIsBeaten) {
  for (const char* key : {"space", "z", "x"}) {  // space, Fire1, Fire2
    SCOPED_TRACE(key);
    armedShip();
    hold(key);
    tick();
    EXPECT_EQ(ShotProbe::handedOut.size(), 4u);
    release(key);
    tick();
  }

  PlayerScript* s = armedShip();
  shipSprite()->setEnabled(false);
  hold("space");
  tick(20);
  EXPECT_TRUE(ShotProbe::handedOut.empty());
  shipSprite()->setEnabled(true);
  s->object().sendMessage("BossDefeated");
  tick(20);
  EXPECT_TRUE(ShotProbe::handedOut.empty());
}

TEST_F(PlayerFireTest, AnEmptyPoolSkipsItsSlotAndTheOthersStillFire) {
  armedShip();
  eng::World::find("ObjectPool RearShots")->getComponent<ObjectPoolerScript>()->canGrow = false;
  for (const auto& r :
       eng::World::find("ObjectPool RearShots")->getComponent<ObjectPoolerScript>()->pooledObjects)
    r->setActive(true);
  ShotProbe::handedOut.clear();
  hold("space");
  tick();
  EXPECT_EQ(ShotProbe::handedOut, (std::vector<std::string>{"accessory", "side", "main"}));
}

TEST_F(PlayerFireTest, AnAttachedSideWeaponIsNotFiredByRequests) {
  PlayerScript* s = armedShip();
  s->SetCurrentSideWeaponUpgrade(sideShield);
  tick();
  ShotProbe::handedOut.clear();
  hold("space");
  tick();
  EXPECT_EQ(ShotProbe::handedOut, (std::vector<std::string>{"accessory", "rear", "main"}));
}

}  // namespace
}  // namespace starlane::test
