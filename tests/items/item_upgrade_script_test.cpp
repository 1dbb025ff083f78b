// Pickups in a running level: waking, drifting and bouncing inside the screen,
// the pull to the ship, collection and its effects, and the way back to the pool.

#include "items/item_upgrade_script.h"

#include "effects/blink_x_times.h"
#include "items/item_level.h"

#include <cmath>
#include <functional>
#include <map>

namespace starlane::test {
namespace {

using eng::test::LogCapture;

// Runs pickups through a level whose camera is held, from waking to the return to the pool, and
// reads the effects on the ship, the shared text and the score. An item is woken by Activate(), or
// by touching a trigger tagged "ActivationDetector". Near the ship it is attracted in one frame
// and collected in the next, which is why many tests call tick(2). The count of wake-ups, the
// player and the text mesh are static members shared by the items, so they outlast a single
// pickup.
class ItemUpgradeScriptTest : public ItemLevelTest {
 protected:
  // A pickup of one item type right next to the ship, woken.
  ItemUpgradeScript* wokenNextToShip(ItemTypeScript* type, Vec3 offset = {0.05f, 0.05f, 0}) {
    // A null type gives a pickup without item types, so its collection shows the effect of its own
    // kind alone.
    ItemUpgradeScript* item = type ? placeItem(shipPosition() + offset, {type}, {100}) : placeItem(shipPosition() + offset);
    item->Activate();
    return item;
  }
  SceneObject* addDetector(Vec3 position) {
    SceneObject* o = eng::World::createObject("Detector");
    o->setTag("ActivationDetector");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.2f, 2});
    o->transform().setPosition(position);
    return o;
  }
  static float left() { return ScreenBounds::topLeftPosition.x; }
  static float top() { return ScreenBounds::topLeftPosition.y; }
  static float right() { return ScreenBounds::bottomRightPosition.x; }
  static float bottom() { return ScreenBounds::bottomRightPosition.y; }
};

TEST_F(ItemUpgradeScriptTest, TheActivationDetectorWakesASleepingItemOnceAndItDriftsDiagonally) {
  startHeldLevel();
  const Vec3 start = shipPosition() + Vec3{1.5f, 0.4f, 0};
  // The item lies 1.5 units to the side of the ship, so the pull does not disturb the drift
  // measured below.
  ItemUpgradeScript* item = placeItem(start);
  tick(10);
  EXPECT_FALSE(item->ready);
  EXPECT_EQ(item->object().transform().position(), start) << "a sleeping item does not move";

  LogCapture log;
  SceneObject* detector = addDetector(start);
  tick(3);
  EXPECT_TRUE(log.contains("Pickup OnTriggerEnter2D with ActivationDetector"));
  ASSERT_TRUE(item->ready);
  EXPECT_FALSE(item->asleep);
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 1);
  EXPECT_FLOAT_EQ(item->smoothLerp, 0.4f);
  // Either axis gets a step between 0.75 and 1.25 in size, with its own sign. Neither can be near
  // 0, so the path is always diagonal.
  for (float step : {item->randomX, item->randomY}) {
    EXPECT_GE(std::fabs(step), 0.75f);
    EXPECT_LE(std::fabs(step), 1.25f);
  }

  // Touching it again while it is in play changes nothing.
  const float rx = item->randomX, ry = item->randomY;
  // The detector has to leave and return, as a trigger reports entering only when a new contact
  // begins.
  detector->transform().setPosition({50, 0, 0});
  tick(3);
  detector->transform().setPosition(item->object().transform().position());
  tick(3);
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 1);
  EXPECT_EQ(item->randomX, rx);
  EXPECT_EQ(item->randomY, ry);

  // 0.4 x the drift step per second.
  const Vec3 before = item->object().transform().position();
  tick(30);
  const Vec3 moved = item->object().transform().position() - before;
  // With a step of 1, 30 frames move the item by 0.4 x 0.5 s = 0.2 units.
  EXPECT_NEAR(moved.x, 0.4f * rx * 30 * kFrame, 1e-4f);
  EXPECT_NEAR(moved.y, 0.4f * ry * 30 * kFrame, 1e-4f);
}

