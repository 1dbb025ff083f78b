// Shots: what they hit by tag, the impact on ground, range and the view edge,
// pooled and copied removal, spreads and their sub-shots, the spawn check,
// the slot cadence, the shared lookups and the variants' flight.

#include "weapons/player_weapon_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "player/player_script.h"
#include "projectile_fixture.h"
#include "weapons/player_weapon_firing_at_direction_of_breed_script.h"
#include "weapons/player_weapon_firing_at_direction_script.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <variant>

namespace starlane::test {
namespace {

using eng::SceneObject;
using eng::Vec3;

// Takes single shots, pooled shots, copies and spreads from launch to removal, stepping frames and
// reading probes, flags and positions. How a shot was launched decides its end: Launch(true) marks
// it as pooled, so it is only deactivated and can be handed out again, while a copy is destroyed.
// Removal comes a frame after the flight has ended, hence the extra ticks before an object is
// checked. The derived fixtures reuse these helpers for the tag table, the spreads and the flight
// variants.
class PlayerWeaponScriptTest : public ProjectileTest {
 protected:
  // A player shot from a pool, handed out and launched as a weapon slot does it.
  PlayerWeaponScript* fireFromPool(ObjectPoolerScript* p, Vec3 at) {
    SceneObject* o = p->Spawn();
    if (!o) {
      // ASSERT_* works only in functions that return void, so the failure is recorded with
      // ADD_FAILURE and the null is returned by hand.
      ADD_FAILURE() << "the pool had no shot";
      return nullptr;
    }
    // The position comes first, because the flight starts from where the shot stands when it is
    // launched.
    o->transform().setPosition(at);
    auto* shot = o->getComponent<PlayerWeaponScript>();
    shot->Launch(true);
    return shot;
  }
  ObjectPoolerScript* shotPool(int amount = 2, eng::Vec2 direction = {1, 0}, float speed = 2) {
    ObjectPoolerScript* p =
        pool("Shots", addTemplate("Shot", shotObject("Shot", "PlayerBullet", direction, speed)), amount);
    tick();  // fills before the first frame
    return p;
  }
};

// ---- hits by tag -------------------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, APlayerShotDamagesAnEnemyAndItsParentsThenGoesBackToItsPool) {
  ObjectPoolerScript* shots = shotPool();
  SceneObject* group = eng::World::createObject("Group");
  group->addComponent<MessageProbe>();
  SceneObject* enemy = target("Enemy", "Enemy", {0.5f, 0, 0});
  // Parenting adds a second receiver: the group's probe must get the hit as well.
  enemy->setParent(group);

  PlayerWeaponScript* shot = fireFromPool(shots, {0, 0, 0});
  tickUntil([&] { return probe(enemy)->count(kHit) > 0; }, 60);

  ASSERT_EQ(probe(enemy)->count(kHit), 1);
  // The hit carries the shot itself as its argument and not a number.
  EXPECT_EQ(std::get<eng::Component*>(probe(enemy)->received[0].arg), shot);
  EXPECT_EQ(probe(group)->count(kHit), 1);
  EXPECT_FALSE(collider(shot)->enabled());
  EXPECT_FALSE(shot->isLaunched);
  EXPECT_TRUE(active(shot)) << "removal waits one frame";
  tick();
  EXPECT_FALSE(active(shot));
  EXPECT_EQ(shot->object().parent(), &shots->object()) << "a pooled shot is only deactivated";
  // The distance flown is back at 0, so the next flight does not begin with part of its range used
  // up.
  EXPECT_EQ(shot->distanceFromLaunchPosition, 0);
}

// One contact and its outcome. The target's name counts as well as its tag: BulletLimit and Rock
// are both Untagged, yet only the first one removes a player shot.
struct TagCase {
  const char* name;
  const char* shotTag;
  const char* targetName;
  const char* targetTag;
  const char* expectedMessage;  // null: nothing reaches the target
  bool removed;
  // GoogleTest finds this function by its name and signature and prints the case's name in
  // reports; without it the struct would appear as raw bytes.
  friend void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }
};

class ShotTagTest : public PlayerWeaponScriptTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ShotTagTest, TheShotsTagDecidesWhatItHits) {
  const TagCase& c = GetParam();
  SceneObject* other = target(c.targetName, c.targetTag, {0.3f, 0, 0});
  // In the cases with removed set the shot is destroyed during the run, and the Ref lets the
  // checks below see that instead of holding a dangling pointer.
  eng::Ref<PlayerWeaponScript> shot = liveShot({0, 0, 0}, c.shotTag, {1, 0}, 1);
  shot->damage = 7;
  shot->Launch(false);
  run(0.6f);  // well past the contact, still inside the range

