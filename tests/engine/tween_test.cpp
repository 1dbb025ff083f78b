// Tweens: the property kinds at their middle and end, delays, the loop kinds,
// game and real time, callbacks by name and in C++, stopping (also from
// callbacks), and objects that go inactive or away mid-tween.

#include "engine/motion/motion.h"
#include "engine/motion/tween.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Stands at the receiving end of callbacks given by name. It keeps values in order of arrival, so
// a test can compare the whole sequence with what a C++ callback collected on the same tween.
class Listener : public Component {
  STARLANE_COMPONENT(Listener, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<float> floats;
  std::vector<int> ints;
  int plainUpdates = 0;
  int completes = 0;
  // Left empty by default, in which case Chain only starts its follow-up move.
  Ref<SceneObject> stopOnComplete;  // "Chain" stops this object's tweens

  void OnFloat(float v) { floats.push_back(v); }
  void OnInt(int v) { ints.push_back(v); }
  void OnPlain() { ++plainUpdates; }
  void Done() { ++completes; }
  // Meant to run as a completion: it starts a tween on its own object and may end another
  // object's, both while the system is still delivering callbacks.
  void Chain() {
    ++completes;
    Tween::moveBy(&object(), {1, 0, 0}, 0.5f);
    if (stopOnComplete) Tween::stopAll(stopOnComplete.get());
  }
};
// These are the names the tests pass as strings, such as onUpdate("OnInt"); a handler addressed
// that way has to be listed here as well as declared.
STARLANE_MESSAGES(Listener, STARLANE_MSG(OnFloat), STARLANE_MSG(OnInt), STARLANE_MSG(OnPlain),
                  STARLANE_MSG(Done), STARLANE_MSG(Chain))

float wrap360(float a) {
  // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -10
  // becomes 350, while 620 gives 260 directly.
  float w = std::fmod(a, 360.0f);
  return w < 0 ? w + 360.0f : w;
}

class TweenTest : public EngineTest {
 protected:
  // The order matters: the base fixture provides the engine that installMotion adds the tween
  // system to. A later restart() drops that system again.
  void SetUp() override {
    EngineTest::SetUp();
    installMotion(engine());
    emptyScene();
  }
  SceneObject* make(const std::string& name, Vec3 position = {}) {
    SceneObject* o = World::createObject(name);
    o->transform().setPosition(position);
    return o;
  }
  // Dereferences the system without a check, so it may only be used while the motion module is
  // installed, not after a bare restart().
  TweenSystem& tweens() { return *engine().system<TweenSystem>(); }
};

// Every transform kind, eased with OutQuad (0.75 at half time), from the pose
// position (1, 2, 3), scale 1, rotation z 350.
TEST_F(TweenTest, TransformKindsReachTheirMiddleAndEnd) {
  // One row per tween kind: start launches a one second tween, read fetches the property it
  // drives, and mid and end are what read must return after half a second and a full one.
  struct Case {
    std::string name;
    std::function<TweenHandle(SceneObject*)> start;
    std::function<Vec3(SceneObject*)> read;
    // mid is start + 0.75 * (end - start). For moveTo, x goes 1 + 0.75 * 4 = 4 and z goes 3 - 0.75
    // * 4 = 0; axes a kind does not drive keep their starting value.
    Vec3 mid, end;
  };
  auto pos = [](SceneObject* o) { return o->transform().position(); };
  auto scale = [](SceneObject* o) { return o->transform().localScale(); };
  auto angles = [](SceneObject* o) {
    Vec3 e = o->transform().eulerAngles();
    // The expected angles are written from 0 up to 360, so readings are brought into that range
    // before comparing; a turn that has reached 365 compares as 5.
    return Vec3{wrap360(e.x), wrap360(e.y), wrap360(e.z)};
  };
  const std::vector<Case> cases = {
      {"moveTo", [](SceneObject* o) { return Tween::moveTo(o, {5, 6, -1}, 1); }, pos, {4, 5, 0}, {5, 6, -1}},
      {"moveToX", [](SceneObject* o) { return Tween::moveToX(o, 5, 1); }, pos, {4, 2, 3}, {5, 2, 3}},
      {"moveToY", [](SceneObject* o) { return Tween::moveToY(o, -2, 1); }, pos, {1, -1, 3}, {1, -2, 3}},
      {"moveBy", [](SceneObject* o) { return Tween::moveBy(o, {4, 0, -4}, 1); }, pos, {4, 2, 0}, {5, 2, -1}},
      {"scaleTo", [](SceneObject* o) { return Tween::scaleTo(o, {3, 5, 1}, 1); }, scale, {2.5f, 4, 1},
       {3, 5, 1}},
      {"scaleToXY", [](SceneObject* o) { return Tween::scaleToXY(o, {3, 5}, 1); }, scale, {2.5f, 4, 1},
       {3, 5, 1}},
      {"scaleFrom", [](SceneObject* o) { return Tween::scaleFrom(o, {0, 0, 0}, 1); }, scale,
       {0.75f, 0.75f, 0.75f}, {1, 1, 1}},
      // The short way round: 350 -> 370, through 0.
      {"rotateTo", [](SceneObject* o) { return Tween::rotateTo(o, {0, 0, 10}, 1); }, angles, {0, 0, 5},
       {0, 0, 10}},
      // The whole turn: 350 + 0.75 * 360 = 620, i.e. 260.
      {"rotateBy", [](SceneObject* o) { return Tween::rotateBy(o, {0, 0, 360}, 1); }, angles, {0, 0, 260},
       {0, 0, 350}},
  };
  for (const Case& c : cases) {
    SceneObject* o = make(c.name, {1, 2, 3});
    // Starting at 350 puts the target of rotateTo just across the 0 mark, so going the long way
    // round would show at the middle: 350 - 0.75 * 340 = 95 instead of 5.
    o->transform().setEulerAngles({0, 0, 350});
    TweenHandle h = c.start(o).ease(Ease::OutQuad);
    run(0.5f);
    // The middle depends on 30 summed frame times, so it gets a looser tolerance than the end,
    // where the tween has to land on its target.
    expectNear(c.read(o), c.mid, 2e-3f, c.name + " at the middle");
    EXPECT_TRUE(h.running()) << c.name;
    run(0.5f);
    expectNear(c.read(o), c.end, 1e-4f, c.name + " at the end");
    EXPECT_FALSE(h.running()) << c.name;
    EXPECT_FALSE(Tween::isTweening(o)) << c.name;
  }
}

TEST_F(TweenTest, ScaleFromTakesTheStartScaleAtOnce) {
  SceneObject* o = make("o");
  o->transform().setLocalScale({2, 2, 2});
  Tween::scaleFrom(o, {0, 0, 0}, 1).delay(0.5f);
  // No frame has run yet, so the zero scale can only come from the scaleFrom call itself. The
  // tolerance of 0 demands exactly the given scale.
  expectNear(o->transform().localScale(), {0, 0, 0}, 0, "before the first frame");
  run(0.25f);
  expectNear(o->transform().localScale(), {0, 0, 0}, 0, "during the delay");
  // Together with the first 0.25 this makes 1.5 seconds, just enough for the 0.5 delay and the 1
  // second tween back to the scale the object had.
  run(1.25f);
  expectNear(o->transform().localScale(), {2, 2, 2}, 1e-5f, "after");
}

TEST_F(TweenTest, PunchWobblesAndSettlesOnTheScaleItHad) {
  SceneObject* o = make("o");
  o->transform().setLocalScale({2, 2, 1});
  Tween::punchScale(o, {0.3f, 0.3f, 0.3f}, 1);
  // Both start outside the range the scale can reach, so the first sample replaces them.
  float widest = 0, narrowest = 10;
  // At 60 frames a second, 59 ticks stop one frame short of the end. The last frame is left to the
  // tick below, which must restore the old scale.
  for (int i = 0; i < 59; ++i) {
    tick();
    widest = std::max(widest, o->transform().localScale().x);
    narrowest = std::min(narrowest, o->transform().localScale().x);
  }
  EXPECT_GT(widest, 2.1f);
  EXPECT_LT(narrowest, 1.99f);  // it swings both ways
  // The swing may not exceed the punch amount: 2 + 0.3, plus a little for rounding.
  EXPECT_LT(widest, 2.3f + 1e-4f);
  tick();
  expectNear(o->transform().localScale(), {2, 2, 1}, 1e-6f, "settled");
}

TEST_F(TweenTest, DelayHoldsAndTheStartIsReadWhenItEnds) {
  SceneObject* o = make("o");
  TweenHandle h = Tween::moveToX(o, 10, 1).delay(0.5f);
  run(0.25f);
  EXPECT_FLOAT_EQ(o->transform().position().x, 0);
  EXPECT_TRUE(h.running());
  EXPECT_TRUE(Tween::isTweening(o));
  o->transform().setPosition({4, 0, 0});  // moved by something else during the delay
  run(0.25f);
  EXPECT_NEAR(o->transform().position().x, 4, 1e-3f);
  run(0.5f);
  // Half of the way from 4 to 10 is 7; a start read when the tween was created would give 5.
  EXPECT_NEAR(o->transform().position().x, 7, 1e-3f);  // half way from 4, not from 0
  run(0.5f);
  EXPECT_NEAR(o->transform().position().x, 10, 1e-5f);
}

// Samples are taken at 0.5, 1.25 and 2.25 seconds of a one second tween from 0 to 1. Loop starts
// again from 0, so it reads 0.25 at both later times. PingPong is on its way down at 1.25, reading
// 0.75, and on its way up again at 2.25. Each finished cycle or leg counts as one completion.
TEST_F(TweenTest, LoopKindsOverTwoAndAQuarterCycles) {
  struct Case {
    LoopType loop;
    float at05, at125, at225;
    int completes;
    bool running;
  };
  const std::vector<Case> cases = {
      {LoopType::None, 0.5f, 1, 1, 1, false},
      {LoopType::Loop, 0.5f, 0.25f, 0.25f, 2, true},
      {LoopType::PingPong, 0.5f, 0.75f, 0.25f, 2, true},
  };
  for (const Case& c : cases) {
    SceneObject* o = make("o");
    auto* l = o->addComponent<Listener>();
    TweenHandle h = Tween::value(o, 0.0f, 1.0f, 1).loop(c.loop).onComplete("Done");
    int loopType = static_cast<int>(c.loop);
    run(0.5f);
    EXPECT_NEAR(h.floatValue(), c.at05, 1e-3f) << "loop " << loopType;
    run(0.75f);
    EXPECT_NEAR(h.floatValue(), c.at125, 1e-3f) << "loop " << loopType;
    run(1.0f);
    EXPECT_NEAR(h.floatValue(), c.at225, 1e-3f) << "loop " << loopType;
    EXPECT_EQ(l->completes, c.completes) << "loop " << loopType;
    EXPECT_EQ(h.running(), c.running) << "loop " << loopType;
    h.stop();
    run(2.0f);
    // Two more seconds would have brought the looping kinds two more completions. The handle still
    // answers with the last value after the stop.
    EXPECT_EQ(l->completes, c.completes) << "loop " << loopType << " after stop";
    EXPECT_NEAR(h.floatValue(), c.at225, 1e-3f) << "loop " << loopType << " after stop";
  }
}

// Two legs of 0.5 seconds fit in the run. Each completion must see the exact end of its leg, 2 and
// then 0, before time left over in that frame carries the object into the next leg.
TEST_F(TweenTest, PingPongLegEndsWhereTheCompletionSeesIt) {
  SceneObject* o = make("o");
  std::vector<float> seen;
  Tween::moveToX(o, 2, 0.5f).loop(LoopType::PingPong).onComplete([&] {
    seen.push_back(o->transform().position().x);
  });
  run(1.0f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0], 2);
  EXPECT_FLOAT_EQ(seen[1], 0);
}

