// ShotPatternController: entries and delays in order and at random, looping,
// the lists it refuses, and starting and stopping its shot routine. The
// patterns here replace the base shot routine, as the game's do.

#include "engine/patterns/patterns.h"
#include "engine/patterns/shot_pattern_controller.h"

#include "engine/core/scene_file.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// One record per run of a SpyShot, in firing order. The tests read order, spacing and frame
// sharing from these records alone.
struct Shot {
  std::string pattern;
  float time;
  std::uint64_t frame;
  ShotPatternController* controller;
};
// Shared by all SpyShots and emptied in SetUp, so counts and indexes in a test start from zero.
std::vector<Shot> gShots;

class SpyShot : public ShotPattern {
  STARLANE_COMPONENT(SpyShot, ShotPattern)
 protected:
  Routine shotRoutine() override {
    // Records once and ends without waiting, so one run gives exactly one record and the time
    // between records comes from the controller's delays. The frame number is kept because two
    // shots in one frame can't be told from the time alone with certainty.
    gShots.push_back({name(), Time::time(), Time::frameCount(), controller()});
    co_return;
  }
};

class ShotPatternControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gShots.clear();
    installPatterns(engine());
    // The scene file test builds SpyShot from its type name, so the type has to be registered
    // before that.
    engine().registry().add<SpyShot>();
    emptyScene();
    ctrlObject = World::createObject("Ctrl");
    ctrl = ctrlObject->addComponent<ShotPatternController>();
  }
  // Each call makes a new child object under Ctrl; the object's name is what ends up in the
  // record.
  ShotPattern* pattern(const std::string& name) {
    return World::createObject(name, ctrlObject)->addComponent<SpyShot>();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Shot& s : gShots) out.push_back(s.pattern);
    return out;
  }
  SceneObject* ctrlObject = nullptr;
  ShotPatternController* ctrl = nullptr;
};

TEST_F(ShotPatternControllerTest, LoopingListFiresAnEntryWithoutDelayInTheSameFrameAsTheNext) {
  // A delay is waited after its own entry: A, 0.5 s, B, no wait, then A of the next round.
  ctrl->entries = {{pattern("A"), 0.5f}, {pattern("B"), 0}};
  tick(3);
  ctrl->startShotRoutine();  // runs to its first wait at once
  ASSERT_EQ(names(), std::vector<std::string>{"A"});
  EXPECT_TRUE(ctrl->shooting());
  EXPECT_EQ(gShots[0].controller, ctrl);  // the back reference is set before it shoots
  // Shots are due at 0 (A), 0.5 (B, A) and 1.0 (B, A). A wait may end up to a frame late, so two
  // waits need two spare frames.
  run(1.0f + 2 * kFrame);
  ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "A", "B", "A"}));
  EXPECT_EQ(gShots[1].frame, gShots[2].frame);
  EXPECT_EQ(gShots[3].frame, gShots[4].frame);
  // Indexes 1 and 3 are the two Bs, each right after an A and its 0.5 s delay. The lower bound
  // allows for float rounding, the upper for one late frame.
  for (int i : {1, 3}) {
    float waited = gShots[i].time - gShots[i - 1].time;
    EXPECT_GE(waited, 0.5f - 1e-5f) << i;
    EXPECT_LT(waited, 0.5f + kFrame) << i;
  }
}

