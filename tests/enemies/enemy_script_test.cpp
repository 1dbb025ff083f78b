// Enemies: waking at the detector, damage one frame after the hit, blinking
// and the health bar, death with its explosion, score, counts and drops,
// contact damage and shots, the approach movement, leaving the view, and an
// enemy being removed only once.

#include "enemies/enemy_script.h"

#include "core/screen_bounds.h"
#include "enemies/fire_weapon_script.h"
#include "enemy_level.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "items/item_upgrade_script.h"

#include <cmath>
#include <optional>
#include <variant>

namespace starlane::test {
namespace {

class EnemyScriptTest : public EnemyLevelTest {
 protected:
  static eng::SpriteRenderer* sprite(EnemyScript* e) {
    return e->object().getComponent<eng::SpriteRenderer>();
  }
  static eng::Collider2D* collider(EnemyScript* e) { return e->object().getComponent<eng::Collider2D>(); }
  // The fill is the x scale of the bar inside its frame: 1 is full and 0.5 is half. The path is
  // followed without a check, so this serves enemies made with withHealthBar.
  static float barFill(EnemyScript* e) {
    return e->object().find("BarFrame/HealthBar")->transform().localScale().x;
  }
  static MessageProbe* probeOn(SceneObject* o) { return o->addComponent<MessageProbe>(); }
  static SceneObject* group() { return eng::World::createObject("Group"); }
};

constexpr eng::Color kRed{1, 0, 0, 1};

// ---- the whole fight ---------------------------------------------------------------------

TEST_F(EnemyScriptTest, AFiringEnemyWakesAtTheDetectorHurtsTheShipAndDiesUnderItsShots) {
  // Ship and enemy share y 0, so shots flying straight left or right meet their target without
  // aiming.
  shipScript->transform().setPosition({0.4f, 0, 0});
  SceneObject* enemyShot = shotTemplate("EnemyShot", "EnemyBullet", {-1, 0}, 3, 5);
  SceneObject* shipShot = shotTemplate("ShipShot", "PlayerBullet", {1, 0}, 4, 4);
  EnemyScript* enemy =
      makeEnemy({.position = {kDetectorX, 0, 0}, .hp = 8, .scoreValue = 50, .withHealthBar = true});
  enemy->enemyBulletTemplate = enemyShot->getComponent<PlayerWeaponScript>();
  auto* fire = enemy->object().addComponent<FireWeaponScript>();
  fire->shouldAutoEnableOnVisible = true;
  // Equal minimum and maximum take chance out of the pause and the burst size, which is what makes
  // the ship's health below predictable.
  fire->minTime = fire->maxTime = 0.5f;
  fire->minShotsPerBurst = fire->maxShotsPerBurst = 2;
  // The plain enemy pointer is no good after the removal. This reference turns false then and can
  // be asked up to the end.
  eng::Ref<SceneObject> enemyObject(&enemy->object());

  tickUntil([&] { return !enemy->asleep; }, 10);
  ASSERT_FALSE(enemy->asleep);
  EXPECT_TRUE(fire->isActivated);
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 1);

  // One burst of two shots after the pause; each takes 5 off the ship.
  run(1.2f);
  EXPECT_FLOAT_EQ(shipScript->health, 90);

  auto* shooter = shipShot->getComponent<PlayerWeaponScript>();
  shooter->LaunchFromTemplate({0.8f, 0, 0}, {});
  tickUntil([&] { return enemy->hp < 8; }, 60);
  // 8 less the shot's damage of 4 leaves 4, and 4 of 8 fills half the bar.
  EXPECT_FLOAT_EQ(enemy->hp, 4);
  EXPECT_EQ(sprite(enemy)->color, kRed);
  EXPECT_FLOAT_EQ(barFill(enemy), 0.5f);
  EXPECT_EQ(activeCopies(explosions), 1) << "a hit explodes where the shot struck";

  // The second shot takes hp from 4 to exactly 0, which already counts as dead.
  shooter->LaunchFromTemplate({0.8f, 0, 0}, {});
  tickUntil([&] { return enemy->isDead; }, 60);
  ASSERT_TRUE(enemy->isDead);
  EXPECT_EQ(shipScript->score, 50);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  EXPECT_TRUE(fire->isDead);
  EXPECT_FLOAT_EQ(barFill(enemy), 0);

  // Shots already flying land; no new burst follows.
  run(0.6f);
  const int hits = shipProbe->count("ApplyDamageMessageReceiver");
  run(3);
  EXPECT_EQ(shipProbe->count("ApplyDamageMessageReceiver"), hits);
  EXPECT_FALSE(enemyObject) << "removed a second after its death";
}

// ---- waking ----------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, TheDetectorWakesAnEnemyOnceAndItsParentHearsOfIt) {
  SceneObject* parent = group();
  MessageProbe* parentProbe = probeOn(parent);
  EnemyScript* enemy = makeEnemy({.position = {kDetectorX, 0, 0}, .parent = parent});
  collider(enemy)->setEnabled(false);
  tick(10);
  EXPECT_TRUE(enemy->asleep) << "a disabled collider meets nothing";

  // The enemy has not moved, so switching the collider on while it already overlaps the detector
  // must be enough to wake it.
  collider(enemy)->setEnabled(true);
  tickUntil([&] { return !enemy->asleep; }, 10);
  ASSERT_FALSE(enemy->asleep);
  EXPECT_TRUE(enemy->hasBecameVisible);
  EXPECT_NEAR(enemy->timeWhenObjectBecameVisible, eng::Time::time(), 0.05);
  EXPECT_EQ(sprite(enemy)->color, eng::Color(0.2f, 0.6f, 0.8f, 1)) << "its colour with full alpha";
  EXPECT_EQ(parentProbe->count("ChildBecameVisible"), 1);