TEST_F(TweenTest, GameTimeTweensHoldAtTimeScaleZeroRealTimeOnesRun) {
  SceneObject* game = make("game");
  SceneObject* real = make("real");
  Tween::moveToX(game, 1, 1);
  Tween::moveToX(real, 1, 1).ignoreTimeScale();
  // Set after both tweens exist, so the scale has to be applied as frames pass, not when a tween
  // is created.
  Time::setTimeScale(0);
  run(0.5f);
  EXPECT_FLOAT_EQ(game->transform().position().x, 0);
  EXPECT_NEAR(real->transform().position().x, 0.5f, 1e-3f);
  Time::setTimeScale(0.5f);
  run(0.5f);
  // Half a second at scale 0.5 is 0.25 seconds of game time, while the real time tween has now had
  // its full second.
  EXPECT_NEAR(game->transform().position().x, 0.25f, 1e-3f);
  EXPECT_NEAR(real->transform().position().x, 1, 1e-5f);
}

TEST_F(TweenTest, ValueTweensDeliverTheirValueByNameAndInCpp) {
  SceneObject* o = make("o");
  auto* l = o->addComponent<Listener>();
  std::vector<int> cppInts;
  // The int arguments select the int kind of value tween; the float literals further down select
  // the float one. Both receivers are set on one tween to show that neither replaces the other.
  Tween::value(o, 0, 10, 1).onUpdate("OnInt").onInt([&](int v) { cppInts.push_back(v); }).onComplete("Done");
  run(1.0f);
  ASSERT_FALSE(l->ints.empty());
  EXPECT_EQ(l->ints, cppInts);
  EXPECT_EQ(l->ints.back(), 10);
  // Sorted, not strictly rising: 60 frames share the 11 values from 0 to 10, so equal neighbours
  // are allowed.
  EXPECT_TRUE(std::is_sorted(l->ints.begin(), l->ints.end()));
  EXPECT_EQ(l->completes, 1);

  std::vector<float> cppFloats;
  Tween::value(o, 2.0f, -2.0f, 0.5f).onUpdate("OnFloat").onFloat([&](float v) { cppFloats.push_back(v); });
  run(0.5f);
  // 0.5 seconds at 60 frames a second, with one call per frame.
  ASSERT_EQ(l->floats.size(), 30u);
  EXPECT_EQ(l->floats, cppFloats);
  EXPECT_NEAR(l->floats[14], 0, 1e-3f);  // half way at frame 15
  EXPECT_FLOAT_EQ(l->floats.back(), -2);
}

