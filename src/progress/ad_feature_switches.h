#pragma once
// The ad adapter's feature switches. They live here, below the adapter, so
// the game settings (this folder) can set them and the adapter (ads/) reads
// them as its own ENABLE_* fields.

#include "engine/core/class_state.h"

namespace starlane {

struct AdFeatureSwitches {
  static inline bool ENABLE_APP_OPEN_ADS = false;
  static inline bool ENABLE_REWARDED_INTERSTITIAL_ADS = false;
  static inline bool ENABLE_REWARDED_VIDEO_ADS = false;

 private:
  static void resetClassState() {
    ENABLE_APP_OPEN_ADS = false;
    ENABLE_REWARDED_INTERSTITIAL_ADS = false;
    ENABLE_REWARDED_VIDEO_ADS = false;
  }
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