  MessageProbe* p = probe(other);
  if (c.expectedMessage) {
    ASSERT_EQ(p->received.size(), 1u);
    EXPECT_EQ(p->received[0].message, c.expectedMessage);
    // The string_view makes this a comparison of text and not of pointers. Only the damage message
    // carries a float; the hit on an enemy has the shot as its argument, so reading a float from
    // it would be wrong.
    if (std::string_view(c.expectedMessage) == kDamage) {
      ASSERT_TRUE(std::holds_alternative<float>(p->received[0].arg));
      EXPECT_FLOAT_EQ(std::get<float>(p->received[0].arg), 7);
    }
  } else {
    EXPECT_TRUE(p->received.empty());
  }
  if (c.removed) {
    EXPECT_FALSE(shot) << "a copied shot is destroyed";
  } else {
    ASSERT_TRUE(active(shot.get()));
    EXPECT_TRUE(shot->isLaunched);
    // 0.6 s at speed 1 brings the shot to about x 0.6, clearly behind the target's centre at 0.3.
    EXPECT_GT(shot->transform().position().x, 0.5f) << "flies on";
  }
}

// The lambda at the end turns each case's name into the test's suffix, so a new name must be
// unique and fit into an identifier. Note the limit's row: it removes the shot without receiving a
// message.
INSTANTIATE_TEST_SUITE_P(
    Tags, ShotTagTest,
    ::testing::Values(TagCase{"PlayerShotOnEnemy", "PlayerBullet", "Enemy", "Enemy", kHit, true},
                      TagCase{"PlayerShotOnShip", "PlayerBullet", "Ship", "Player", nullptr, false},
                      TagCase{"PlayerShotOnLimit", "PlayerBullet", "BulletLimit", "Untagged", nullptr, true},
                      TagCase{"EnemyShotOnShip", "EnemyBullet", "Ship", "Player", kDamage, true},
                      TagCase{"EnemyShotOnEnemy", "EnemyBullet", "Enemy", "Enemy", nullptr, false},
                      TagCase{"EnemyShotIgnoresTheLimit", "EnemyBullet", "BulletLimit", "Untagged", nullptr, false},
                      TagCase{"UntaggedObjectIsIgnored", "PlayerBullet", "Rock", "Untagged", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWeaponScriptTest, AShotThatTouchesADeadEnemyLosesItsColliderButFliesOn) {
  SceneObject* dead = target("Enemy", "Enemy", {0.3f, 0, 0});
  dead->getComponent<EnemyScript>()->isDead = true;
  // The second way of not being a live enemy: the tag is right but there is no EnemyScript. This
  // target sits 0.6 higher, so each shot meets only its own.
  SceneObject* bare = target("Armour", "Enemy", {0.3f, 0.6f, 0}, /*withEnemyScript=*/false);

  PlayerWeaponScript* first = liveShot({0, 0, 0});
  PlayerWeaponScript* second = liveShot({0, 0.6f, 0});
  first->Launch(false);
  second->Launch(false);
  run(0.5f);

  for (PlayerWeaponScript* shot : {first, second}) {
    EXPECT_TRUE(shot->isLaunched);
    // With the collider off, a shot that flies on can touch nothing further along its way.
    EXPECT_FALSE(collider(shot)->enabled());
    EXPECT_GT(shot->transform().position().x, 0.45f);
  }
  EXPECT_TRUE(probe(dead)->received.empty());
  EXPECT_TRUE(probe(bare)->received.empty());
}

TEST_F(PlayerWeaponScriptTest, AShotThatIsNotDestroyedUponHitDamagesEveryEnemyItEnters) {
  SceneObject* a = target("A", "Enemy", {0.4f, 0, 0});
  SceneObject* b = target("B", "Enemy", {1.0f, 0, 0});
  PlayerWeaponScript* shot = liveShot({0, 0, 0}, "PlayerBullet", {1, 0}, 2);
  // With this off, a hit neither ends the flight nor switches the collider off. At speed 2 the
  // shot covers 1.6 units in 0.8 s and so passes A at 0.4 and B at 1.0.
  shot->shouldBeDestroyedUponHit = false;
  shot->Launch(false);
  run(0.8f);

  EXPECT_EQ(probe(a)->count(kHit), 1);
  EXPECT_EQ(probe(b)->count(kHit), 1);
  EXPECT_TRUE(shot->isLaunched);
  EXPECT_TRUE(collider(shot)->enabled());
}

TEST_F(PlayerWeaponScriptTest, AShotWithoutSpriteOrNotLaunchedIgnoresContacts) {
  // The enemy and both shots share one spot and nothing moves, so they overlap from the start;
  // only the missing sprite and the missing launch can explain why no message arrives.
  SceneObject* enemy = target("Enemy", "Enemy", {0, 0, 0});
  PlayerWeaponScript* unseen = liveShot({0, 0, 0}, "PlayerBullet", {0, 0}, 0, /*withSprite=*/false);
  unseen->Launch(false);
  liveShot({0, 0, 0}, "PlayerBullet", {0, 0}, 0);  // never launched
  run(0.2f);
  EXPECT_TRUE(probe(enemy)->received.empty());
  EXPECT_TRUE(unseen->isLaunched);
}

// ---- ground and impacts --------------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, AShotOnGroundLeavesAnImpactThatGoesBackToItsPool) {
  ObjectPoolerScript* impacts = impactPool(2, false, 0.25f);
  target("Ground", "Ground", {0.5f, 0, 0}, true, {0.2f, 2});
  PlayerWeaponScript* shot = liveShot({0, 0, 0}, "PlayerBullet", {1, 0}, 2);
  tick();  // the shot finds the impact pool, the pool fills
  // Launched as pooled although no pool holds it: the shot is then only deactivated, and the plain
  // pointer stays valid for the checks after its removal.
  shot->Launch(true);

  tickUntil([&] { return !shot->isLaunched; }, 60);
  SceneObject* impact = shot->impactClone.get();
  ASSERT_NE(impact, nullptr);
  // The impact must be the pool's own first object and not a new copy, otherwise handing it back
  // would mean nothing.
  EXPECT_EQ(impact, impacts->pooledObjects[0].get());
  EXPECT_TRUE(active(impact));
  EXPECT_FLOAT_EQ(impact->transform().position().x, shot->transform().position().x);
  EXPECT_FALSE(impact->getComponent<ImpactScript>()->bombImpact);
  tick();
  EXPECT_FALSE(active(shot));

  // The end of the impact's animation hands it back.
  const int frames = tickUntil([&] { return !active(impact); }, 60);
  // 0.25 s of animation is 15 frames at 60 a second. The two bounds leave some room, yet an impact
  // that vanishes at once or lingers fails.
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 20);
  EXPECT_EQ(impacts->Spawn(), impact) << "free in its pool again";
}