  const float wokeAt = enemy->timeWhenObjectBecameVisible;
  enemy->Activate();
  // The pause between the two calls would show in the time stamp if a repeated Activate set it
  // anew.
  run(0.2f);
  enemy->Activate();
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 1);
  EXPECT_EQ(parentProbe->count("ChildBecameVisible"), 1);
  EXPECT_EQ(enemy->timeWhenObjectBecameVisible, wokeAt);
}

// ---- damage ----------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, DamageArrivesOneFrameAfterTheHitAndNotWhileAsleep) {
  EnemyScript* enemy = makeEnemy({.hp = 10});
  tick();
  hit(enemy, 3);
  tick(3);
  EXPECT_FLOAT_EQ(enemy->hp, 10) << "asleep";

  enemy->Activate();
  hit(enemy, 3);
  EXPECT_FLOAT_EQ(enemy->hp, 10);
  tick();
  // The hit taken while asleep is dropped, not kept for later: hp ends at 10 - 3 = 7 and not at 4.
  EXPECT_FLOAT_EQ(enemy->hp, 7);
}

TEST_F(EnemyScriptTest, AShotOfTheShipDamagesByItsOwnDamageAndExplodesWhereItStruck) {
  SceneObject* shipShot = shotTemplate("ShipShot", "PlayerBullet", {1, 0}, 4, 2.5f);
  EnemyScript* enemy = makeEnemy({.position = {0.5f, 0, 0}, .hp = 10, .withHealthBar = true});
  MessageProbe* probe = probeOn(&enemy->object());
  probe->watched.push_back("ApplyDamageFromPlayerBulletMessageReceiver");
  enemy->Activate();
  tick();

  shipShot->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({0, 0, 0}, {});
  // This stops in the frame the message arrives, when hp is still 10. One tick later it is 10 -
  // 2.5 = 7.5. Waiting for the hp itself would hide that delay.
  tickUntil([&] { return probe->count("ApplyDamageFromPlayerBulletMessageReceiver") > 0; }, 60);
  EXPECT_FLOAT_EQ(enemy->hp, 10);
  tick();
  EXPECT_FLOAT_EQ(enemy->hp, 7.5f);
  EXPECT_FLOAT_EQ(barFill(enemy), 0.75f);

  const auto copies = activeCopiesOf(explosions);
  ASSERT_EQ(copies.size(), 1u);
  // An explosion at the enemy's centre would have x 0.5. The shot came from x 0, so its own
  // position on impact lies to the left of that.
  EXPECT_LT(copies[0]->transform().position().x, 0.5f - 0.1f) << "at the shot, on the enemy's left side";
}

TEST_F(EnemyScriptTest, AHitBlinksTheSpriteRedFiveTimesThenRestoresItsColour) {
  EnemyScript* enemy = makeEnemy({.hp = 10});
  enemy->Activate();
  tick();
  hit(enemy, 1);
  // Red frames are counted over a span longer than the blinking. That fixes how many there are and
  // that the colour returns, but not in which frames the red falls.
  int redFrames = 0;
  for (int f = 0; f < 20; ++f) {
    tick();
    redFrames += sprite(enemy)->color == kRed ? 1 : 0;
  }
  EXPECT_EQ(redFrames, 5);
  EXPECT_EQ(sprite(enemy)->color, enemy->originalColor);
  EXPECT_EQ(enemy->originalColor.a, 1);
}

TEST_F(EnemyScriptTest, HpMustStayAboveZeroToSurvive) {
  struct Case {
    float hp;
    int damage;
    bool dies;
  };
  // 10 - 9 leaves 1 and the enemy lives, while 10 - 10 leaves 0 and it dies. The last case ends at
  // -0.5, so a fraction of a point is no protection against a whole one.
  const Case cases[] = {{10, 9, false}, {10, 10, true}, {10, 25, true}, {0.5f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " damage " << c.damage);
    // Each case gets its own enemy. Dead ones from earlier cases may still be waiting for their
    // removal, but no check here looks at them.
    EnemyScript* enemy = makeEnemy({.hp = c.hp});
    enemy->Activate();
    hit(enemy, c.damage);
    tick();
    EXPECT_EQ(enemy->isDead, c.dies);
  }
}

TEST_F(EnemyScriptTest, HitsInOneFrameApplyInOrderAndOnlyTheFirstLethalOneKills) {
  EnemyScript* enemy = makeEnemy({.hp = 8, .scoreValue = 100});
  MessageProbe* probe = probeOn(&enemy->object());
  enemy->Activate();
  // Taken in order, the hits bring hp from 8 to 3 and then to -2, where the enemy dies. If the
  // third were applied as well, hp would be -7, and score and count could be given twice.
  hit(enemy, 5);
  hit(enemy, 5);
  hit(enemy, 5);
  tick();
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FLOAT_EQ(enemy->hp, -2) << "the third hit finds it dead";
  EXPECT_EQ(probe->count("BehaviorOwnerDied"), 1);
  EXPECT_EQ(shipScript->score, 100);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  // The dead enemy is still in the world waiting for its removal, so this late hit does reach it
  // and must change nothing.
  hit(enemy, 5);
  tick();
  EXPECT_FLOAT_EQ(enemy->hp, -2);
}

