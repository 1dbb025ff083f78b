#include "engine/render/frame_pacer.h"

#include <algorithm>

namespace eng {

FramePacer::FramePacer(double framesPerSecond) : period_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60) {}

double FramePacer::delayUntilNextFrame(double now) const {
  if (!started_) return 0;
  return std::max(0.0, next_ - now);
}

float FramePacer::frameStarted(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    next_ = now + period_;
    return static_cast<float>(period_);
  }
  double gap = now - last_;
  last_ = now;
  // More than a frame behind: start a new schedule from here rather than rushing frames out.
  if (now - next_ > period_) next_ = now;
  next_ += period_;
  if (gap <= period_ * 1.5) return static_cast<float>(period_);
  return static_cast<float>(std::min<double>(gap, maxStep));
}

}  // namespace eng
