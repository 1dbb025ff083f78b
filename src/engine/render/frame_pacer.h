#pragma once
// Keeps the main loop at a fixed frame rate on any display: frame-counted timers in the game
// assume 60 frames a second. The loop asks how long to wait after presenting, waits, and takes
// the next frame's time step from frameStarted().

namespace eng {

class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond = 60);

  double period() const { return period_; }
  // Seconds to wait from `now` until the next frame is due (0 when it is due or late).
  double delayUntilNextFrame(double now) const;
  // A frame starts at `now`; returns its time step: one period on schedule, the real gap (at most
  // maxStep) when the machine fell behind. A frame more than one period late drops the schedule
  // instead of rushing to catch up.
  float frameStarted(double now);

  float maxStep = 0.1f;

 private:
  double period_;
  double next_ = 0;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace eng