// ---- health bar --------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, TheHealthBarShowsTheShareOfHealthAndEmptyWithoutAMaximum) {
  EnemyScript* enemy = makeEnemy({.hp = 0, .withHealthBar = true});
  ASSERT_TRUE(enemy->healthBar) << "found below a child";
  EXPECT_EQ(barFill(enemy), 0) << "a bar of an enemy created with no health";

  struct Case {
    float current, max, fill;
  };
  // The fill is current divided by max, held at 0 when health is negative: 5 of 10 gives 0.5 and
  // -1 of 10 gives 0. A maximum of 0 or less gives an empty bar, where a plain division would
  // yield infinity, not-a-number or a negative scale.
  const Case cases[] = {{10, 10, 1}, {5, 10, 0.5f}, {-1, 10, 0}, {5, 0, 0}, {0, 0, 0}, {5, -4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
    // Both values are handed in, so the enemy's own hp of 0 plays no part in these cases.
    enemy->UpdateHealthBar(enemy->healthBar.get(), c.current, c.max);
    EXPECT_TRUE(std::isfinite(barFill(enemy)));
    EXPECT_FLOAT_EQ(barFill(enemy), c.fill);
  }
  enemy->UpdateHealthBar(nullptr, 1, 2);  // no bar: nothing to show
}

// An enemy coming in at the edge of the view, or high under the HUD, would
// show its bar cut in two: the bar is out until it is whole in the play area,
// and it never leaves its place over the hull.
TEST_F(EnemyScriptTest, AHealthBarShowsOnlyWhileItIsWholeInTheViewAndBelowTheHud) {
  eng::World::find("Main Camera")->addComponent<ScreenBounds>();
  ScreenBounds::hudShare = 0.34f / 2.4f;
  EnemyScript* enemy = makeEnemy({.position = {0, 0, 0}, .hp = 10});
  SceneObject* bar = eng::World::createObject("HealthBar");
  bar->setParent(&enemy->object(), false);
  // The bar hangs 0.36 above the enemy's centre. The vertical cases below take that distance into
  // account.
  bar->transform().setLocalPosition({0, 0.36f, 0});
  bar->transform().setLocalScale({2.4f, 1.4f, 1});
  auto* frame = bar->addComponent<eng::SpriteRenderer>();
  frame->sprite = eng::SpriteRef::named("enemy_health_bar_frame");
  // The bar was built after the enemy was made, so it has to be handed over here.
  enemy->healthBar = bar;
  tick();
  ASSERT_TRUE(bar->activeSelf());
  // These are world units: the bar's edges lie this far from its centre. The bounds are read after
  // a tick and with the bar active.
  const Vec3 half = frame->bounds().extents;
  ASSERT_GT(half.x, 0.05f);
  const float left = ScreenBounds::topLeftPosition.x, right = ScreenBounds::bottomRightPosition.x;
  const float top = ScreenBounds::playAreaTop(), bottom = ScreenBounds::bottomRightPosition.y;

  struct Case {
    const char* where;
    Vec3 at;
    bool shown;
  };
  // Each edge case puts one end of the bar 0.02 past a limit or 0.02 inside it. With the enemy at
  // x = right - half.x the bar's end lies exactly on the right edge. With y = top - half.y - 0.36
  // the bar, which sits 0.36 higher, just touches the HUD.
  const Case cases[] = {
      {"in the middle", {0, 0, 0}, true},
      {"its end past the right edge", {right - half.x + 0.02f, 0, 0}, false},
      {"just inside the right edge", {right - half.x - 0.02f, 0, 0}, true},
      {"far beyond the right edge", {right + 1, 0, 0}, false},
      {"its end past the left edge", {left + half.x - 0.02f, 0, 0}, false},
      {"just inside the left edge", {left + half.x + 0.02f, 0, 0}, true},
      {"its top under the HUD", {0, top - half.y - 0.36f + 0.02f, 0}, false},
      {"just below the HUD", {0, top - half.y - 0.36f - 0.02f, 0}, true},
      {"low, its bar under the view's bottom", {0, bottom + half.y - 0.36f - 0.02f, 0}, false},
      {"back in the middle", {0, 0, 0}, true},
  };
  // One enemy goes through all the places in turn, so a shown case after a hidden one also proves
  // that the bar comes back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    enemy->transform().setPosition(c.at);
    tick();
    EXPECT_EQ(bar->activeSelf(), c.shown);
    EXPECT_NEAR(bar->transform().position().x, c.at.x, 1e-5f) << "the bar keeps its place over the hull";
    EXPECT_NEAR(bar->transform().position().y, c.at.y + 0.36f, 1e-5f);
    EXPECT_TRUE(sprite(enemy)->enabled()) << "only the bar comes and goes";
  }

  // A bar the enemy's design keeps off stays off in plain view.
  bar->setActive(false);
  // The enemy still stands in the middle, where its bar would fit. These ticks give the view check
  // its chance to switch the bar on again by mistake.
  tick(2);
  EXPECT_FALSE(bar->activeSelf());
}

