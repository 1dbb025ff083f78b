// Scene loads: by name and build index, additive, in the background with
// progress, objects kept across loads, and singletons that remove duplicates.

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace eng::test {
namespace {

// Tests scene loading with two scenes built in code instead of read from files. Each adds a marker
// object, inA or inB, that shows whether the scene is loaded, and a Keeper, of which one instance
// survives across loads. Loads requested through Scenes show their effect after a tick, so the
// tests ask, tick and then look.
class Keeper : public Component {
  STARLANE_COMPONENT(Keeper, Component)
 public:
  static Ref<Keeper> instance;
  static void reset() { instance.reset(); }
  STARLANE_CLASS_STATE(reset);
  // The return matters: a duplicate must not reach the lines that claim instance and keep the
  // object, or it would take the place of the first Keeper.
  void onCreate() override {
    if (instance) {
      World::destroy(&object());  // a later copy removes itself
      return;
    }
    instance = this;
    World::dontDestroyOnLoad(&object());
  }
  void onStart() override { ++starts; }
  int starts = 0;
};
Ref<Keeper> Keeper::instance;

class ScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The builder runs later, after this loop has ended, so it captures name by value; the pointer
    // refers to a string literal and stays valid.
    for (const char* name : {"A", "B"})
      engine().registerScene(name, [name](Scene& s) {
        s.addRoot(std::make_unique<SceneObject>(std::string("in") + name));
        auto k = std::make_unique<SceneObject>("Keeper");
        k->addComponent<Keeper>();
        s.addRoot(std::move(k));
      });
    // Build indices follow this order: 0 is A and 1 is B, so a load of 7 is refused.
    engine().setBuildList({"A", "B"});
  }
};

TEST_F(ScenesTest, LoadByIndexAndAdditive) {
  ASSERT_TRUE(engine().loadSceneNow("A"));
  EXPECT_TRUE(Scenes::load(1));
  tick();
  EXPECT_EQ(Scenes::activeSceneName(), "B");
  EXPECT_EQ(World::find("inA"), nullptr);
  EXPECT_TRUE(Scenes::loadAdditive(0));
  tick();
  EXPECT_NE(World::find("inA"), nullptr);
  EXPECT_NE(World::find("inB"), nullptr);
  EXPECT_EQ(Scenes::activeSceneName(), "B");
  EXPECT_FALSE(Scenes::load(7));
}

TEST_F(ScenesTest, KeptObjectSurvivesLoadsAndLaterCopiesRemoveThemselvesBeforeTheyStart) {
  engine().loadSceneNow("A");
  tick();
  Keeper* first = Keeper::instance.get();
  ASSERT_NE(first, nullptr);
  Scenes::load("B");
  tick();
  tick();
  EXPECT_EQ(Keeper::instance.get(), first);
  EXPECT_EQ(World::findObjectsOfType<Keeper>().size(), 1u);
  // Counted per instance, so 1 means that loading B did not start the kept Keeper again.
  EXPECT_EQ(first->starts, 1);
}

TEST_F(ScenesTest, BackgroundLoadWaitsForActivation) {
  engine().loadSceneNow("A");
  auto op = Scenes::loadAsync("B");
  // Set before the first tick, or the load could switch scenes before the test looks.
  op->allowSceneActivation = false;
  tick(3);
  // A load that is held back stops at 0.9; the rest comes with activation.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(World::find("inA"), nullptr);
  op->allowSceneActivation = true;
  tick();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(World::find("inA"), nullptr);
  EXPECT_NE(World::find("inB"), nullptr);
}

TEST_F(ScenesTest, ReloadBuildsTheSceneAfresh) {
  engine().loadSceneNow("A");
  // A Ref can still be tested once its object is destroyed, and it does not match the new object
  // of the same name.
  Ref<SceneObject> before(World::find("inA"));
  Scenes::reload();
  tick();
  EXPECT_FALSE(before);
  EXPECT_NE(World::find("inA"), nullptr);
}

}  // namespace
}  // namespace eng::test
