// Object pools: filling before the first frame, handing out the oldest free
// copy, growing or refusing when every copy is in use, and the three warnings.

#include "core/object_pooler_script.h"

#include "core/level_reset.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <memory>
#include <vector>

namespace starlane {
namespace {

using eng::SceneObject;

// Sits on the pooled template; shows whether the copy's enable step has run.
class EnableProbe : public eng::Component {
  STARLANE_COMPONENT(EnableProbe, eng::Component)
 public:
  // Counts activations instead of holding a flag, so a test can tell one further enable from an
  // earlier one.
  int enables = 0;
  void onEnable() override { ++enables; }
};

// Each test starts from an empty scene with one registered template. The pools are made per test
// by makePool, because their amount and growth setting are what varies.
class ObjectPoolerScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    auto tpl = std::make_unique<SceneObject>("EnemyBullet");
    tpl->addComponent<EnableProbe>();
    // Ownership of the template moves into the engine's template store. The fixture keeps only the
    // pointer that add returns, so it must not delete it.
    bullet = engine().templates().add("EnemyBullet", std::move(tpl));
  }
  // A pool object as a scene holds it, filled by its first frame.
  ObjectPoolerScript* makePool(int amount, bool canGrow, bool withTemplate = true) {
    SceneObject* o = eng::World::createObject("ObjectPool EnemyBullets");
    auto* pool = o->addComponent<ObjectPoolerScript>();
    pool->id = "bullets";
    pool->amount = amount;
    pool->canGrow = canGrow;
    if (withTemplate) pool->pooledObject = bullet;
    // All settings have to be in place before this tick, because it is what fills the pool. An
    // amount or template assigned afterwards would miss the filling.
    tick();
    return pool;
  }
  // Takes a snapshot in list order, so a test can still compare against it after the pool has
  // grown or dropped its list. The pointers are plain ones and keep no copy alive.
  static std::vector<SceneObject*> copies(const ObjectPoolerScript& pool) {
    std::vector<SceneObject*> out;
    for (const auto& r : pool.pooledObjects) out.push_back(r.get());
    return out;
  }
  SceneObject* bullet = nullptr;
};

TEST_F(ObjectPoolerScriptTest, FillingMakesInactiveChildCopiesBeforeTheFirstFrame) {
  ObjectPoolerScript* pool = makePool(3, true);
  ASSERT_EQ(pool->pooledObjects.size(), 3u);
  for (SceneObject* c : copies(*pool)) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->parent(), &pool->object());
    EXPECT_EQ(c->name(), "EnemyBullet(Clone)");
  }
}

TEST_F(ObjectPoolerScriptTest, AGrowingPoolAppendsCopiesAtTheSceneTop) {
  ObjectPoolerScript* pool = makePool(3, true);
  const std::vector<SceneObject*> filled = copies(*pool);
  // Nothing is deactivated between the calls, so each one has to move on to the next entry. After
  // three calls every filled copy is in use and the next Spawn must grow the pool.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->Spawn(), filled[static_cast<std::size_t>(i)]);

  SceneObject* fourth = pool->Spawn();
  SceneObject* fifth = pool->Spawn();
  ASSERT_NE(fourth, nullptr);
  ASSERT_NE(fifth, nullptr);
  EXPECT_NE(fourth, fifth);
  // Grown copies differ from the filled ones here: those are children of the pool object, these
  // have no parent.
  EXPECT_EQ(fourth->parent(), nullptr);
  EXPECT_TRUE(fourth->activeInHierarchy());
  EXPECT_EQ(pool->pooledObjects.size(), 5u);
  // Three filled copies take indices 0 to 2 and the two grown ones 3 and 4, so the fifth is last
  // in the list.
  EXPECT_EQ(copies(*pool)[4], fifth);
}