// ---- death -------------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, DeathExplodesScoresCountsTellsEveryoneAndRemovesTheEnemyASecondLater) {
  SceneObject* parent = group();
  MessageProbe* parentProbe = probeOn(parent);
  // The probe has to be told to watch this message, whose name is chosen by the test and handed to
  // the enemy below.
  shipProbe->watched.push_back("EnemyDown");
  EnemyScript* enemy = makeEnemy({.position = {0.5f, 0.2f, 0}, .hp = 5, .scoreValue = 100, .parent = parent});
  MessageProbe* ownProbe = probeOn(&enemy->object());
  enemy->messageToSendUponDeath = "EnemyDown";
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  // The plain pointer is kept only to compare addresses after the removal and must not be followed
  // then. The reference above tells whether the object still exists.
  SceneObject* raw = &enemy->object();
  enemy->Activate();
  tick();

  hit(enemy, 5);
  tick();
  ASSERT_TRUE(enemy->isDead);
  EXPECT_EQ(shipProbe->count("EnemyDown"), 1) << "sent to every object";
  EXPECT_EQ(ownProbe->count("BehaviorOwnerDied"), 1);
  EXPECT_EQ(shipScript->score, 100);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
  EXPECT_FALSE(sprite(enemy)->enabled());
  EXPECT_FALSE(collider(enemy)->enabled());
  const auto blasts = activeCopiesOf(explosions);
  // The damage came without a shot, so the single explosion belongs to the death and sits at the
  // enemy's own position.
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->transform().position(), Vec3(0.5f, 0.2f, 0));

  // Looking 0.9 s and then 1.1 s after the death encloses the one second mark. The parent hears of
  // the loss at the removal, not at the death.
  run(0.9f);
  EXPECT_TRUE(enemyObject);
  EXPECT_EQ(parentProbe->count("ChildBecameInvisible"), 0);
  run(0.2f);
  EXPECT_FALSE(enemyObject);
  ASSERT_EQ(parentProbe->count("ChildBecameInvisible"), 1);
  EXPECT_EQ(std::get<SceneObject*>(parentProbe->received.back().arg), raw);
  EXPECT_EQ(shipProbe->count("EnemyDown"), 1);
}

TEST_F(EnemyScriptTest, AShipLeftShownOnDeathHidesASecondLaterAndGoesHalfASecondAfterThat) {
  // It starts half a unit away from the ship, so that the contact checked later begins only when
  // the test moves it there.
  EnemyScript* enemy = makeEnemy({.position = {kShipX + 0.5f, 0, 0}, .hp = 1});
  enemy->shouldHideShipWhenExploding = false;
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  hit(enemy, 1);
  tick();
  ASSERT_TRUE(enemy->isDead);
  const double diedAt = eng::Time::time();
  EXPECT_TRUE(sprite(enemy)->enabled());

  // A dying enemy whose collider stayed on still hurts the ship.
  enemy->transform().setPosition({kShipX, 0, 0});
  tickUntil([&] { return shipScript->health < 100; }, 10);
  EXPECT_FLOAT_EQ(shipScript->health, 99);

  tickUntil([&] { return !sprite(enemy)->enabled(); }, 120);
  EXPECT_NEAR(eng::Time::time() - diedAt, 1.0, 0.02);
  EXPECT_TRUE(enemyObject);
  // The wait above reads the enemy's sprite, so it had to end while the enemy existed. From here
  // on only the reference is asked.
  tickUntil([&] { return !enemyObject; }, 120);
  EXPECT_NEAR(eng::Time::time() - diedAt, 1.5, 0.04);
}

TEST_F(EnemyScriptTest, TheRemovalWaitsOutTheDeathSounds) {
  EnemyScript* enemy = makeEnemy({.hp = 1});
  enemy->deathSound = tone("boom", 0.7f);
  enemy->howManyTimesToPlayDeathSound = 2;
  // The delay shortens the wait instead of lengthening it: each of the two sounds counts for 0.7 -
  // 0.2 = 0.5 s.
  enemy->delayBetweenDeathSounds = 0.2f;
  enemy->afterDeathSound = tone("debris", 0.3f);
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  hit(enemy, 1);
  tick();
  const double diedAt = eng::Time::time();
  tickUntil([&] { return !enemyObject; }, 300);
  // One second to the removal, then (0.7 - 0.2) x 2 for the death sounds and 0.3 after them.
  EXPECT_NEAR(eng::Time::time() - diedAt, 2.3, 0.05);
}

TEST_F(EnemyScriptTest, ADeathEffectChildIsCopiedOntoTheEnemyInsteadOfAPoolExplosion) {
  auto tpl = std::make_unique<SceneObject>("Enemy");
  tpl->setTag("Enemy");
  tpl->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("enemy_fighter");
  tpl->addComponent<EnemyScript>()->hp = 1;
  auto death = std::make_unique<SceneObject>("DeathParticle");
  auto* effect = death->addComponent<eng::ParticleSystem>();
  // With playOnAwake off and the child inactive, nothing plays by itself. The death has to switch
  // the copy on and start it, which the last checks show.
  effect->playOnAwake = false;
  death->setActiveSelfQuiet(false);
  tpl->addChildQuiet(std::move(death));
  // The effect child must be in the template before this call, because the enemy is expected to
  // have found it as soon as the live copy exists.
  SceneObject* live = eng::World::instantiate(*tpl, Vec3(0.3f, 0.1f, 0.5f));
  auto* enemy = live->getComponent<EnemyScript>();
  ASSERT_TRUE(enemy->deathParticleTemplate);

  enemy->Activate();
  hit(enemy, 1);
  tick();
  ASSERT_TRUE(enemy->isDead);
  EXPECT_EQ(activeCopies(explosions), 0);
  SceneObject* copy = nullptr;
  for (SceneObject* c : live->children())
    if (c->name() == "DeathParticle(Clone)") copy = c;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeInHierarchy());
  // The copy takes x and y from the enemy but not its depth: z is 0.3 where the enemy has 0.5.
  EXPECT_EQ(copy->transform().position(), Vec3(0.3f, 0.1f, 0.3f));
  auto* copied = copy->getComponent<eng::ParticleSystem>();
  EXPECT_TRUE(copied->enabled());
  EXPECT_TRUE(copied->isEmitting());
}