TEST_F(PlayerWeaponScriptTest, ABombShotLeavesABombImpactAndAGroundIgnoringShotFliesThrough) {
  impactPool();
  target("Ground", "Ground", {0.5f, 0, 0}, true, {0.2f, 3});
  // The bomb is destroyed later in the test and is therefore held by a Ref; the other shot
  // survives, so a plain pointer will do for it.
  eng::Ref<PlayerWeaponScript> bomb = liveShot({0, 0.5f, 0});
  PlayerWeaponScript* through = liveShot({0, -0.5f, 0});
  bomb->type = PlayerWeaponScript::kTypeBomb;
  through->type = PlayerWeaponScript::kTypeIgnoresGround;
  tick();
  bomb->Launch(false);
  through->Launch(false);
  tickUntil([&] { return !bomb->isLaunched; }, 60);

  // Taken now, because the bomb and its impactClone field are gone a few ticks later while the
  // impact lives on.
  eng::Ref<SceneObject> impact = bomb->impactClone;
  ASSERT_TRUE(impact);
  EXPECT_TRUE(impact->getComponent<ImpactScript>()->bombImpact);
  tick();
  EXPECT_TRUE(impact->getComponent<eng::Animator>()->getBool("Bomb_Bool")) << "the bomb variant once seen";
  tick();
  EXPECT_FALSE(bomb);

  run(0.5f);
  EXPECT_TRUE(through->isLaunched);
  EXPECT_EQ(through->impactClone.get(), nullptr);
  // The ground is 0.2 wide around x 0.5 and ends at 0.6, so 0.75 is well beyond it.
  EXPECT_GT(through->transform().position().x, 0.75f) << "past the ground";
}

TEST_F(PlayerWeaponScriptTest, WithoutAnImpactToShowTheShotIsStillRemoved) {
  // A shot looks for its impact pool when it starts. This one starts too early and stays without,
  // even though a pool is added further down.
  PlayerWeaponScript* noPool = liveShot({0, 0.4f, 0});
  tick();  // starts while the level has no impact pool

  // A pool whose only impact is in use (for a long while) and may not grow.
  ObjectPoolerScript* impacts = impactPool(1, false, 10);
  tick();
  // Takes the pool's only impact. Its animation lasts 10 s, so it cannot come back during the 0.6
  // s run.
  ASSERT_NE(impacts->Spawn(), nullptr);
  PlayerWeaponScript* exhausted = liveShot({0, -0.4f, 0});
  tick();

  // One small ground for each shot, at its own height; 0.2 tall, neither reaches into the other
  // shot's path.
  target("Ground", "Ground", {0.4f, 0.4f, 0}, true, {0.2f, 0.2f});
  target("Ground", "Ground", {0.4f, -0.4f, 0}, true, {0.2f, 0.2f});
  noPool->Launch(true);
  exhausted->Launch(true);
  // The capture may start after the launches, since the empty pool is asked only on contact, which
  // happens in the run below.
  eng::test::LogCapture log;
  run(0.6f);
  EXPECT_FALSE(noPool->impactPool);
  EXPECT_FALSE(active(noPool));
  EXPECT_FALSE(active(exhausted));
  EXPECT_EQ(exhausted->impactClone.get(), nullptr);
  EXPECT_TRUE(log.contains("no more in pool"));
}