TEST_F(TweenTest, ColourTweensCallCppWithTheColourAndSendTheNameWithout) {
  SceneObject* o = make("o");
  auto* l = o->addComponent<Listener>();
  std::vector<Color> colours;
  const Color cyan{0, 1, 1, 1};
  // OnPlain takes no argument, so a handler called by name gets no colour with the call and has to
  // ask the handle for it.
  TweenHandle h = Tween::value(o, Color::clear(), cyan, 1)
                      .onUpdate("OnPlain")
                      .onColor([&](Color c) { colours.push_back(c); });
  run(0.5f);
  ASSERT_FALSE(colours.empty());
  EXPECT_NEAR(colours.back().g, 0.5f, 1e-3f);
  EXPECT_NEAR(h.colorValue().a, 0.5f, 1e-3f);  // what a by-name handler reads
  run(0.5f);
  EXPECT_EQ(l->plainUpdates, static_cast<int>(colours.size()));
  EXPECT_EQ(colours.back(), cyan);
}

TEST_F(TweenTest, CallbacksGoToTheTargetAndMismatchedOnesAreRefused) {
  SceneObject* mover = make("mover");
  SceneObject* watcher = make("watcher");
  auto* moverListener = mover->addComponent<Listener>();
  auto* watcherListener = watcher->addComponent<Listener>();
  // Has to exist before the tween is built, since the refusal is logged while the calls are being
  // chained.
  LogCapture log;
  Tween::moveTo(mover, {1, 1, 0}, 0.25f)
      .onUpdate(watcher, "OnPlain")
      .onComplete(watcher, "Done")
      .onFloat([](float) {});
  EXPECT_TRUE(log.contains("onFloat"));
  run(0.25f);
  // 0.25 seconds are 15 frames. The refused onFloat, which has no float to deliver on a move,
  // leaves the other callbacks of the chain working.
  EXPECT_EQ(watcherListener->plainUpdates, 15);
  EXPECT_EQ(watcherListener->completes, 1);
  EXPECT_EQ(moverListener->plainUpdates + moverListener->completes, 0);
}