TEST_F(EnemyScriptTest, CoinsDropOnlyWhenThePreferenceSwitchesThemOn) {
  struct Case {
    std::optional<int> pref;  // the "Give coins" preference; none: missing
    bool giveCoins;
    int score;
    int coins;
  };
  // A missing preference or 1 drops nothing, 2 drops coins whatever giveCoins says, and 3 leaves
  // the choice to giveCoins. The number is one coin for ten points, with part of a ten counted
  // here as a whole: 15 points give 2 coins, 5 give 1 and 0 give none.
  const Case cases[] = {{std::nullopt, true, 100, 0},
                        {1, true, 100, 0},
                        {2, true, 100, 10},
                        {2, false, 100, 10},
                        {2, true, 15, 2},
                        {2, true, 5, 1},
                        {2, true, 0, 0},
                        {3, true, 100, 10},
                        {3, false, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pref " << c.pref.value_or(-1) << " giveCoins " << c.giveCoins
                                    << " score " << c.score);
    // Clearing the preferences makes the first case truly one without a value and keeps a case
    // from seeing the value of the one before.
    eng::Prefs::deleteAll();
    if (c.pref) eng::Prefs::setInt("Give coins", *c.pref);
    // Coins dropped in an earlier case are switched off, or they would be counted again in this
    // one.
    for (SceneObject* coin : activeCopiesOf(coins)) coin->setActive(false);
    const int scoreBefore = shipScript->score;

    EnemyScript* enemy = makeEnemy({.position = {0.7f, -0.3f, 0}, .hp = 1, .scoreValue = c.score});
    enemy->giveCoins = c.giveCoins;
    enemy->Activate();
    hit(enemy, 1);
    run(0.5f);

    const auto dropped = activeCopiesOf(coins);
    EXPECT_EQ(static_cast<int>(dropped.size()), c.coins);
    for (SceneObject* coin : dropped) {
      EXPECT_EQ(coin->transform().position(), Vec3(0.7f, -0.3f, 0));
    }
    // The ship's score grows from case to case, so only the difference counts. The points are
    // given in full whether or not coins drop.
    EXPECT_EQ(shipScript->score - scoreBefore, c.score);
  }
}

TEST_F(EnemyScriptTest, AnUpgradeDropsOnlyWhileAtMostTwoHaveWokenInTheLevel) {
  struct Case {
    bool shouldGiveUpgrade;
    int upgradesActive;
    bool drops;
  };
  // The limit lies between 2 and 3: with two upgrades active another one still drops, with three
  // it does not.
  const Case cases[] = {{true, 0, true}, {true, 2, true}, {true, 3, false}, {false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "give " << c.shouldGiveUpgrade << " active " << c.upgradesActive);
    for (SceneObject* item : activeCopiesOf(upgrades)) item->setActive(false);
    // The count is set by hand in place of waking real upgrades. It comes after the old items are
    // switched off, so the case starts from its own number whatever that did to the count.
    ItemUpgradeScript::numberOfUpgradesCurrentlyActive = c.upgradesActive;
    EnemyScript* enemy = makeEnemy({.position = {-0.4f, 0.6f, 0}, .hp = 1});
    enemy->shouldGiveUpgrade = c.shouldGiveUpgrade;
    enemy->Activate();
    hit(enemy, 1);
    tick();
    const auto items = activeCopiesOf(upgrades);
    ASSERT_EQ(items.size(), c.drops ? 1u : 0u);
    if (c.drops) {
      EXPECT_EQ(items[0]->transform().position(), Vec3(-0.4f, 0.6f, 0));
    }
  }
}

// ---- counts for the stars -------------------------------------------------------------------

TEST_F(EnemyScriptTest, EachEnemyCountsAsCreatedOnceWhicheverWayItFirstWakes) {
  EnemyScript* woken = makeEnemy({.hp = 1});
  woken->Activate();
  EnemyScript* wokenByGroup = makeEnemy({.hp = 1});
  wokenByGroup->WakeByGroup();
  wokenByGroup->Activate();  // and later touches the detector too
  EnemyScript* sleeping = makeEnemy({.hp = 1});
  hit(woken, 1);
  hit(wokenByGroup, 1);
  // This enemy goes straight to its death without ever waking, so the death itself must count it
  // as created. Otherwise three destroyed would stand against two created.
  sleeping->startRoutine(sleeping->HandleCoinsAndDeath());  // a self-destruct timer ran out
  // This wakes an enemy already hit but not yet dead. Counting it again would make four created.
  woken->Activate();
  tick();

  EXPECT_TRUE(woken->isDead);
  EXPECT_TRUE(wokenByGroup->isDead);
  EXPECT_TRUE(sleeping->isDead);
  // Destroyed never exceeds created, so the stars stay at most 3.
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 3);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 3);
}

