// The order in which the engine calls components: creation before any
// before-first-frame step, synchronous activation and copies, the frame
// order, and scene changes that finish the old scene before the new wakes.

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace eng::test {
namespace {

// Shared by all probes, so the order of lines across objects can be checked. It outlives a test,
// which is why SetUp() clears it.
std::vector<std::string> gLog;

// Writes one line per engine call, as label and hook name. The tests compare whole lists, so an
// extra or missing call fails just like a wrong order.
class Probe : public Component {
  STARLANE_COMPONENT(Probe, Component)
 public:
  std::string label = "?";
  // Declared as a field so that a copy carries the label: the clone of "p" logs "p.create" and not
  // "?.create".
  static void declareFields(FieldList& f) { f.add("label", &Probe::label); }
  void onCreate() override { gLog.push_back(label + ".create"); }
  void onEnable() override { gLog.push_back(label + ".enable"); }
  void onStart() override { gLog.push_back(label + ".start"); }
  void onUpdate() override { gLog.push_back(label + ".update"); }
  void onLateUpdate() override { gLog.push_back(label + ".late"); }
  void onPhysicsStep() override { gLog.push_back(label + ".physics"); }
  void onDisable() override { gLog.push_back(label + ".disable"); }
  void onDestroy() override { gLog.push_back(label + ".destroy"); }
};

// Copies a template inside its frame step and places the copy.
class Spawner : public Component {
  STARLANE_COMPONENT(Spawner, Component)
 public:
  Ref<SceneObject> prefab;
  // Not declared as a field, unlike prefab; it is filled only while the test runs.
  Ref<SceneObject> spawned;
  static void declareFields(FieldList& f) { f.add("prefab", &Spawner::prefab); }
  void onUpdate() override {
    // Spawns once: while the copy exists, later frame steps return here.
    if (spawned || !prefab) return;
    gLog.push_back("spawn.begin");
    // The lines logged before and after this call show whether the copy's create and enable run
    // inside it or later.
    spawned = World::instantiate(*prefab, Vec3{1, 2, 0});
    gLog.push_back("spawn.end");
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
    // Both component types are made known to this test's engine before a test body uses them.
    engine().registry().add<Probe>();
    engine().registry().add<Spawner>();
  }
  SceneObject* probe(const std::string& label, SceneObject* parent = nullptr) {
    // The label is set only after the component has been added, so tests call take() afterwards to
    // drop what making the object logged.
    SceneObject* o = World::createObject(label, parent);
    o->addComponent<Probe>()->label = label;
    return o;
  }
  // The log so far; physics steps only when asked, since 1/60 s frames
  // take one 0.02 s step in most frames but not all.
  static std::vector<std::string> take(bool withPhysics = false) {
    std::vector<std::string> out;
    for (auto& line : gLog)
      if (withPhysics || line.find(".physics") == std::string::npos) out.push_back(line);
    // Emptied after reading, so consecutive calls return only what happened in between.
    gLog.clear();
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, SceneObjectsAreAllCreatedBeforeAnyStartAndFramesRunInOrder) {
  engine().registerScene("Two", [](Scene& s) {
    for (const char* name : {"a", "b"}) {
      // Built outside the scene, so the label is already set when the create and enable lines are
      // logged.
      auto o = std::make_unique<SceneObject>(name);
      o->addComponent<Probe>()->label = name;
      s.addRoot(std::move(o));
    }
  });
  ASSERT_TRUE(engine().loadSceneNow("Two"));
  EXPECT_EQ(take(), (Lines{"a.create", "a.enable", "b.create", "b.enable"}));
  // A frame of exactly 0.02 s holds one physics step, which makes it possible to compare the
  // physics lines too. Each pass runs over both objects before the next pass begins.
  tick(1, 0.02f);
  EXPECT_EQ(take(true), (Lines{"a.start", "b.start", "a.physics", "b.physics", "a.update", "b.update", "a.late",
                           "b.late"}));
}

TEST_F(LifecycleTest, ActivationAndCopiesRunCreateAndEnableBeforeReturning) {
  emptyScene();
  SceneObject* o = probe("p");
  take();
  o->setActive(false);
  EXPECT_EQ(take(), (Lines{"p.disable"}));
  o->setActive(true);
  EXPECT_EQ(take(), (Lines{"p.enable"}));

  // No tick lies between this call and the check below, so create and enable must have run before
  // it returned.
  SceneObject* copy = World::instantiate(*o);
  EXPECT_EQ(copy->name(), "p(Clone)");
  EXPECT_EQ(take(), (Lines{"p.create", "p.enable"}));
  tick();
  // The original has not had a frame yet either, so both start now. They share a label, hence the
  // doubled lines.
  EXPECT_EQ(take(), (Lines{"p.start", "p.start", "p.update", "p.update", "p.late", "p.late"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreCreatedOnFirstActivationAndStartOnlyWhileActive) {
  emptyScene();
  SceneObject* parent = probe("parent");
  parent->setActive(false);
  // Added below an inactive parent, so even its creation is put off until the parent is activated.
  SceneObject* child = probe("child", parent);
  take();
  tick();
  EXPECT_EQ(take(), Lines{});  // nothing of an inactive subtree runs, not even creation
  parent->setActive(true);
  EXPECT_EQ(take(), (Lines{"parent.enable", "child.create", "child.enable"}));
  // The child's own flag is off now, so switching the parent off and on again must not bring it
  // back.
  child->setActive(false);
  parent->setActive(false);
  parent->setActive(true);
  tick();
  // The child went inactive before its first frame: it has not started, and stays unstarted.
  EXPECT_EQ(take(), (Lines{"child.disable", "parent.disable", "parent.enable", "parent.start", "parent.update",
                           "parent.late"}));
  child->setActive(true);
  tick();
  EXPECT_EQ(take(), (Lines{"child.enable", "child.start", "parent.update", "child.update", "parent.late",
                           "child.late"}));
}

TEST_F(LifecycleTest, CopyMadeInsideAFrameStepStartsNextFrameAndIsPlacedAfterItsEnable) {
  emptyScene();
  auto tpl = std::make_unique<SceneObject>("Bullet");
  tpl->addComponent<Probe>()->label = "bullet";
  // The check after the first tick finds "spawn.begin" as the first line, so adding a template
  // runs none of its hooks.
  SceneObject* prefab = engine().templates().add("Bullet", std::move(tpl));
  SceneObject* host = World::createObject("host");
  host->addComponent<Spawner>()->prefab = prefab;
  tick();
  // No update or late line for the copy, although it was made during the update pass: its first
  // frame is the next one.
  EXPECT_EQ(take(), (Lines{"spawn.begin", "bullet.create", "bullet.enable", "spawn.end"}));
  SceneObject* copy = host->getComponent<Spawner>()->spawned.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 0}));
  tick();
  EXPECT_EQ(take(), (Lines{"bullet.start", "bullet.update", "bullet.late"}));
}

TEST_F(LifecycleTest, SceneChangeFinishesTheOldSceneBeforeTheNewOneIsCreated) {
  engine().registerScene("Old", [](Scene& s) {
    auto o = std::make_unique<SceneObject>("old");
    o->addComponent<Probe>()->label = "old";
    s.addRoot(std::move(o));
  });
  engine().registerScene("New", [](Scene& s) {
    auto o = std::make_unique<SceneObject>("new");
    o->addComponent<Probe>()->label = "new";
    s.addRoot(std::move(o));
  });
  engine().loadSceneNow("Old");
  tick();
  Ref<SceneObject> old = World::find("old");
  take();
  // Only asks for the change. The old scene still gets its update and late pass in the next tick,
  // and the switch follows at the end of it.
  ASSERT_TRUE(Scenes::load("New"));
  tick();
  EXPECT_EQ(take(), (Lines{"old.update", "old.late", "old.disable", "old.destroy", "new.create", "new.enable"}));
  // The Ref empties itself when the object is destroyed, so it can be tested here without touching
  // freed memory.
  EXPECT_FALSE(old);
  EXPECT_EQ(Scenes::activeSceneName(), "New");
  tick();
  EXPECT_EQ(take().front(), "new.start");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndClearsRefs) {
  emptyScene();
  SceneObject* o = probe("d");
  tick();
  take();
  Ref<SceneObject> ref(o);
  Ref<Probe> comp(o->getComponent<Probe>());
  World::destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // Destruction was asked for before this frame, so the object is skipped in its passes and only
  // disable and destroy are logged.
  tick();
  EXPECT_EQ(take(), (Lines{"d.disable", "d.destroy"}));  // a dying object gets no more frame steps
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameStepsButStartsWhenEnabled) {
  emptyScene();
  SceneObject* o = World::createObject("x");
  Probe* p = o->addComponent<Probe>();
  p->label = "x";
  // Disabled before its first frame, so start has not run and must wait until the component is
  // enabled again.
  p->setEnabled(false);
  take();
  tick();
  EXPECT_EQ(take(), Lines{});
  p->setEnabled(true);
  // Enabling does not create a second time, and start is left to the next frame.
  EXPECT_EQ(take(), (Lines{"x.enable"}));
  tick();
  EXPECT_EQ(take(), (Lines{"x.start", "x.update", "x.late"}));
}

TEST_F(LifecycleTest, NoPhysicsStepsAtTimeScaleZero) {
  emptyScene();
  probe("s");
  tick();
  take();
  // Frames go on at time scale 0, but no game time passes, so no physics step may fall due.
  engine().time().timeScale = 0;
  for (int i = 0; i < 10; ++i) tick();
  for (const auto& line : take(true)) EXPECT_NE(line, "s.physics");
  engine().time().timeScale = 1;
  // 0.04 s holds two steps of 0.02 s. A third would mean that time from the ten stopped frames had
  // been saved up.
  tick(1, 0.04f);
  Lines l = take(true);
  EXPECT_EQ(std::count(l.begin(), l.end(), "s.physics"), 2);
}

// The engine skips frame passes a class leaves empty; every way of overriding
// a hook must still be called.
class UpdatesByBase : public Component {
  STARLANE_COMPONENT(UpdatesByBase, Component)
 public:
  int updates = 0;
  void onUpdate() override { ++updates; }
};
// Overrides nothing itself, so looking only at a class's own members would wrongly leave it out of
// the update pass.
class InheritsUpdate : public UpdatesByBase {
  STARLANE_COMPONENT(InheritsUpdate, UpdatesByBase)
};
class PrivateLateUpdate : public Component {
  STARLANE_COMPONENT(PrivateLateUpdate, Component)
 public:
  int lateUpdates = 0;

 private:
  // Private on purpose: the virtual call still reaches it, but a check that names the member from
  // outside the class could not.
  void onLateUpdate() override { ++lateUpdates; }
};
class NoFrameHooks : public Component {
  STARLANE_COMPONENT(NoFrameHooks, Component)
};

TEST_F(LifecycleTest, FramePassesReachEveryOverrideAndSkipClassesWithout) {
  emptyScene();
  SceneObject* o = World::createObject("O");
  auto* direct = o->addComponent<UpdatesByBase>();
  auto* inherited = o->addComponent<InheritsUpdate>();
  auto* hidden = o->addComponent<PrivateLateUpdate>();
  o->addComponent<NoFrameHooks>();
  tick(3);
  EXPECT_EQ(direct->updates, 3);
  EXPECT_EQ(inherited->updates, 3) << "an override in a base class counts";
  EXPECT_EQ(hidden->lateUpdates, 3) << "a private override counts";
  // No flag is set for a class without frame hooks. The next line compares for equality, so an
  // inherited update must set the update flag and no other.
  EXPECT_EQ(ComponentType::of<NoFrameHooks>().frameHooks, 0);
  EXPECT_EQ(ComponentType::of<InheritsUpdate>().frameHooks, ComponentType::kUpdate);
}

}  // namespace
}  // namespace eng::test
