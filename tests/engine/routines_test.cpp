// Timed routines and deferred calls: game time, real time, time scale 0,
// ending with their object, and a routine that ends its own object.

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace eng::test {
namespace {

class Timer : public Component {
  STARLANE_COMPONENT(Timer, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<std::string> log;
  int ticks = 0;
  Routine WaitGame(float s) {
    co_await waitSeconds(s);
    log.push_back("game");
  }
  Routine WaitReal(float s) {
    co_await waitRealSeconds(s);
    log.push_back("real");
  }
  Routine CountFrames() {
    for (;;) {
      ++ticks;
      co_await nextFrame();
    }
  }
  Routine KillSelf() {
    co_await nextFrame();
    object().setActive(false);  // ends this very routine mid-resume
    log.push_back("after-deactivate");
    co_await nextFrame();
    log.push_back("never");
  }
  Routine DestroySelf() {
    co_await nextFrame();
    World::destroy(&object());
    log.push_back("destroy-requested");
    co_await nextFrame();
    log.push_back("never");
  }
  Routine Outer() {
    log.push_back("outer.begin");
    co_await waitFor(startRoutine(WaitGame(0.05f)));
    log.push_back("outer.end");
  }
  void Ring() { log.push_back("ring"); }
  void Again() {
    log.push_back("again");
    invoke("Again", 0);  // a 0 s delay runs in the next pass, not inline
  }
};
STARLANE_MESSAGES(Timer, STARLANE_MSG(Ring), STARLANE_MSG(Again))

class RoutinesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    obj = World::createObject("t");
    timer = obj->addComponent<Timer>();
  }
  SceneObject* obj = nullptr;
  Timer* timer = nullptr;
};

TEST_F(RoutinesTest, StartRunsToTheFirstWaitAndEveryWaitLastsAFrame) {
  timer->startRoutine(timer->CountFrames());
  EXPECT_EQ(timer->ticks, 1);
  tick();
  EXPECT_EQ(timer->ticks, 2);
  timer->startRoutine(timer->WaitGame(0));
  EXPECT_TRUE(timer->log.empty());
  tick();
  EXPECT_EQ(timer->log, std::vector<std::string>{"game"});
}

TEST_F(RoutinesTest, GameWaitsHoldAtTimeScaleZeroAndRealWaitsDoNot) {
  timer->startRoutine(timer->WaitGame(0.1f));
  timer->startRoutine(timer->WaitReal(0.1f));
  timer->invoke("Ring", 0.1f);
  engine().time().timeScale = 0;
  run(1.0f);
  EXPECT_EQ(timer->log, std::vector<std::string>{"real"});
  engine().time().timeScale = 1;
  tick(5);
  EXPECT_EQ(timer->log, std::vector<std::string>{"real"});
  tick(1);  // 6 frames of 1/60 s are 0.1 s
  EXPECT_EQ(timer->log, (std::vector<std::string>{"real", "ring", "game"}));
}

// Late in a long game a tiny positive delay is within the clock's epsilon or
// vanishes in the addition altogether; a pause must hold it all the same.
TEST_F(RoutinesTest, TinyPositiveDelaysWaitForTheClockToMove) {
  engine().time().time = 1e6;  // far from zero: 1e-12 s no longer changes the sum
  for (float delay : {1e-7f, 1e-12f, 1e-30f}) {
    timer->log.clear();
    timer->startRoutine(timer->WaitGame(delay));
    timer->invoke("Ring", delay);
    engine().time().timeScale = 0;
    tick(30);
    EXPECT_TRUE(timer->log.empty()) << delay << " ran while paused: " << timer->log.front();
    engine().time().timeScale = 1;
    tick();
    EXPECT_EQ(timer->log, (std::vector<std::string>{"ring", "game"})) << delay;
  }
  // A delay of 0 is no wait: it runs in the next pass, paused or not.
  timer->log.clear();
  engine().time().timeScale = 0;
  timer->invoke("Ring", 0);
  tick();
  EXPECT_EQ(timer->log, std::vector<std::string>{"ring"});
}

TEST_F(RoutinesTest, DeactivationEndsRoutinesButNotDeferredCalls) {
  timer->startRoutine(timer->CountFrames());
  timer->invoke("Ring", 0.05f);
  obj->setActive(false);
  tick(5);
  EXPECT_EQ(timer->ticks, 1);
  EXPECT_EQ(timer->log, std::vector<std::string>{"ring"});
  EXPECT_EQ(timer->startRoutine(timer->CountFrames()), 0u);  // nothing starts on an inactive object
  EXPECT_EQ(timer->ticks, 1);
}

TEST_F(RoutinesTest, RoutineThatDeactivatesOrDestroysItsOwnObjectIsSafe) {
  timer->startRoutine(timer->KillSelf());
  tick(3);
  EXPECT_EQ(timer->log, std::vector<std::string>{"after-deactivate"});
  obj->setActive(true);
  timer->log.clear();
  Ref<Timer> ref(timer);
  timer->startRoutine(timer->DestroySelf());
  tick(3);
  EXPECT_FALSE(ref);
}

TEST_F(RoutinesTest, StoppingAndWaitingForAnotherRoutine) {
  RoutineId id = timer->startRoutine(timer->CountFrames());
  tick(2);
  timer->stopRoutine(id);
  tick(2);
  EXPECT_EQ(timer->ticks, 3);
  timer->startRoutine(timer->Outer());
  tick(3);
  EXPECT_EQ(timer->log, (std::vector<std::string>{"outer.begin", "game"}));
  tick(1);
  EXPECT_EQ(timer->log, (std::vector<std::string>{"outer.begin", "game", "outer.end"}));
}

TEST_F(RoutinesTest, DeferredCallsCancelAndZeroDelayRunsNextPass) {
  timer->invoke("Ring", 0.1f);
  timer->invoke("Ring", 0.2f);
  EXPECT_TRUE(timer->isInvoking("Ring"));
  timer->cancelInvoke("Ring");
  EXPECT_FALSE(timer->isInvoking("Ring"));
  timer->invoke("Again", 0);
  tick(3);
  EXPECT_EQ(timer->log, (std::vector<std::string>{"again", "again", "again"}));
}

}  // namespace
}  // namespace eng::test