TEST_F(EnemyScriptTest, AfterTheResetTheCountsAreZeroAndTheNextEnemyLooksEverythingUpAgain) {
  EnemyScript* first = makeEnemy({.hp = 1});
  first->Activate();
  hit(first, 1);
  tick();
  // These two checks make sure the shared references are filled. Without that, finding the new
  // objects later would not prove that the reset did anything.
  ASSERT_EQ(EnemyScript::explosionPool.get(), explosions);
  ASSERT_EQ(EnemyScript::playerScript.get(), shipScript);

  // The next level's pool and ship, while the old ones are still around.
  explosions->object().setName("Old explosions");
  ObjectPoolerScript* fresh =
      pool("ObjectPool EnemyExplosions", spriteTemplate("Explosion2", "explosion_1"), 1);
  SceneObject* ship2 = eng::World::createObject("Ship2");
  ship2->setTag("Player");
  // The old ship loses its tag for the same reason: only the new one is to be found as the player.
  shipScript->object().setTag("Untagged");
  auto* fresh2 = ship2->addComponent<PlayerScript>();

  EnemyScript::ResetStaticVariables();
  EXPECT_EQ(EnemyScript::numOfEnemiesCreated, 0);
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 0);
  EXPECT_FALSE(EnemyScript::player);
  EXPECT_FALSE(EnemyScript::coinPool);

  makeEnemy({});
  tick();
  EXPECT_EQ(EnemyScript::explosionPool.get(), fresh);
  EXPECT_EQ(EnemyScript::playerScript.get(), fresh2);
  // The coin pool was not replaced, so the fresh lookup finds the same one, although the reset had
  // emptied the reference.
  EXPECT_EQ(EnemyScript::coinPool.get(), coins);
}

TEST_F(EnemyScriptTest, ALevelWithoutAnExplosionPoolSaysWhichEnemyMissedItAndTheDeathGoesOn) {
  explosions->object().setName("Explosions of another level");
  // The reset drops a pool that may already have been looked up. Without it the renamed pool could
  // still be used through the shared reference.
  EnemyScript::ResetStaticVariables();
  // The capture has to exist before the enemy looks for its pool, or the line would be missed.
  eng::test::LogCapture logs;
  EnemyScript* enemy = makeEnemy({.hp = 1});
  // The log line carries this new name, so the lookup must come after the renaming.
  enemy->object().setName("Enemy Scout");
  tick();
  const std::string expected = "EnemyScript on \"Enemy Scout\": no pool \"ObjectPool EnemyExplosions\"";
  EXPECT_TRUE(logs.contains(expected)) << (logs.lines.empty() ? "no line" : logs.lines.front());
  enemy->Activate();
  eng::Ref<EnemyScript> ref(enemy);
  hit(enemy, 1);
  tickUntil([&] { return !ref; });
  EXPECT_FALSE(ref) << "the enemy is removed without its explosion";
  EXPECT_EQ(EnemyScript::numOfEnemiesDestroyedByPlayer, 1);
}

// ---- contact and shots -------------------------------------------------------------------------

TEST_F(EnemyScriptTest, TouchingTheShipDamagesItByDamageValueAndAtLeastOne) {
  struct Case {
    float damageValue;
    float taken;
  };
  const Case cases[] = {{7, 7}, {0, 1}, {-3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "damageValue " << c.damageValue);
    // Health and received messages start afresh for each case, so that the loss is measured from
    // 100 and the first message is the one of this case.
    shipScript->health = 100;
    shipProbe->received.clear();
    EnemyScript* enemy = makeEnemy({.position = {kShipX, 0, 0}});  // asleep: it hurts all the same
    enemy->damageValue = c.damageValue;
    tickUntil([&] { return shipProbe->count("ApplyDamageMessageReceiver") > 0; }, 10);
    ASSERT_EQ(shipProbe->count("ApplyDamageMessageReceiver"), 1);
    EXPECT_FLOAT_EQ(std::get<float>(shipProbe->received[0].arg), c.taken);
    EXPECT_FLOAT_EQ(shipScript->health, 100 - c.taken);
    EXPECT_FLOAT_EQ(enemy->damageValue, c.taken) << "a value of 0 or less stays 1 from then on";
    // The enemy sits right on the ship. Left there, it could add its own contact damage to the
    // next case.
    eng::World::destroy(&enemy->object());
    tick();
  }
}

TEST_F(EnemyScriptTest, AnEnemyFiresItsShotTemplateFromWhereItIs) {
  EnemyScript* enemy = makeEnemy({.position = {-0.5f, 0.1f, 0}});
  EXPECT_EQ(enemy->LaunchProjectile(), nullptr) << "no template, no shot";

  SceneObject* tpl = shotTemplate("EnemyShot", "EnemyBullet", {-1, 0}, 3, 5);
  enemy->enemyBulletTemplate = tpl->getComponent<PlayerWeaponScript>();
  PlayerWeaponScript* shot = enemy->LaunchProjectile();
  ASSERT_NE(shot, nullptr);
  // What flies is a copy, so the template is not used up and can serve further shots.
  EXPECT_NE(&shot->object(), tpl);
  EXPECT_TRUE(shot->isLaunched);
  EXPECT_EQ(shot->transform().position(), Vec3(-0.5f, 0.1f, 0));

  tickUntil([&] { return shipScript->health < 100; }, 60);
  EXPECT_FLOAT_EQ(shipScript->health, 95);
}