TEST_F(PlayerWeaponScriptTest, EachWeaponLeavesItsOwnImpactAndFallsBackToTheSharedOne) {
  ObjectPoolerScript* shared = impactPool();
  auto own = std::make_unique<SceneObject>("ImpactLance");
  own->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("impact_0");
  own->addComponent<ImpactScript>();
  own->addComponent<eng::Animator>()->controller = impactAnimation(0.25f);
  ObjectPoolerScript* lance = pool("ObjectPool ImpactLance", addTemplate("ImpactLance", std::move(own)), 2);
  target("Ground", "Ground", {0.5f, 0, 0}, true, {0.2f, 3});

  struct Case {
    const char* poolName;
    ObjectPoolerScript* expected;
  };
  // The three outcomes of the lookup: the weapon's own pool, the shared pool asked for by name,
  // and a name that no pool in the level bears, which ends at the shared pool too.
  const Case cases[] = {{"ObjectPool ImpactLance", lance},
                        {PlayerWeaponScript::kSharedImpactPool, shared},
                        {"ObjectPool ImpactMissing", shared}};  // a level without the weapon's own pool
  std::vector<PlayerWeaponScript*> shots;
  // The shots start at 0.8, 0 and -0.8, all within the height of the ground, which reaches from
  // -1.5 to 1.5.
  float y = 0.8f;
  for (const Case& c : cases) {
    PlayerWeaponScript* shot = liveShot({0, y, 0}, "PlayerBullet", {1, 0}, 2);
    // The name has to be set before the first tick, in which the shot starts and looks its pool
    // up.
    shot->impactPoolName = c.poolName;
    shots.push_back(shot);
    y -= 0.8f;
  }
  // Opened before that tick, so that the report about the missing pool is caught.
  eng::test::LogCapture log;
  tick();
  for (PlayerWeaponScript* shot : shots) shot->Launch(true);
  tickUntil([&] { return std::none_of(shots.begin(), shots.end(), [](auto* s) { return s->isLaunched; }); }, 60);

  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(cases[i].poolName);
    EXPECT_EQ(shots[i]->impactPool.get(), cases[i].expected);
    ASSERT_TRUE(shots[i]->impactClone);
    const auto& taken = cases[i].expected->pooledObjects;
    // Being listed in pooledObjects proves which pool the impact came from. The index is left
    // open, because two of the shots take their impacts from the shared pool.
    EXPECT_NE(std::find_if(taken.begin(), taken.end(), [&](const auto& o) { return o.get() == shots[i]->impactClone.get(); }),
              taken.end());
  }
  EXPECT_TRUE(log.contains("ObjectPool ImpactMissing")) << "the missing pool is named for the level's maker";
}

// ---- range and the view --------------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, AShotIsRemovedOnceItHasFlownThreeUnitsEvenOnScreen) {
  // Diagonal within the view: 3 units from (-1.5, -1) end near (0.62, 1.12).
  PlayerWeaponScript* shot = liveShot({-1.5f, -1.0f, 0}, "PlayerBullet", {1, 1}, 1);
  shot->Launch(true);
  const Vec3 start = shot->transform().position();
  // The direction is not normalised: {1, 1} at speed 1 covers about 1.41 units a second, so the 3
  // units take some 2.1 s. The 600 frames are only a stop for a shot that never ends.
  tickUntil([&] { return !shot->isLaunched; }, 600);
  const float flown = Vec3::distance(shot->transform().position(), start);
  EXPECT_GT(flown, PlayerWeaponScript::kRange);
  // The flight ends on the first frame beyond the range, so the shot overshoots by at most about
  // one step, some 0.02 units at 60 frames a second.
  EXPECT_LT(flown, PlayerWeaponScript::kRange + 0.05f);
  auto* sprite = shot->object().getComponent<eng::SpriteRenderer>();
  EXPECT_TRUE(sprite->isVisible()) << "removed by range, not by the view";
}