TEST_F(ObjectPoolerScriptTest, AFullPoolThatMayNotGrowRefusesWithAWarning) {
  ObjectPoolerScript* pool = makePool(2, false);
  pool->Spawn();
  pool->Spawn();
  // Capturing starts after the two successful spawns, so the warning found below belongs to the
  // refused third call.
  eng::test::LogCapture logs;
  EXPECT_EQ(pool->Spawn(), nullptr);
  EXPECT_TRUE(logs.contains("(ObjectPoolerScript bullets) no more in pool on \"ObjectPool EnemyBullets\""));
  EXPECT_EQ(pool->pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolerScriptTest, AReturnedCopyIsHandedOutBeforeLaterOnes) {
  ObjectPoolerScript* pool = makePool(3, true);
  // Five spawns from a pool of three leave indices 0 to 2 filled, 3 and 4 grown, and all of them
  // in use.
  for (int i = 0; i < 5; ++i) pool->Spawn();
  const std::vector<SceneObject*> all = copies(*pool);
  all[3]->setActive(false);  // a grown copy comes back first...
  all[1]->setActive(false);  // ...but the older one is preferred
  // The choice goes by position in the list, not by the time of return: index 1 comes out before
  // index 3 although it was freed later. Both are reused, so the size stays at 5.
  EXPECT_EQ(pool->Spawn(), all[1]);
  EXPECT_EQ(pool->Spawn(), all[3]);
  EXPECT_EQ(pool->pooledObjects.size(), 5u);
}

TEST_F(ObjectPoolerScriptTest, AHandedOutCopyHasRunItsEnableStepAndKeepsItsPlace) {
  ObjectPoolerScript* pool = makePool(1, false);
  SceneObject* c = pool->Spawn();
  auto* probe = c->getComponent<EnableProbe>();
  // The count is taken as a baseline instead of being assumed to be 1, so the test does not depend
  // on how many enables making the copy causes.
  const int enablesAfterFirstSpawn = probe->enables;
  c->transform().setPosition({4, 2, 0});
  // Deactivating a copy is all it takes to give it back; there is no separate return call.
  c->setActive(false);
  EXPECT_EQ(pool->Spawn(), c);
  EXPECT_EQ(probe->enables, enablesAfterFirstSpawn + 1);
  EXPECT_EQ(c->transform().position(), (eng::Vec3{4, 2, 0}));  // the caller places it
}

TEST_F(ObjectPoolerScriptTest, AnAmountOfZeroFailsEveryTimeEvenWhenGrowing) {
  // Growing is allowed in both rounds, which shows that the amount is checked before growth is
  // considered.
  for (int amount : {0, -2}) {
    ObjectPoolerScript* pool = makePool(amount, true);
    EXPECT_TRUE(pool->pooledObjects.empty());
    eng::test::LogCapture logs;
    EXPECT_EQ(pool->Spawn(), nullptr);
    EXPECT_EQ(pool->Spawn(), nullptr);
    EXPECT_TRUE(logs.contains(
        "(ObjectPoolerScript bullets) amount value is null or negative ! on \"ObjectPool EnemyBullets\""));
    EXPECT_TRUE(pool->pooledObjects.empty());
  }
}

TEST_F(ObjectPoolerScriptTest, WithoutATemplateSpawnWarnsAndGivesNothing) {
  // The capture opens before the pool is made, so messages from the filling frame are collected
  // along with those from Spawn.
  eng::test::LogCapture logs;
  ObjectPoolerScript* pool = makePool(3, true, false);
  EXPECT_EQ(pool->Spawn(), nullptr);
  EXPECT_TRUE(logs.contains("(ObjectPoolerScript bullets) pooledObject value is null ! on \"ObjectPool EnemyBullets\""));
  EXPECT_TRUE(pool->pooledObjects.empty());
}

TEST_F(ObjectPoolerScriptTest, AfterDestroyAllObjectsTheNextSpawnStartsANewList) {
  ObjectPoolerScript* pool = makePool(2, true);
  // The pointer has to be fetched before DestroyAllObjects empties the list. It stays usable
  // afterwards because the copy itself is not destroyed.
  SceneObject* old = copies(*pool)[0];
  pool->DestroyAllObjects();
  EXPECT_TRUE(pool->pooledObjects.empty());
  EXPECT_EQ(old->parent(), &pool->object());  // the copies stay in the scene

  SceneObject* fresh = pool->Spawn();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  // Growth adds a single copy and does not refill to the amount of 2. The old copies are still in
  // the scene, but the pool no longer knows them.
  EXPECT_EQ(pool->pooledObjects.size(), 1u);

  // Without growth, an emptied list has nothing to hand out and may not make more, so Spawn gives
  // null although the amount is 2.
  ObjectPoolerScript* fixed = makePool(2, false);
  fixed->DestroyAllObjects();
  EXPECT_EQ(fixed->Spawn(), nullptr);
}

TEST_F(ObjectPoolerScriptTest, ACopyDestroyedByItsUserIsPassedOver) {
  ObjectPoolerScript* pool = makePool(2, false);
  std::vector<SceneObject*> filled = copies(*pool);
  eng::World::destroy(filled[0]);
  // Lets a frame pass so the destruction is done before Spawn searches the list. From here on
  // filled[0] must not be dereferenced.
  tick();
  EXPECT_EQ(pool->Spawn(), filled[1]);
  // The destroyed copy is not replaced: a fixed pool of two can now hand out only one.
  EXPECT_EQ(pool->Spawn(), nullptr);
}

// Every enemy and shot of a level looks its pools up: a missing one is one
// error a level, naming the object that asked first.
TEST_F(ObjectPoolerScriptTest, AMissingPoolIsOneErrorALevelNamingTheAsker) {
  ObjectPoolerScript* pool = makePool(1, true);
  SceneObject* enemy = eng::World::createObject("Enemy1");
  eng::Component* asker = enemy->addComponent<EnableProbe>();
  SceneObject* other = eng::World::createObject("Enemy2");
  eng::test::LogCapture logs;
  EXPECT_EQ(ObjectPoolerScript::Find("ObjectPool EnemyBullets", *asker), pool);
  EXPECT_TRUE(logs.lines.empty());

  EXPECT_EQ(ObjectPoolerScript::Find("ObjectPool EnemyExplosions", *asker), nullptr);
  // A second asker on another object adds no line, so the error is remembered by the missing pool
  // and not by who asked.
  EXPECT_EQ(ObjectPoolerScript::Find("ObjectPool EnemyExplosions", *other->addComponent<EnableProbe>()), nullptr);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0].find("EnableProbe on \"Enemy1\": no pool \"ObjectPool EnemyExplosions\""),
            std::string::npos) << logs.lines[0];

  LevelReset::runAll();  // the next level says it again
  ObjectPoolerScript::Find("ObjectPool EnemyExplosions", *asker);
  // The capture spans both levels, so the total is one line from before the reset and one from
  // after it.
  EXPECT_EQ(logs.lines.size(), 2u);
}

}  // namespace
}  // namespace starlane