// ---- approach --------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, TheApproachFliesInToItsTargetsMeasuredFromWhereItWoke) {
  EnemyScript* enemy = makeEnemy({.position = {1, 0.5f, 0}});
  enemy->speed = 1;
  // The targets are distances from the place of waking: x is 1 - 1 = 0 and y is 0.5 - 0.5 = 0.
  // Taken as world positions they would be -1 and -0.5.
  enemy->targetXPos = -1;
  enemy->targetYPos = -0.5f;
  run(0.5f);
  EXPECT_EQ(enemy->transform().position().x, 1) << "asleep: it waits";

  enemy->Activate();
  run(0.5f);
  // Half a second at speed 1 covers half a unit. The height is unchanged, because the first leg
  // runs along x alone.
  EXPECT_NEAR(enemy->transform().position().x, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(enemy->transform().position().y, 0.5f);

  tickUntil([&] { return enemy->targetXPosReached; }, 120);
  EXPECT_FLOAT_EQ(enemy->transform().position().x, 0) << "placed exactly on the target";

  // Diagonally right and down at three quarters of its speed.
  const Vec3 before = enemy->transform().position();
  tick();
  const Vec3 after = enemy->transform().position();
  EXPECT_NEAR(after.x - before.x, 0.75f * kFrame, 1e-5f);
  EXPECT_NEAR(after.y - before.y, -0.75f * kFrame, 1e-5f);

  tickUntil([&] { return enemy->targetYPosReached; }, 120);
  EXPECT_FLOAT_EQ(enemy->transform().position().y, 0);

  // The slanted leg has moved x as well: going down 0.5 at 0.75 a second takes about 0.67 s and
  // carries the enemy some 0.5 to the right. The last leg is therefore measured from here.
  const float x = enemy->transform().position().x;
  run(0.5f);
  EXPECT_NEAR(enemy->transform().position().x - x, 0.5f, 0.02f) << "then away to the right";
  EXPECT_FLOAT_EQ(enemy->transform().position().y, 0);
}

TEST_F(EnemyScriptTest, TheApproachClimbsWhenGoingUpAndHoldsWhilePaused) {
  EnemyScript* enemy = makeEnemy({.position = {0, 0, 0}});
  enemy->speed = 2;
  enemy->goUp = true;
  enemy->targetYPos = 0.3f;
  enemy->Activate();
  tick();
  ASSERT_TRUE(enemy->targetXPosReached) << "a target x of 0 is where it woke";

  eng::World::sendToAll("OnPauseGame");
  const Vec3 held = enemy->transform().position();
  // Time runs on while the enemy is paused. Unpaused, it would climb at 0.75 x 2 = 1.5 a second
  // and be past its target of 0.3 by the end of this run.
  run(0.5f);
  EXPECT_EQ(enemy->transform().position(), held);
  eng::World::sendToAll("OnResumeGame");

  tickUntil([&] { return enemy->targetYPosReached; }, 120);
  EXPECT_FLOAT_EQ(enemy->transform().position().y, 0.3f);
}

// ---- camera scroll ---------------------------------------------------------------------------

TEST_F(EnemyScriptTest, AnEnemyThatStopsTheScrollHoldsItAfterItsDelayUntilItDies) {
  EnemyScript* enemy = makeEnemy({.hp = 1});
  enemy->shouldCameraStopScrolling = true;
  enemy->stopScrollingDelay = 0.5f;
  enemy->Activate();
  // Looking after 0.4 s and again after 0.6 s encloses the delay of 0.5 s.
  run(0.4f);
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
  run(0.2f);
  ASSERT_EQ(shipScript->camScrollHolder.size(), 1u);
  EXPECT_EQ(shipScript->camScrollHolder[0].get(), &enemy->object());

  // Switched off by hand, so that finding it on at the end shows that something gave the scroll
  // back.
  shipScript->camScrollEnabled = false;
  hit(enemy, 1);
  tick();
  // The enemy's entry is gone one tick after the hit. The scroll itself is looked at only after
  // another 1.1 s, when the removal has passed.
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
  run(1.1f);
  EXPECT_TRUE(shipScript->camScrollEnabled) << "its removal gives the scroll back";
}

TEST_F(EnemyScriptTest, AnEnemyDestroyedWhileHoldingTheScrollLetsItGo) {
  SceneObject* holder = group();  // a formation removed with its members, say
  EnemyScript* enemy = makeEnemy({.parent = holder});
  enemy->shouldCameraStopScrolling = true;
  enemy->stopScrollingDelay = 0;
  enemy->Activate();
  tick();
  ASSERT_EQ(shipScript->camScrollHolder.size(), 1u);
  // Removing the parent takes the enemy along without hp loss or a death sequence, so letting go
  // must not depend on the enemy being shot down.
  eng::World::destroy(holder);
  tick();
  EXPECT_TRUE(shipScript->camScrollHolder.empty());
}

TEST_F(EnemyScriptTest, WakingAndRemovalAreReportedToEveryAncestor) {
  // The enemy sits two levels deep, in a slot inside a formation, so a report that went to the
  // direct parent alone would leave the outer probe at zero.
  SceneObject* formation = group();
  SceneObject* slot = eng::World::createObject("Slot", formation);
  MessageProbe* far = probeOn(formation);
  MessageProbe* near = probeOn(slot);
  EnemyScript* enemy = makeEnemy({.parent = slot});
  enemy->Activate();
  // The report goes out within this call, so the counts and the enemy's address are checked before
  // a tick goes by.
  enemy->DestroyFromPath();
  for (MessageProbe* p : {far, near}) {
    EXPECT_EQ(p->count("ChildBecameVisible"), 1);
    ASSERT_EQ(p->count("ChildBecameInvisible"), 1);
    EXPECT_EQ(eng::argAs<SceneObject*>(p->received.back().arg), &enemy->object()) << "the enemy itself";
  }
  tick();
}