TEST_F(PlayerWeaponScriptTest, APooledShotReturnsToItsPoolAtTheEdgeOfTheView) {
  ObjectPoolerScript* shots = shotPool(1, {1, 0}, 3);
  PlayerWeaponScript* shot = fireFromPool(shots, {1.8f, 0, 0});
  tickUntil([&] { return !active(shot); }, 120);
  EXPECT_FALSE(active(shot));
  // Inactive but not waiting for destruction tells a return to the pool from the end of a copy.
  EXPECT_FALSE(shot->object().destroyPending());
  EXPECT_LT(Vec3::distance(shot->transform().position(), {1.8f, 0, 0}), 1.0f) << "well before the range";
  EXPECT_EQ(shots->Spawn(), &shot->object());
}

TEST_F(PlayerWeaponScriptTest, ACopiedShotIsDestroyedWhenItLeavesTheView) {
  SceneObject* tpl = addTemplate("EnemyShot", shotObject("EnemyShot", "EnemyBullet", {-1, 0}, 3));
  PlayerWeaponScript* shot = tpl->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({-1.8f, 0, 0}, {});
  eng::Ref<SceneObject> copy = &shot->object();
  tickUntil([&] { return !copy; }, 120);
  EXPECT_FALSE(copy);
}

// ---- copies from a template ----------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, LaunchFromTemplateLaunchesACopyAtTheOriginWithTheRotation) {
  SceneObject* tpl = addTemplate("EnemyShot", shotObject("EnemyShot", "EnemyBullet", {-1, 0}, 2));
  auto* original = tpl->getComponent<PlayerWeaponScript>();
  // Set on the template before the copy is made; the copy has to bring the 3 along.
  original->damage = 3;
  PlayerWeaponScript* shot = original->LaunchFromTemplate({0.5f, 0.25f, 0}, {0, 0, 30});

  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot, original);
  EXPECT_EQ(shot->object().name(), "EnemyShot(Clone)");
  EXPECT_TRUE(shot->isLaunched);
  EXPECT_FALSE(shot->isFromPool);
  EXPECT_FLOAT_EQ(shot->damage, 3);
  EXPECT_EQ(shot->launchPosition, Vec3(0.5f, 0.25f, 0));
  EXPECT_FLOAT_EQ(shot->transform().eulerAngles().z, 30);
  EXPECT_FALSE(original->isLaunched);
}

TEST_F(PlayerWeaponScriptTest, OnlyAShotInFlightIsRemovedAndOnlyOnce) {
  SceneObject* tpl = addTemplate("Shot", shotObject("Shot", "PlayerBullet", {0, 0}, 0));
  PlayerWeaponScript* shot = tpl->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({}, {});
  SceneObject* parent = eng::World::createObject("Holder");
  auto* holder = parent->addComponent<PlayerWeaponScript>();
  // A shot that ends reports OnSubBulletDestroyed to its parent, so the number of reports on this
  // probe tells how often the removal really ran.
  auto* reports = parent->addComponent<MessageProbe>();
  shot->object().setParent(parent);
  holder->isFromPool = false;

  // Three requests fall into one frame, two as routines and one through DestroyWeapon. They must
  // lead to a single report, or a spread would count one sub-shot several times.
  shot->startRoutine(shot->DestroyObject());
  shot->startRoutine(shot->DestroyObject());
  shot->DestroyWeapon();
  tick(3);
  EXPECT_EQ(reports->count("OnSubBulletDestroyed"), 1);

  // A shot that is not in flight (a slot template in the scene) is left alone.
  PlayerWeaponScript* idle = liveShot({});
  idle->DestroyWeapon();
  tick(2);
  EXPECT_TRUE(active(idle));
}

// ---- spreads ------------------------------------------------------------------------------

class SpreadTest : public PlayerWeaponScriptTest {
 protected:
  // A parent shot with two sub-shots at (0, +-0.1), flying up-right and
  // down-right; the parent itself does not move.
  SceneObject* spreadTemplate() {
    auto parent = shotObject("Spread", "PlayerBullet", {0, 0}, 0);
    // Counts the reports that the sub-shots send up when they end.
    parent->addComponent<MessageProbe>();
    const float ys[] = {0.1f, -0.1f};
    for (int i = 0; i < 2; ++i) {
      auto sub = shotObject(i == 0 ? "Up" : "Down", "PlayerBullet", {1, ys[i] > 0 ? 2.0f : -2.0f}, 1);
      // These local offsets are the layout that a pooled spread returns to at its next launch.
      sub->transform().setLocalPosition({0, ys[i], 0});
      parent->addChildQuiet(std::move(sub));
    }
    return addTemplate("Spread", std::move(parent));
  }
  // Children keep the order in which they were added: 0 is Up, 1 is Down.
  static SceneObject* sub(PlayerWeaponScript* spread, int i) {
    return spread->object().child(static_cast<std::size_t>(i));
  }
};