// The room it bounces in is the play area: under the HUD's bar and over the
// ground where there is ground, the view's bottom where there is none.
TEST_F(ItemUpgradeScriptTest, AnItemBouncesOffThePlayAreasEdgesUntilItsBouncingTimeIsUp) {
  // The level builder calls this function, so it must be set before the level starts. Both boxes
  // reach from x = -2.5 to 0.5: an item at -0.8 has the ground below and the overhang above, and
  // one at 0.8 has neither.
  addToLevel = [this](eng::Scene& s) {
    // A strip of ground under the left half of the view, its top at -0.94.
    addGround(s, "Ground", {-1, -1.095f, 0}, {3, 0.31f});
    // Something tagged ground high in the view is a ceiling, no floor.
    addGround(s, "Overhang", {-1, 0.2f, 0}, {3, 0.1f});
  };
  startHeldLevel();
  ScreenBounds::hudShare = 0.34f / 2.4f;
  // The edge is worked out by hand from the view's top, so that playAreaTop() is checked against
  // an independent value before the cases rely on it.
  const float hudEdge = top() - 0.34f;
  ASSERT_NEAR(ScreenBounds::playAreaTop(), hudEdge, 1e-5f);
  struct Case {
    const char* edge;
    std::function<Vec3()> outside;
    Vec2 drift;
    // Picks the axis on which the case leaves the play area, since the other one goes on drifting.
    std::function<float(const ItemUpgradeScript&)> clampedCoordinate;
    float expected;
    Vec2 driftAfter;
  };
  const float y = 0.6f;  // clear of the ship
  // The item is set back inside by 0.15 at the top, bottom and right, but by 0.45 on the left.
  // Only the drift across the touched edge changes its sign: from beyond the right edge {1, 1}
  // becomes {-1, 1}.
  const Case cases[] = {
      {"bottom, no ground", [&] { return Vec3{0.8f, bottom() - 0.3f, 0}; }, {1, -1},
       [](auto& i) { return i.basePosition.y; }, bottom() + 0.15f, {1, 1}},
      {"on the ground", [&] { return Vec3{-0.8f, -1.0f, 0}; }, {1, -1}, [](auto& i) { return i.basePosition.y; },
       -0.94f + 0.15f, {1, 1}},
      {"under the HUD", [&] { return Vec3{0.5f, hudEdge - 0.05f, 0}; }, {1, 1},
       [](auto& i) { return i.basePosition.y; }, hudEdge - 0.15f, {1, -1}},
      {"above the view", [&] { return Vec3{0.5f, top() + 0.3f, 0}; }, {1, 1},
       [](auto& i) { return i.basePosition.y; }, hudEdge - 0.15f, {1, -1}},
      {"right", [&] { return Vec3{right() + 0.3f, y, 0}; }, {1, 1}, [](auto& i) { return i.basePosition.x; },
       right() - 0.15f, {-1, 1}},
      {"left", [&] { return Vec3{left() - 0.3f, y, 0}; }, {-1, 1}, [](auto& i) { return i.basePosition.x; },
       left() + 0.45f, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    ItemUpgradeScript* item = placeItem({0.5f, y, 0});
    item->Activate();
    tick();
    // Activate() has drawn a random drift, so the known one is written after it. Its direction
    // leads out of the play area, which makes the turn visible.
    item->randomX = c.drift.x;
    item->randomY = c.drift.y;
    item->object().transform().setPosition(c.outside());
    tick();
    // basePosition has followed the position set on the transform, so moving the object from
    // outside is enough to test the edge.
    EXPECT_NEAR(c.clampedCoordinate(*item), c.expected, 1e-5f);
    EXPECT_EQ(item->randomX, c.driftAfter.x);
    EXPECT_EQ(item->randomY, c.driftAfter.y);
  }

  // Once the bouncing time is used up, the item may float off the screen.
  ItemUpgradeScript* item = placeItem({0.5f, y, 0});
  // The 0.2 seconds run below exceed this limit of 0.1, so the item has stopped bouncing before it
  // is moved outside.
  item->boundToCamDelayMax = 0.1f;
  item->Activate();
  run(0.2f);
  item->object().transform().setPosition({right() + 0.3f, y, 0});
  tick();
  EXPECT_GT(item->basePosition.x, right());
}

TEST_F(ItemUpgradeScriptTest, AnItemNextToTheShipIsAttractedInOneFrameAndCollectedInTheNext) {
  PlayerScript* s = startHeldLevel();
  const int lifes = s->lifes;
  ItemUpgradeScript* item = wokenNextToShip(lifeType);
  const Vec3 start = item->object().transform().position();
  tick();
  EXPECT_TRUE(item->attracted);
  EXPECT_FALSE(item->earned);
  EXPECT_EQ(item->object().transform().position(), start) << "no movement in the frame it is attracted";
  tick();
  EXPECT_TRUE(item->earned);
  EXPECT_EQ(s->lifes, lifes + 1);
}

TEST_F(ItemUpgradeScriptTest, AnAttractedItemIsPulledToTheShipAtOneUnitPerSecond) {
  startHeldLevel();
  ItemUpgradeScript* item = placeItem(shipPosition() + Vec3{0.4f, 0, 0}, {bonusType}, {100});
  // The item starts 0.4 away, so the range is widened to 0.5 to have it attracted at once.
  item->playerAttractionRange = 0.5f;
  item->Activate();
  tick();
  ASSERT_TRUE(item->attracted);
  // The attracting frame does not move the item, so the distance measured there is still the
  // starting one.
  float last = item->distanceFromPlayer;
  int frames = 0;
  while (!item->earned && frames < 60) {
    tick();
    ++frames;
    if (!item->earned) {
      const float d = eng::Vec2::distance(item->object().transform().position().xy(), shipPosition().xy());
      // One unit per second is 1/60 of a unit per frame. The frame that collects the item is left
      // out of this check.
      EXPECT_NEAR(last - d, kFrame, 1e-4f);
      last = d;
    }
  }
  // From 0.4 to below 0.16 at one unit per second, collected in the frame after.
  EXPECT_EQ(frames, 16);
}

TEST_F(ItemUpgradeScriptTest, EachItemTypeGivesItsEffectByMessageToTheShip) {
  PlayerScript* s = startHeldLevel();
  struct Case {
    ItemTypeScript* type;
    std::function<void()> before;
    std::function<void()> check;
  };
  // The lambdas hold these by reference: "before" stores the state ahead of the pickup and "check"
  // compares with it.
  int lifes = 0, score = 0;
  const Case cases[] = {
      {lifeType, [&] { lifes = s->lifes; }, [&] { EXPECT_EQ(s->lifes, lifes + 1); }},
      {healthType, [&] { s->health = 50; }, [&] { EXPECT_FLOAT_EQ(s->health, 55); }},
      {bombType, [&] { mainScript()->damageEnemies = false; }, [&] { EXPECT_TRUE(mainScript()->damageEnemies); }},
      {shieldType, [&] { dropShield(); },
       [&] {
         EXPECT_TRUE(shieldUp());
         EXPECT_EQ(s->playerShieldScript->shieldBlinkCount, 400);
       }},
      {bonusType, [&] { score = s->score; }, [&] { EXPECT_EQ(s->score, score + 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type->object().name());
    c.before();
    ItemUpgradeScript* item = wokenNextToShip(c.type);
    // The type shown is a clone placed at the item's own origin, so it moves along with the
    // capsule. Its pointer is kept to look at the same object after the collection.
    SceneObject* typeObject = itemTypeChild(*item);
    ASSERT_NE(typeObject, nullptr);
    EXPECT_EQ(typeObject->parent(), &item->object());
    EXPECT_EQ(typeObject->transform().localPosition(), Vec3{});
    EXPECT_TRUE(typeObject->getComponent<eng::SpriteRenderer>()->enabled());
    EXPECT_FALSE(typeObject->findChild("Sparkle")->activeSelf());

    // One frame attracts the item and the next collects it.
    tick(2);
    ASSERT_TRUE(item->earned);
    c.check();
    EXPECT_EQ(sharedText(), c.type->description);
    EXPECT_FALSE(typeObject->getComponent<eng::SpriteRenderer>()->enabled());
    auto* sparkle = typeObject->findChild("Sparkle")->getComponent<eng::ParticleSystem>();
    EXPECT_TRUE(sparkle->object().activeSelf());
    EXPECT_TRUE(sparkle->isEmitting());
    // The grab is set on the animator and the animator is then switched off, so both have to be
    // checked: the parameter alone would not show that it stopped.
    auto* animator = item->getComponent<eng::Animator>();
    EXPECT_TRUE(animator->getBool("Item_Grabbed_Bool"));
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->sortingOrder, -2);
    // The item is not removed at once. It stays in the scene with a delayed call pending, which
    // leaves its emitter time to burst.
    EXPECT_TRUE(item->isInvoking("DestroyObjectInvoker"));
    // Once collected the item stays put and is not collected twice.
    const Vec3 at = item->object().transform().position();
    tick(5);
    EXPECT_EQ(item->object().transform().position(), at);
    // The collected item still lies beside the ship, so it is switched off before the next case
    // places its own there.
    item->object().setActive(false);
  }
}

TEST_F(ItemUpgradeScriptTest, TheDescriptionFlashesTenTimesAndEndsCleared) {
  startHeldLevel();
  wokenNextToShip(healthType);
  tick(2);
  int shown = 0;
  bool wasShown = false;
  // The text is sampled before each tick, so the frame of the collection counts too. A flash is
  // counted where the text changes from hidden to shown, however many frames it lasts.
  for (int frame = 0; frame < 90; ++frame) {
    const bool on = sharedText() == "Health UP";
    if (on && !wasShown) ++shown;
    wasShown = on;
    tick();
  }
  EXPECT_EQ(shown, 10);
  EXPECT_EQ(sharedText(), "");
}

// A trigger's blink ends with "UI_Text" switched off; a pickup writing to it
// later must still be seen.
TEST_F(ItemUpgradeScriptTest, APickupsMessageShowsAfterABlinkEndedHidden) {
  startHeldLevel();
  SceneObject* text = eng::World::find("UI_Text");
  auto* blinker = text->addComponent<BlinkXTimes>();
  blinker->intervalInSeconds = 0.05f;
  blinker->numberOfTimesToBlink = 3;
  blinker->StartBlinking();
  // Half a second is more than three blinks at intervals of 0.05 seconds need.
  run(0.5f);
  auto* mesh = text->getComponent<eng::TextMesh>();
  ASSERT_FALSE(mesh->enabled()) << "the blink ends hidden";

  wokenNextToShip(healthType);
  tick(2);
  EXPECT_EQ(sharedText(), "Health UP");
  // Writing the text is not enough, since a disabled mesh would keep it invisible. The pickup has
  // to switch the mesh on as well.
  EXPECT_TRUE(mesh->enabled());
}

TEST_F(ItemUpgradeScriptTest, TheItemsKindDecidesItsNotificationAndScore) {
  PlayerScript* s = startHeldLevel();
  struct Case {
    ItemType type;
    int points;
    const char* text;
    const char* sprite;
    bool blast;
  };
  // SCORE is the one kind here with a text of its own, and BLAST the one that damages enemies.
  // RANDOM does none of this and keeps the capsule's sprite, "item_bonus".
  const Case cases[] = {
      {ItemType::SCORE, 5000, "+5000 PTS", "notification_bomb", false},
      {ItemType::BOMB, 1000, "", "notification_bomb", false},
      {ItemType::BLAST, 0, "", "notification_blast", true},
      {ItemType::RANDOM, 0, "", "item_bonus", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Text and damage flag are shared by the cases, so what an earlier pickup left behind is
    // cleared first.
    eng::World::find("UI_Text")->getComponent<eng::TextMesh>()->text = "";
    mainScript()->damageEnemies = false;
    const int score = s->score;
    ItemUpgradeScript* item = wokenNextToShip(nullptr);
    // The kind may still be set after waking, because it takes effect when the item is collected,
    // two frames later.
    item->type = c.type;
    item->notificationBomb = eng::SpriteRef::named("notification_bomb");
    item->notificationBlast = eng::SpriteRef::named("notification_blast");
    tick(2);
    ASSERT_TRUE(item->earned);
    EXPECT_EQ(s->score, score + c.points);
    EXPECT_EQ(sharedText(), c.text);
    EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->sprite.name(), c.sprite);
    EXPECT_EQ(mainScript()->damageEnemies, c.blast);
    item->object().setActive(false);
  }
  // The points count up on screen like any other score, 5 a frame.
  run(21);
  // The cases add 5000 + 1000 points. At 5 a frame that takes 1200 frames or 20 seconds, so 21
  // seconds let the display catch up.
  EXPECT_EQ(shownScore(), UiScoreScript::FormatScore(s->score));
}

TEST_F(ItemUpgradeScriptTest, TheItemTypeIsDrawnOnlyAmongEntriesThatCanBeAccepted) {
  startHeldLevel();
  struct Case {
    const char* what;
    std::vector<ItemTypeScript*> types;
    std::vector<int> chances;
    std::string expected;  // "" when no type can be chosen
  };
  // Types and chances are matched by index, and the lists may differ in length. An entry counts
  // only if it has both a type and a chance above 0: with {0, 50} for three types only the second
  // is left, and with {0, 100, 100} for one type none is.
  const Case cases[] = {
      {"a chance of 0 is never drawn", {lifeType, bombType}, {100, 0}, "Life(Clone)"},
      {"types without a chance are never drawn", {lifeType, bombType, shieldType}, {0, 50}, "Bomb(Clone)"},
      {"chances without a type are never drawn", {lifeType}, {0, 100, 100}, ""},
      {"every chance 0", {lifeType, bombType}, {0, 0}, ""},
      {"no types", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The capture is made anew for each case, so a warning from one can't satisfy the check of
    // another.
    LogCapture log;
    ItemUpgradeScript* item = placeItem({0.5f, 0.6f, 0}, c.types, c.chances);
    // One draw could be right by luck. If a wrong entry had an even chance, 30 right draws in a
    // row would happen about once in 2^30 tries.
    for (int i = 0; i < 30; ++i) {
      item->Prepare();
      SceneObject* chosen = itemTypeChild(*item);
      EXPECT_EQ(chosen ? chosen->name() : std::string(), c.expected);
    }
    EXPECT_EQ(log.contains("no item type with a chance above 0"), c.expected.empty());
    eng::World::destroy(&item->object());
  }
}

TEST_F(ItemUpgradeScriptTest, AnItemTypeIsDrawnInProportionToItsChance) {
  startHeldLevel();
  // The chances are weights and need not add up to 100: 60 of 90 makes two thirds for "Life".
  ItemUpgradeScript* item = placeItem({0.5f, 0.6f, 0}, {lifeType, bombType}, {60, 30});
  std::map<std::string, int> drawn;
  for (int i = 0; i < 900; ++i) {
    item->Prepare();
    ++drawn[itemTypeChild(*item)->name()];
    if (i % 50 == 0) tick();  // let the replaced types go
  }
  EXPECT_EQ(drawn["Life(Clone)"] + drawn["Bomb(Clone)"], 900);
  // Over 900 draws the share varies by about 0.016 (one standard deviation), so 0.05 allows
  // roughly three of them.
  EXPECT_NEAR(drawn["Life(Clone)"] / 900.0, 2.0 / 3.0, 0.05);
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 900) << "every wake-up counts; none is taken back";
}

TEST_F(ItemUpgradeScriptTest, WhileTheShipCannotMoveAnAttractedItemDriftsAndIsNotCollected) {
  PlayerScript* s = startHeldLevel();
  ItemUpgradeScript* item = wokenNextToShip(lifeType, {0.09f, 0, 0});
  tick();
  ASSERT_TRUE(item->attracted);
  // The item is already attracted, so this tests that the pull and the collection stop later on,
  // and not just that attraction never begins.
  s->canMove = false;
  const Vec3 before = item->object().transform().position();
  tick(30);
  EXPECT_FALSE(item->earned);
  const Vec3 moved = item->object().transform().position() - before;
  // The movement is the plain drift, at the same 0.4 per second as for an item that was never
  // attracted.
  EXPECT_NEAR(moved.x, 0.4f * item->randomX * 30 * kFrame, 1e-4f);
  EXPECT_NEAR(moved.y, 0.4f * item->randomY * 30 * kFrame, 1e-4f);
  s->canMove = true;
  // In 30 frames the drift takes the item at most 0.25 along either axis, so it is no more than
  // about 0.42 away. The pull covers 0.5 in the same time, enough to collect it.
  tick(30);
  EXPECT_TRUE(item->earned);
}

TEST_F(ItemUpgradeScriptTest, AnItemThatLeavesTheScreenGoesFiveSecondsLaterEvenIfItComesBack) {
  startHeldLevel();
  ItemUpgradeScript* item = placeItem({0.5f, 0.6f, 0});
  item->boundToCamDelayMax = 0;  // no bouncing: it may leave
  item->Activate();
  tick(2);
  item->getComponent<eng::SpriteRenderer>()->color = eng::Color(1, 0, 0, 1);
  item->object().transform().setPosition({right() + 2, 0.6f, 0});
  // One frame out of sight puts the item to sleep and starts its five seconds. Moving it back
  // afterwards does not stop them.
  tick();
  EXPECT_TRUE(item->asleep);
  item->object().transform().setPosition({0.5f, 0.6f, 0});
  // This text has to survive the wait and vanish with the item, which shows that the clearing
  // happens when the item goes.
  eng::World::find("UI_Text")->getComponent<eng::TextMesh>()->text = "HELLO";
  // 4.9 and then 0.2 seconds put the two checks on either side of the five-second limit.
  run(4.9f);
  EXPECT_TRUE(item->object().activeSelf());
  EXPECT_EQ(sharedText(), "HELLO");
  run(0.2f);
  EXPECT_FALSE(item->object().activeSelf());
  EXPECT_FALSE(item->ready);
  EXPECT_EQ(item->boundToCamDelay, 0);
  EXPECT_EQ(item->getComponent<eng::SpriteRenderer>()->color, eng::Color::white());
  EXPECT_EQ(sharedText(), "");
  // Going to sleep and leaving do not lower the count, which stands for wake-ups rather than for
  // items in play.
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 1);
}

TEST_F(ItemUpgradeScriptTest, ACollectedPoolItemGoesBackSevenSecondsLaterAndWakesAgainOnItsNextDrop) {
  PlayerScript* s = startHeldLevel();
  auto* pool = eng::World::find("ObjectPool ItemUpgrades")->getComponent<ObjectPoolerScript>();
  SceneObject* o = pool->Spawn();
  ASSERT_NE(o, nullptr);
  o->transform().setPosition(shipPosition() + Vec3{0.05f, 0, 0});
  auto* item = o->getComponent<ItemUpgradeScript>();
  item->Activate();
  const int lifes = s->lifes;
  tick(2);
  ASSERT_TRUE(item->earned);
  EXPECT_EQ(s->lifes, lifes + 1);
  SceneObject* firstType = itemTypeChild(*item);

  // The two runs add up to 7.1 seconds, with a check on either side of the seven-second limit.
  run(6.9f);
  EXPECT_TRUE(o->activeSelf());
  EXPECT_TRUE(item->asleep);
  run(0.2f);
  EXPECT_FALSE(o->activeSelf());
  // The collection switched the animator off, so the return has to switch it on again for the next
  // use.
  EXPECT_TRUE(item->getComponent<eng::Animator>()->enabled());

  // The pool hands out the same object again, so whatever the first use left behind would show up
  // in the second.
  EXPECT_EQ(pool->Spawn(), o);
  o->transform().setPosition({0.5f, 0.6f, 0});
  item->Activate();
  EXPECT_TRUE(item->ready);
  EXPECT_FALSE(item->earned);
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 2);
  EXPECT_NE(itemTypeChild(*item), firstType) << "a new item type is rolled";
  // A replaced type is let go as frames run, so the children are counted after a tick.
  tick();
  EXPECT_EQ(o->childCount(), 1u) << "the previous item type is gone";
}