TEST_F(TweenTest, StopAllEndsAnObjectsTweensWithoutCompletion) {
  SceneObject* a = make("a");
  SceneObject* b = make("b");
  auto* l = a->addComponent<Listener>();
  Tween::moveToX(a, 10, 1).onComplete("Done");
  // Still waiting in its delay when stopAll comes, so this covers tweens that have not begun to
  // move.
  Tween::scaleTo(a, {2, 2, 2}, 1).delay(5).onComplete("Done");
  Tween::moveToX(b, 10, 1);
  run(0.5f);
  EXPECT_TRUE(Tween::isTweening(a));
  Tween::stopAll(a);
  EXPECT_FALSE(Tween::isTweening(a));
  EXPECT_TRUE(Tween::isTweening(b));
  float x = a->transform().position().x;
  // Brings the total to 6.5 seconds, past the 6 at which the delayed scale tween would have
  // finished had it survived.
  run(6.0f);
  EXPECT_FLOAT_EQ(a->transform().position().x, x);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
  EXPECT_EQ(l->completes, 0);
  EXPECT_FLOAT_EQ(b->transform().position().x, 10);
}

TEST_F(TweenTest, StoppedFromItsOwnUpdateItNeverCompletes) {
  SceneObject* o = make("o");
  int updates = 0, completes = 0;
  // Declared ahead of the tween because the update callback captures it by reference; it is
  // assigned before the first frame can call that callback.
  TweenHandle h;
  // Stopped in the very update that reaches the end.
  h = Tween::moveToX(o, 1, 0.1f).onUpdate([&] {
    ++updates;
    if (o->transform().position().x >= 1) h.stop();
  }).onComplete([&] { ++completes; });
  run(1.0f);
  // 0.1 seconds are 6 frames, and the sixth reaches x = 1. Stopping there must suppress the
  // completion due in the same frame.
  EXPECT_EQ(updates, 6);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, CompletionMayStartAndStopTweens) {
  SceneObject* a = make("a");
  SceneObject* b = make("b");
  auto* l = a->addComponent<Listener>();
  l->stopOnComplete = b;
  Tween::moveBy(a, {1, 0, 0}, 0.5f).onComplete("Chain");
  Tween::moveToX(b, 10, 2);
  run(0.5f);
  EXPECT_EQ(l->completes, 1);
  // The chained tween first moves next frame, from where the first one ended.
  EXPECT_FLOAT_EQ(a->transform().position().x, 1);
  EXPECT_TRUE(Tween::isTweening(a));
  EXPECT_FALSE(Tween::isTweening(b));
  float bx = b->transform().position().x;
  run(0.5f);
  // The chained moveBy adds 1 to where the first ended, so it goes from 1 to 2.
  EXPECT_NEAR(a->transform().position().x, 2, 1e-5f);
  EXPECT_FLOAT_EQ(b->transform().position().x, bx);
}