TEST_F(SpreadTest, APooledSpreadEndsTheFrameAfterItsLastSubShotAndFliesAgainFromItsLayout) {
  // A single spread and no growth, so the second shot of this test must be the same object.
  ObjectPoolerScript* spreads = pool("Spreads", spreadTemplate(), 1, false);
  tick();
  PlayerWeaponScript* spread = fireFromPool(spreads, {-0.5f, 0, 0});
  ASSERT_EQ(spread->subBulletsCount, 2);
  ASSERT_EQ(spread->subBullets.size(), 2u);
  auto* reports = spread->object().getComponent<MessageProbe>();

  // Both leave the view (top and bottom) at the same speed.
  tickUntil([&] { return !active(sub(spread, 0)); }, 120);
  EXPECT_FALSE(active(sub(spread, 1)));
  EXPECT_EQ(reports->count("OnSubBulletDestroyed"), 2);
  EXPECT_EQ(spread->subBullets.size(), 2u) << "a pooled spread keeps its list";
  EXPECT_TRUE(spread->isLaunched);
  // The end takes two steps: this tick ends the flight, and the next one deactivates the spread.
  tick();
  EXPECT_FALSE(spread->isLaunched);
  tick();
  EXPECT_FALSE(active(spread));

  // Handed out again, the whole spread flies from its recorded layout.
  ASSERT_EQ(fireFromPool(spreads, {0, 0.2f, 0}), spread);
  EXPECT_TRUE(active(sub(spread, 0)));
  EXPECT_TRUE(active(sub(spread, 1)));
  // The sub-shots ended their first flight at the edge of the view. If their local positions were
  // not put back, the second flight would start out there.
  EXPECT_EQ(sub(spread, 0)->transform().localPosition(), Vec3(0, 0.1f, 0));
  EXPECT_EQ(sub(spread, 1)->transform().localPosition(), Vec3(0, -0.1f, 0));
  EXPECT_TRUE(sub(spread, 0)->getComponent<PlayerWeaponScript>()->isLaunched);
  tick(5);
  // Launched at y 0.2, the sub-shots start at 0.3 and 0.1. After a few frames Up must be above its
  // start and Down below its own, which shows that both are flying again.
  EXPECT_GT(sub(spread, 0)->transform().position().y, 0.3f);
  EXPECT_LT(sub(spread, 1)->transform().position().y, 0.1f);
}

TEST_F(SpreadTest, ACopiedSpreadForgetsEachSubShotAndIsDestroyedAfterTheLast) {
  PlayerWeaponScript* spread = spreadTemplate()->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({}, {});
  eng::Ref<SceneObject> up = sub(spread, 0);
  eng::Ref<SceneObject> down = sub(spread, 1);
  eng::Ref<SceneObject> parent = &spread->object();

  // One sub-shot hits an enemy and goes; the other flies on.
  target("Enemy", "Enemy", {0.15f, 0.4f, 0});
  // Up flies from (0, 0.1) along (1, 2) at speed 1. After 0.15 s it is at (0.15, 0.4), where the
  // enemy stands, while Down is at (0.15, -0.4) and untouched.
  tickUntil([&] { return !up; }, 60);
  EXPECT_FALSE(up);
  // A copied sub-shot is destroyed for good, so its entry has to leave the list; a pooled spread
  // keeps its entries because they will fly again.
  ASSERT_EQ(spread->subBullets.size(), 1u);
  EXPECT_EQ(&spread->subBullets[0]->object(), down.get());
  EXPECT_EQ(spread->subBulletsCount, 2) << "the count made when created does not shrink";

  tickUntil([&] { return !down; }, 120);
  EXPECT_TRUE(spread->subBullets.empty());
  tickUntil([&] { return !parent; }, 5);
  EXPECT_FALSE(parent);
}