TEST_F(ItemUpgradeScriptTest, AWeaponPickupFillsItsSlotAndShowsItsEffectOnTheShip) {
  PlayerScript* s = startHeldLevel();
  auto effect = named("PickUpEffect");
  // The effect does not start by itself, so emission seen later proves that the pickup played it.
  effect->addComponent<eng::ParticleSystem>()->playOnAwake = false;
  SceneObject* effectTpl = engine().templates().add("PickUpEffect", std::move(effect));

  // The pickup is a clone of the weapon, and fitting it to the ship clones it once more. That is
  // why the fitted name ends in "(Clone)" twice.
  SceneObject* o = eng::World::instantiate(mainLaser->object(), shipPosition() + Vec3{0.05f, 0, 0});
  auto* pickup = o->getComponent<WeaponUpgradeScript>();
  pickup->pickUpParticleSystemTemplate = effectTpl->getComponent<eng::ParticleSystem>();
  // The list would allow a "Life" to be drawn. The empty currentItemType and the unchanged lifes
  // show that a weapon pickup ignores it.
  pickup->itemTypes = {lifeType};
  pickup->itemChances = {100};
  pickup->Activate();
  EXPECT_EQ(pickup->currentItemType.get(), nullptr) << "weapon upgrades roll no item type";
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 1);
  const int lifes = s->lifes;
  tick(2);

  ASSERT_TRUE(pickup->earned);
  EXPECT_EQ(fittedName(s->currentWeaponUpgradeScript.get()), "MainLaser(Clone)(Clone)");
  EXPECT_EQ(s->lifes, lifes);
  eng::ParticleSystem* shown = pickup->spawnedParticleSystem.get();
  ASSERT_NE(shown, nullptr);
  // The effect hangs on the ship and not on the pickup, so it follows the ship and has to be
  // removed separately when the pickup leaves.
  EXPECT_EQ(shown->object().parent(), &s->object());
  EXPECT_EQ(shown->transform().position(), shipPosition());
  EXPECT_TRUE(shown->isEmitting());

  // The hidden pickup is out of sight at once, so it leaves five seconds later with its effect.
  run(5.2f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pickup->spawnedParticleSystem.get(), nullptr);
}

TEST_F(ItemUpgradeScriptTest, ANewLevelStartsWithNoWakeUpsAndNoSharedObjectsOfTheOldOne) {
  startHeldLevel();
  for (int i = 0; i < 3; ++i) placeItem({0.5f, 0.2f * i, 0})->Activate();
  tick();
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 3);
  ASSERT_NE(ItemUpgradeScript::playerTr(), nullptr);

  // Static members outlive the scene, so the load itself must reset them. They are checked before
  // a new item runs, which would fill them again.
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  EXPECT_EQ(ItemUpgradeScript::numberOfUpgradesCurrentlyActive, 0);
  EXPECT_EQ(ItemUpgradeScript::player.get(), nullptr);
  EXPECT_EQ(ItemUpgradeScript::playerTr(), nullptr);
  EXPECT_EQ(ItemUpgradeScript::uiTextMesh.get(), nullptr);

  placeItem({0.5f, 0.6f, 0});
  // The first frame of an item in the new level looks up the shared player again, and it has to be
  // the new ship.
  tick();
  ASSERT_NE(ItemUpgradeScript::player.get(), nullptr);
  EXPECT_EQ(ItemUpgradeScript::player.get(), &ship()->object());
}

}  // namespace
}  // namespace starlane::test