TEST_F(ShotPatternControllerTest, ListThatDoesNotLoopEndsAfterItsLastEntry) {
  ctrl->loop = false;
  ctrl->entries = {{pattern("A"), 0.2f}, {pattern("B"), 0.2f}};
  ctrl->startShotRoutine();
  // At 0.3 s B has fired at about 0.2 s, but its own delay runs to about 0.4 s, so the routine
  // still counts as shooting.
  run(0.3f);
  EXPECT_TRUE(ctrl->shooting());
  run(0.3f);
  EXPECT_FALSE(ctrl->shooting());
  EXPECT_FALSE(ctrl->shotRoutineRunning());
  run(1.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ShotPatternControllerTest, RandomOrderUsesEachEntryOncePerRound) {
  ctrl->randomOrder = true;
  ctrl->entries = {{pattern("A"), 0.1f}, {pattern("B"), 0.1f}, {pattern("C"), 0.1f}, {pattern("D"), 0.1f}};
  ctrl->startShotRoutine();
  // The twelfth shot, which ends the third round, is due at 1.1 s; the rest is room for late
  // frames.
  run(1.25f);
  ASSERT_GE(gShots.size(), 12u);
  std::vector<std::string> all = names();
  bool someRoundDiffers = false;
  for (std::size_t round = 0; round < 3; ++round) {
    std::vector<std::string> r(all.begin() + static_cast<long>(round * 4),
                               all.begin() + static_cast<long>(round * 4 + 4));
    // A single round may come out as A B C D by chance, one time in 24 if all orders are equally
    // likely, so one differing round of three is enough. This has to be read before the sort below
    // destroys the order.
    someRoundDiffers = someRoundDiffers || r != std::vector<std::string>{"A", "B", "C", "D"};
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (std::vector<std::string>{"A", "B", "C", "D"})) << "round " << round;
  }
  EXPECT_TRUE(someRoundDiffers);
}

TEST_F(ShotPatternControllerTest, ListsThatWouldFireNothingOrSpinAreRefused) {
  struct Case {
    std::string name;
    std::vector<ShotEntry> entries;
    bool loop;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"empty", {}, true, "no entries"},
      {"no pattern", {{nullptr, 0.5f}}, true, "no entry has a shot pattern"},
      {"looping without a delay", {{pattern("A"), 0}, {pattern("B"), 0}}, true, "needs a delay"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ctrl->entries = c.entries;
    ctrl->loop = c.loop;
    ctrl->startShotRoutine();
    // Half a second of frames would let a wrongly started routine show itself.
    run(0.5f);
    EXPECT_TRUE(log.contains(c.warning)) << c.name;
    EXPECT_FALSE(ctrl->shooting()) << c.name;
    EXPECT_TRUE(gShots.empty()) << c.name;
  }
  // The same list without looping simply fires both, in one frame.
  ctrl->loop = false;
  // The entries are still those of the last case, A and B without delays. Both fire before the
  // call returns, so no frame has to run.
  ctrl->startShotRoutine();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ShotPatternControllerTest, StartIsIdempotentAndStopEndsTheRoutine) {
  ctrl->entries = {{pattern("A"), 0.25f}};
  ctrl->startShotRoutine();
  ctrl->startShotRoutine();
  run(0.5f);
  EXPECT_EQ(gShots.size(), 3u);  // 0, 0.25, 0.5: one routine, not two
  ctrl->stopShotRoutine();
  EXPECT_FALSE(ctrl->shooting());
  run(1.0f);
  EXPECT_EQ(gShots.size(), 3u);
  // A start after a stop begins the list anew and fires its first entry inside the call.
  ctrl->startShotRoutine();
  EXPECT_EQ(gShots.size(), 4u);
}

TEST_F(ShotPatternControllerTest, EntriesLoadFromSceneFilesAndFollowCopies) {
  std::vector<std::string> errors;
  auto built = SceneFile::buildObject(nlohmann::json::parse(R"({"name": "Turret", "components": [
      {"type": "ShotPatternController", "loop": false, "startOnStart": true,
       "entries": [{"pattern": "./Fan", "delay": 0.1}, {"pattern": "./Fan", "delay": 0}, {"delay": "x"}]}],
      "children": [{"name": "Fan", "components": [{"type": "SpyShot"}]}]})"),
                                      "turret.json", engine(), &errors);
  // A bad field is reported, yet the object is still built and usable, as the shots below show.
  ASSERT_EQ(errors.size(), 1u);  // the bad delay, named
  EXPECT_NE(errors[0].find("turret.json"), std::string::npos);
  SceneObject* tpl = engine().templates().add("Turret", std::move(built));
  SceneObject* copy = World::instantiate(*tpl, {0, 0, 0});
  tick();  // starts before its first frame
  run(0.2f);
  ASSERT_EQ(gShots.size(), 2u);
  // The path "./Fan" has to lead to the copy's own child, and the recorded controller must be the
  // copy's, not the template's.
  EXPECT_EQ(gShots[0].controller, copy->getComponent<ShotPatternController>());
  EXPECT_EQ(gShots[0].pattern, "Fan");
}

}  // namespace
}  // namespace eng::test