TEST_F(TweenTest, StoppingATweenLaterInTheSamePassSkipsIt) {
  SceneObject* a = make("a");
  SceneObject* b = make("b");
  // Both tweens are due to end in the same frame. The one on a was started first and its
  // completion runs first, so b must be left short of its end.
  Tween::moveToX(a, 1, 0.25f).onComplete([&] { Tween::stopAll(b); });
  Tween::moveToX(b, 1, 0.25f).onComplete([&] { ADD_FAILURE() << "b was stopped first"; });
  run(0.25f);
  EXPECT_LT(b->transform().position().x, 1);
}

TEST_F(TweenTest, NewerTransformTweenTakesOverSharedAxesOnly) {
  SceneObject* o = make("o");
  TweenHandle x = Tween::moveToX(o, 10, 1);
  TweenHandle y = Tween::moveToY(o, 10, 1);
  TweenHandle s = Tween::scaleTo(o, {2, 2, 2}, 1);
  run(0.5f);
  EXPECT_TRUE(x.running() && y.running() && s.running());
  TweenHandle back = Tween::moveToX(o, -1, 0.5f);
  // One frame lets the newer tween take its first step; by then the older one on the same axis
  // must have ended.
  tick();
  EXPECT_FALSE(x.running());
  EXPECT_TRUE(y.running());
  EXPECT_TRUE(s.running());
  run(1.0f);
  expectNear(o->transform().position(), {-1, 10, 0}, 1e-4f, "x from the newer, y from its own");
  EXPECT_FALSE(back.running());
}