// ---- leaving the view ------------------------------------------------------------------------

TEST_F(EnemyScriptTest, AnEnemyNeverWokenIsRemovedAtOnceWhenItLeavesTheViewAfterTheFirstFourSeconds) {
  // The time passes before the enemy is made, so that it faces the rule for later in the run
  // although it is itself new.
  run(4.1f);
  EnemyScript* enemy = makeEnemy({});
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  // The enemy is first left in view for two ticks, since it can only leave the view after having
  // been seen there.
  tick(2);
  enemy->transform().setPosition({5, 0, 0});
  tick(2);
  EXPECT_FALSE(enemyObject);
}

TEST_F(EnemyScriptTest, EarlyInTheRunALeavingEnemyIsLookedAtAgainAfterTheTimeSinceItWoke) {
  EnemyScript* enemy = makeEnemy({});
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  run(1.0f);
  enemy->transform().setPosition({5, 0, 0});
  tick();
  // It was awake for 1 s when it left, so the next look comes 1 s after that. At 0.9 s it must
  // still be there, and at 1.1 s it must be gone.
  run(0.9f);
  EXPECT_TRUE(enemyObject);
  run(0.2f);
  EXPECT_FALSE(enemyObject);
}

TEST_F(EnemyScriptTest, AnEnemyUnseenButInsideTheViewIsLookedAtEverySecondUntilItIsOutside) {
  EnemyScript* enemy = makeEnemy({});
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  run(1.0f);
  sprite(enemy)->setEnabled(false);  // unseen, still inside the view
  tick();
  run(2.5f);  // looked at after 1 s, and a second later
  EXPECT_TRUE(enemyObject);
  // The looks fall about 1, 2 and 3 s after it went unseen. Moved outside at 2.5 s, it is still
  // there at 2.9 s and gone by 3.1 s.
  enemy->transform().setPosition({0, 3, 0});
  run(0.4f);
  EXPECT_TRUE(enemyObject) << "the next look is a second after the last";
  run(0.2f);
  EXPECT_FALSE(enemyObject);
}

TEST_F(EnemyScriptTest, AnEnemyToldToStayIsNotRemovedWhenItLeavesTheView) {
  run(4.1f);
  EnemyScript* enemy = makeEnemy({});
  // Everything else is as for an enemy that would be removed at once, so this setting alone keeps
  // it.
  enemy->shouldDestroyWhenBecomingInvisible = false;
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  tick(2);
  enemy->transform().setPosition({5, 0, 0});
  run(2);
  EXPECT_TRUE(enemyObject);
}

// ---- removed once ------------------------------------------------------------------------------

TEST_F(EnemyScriptTest, DyingLongAfterWakingHidesTheShipButTheDeathSequenceStillRemovesItOnce) {
  SceneObject* parent = group();
  MessageProbe* parentProbe = probeOn(parent);
  EnemyScript* enemy = makeEnemy({.hp = 1, .scoreValue = 30, .parent = parent});
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  // After the first four seconds an enemy leaving the view is removed at once. Hiding the sprite
  // on death looks like leaving the view, so this is the time when the two removals could collide.
  run(4.5f);

  hit(enemy, 1);
  tick(2);  // hidden with the ship: it became invisible
  EXPECT_TRUE(enemyObject) << "the death sequence owns the removal";
  EXPECT_EQ(parentProbe->count("ChildBecameInvisible"), 0);
  run(1.1f);
  EXPECT_FALSE(enemyObject);
  // A single report shows that turning invisible did not add a second removal to the one of the
  // death sequence.
  EXPECT_EQ(parentProbe->count("ChildBecameInvisible"), 1);
  EXPECT_EQ(shipScript->score, 30);
}

TEST_F(EnemyScriptTest, APathEndAndLeavingTheViewWhileTheRemovalWaitsRemoveItOnce) {
  SceneObject* parent = group();
  MessageProbe* parentProbe = probeOn(parent);
  shipProbe->watched.push_back("EnemyDown");
  EnemyScript* enemy = makeEnemy({.hp = 1, .parent = parent});
  enemy->deathSound = tone("boom", 1.7f);  // the removal waits 1.5 s, past the death sequence's own
  enemy->messageToSendUponDeath = "EnemyDown";
  eng::Ref<SceneObject> enemyObject(&enemy->object());
  enemy->Activate();
  run(4.5f);

  // The end of the path asks for the removal first. The parent is told at once, while the object
  // itself stays until its sound has had its time.
  enemy->DestroyFromPath();
  tick();
  EXPECT_EQ(parentProbe->count("ChildBecameInvisible"), 1);
  // The enemy is already due for removal when it leaves the view, so this must start no second
  // one.
  enemy->transform().setPosition({5, 0, 0});
  tick(2);  // out of view
  enemy->DestroyFromPath();
  hit(enemy, 1);  // and shot down while it waits
  tick();
  EXPECT_TRUE(enemy->isDead);
  run(1.6f);
  EXPECT_FALSE(enemyObject);
  // The late hit still counted as a death and sent its message once, but none of the later events
  // told the parent again.
  EXPECT_EQ(parentProbe->count("ChildBecameInvisible"), 1);
  EXPECT_EQ(shipProbe->count("EnemyDown"), 1);
}

}  // namespace
}  // namespace starlane::test
