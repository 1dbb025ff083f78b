// The frame pacer holds 60 frames a second whatever the display's own rate.

#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr double kPeriod = 1.0 / 60;

TEST(FramePacerTest, WaitsOutTheRestOfEachFrame) {
  FramePacer pacer;
  EXPECT_EQ(pacer.delayUntilNextFrame(0), 0);
  EXPECT_FLOAT_EQ(pacer.frameStarted(0), static_cast<float>(kPeriod));
  struct Case {
    double workDone;  // when the frame's work ends, since it started
    double wait;
  } cases[] = {{0.004, kPeriod - 0.004}, {0.0069, kPeriod - 0.0069}, {kPeriod, 0}, {0.02, 0}};
  double start = 0;
  for (const Case& c : cases) {
    EXPECT_NEAR(pacer.delayUntilNextFrame(start + c.workDone), c.wait, 1e-9) << c.workDone;
    start = std::max(start + kPeriod, start + c.workDone);
    pacer.frameStarted(start);
  }
}

TEST(FramePacerTest, FastDisplaysStillGetSixtyFramesASecond) {
  // A 144 Hz display returns from each present after 1/144 s; the pacer holds the loop back.
  FramePacer pacer;
  double now = 0;
  pacer.frameStarted(now);
  int frames = 0;
  while (now < 10) {
    now += 1.0 / 144;  // present returns at the next vertical blank
    now += pacer.delayUntilNextFrame(now);
    pacer.frameStarted(now);
    ++frames;
  }
  EXPECT_NEAR(frames, 600, 1);
}

TEST(FramePacerTest, ASlowFrameStepsByTheRealGapAndDropsTheSchedule) {
  FramePacer pacer;
  pacer.frameStarted(0);
  EXPECT_FLOAT_EQ(pacer.frameStarted(kPeriod * 1.2), static_cast<float>(kPeriod));  // jitter: a plain step
  EXPECT_NEAR(pacer.frameStarted(kPeriod * 1.2 + 0.05), 0.05, 1e-6);              // a stall shows
  EXPECT_NEAR(pacer.delayUntilNextFrame(kPeriod * 1.2 + 0.05), kPeriod, 1e-9);     // no rush to catch up
  EXPECT_FLOAT_EQ(pacer.frameStarted(10), pacer.maxStep);                           // capped
}

}  // namespace
}  // namespace eng