TEST_F(SpreadTest, ASubShotsMotionAddsToItsParents) {
  auto parent = shotObject("Spread", "PlayerBullet", {1, 0}, 1);
  auto child = shotObject("Sub", "PlayerBullet", {0, 1}, 1);
  parent->addChildQuiet(std::move(child));
  PlayerWeaponScript* spread =
      addTemplate("Spread", std::move(parent))->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({}, {});
  // In 0.5 s the parent carries the child 0.5 to the right while the child's own flight adds 0.5
  // upwards, so it ends near (0.5, 0.5).
  run(0.5f);
  const Vec3 p = sub(spread, 0)->transform().position();
  EXPECT_NEAR(p.x, 0.5f, 0.02f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

TEST_F(SpreadTest, OnChildBecameInvisibleEndsASpreadOnlyWhenNoSubShotIsActive) {
  PlayerWeaponScript* spread = spreadTemplate()->getComponent<PlayerWeaponScript>()->LaunchFromTemplate({}, {});
  spread->OnChildBecameInvisible();
  EXPECT_TRUE(spread->isLaunched);
  // Switched off by hand, so that the same call as above now finds no active sub-shot and ends the
  // flight at once, without a tick.
  sub(spread, 0)->setActive(false);
  sub(spread, 1)->setActive(false);
  spread->OnChildBecameInvisible();
  EXPECT_FALSE(spread->isLaunched);
}

// ---- the spawn check ----------------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, AShotHandedOutAgainIsCheckedForVisibilityAfterOneFrame) {
  // With one shot in the pool, each later launch reuses the one whose collider the hit has
  // switched off.
  ObjectPoolerScript* shots = shotPool(1, {1, 0}, 1);
  SceneObject* enemy = target("Enemy", "Enemy", {0.3f, 0, 0});
  PlayerWeaponScript* shot = fireFromPool(shots, {0, 0, 0});
  tickUntil([&] { return !active(shot); }, 60);
  ASSERT_EQ(probe(enemy)->count(kHit), 1);
  ASSERT_FALSE(collider(shot)->enabled());
  enemy->setActive(false);

  // In view: the collider the hit switched off is back after a frame.
  ASSERT_EQ(fireFromPool(shots, {0, 0.5f, 0}), shot);
  EXPECT_FALSE(collider(shot)->enabled());
  tick();
  EXPECT_TRUE(collider(shot)->enabled());
  EXPECT_TRUE(active(shot));
  shot->DestroyWeapon();
  tick(2);
  ASSERT_FALSE(active(shot));

  // Out of view: removed at once, although nothing saw it leave.
  ASSERT_EQ(fireFromPool(shots, {10, 0, 0}), shot);
  // One frame at speed 1 is far short of the 3 unit range, so only the visibility check can have
  // ended this flight.
  tick();
  EXPECT_FALSE(shot->isLaunched);
  tick();
  EXPECT_FALSE(active(shot));
}

// ---- cadence and shared lookups --------------------------------------------------------------

TEST_F(PlayerWeaponScriptTest, TheSlotCadenceFinishesStrictlyAfterTheDelay) {
  PlayerWeaponScript* tpl = liveShot({}, "PlayerBullet");
  tpl->shootDelay = 0.5f;
  EXPECT_TRUE(tpl->HasDelayFinished()) << "never fired";
  // Moves the clock on before a shot is recorded: enabling leaves lastShotTime at 0, so a shot
  // recorded at time 0 would look the same as none.
  run(1.0f);
  tpl->RecordLastShotTime();
  EXPECT_FLOAT_EQ(tpl->lastShotTime, eng::Time::time());
  EXPECT_FALSE(tpl->HasDelayFinished());
  // Written by hand, because frame steps would hardly land on the limit itself. With a shootDelay
  // of 0.5 s, 0.50 s must fail and 0.51 s must pass.
  tpl->lastShotTime = eng::Time::time() - 0.5f;
  EXPECT_FALSE(tpl->HasDelayFinished()) << "exactly the delay is not enough";
  tpl->lastShotTime = eng::Time::time() - 0.51f;
  EXPECT_TRUE(tpl->HasDelayFinished());
  tpl->RecordLastShotTime();
  tpl->ResetLastShotTime();
  EXPECT_TRUE(tpl->HasDelayFinished());

  tpl->RecordLastShotTime();
  tpl->object().setActive(false);
  tpl->object().setActive(true);
  EXPECT_EQ(tpl->lastShotTime, 0) << "every enabling resets the cadence";
}

TEST_F(PlayerWeaponScriptTest, TheFirstShotFillsTheSharedLookupsAndALevelStartEmptiesThem) {
  SceneObject* ship = eng::World::createObject("Ship");
  ship->setTag("Player");
  auto* shipScript = ship->addComponent<PlayerScript>();
  // One shot is enough, as its start fills the static lookups that all shots share.
  liveShot({});
  tick();
  EXPECT_EQ(PlayerWeaponScript::cam.get(), eng::Camera::main());
  EXPECT_EQ(PlayerWeaponScript::player.get(), ship);
  EXPECT_EQ(PlayerWeaponScript::playerScript.get(), shipScript);

  // Being static, the lookups do not go away with the level's objects, so a level start has to
  // empty them explicitly.
  PlayerWeaponScript::ResetStaticVariables();
  EXPECT_FALSE(PlayerWeaponScript::cam);
  EXPECT_FALSE(PlayerWeaponScript::player);
  EXPECT_FALSE(PlayerWeaponScript::playerScript);
}

// ---- variants ------------------------------------------------------------------------------

struct FlightCase {
  const char* name;
  int variant;  // 0 base, 1 along its rotation, 2 the breeding enemy's
  float rotationZ;
  eng::Vec2 direction;
  eng::Vec2 expectedStep;  // after 0.5 s at speed 1
  friend void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }
};

