// Shots that carry a pattern controller, and the enemy behaviour that starts
// one when its enemy wakes.

#include "weapons/pattern_player_weapon_script.h"

#include "pattern_fixture.h"
#include "weapons/pattern_shot_activator.h"
#include "weapons/player_pattern_shot_ctrl.h"

namespace starlane::test {
namespace {

using eng::SceneObject;

// Checks when pattern entries fire under two kinds of controller. A pod's controller starts with
// its shot, whether a pool slot launches the shot or it simply stands in the scene; the turret's
// controller stays disabled until its activator wakes it. The verdicts rest on the static list
// RecordingPattern::shots, which PatternTest::SetUp empties, so a count holds only the shots of
// the test that reads it.
class PatternPlayerWeaponScriptTest : public PatternTest {
 protected:
  // A pod that flies slowly right and fires its pattern every second.
  SceneObject* podTemplate() {
    auto o = shotObject<PatternPlayerWeaponScript>("Pod", "PlayerBullet", {1, 0}, 0.5f);
    auto* pattern = o->addComponent<RecordingPattern>();
    // Shots are counted by this label. It is a declared field and so travels to copies, which lets
    // a test count a copy's shots without a pointer to its pattern.
    pattern->label = "pod";
    auto* ctrl = o->addComponent<PlayerPatternShotCtrl>();
    ctrl->entries = {{pattern, 1}};
    return addTemplate("Pod", std::move(o));
  }
};

TEST_F(PatternPlayerWeaponScriptTest, APooledShotStartsItsPatternsAtEveryLaunch) {
  ObjectPoolerScript* pods = pool("ObjectPool Pods", podTemplate(), 1, false);
  tick();
  // The pool holds one pod and may not grow, so all three flights reuse it and anything left over
  // from one flight would spoil the next count.
  for (int flight = 1; flight <= 3; ++flight) {
    SCOPED_TRACE(flight);
    SceneObject* pod = pods->Spawn();
    ASSERT_NE(pod, nullptr);
    pod->transform().setPosition({-1, 0, 0});
    auto* shot = pod->getComponent<PatternPlayerWeaponScript>();
    shot->Launch(true);
    EXPECT_EQ(RecordingPattern::count("pod"), flight) << "the launch fires the first entry";
    EXPECT_EQ(pod->transform().position().x, -1) << "placed where the slot put it";
    // Removed mid-wait: switched off, the controller's routine ends with its flag up.
    run(0.3f);
    shot->DestroyWeapon();
    tick(2);
    ASSERT_FALSE(active(pod));
  }
}

TEST_F(PatternPlayerWeaponScriptTest, AShotPlacedInTheLevelStartsItsPatternsBeforeItsFirstFrame) {
  SceneObject* pod = eng::World::instantiate(*podTemplate());
  EXPECT_EQ(RecordingPattern::count("pod"), 0);
  tick();
  EXPECT_EQ(RecordingPattern::count("pod"), 1);
  // 1.05 s passes the entry's 1 s delay once, with a little room for frame rounding.
  run(1.05f);
  EXPECT_EQ(RecordingPattern::count("pod"), 2);
  EXPECT_TRUE(active(pod));
}

class PatternShotActivatorTest : public PatternTest {
 protected:
  void SetUp() override {
    PatternTest::SetUp();
    SceneObject* o = eng::World::createObject("Turret");
    auto* pattern = o->addComponent<RecordingPattern>();
    pattern->label = "turret";
    ctrl = o->addComponent<eng::ShotPatternController>();
    ctrl->entries = {{pattern, 0.5f}};
    // Disabled before the first tick, so that the controller has no frame in which to start by
    // itself.
    ctrl->setEnabled(false);
    activator = o->addComponent<PatternShotActivator>();
    tick();
  }
  eng::ShotPatternController* ctrl = nullptr;
  PatternShotActivator* activator = nullptr;
};

TEST_F(PatternShotActivatorTest, WakingStartsTheControllerOnceAndDeathSilencesIt) {
  run(1);
  EXPECT_EQ(RecordingPattern::count("turret"), 0) << "dormant until woken";

  EXPECT_TRUE(activator->Activate());
  EXPECT_TRUE(ctrl->enabled());
  EXPECT_EQ(activator->patternShotCtrl.get(), ctrl);
  EXPECT_EQ(RecordingPattern::count("turret"), 1);
  EXPECT_TRUE(activator->Activate()) << "a second wake still answers true";
  EXPECT_EQ(RecordingPattern::count("turret"), 1) << "and starts nothing";
  // The wake fired at once; with a delay of 0.5 s two more shots follow at about 0.5 s and 1.0 s,
  // which makes 3.
  run(1.05f);
  EXPECT_EQ(RecordingPattern::count("turret"), 3);

  activator->object().sendMessage("BehaviorOwnerDied");
  EXPECT_TRUE(activator->isDead);
  EXPECT_FALSE(ctrl->enabled());
  EXPECT_FALSE(ctrl->shooting());
  run(2);
  EXPECT_EQ(RecordingPattern::count("turret"), 3);
}

TEST_F(PatternShotActivatorTest, AnOwnerThatDiesBeforeWakingLeavesTheControllerAlone) {
  activator->object().sendMessage("BehaviorOwnerDied");
  EXPECT_TRUE(activator->isDead);
  EXPECT_FALSE(activator->patternShotCtrl) << "never looked up, so never touched";
  run(1);
  EXPECT_EQ(RecordingPattern::count("turret"), 0);
}

}  // namespace
}  // namespace starlane::test
