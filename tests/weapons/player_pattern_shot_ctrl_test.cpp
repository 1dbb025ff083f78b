// The ship's pattern controller: entries in turn with their delays, the lists
// it refuses, and a clean restart after its object was switched off.

#include "weapons/player_pattern_shot_ctrl.h"

#include "pattern_fixture.h"

#include <algorithm>

namespace starlane::test {
namespace {

// Plays shot lists through the controller and reads the outcome from the shared
// RecordingPattern::shots. pattern() adds recorders to the object that holds the controller,
// labels() joins what fired into one string so that an order can be compared directly, and the
// stored times show the gaps. Two states matter and can part from each other: the running routine,
// and the shooting flag, which stays up when the object is switched off.
class PlayerPatternShotCtrlTest : public PatternTest {
 protected:
  void SetUp() override {
    PatternTest::SetUp();
    holder = eng::World::createObject("Pod");
    ctrl = holder->addComponent<PlayerPatternShotCtrl>();
  }
  RecordingPattern* pattern(const std::string& label) {
    auto* p = holder->addComponent<RecordingPattern>();
    p->label = label;
    return p;
  }
  std::string labels() const {
    std::string out;
    for (const auto& s : RecordingPattern::shots) out += s.label;
    return out;
  }
  eng::SceneObject* holder = nullptr;
  PlayerPatternShotCtrl* ctrl = nullptr;
};

TEST_F(PlayerPatternShotCtrlTest, ALoopWithANoDelayEntryFiresItInTheSameFrameAsTheNext) {
  // A fires at 0 and waits 0.5 s, then B and A fire together at about 0.5 s and again at about 1.0
  // s. The next pair is due at 1.5 s, so after 1.25 s the labels read ABABA.
  ctrl->entries = {{pattern("A"), 0.5f}, {pattern("B"), 0}};
  ctrl->loop = true;
  const double start = eng::Time::time();
  ctrl->startShotRoutine();
  run(1.25f);

  ASSERT_EQ(labels(), "ABABA");
  const auto& s = RecordingPattern::shots;
  EXPECT_EQ(s[0].time, start);
  // A delay ends on a frame, so a gap may be off by up to one frame; shots fired in one frame have
  // exactly equal times.
  EXPECT_NEAR(s[1].time - start, 0.5, kFrame);
  EXPECT_EQ(s[2].time, s[1].time) << "B waits nothing, so A fires again in its frame";
  EXPECT_NEAR(s[3].time - s[1].time, 0.5, kFrame);
  EXPECT_EQ(s[4].time, s[3].time);
  EXPECT_TRUE(ctrl->shooting());
  EXPECT_EQ(RecordingPattern::count("A"), 3);
}

TEST_F(PlayerPatternShotCtrlTest, AListItCannotPlayIsRefusedWithAWarningAndFiresNothing) {
  struct Case {
    const char* name;
    std::vector<float> delays;  // one entry per delay; empty: no entries
    bool withPatterns;
    bool loop;
    std::vector<const char*> warnings;
  };
  const Case cases[] = {
      {"empty", {}, true, true, {"the shot list is empty"}},
      {"no delay, looping", {0, 0}, true, true, {"no entry has a delay above 0"}},
      {"no delay, once", {0, 0}, true, false, {"no entry has a delay above 0"}},
      {"no pattern", {0.5f}, false, true, {"no entry has a shot pattern"}},
      {"neither", {0}, false, false, {"no entry has a shot pattern", "no entry has a delay above 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPattern::shots.clear();
    // Recorders made for earlier cases stay on the holder; the entries decide which of them can
    // play.
    ctrl->entries.clear();
    for (float d : c.delays) ctrl->entries.push_back({c.withPatterns ? pattern("P") : nullptr, d});
    ctrl->loop = c.loop;
    eng::test::LogCapture log;
    ctrl->startShotRoutine();
    run(1);
    for (const char* w : c.warnings) EXPECT_TRUE(log.contains(w)) << w;
    EXPECT_TRUE(RecordingPattern::shots.empty());
    EXPECT_FALSE(ctrl->shooting());
  }
}

TEST_F(PlayerPatternShotCtrlTest, AListThatDoesNotLoopPlaysEachEntryOnceAndEnds) {
  for (bool randomOrder : {false, true}) {
    SCOPED_TRACE(randomOrder ? "random order" : "in order");
    RecordingPattern::shots.clear();
    ctrl->entries = {{pattern("A"), 0.1f}, {pattern("B"), 0.1f}, {pattern("C"), 0.1f}};
    ctrl->loop = false;
    ctrl->randomOrder = randomOrder;
    ctrl->startShotRoutine();
    // Three delays of 0.1 s are over after about 0.3 s, so the rest of the second shows that
    // nothing repeats.
    run(1);
    std::string fired = labels();
    if (!randomOrder) {
      EXPECT_EQ(fired, "ABC");
    }
    // Sorting removes the order but keeps the number of shots: "CAB" becomes "ABC" and passes,
    // while "AAB" would not.
    std::sort(fired.begin(), fired.end());
    EXPECT_EQ(fired, "ABC");
    EXPECT_FALSE(ctrl->shooting());
    EXPECT_FALSE(ctrl->shotRoutineRunning());
  }
}

TEST_F(PlayerPatternShotCtrlTest, StopAllLetsItStartAgainAfterItsObjectWasSwitchedOffMidList) {
  ctrl->entries = {{pattern("A"), 1}};
  ctrl->startShotRoutine();
  holder->setActive(false);  // ends the routine, leaves the flag up
  holder->setActive(true);
  ctrl->startShotRoutine();
  EXPECT_EQ(RecordingPattern::count("A"), 1) << "a stale flag keeps a restarted routine silent";

  // StopAll takes the stale flag down. No tick follows, so the second shot comes from
  // startShotRoutine itself.
  PlayerPatternShotCtrl::StopAll(*ctrl);
  EXPECT_FALSE(ctrl->shooting());
  ctrl->startShotRoutine();
  EXPECT_EQ(RecordingPattern::count("A"), 2);
}

}  // namespace
}  // namespace starlane::test