class ShotFlightTest : public PlayerWeaponScriptTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ShotFlightTest, EachVariantTurnsItsDirectionItsOwnWay) {
  const FlightCase& c = GetParam();
  PlayerWeaponScript* shot = nullptr;
  // The script type is a template argument and must be known when compiling, so the case's variant
  // number is turned into three separate calls.
  if (c.variant == 0) shot = liveShot<PlayerWeaponScript>({}, "EnemyBullet", c.direction);
  if (c.variant == 1) shot = liveShot<PlayerWeaponFiringAtDirectionScript>({}, "EnemyBullet", c.direction);
  if (c.variant == 2) shot = liveShot<PlayerWeaponFiringAtDirectionOfBreedScript>({}, "EnemyBullet", c.direction);
  shot->transform().setEulerAngles({0, 0, c.rotationZ});
  shot->Launch(false);
  run(0.5f);
  const Vec3 p = shot->transform().position();
  EXPECT_NEAR(p.x, c.expectedStep.x, 0.01f);
  EXPECT_NEAR(p.y, c.expectedStep.y, 0.01f);
  EXPECT_EQ(shot->direction, c.direction) << "the field is left as it was set";
}

// The x or y share of 0.5 units flown along a 45 degree diagonal, about 0.354.
constexpr float kHalfDiag = 0.5f * 0.70710678f;
// For the breed rows, {1, 0} turned clockwise by 135 degrees points down-left, which gives
// (-0.354, -0.354) after 0.5 s. A rotation of 90 degrees on top turns that to down-right, (0.354,
// -0.354).
INSTANTIATE_TEST_SUITE_P(
    Variants, ShotFlightTest,
    ::testing::Values(FlightCase{"BaseIgnoresRotation", 0, 90, {1, 0}, {0.5f, 0}},
                      FlightCase{"BaseDirectionLengthScalesSpeed", 0, 0, {2, 0}, {1.0f, 0}},
                      FlightCase{"AlongItsRotation", 1, 90, {1, 0}, {0, 0.5f}},
                      FlightCase{"AlongItsRotationUnrotated", 1, 0, {0, -1}, {0, -0.5f}},
                      FlightCase{"BreedTurnsBy135", 2, 0, {1, 0}, {-kHalfDiag, -kHalfDiag}},
                      FlightCase{"BreedTurnsThenRotates", 2, 90, {1, 0}, {kHalfDiag, -kHalfDiag}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerWeaponScriptTest, TheLaunchSoundPlaysWhereEachVariantAllowsIt) {
  eng::installAudio(engine(), true);
  SceneObject* fxObject = eng::World::createObject("SoundFX");
  fxObject->addComponent<eng::AudioSource>();
  auto* fx = fxObject->addComponent<SoundFxManager>();
  tick();

  // 1000 silent samples at 1000 a second last one second, so the clip cannot have run out when it
  // is checked right after the launch.
  eng::synth::PcmBuffer pcm;
  pcm.sampleRate = 1000;
  pcm.channels = 1;
  pcm.samples.assign(1000, 0);
  const eng::AudioClipRef zap = eng::AudioClipRef::fromPcm("zap", std::move(pcm));

  struct Case {
    PlayerWeaponScript* shot;
    bool plays;
  };
  // The base shot sounds even without a sprite, while the variant that flies along its rotation
  // needs one.
  const Case cases[] = {
      {liveShot<PlayerWeaponScript>({}, "PlayerBullet", {0, 0}, 0, false), true},
      {liveShot<PlayerWeaponFiringAtDirectionScript>({}, "PlayerBullet", {0, 0}, 0, false), false},
      {liveShot<PlayerWeaponFiringAtDirectionScript>({}, "PlayerBullet", {0, 0}, 0, true), true},
  };
  for (const Case& c : cases) {
    // Without this the clip from the first case would still be playing, and the second case, which
    // expects silence, would fail.
    fx->StopAllSounds();
    c.shot->weaponSound = zap;
    c.shot->Launch(false);
    EXPECT_EQ(fx->IsPlaying(zap), c.plays) << c.shot->typeName() << " with sprite " << bool(c.shot->mySpriteRdr);
  }
}

}  // namespace
}  // namespace starlane::test