TEST_F(TweenTest, InactiveObjectHoldsItsTweenUntilActiveAgain) {
  SceneObject* o = make("o");
  TweenHandle h = Tween::moveToX(o, 1, 1);
  run(0.5f);
  o->setActive(false);
  float x = o->transform().position().x;
  // Far longer than the half second left, so time spent inactive must not count. The same half
  // second is still needed after reactivation.
  run(3.0f);
  EXPECT_FLOAT_EQ(o->transform().position().x, x);
  EXPECT_TRUE(h.running());
  o->setActive(true);
  run(0.5f);
  EXPECT_NEAR(o->transform().position().x, 1, 1e-5f);
}

TEST_F(TweenTest, DestroyedObjectsEndTheirTweensQuietly) {
  SceneObject* a = make("a");
  SceneObject* watcher = make("watcher");
  auto* l = watcher->addComponent<Listener>();
  // The callbacks go to an object that survives, so its counters can still be read once a is gone.
  TweenHandle h = Tween::moveToX(a, 1, 1).onUpdate(watcher, "OnPlain").onComplete(watcher, "Done");
  // A tween whose callback target goes away keeps running, the calls go nowhere.
  SceneObject* b = make("b");
  SceneObject* gone = make("gone");
  gone->addComponent<Listener>();
  TweenHandle other = Tween::moveToX(b, 1, 0.5f).onComplete(gone, "Done");
  run(0.25f);
  int updates = l->plainUpdates;
  World::destroy(a);
  World::destroy(gone);
  tick();  // destroy requested: no more calls, even in the frame it waits for
  EXPECT_FALSE(h.running());
  EXPECT_EQ(l->plainUpdates, updates);
  run(1.0f);
  EXPECT_EQ(l->completes, 0);
  EXPECT_FALSE(other.running());
  EXPECT_FLOAT_EQ(b->transform().position().x, 1);
  // Neither the tween whose object went away nor the one that merely lost its callback target may
  // stay behind in the system.
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheirEngine) {
  TweenHandle h = Tween::value(make("o"), 0.0f, 1.0f, 1).onFloat([](float) {});
  run(0.5f);
  restart();
  EXPECT_FALSE(h.running());
  // Each call still returns a usable handle, so a chain on a dead tween runs through without
  // effect.
  h.delay(1).ease(Ease::InQuad).onComplete("Done").stop();  // all inert
  // The value reached before the restart stays readable, which means the handle cannot depend on
  // the old engine for it.
  EXPECT_NEAR(h.floatValue(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, WithoutTheSystemTweensAreRefusedWithALogLine) {
  restart();  // an engine nobody installed the motion module on
  emptyScene();
  LogCapture log;
  // The refused call still returns a handle that accepts ease, so callers can chain without
  // checking first.
  TweenHandle h = Tween::moveTo(World::createObject("o"), {1, 0, 0}, 1).ease(Ease::OutQuad);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.contains("installMotion"));
  // A null object gets a plain false from isTweening and a handle that is not running from moveTo.
  EXPECT_FALSE(Tween::isTweening(nullptr));
  EXPECT_FALSE(Tween::moveTo(nullptr, {}, 1).running());
}

}  // namespace
}  // namespace eng::test
