#pragma once
// RewardAdListener: the base of components that hear how a rewarded ad ended.
// Each rewarded ad reports once: completed then closed, or incomplete then
// closed.

#include "engine/core/component.h"

namespace starlane {

class RewardAdListener : public eng::Component {
  STARLANE_COMPONENT(RewardAdListener, eng::Component)
 public:
  virtual void OnRewardVideoCompleted() {}
  virtual void OnRewardVideoClosed() {}
  virtual void OnRewardVideoIncomplete() {}
};

}  // namespace starlane
