#pragma once
// ZuAdSettings: the ad account's identifiers, read from the platform settings
// file (section "ads") when the adapter initialises. Nothing here is ever
// logged.

#include "engine/core/class_state.h"

#include <string>
#include <vector>

namespace starlane {

class PlatformSettings;

class ZuAdSettings {
 public:
  static inline std::string AdMobAndroidAppId;
  static inline std::string AdMobIOSAppId;
  static inline std::string AdMobAndroidBannerId;
  static inline std::string AdMobAndroidInterstitialId;
  static inline std::string AdMobAndroidRewardedId;
  static inline std::string AdMobAndroidRewardedInterstitialId;
  static inline std::string AdMobAndroidAppOpenId;
  static inline std::string AdMobIOSBannerId;
  static inline std::string AdMobIOSInterstitialId;
  static inline std::string AdMobIOSRewardedId;
  static inline std::string AdMobIOSRewardedInterstitialId;
  static inline std::string AdMobIOSAppOpenId;
  // The network's published test units, used in test mode.
  static inline std::string TestBannerId;
  static inline std::string TestInterstitialId;
  static inline std::string TestRewardedId;
  static inline std::string TestRewardedInterstitialId;
  static inline std::string TestAppOpenId;
  // Test devices: 32 hexadecimal digits each; others are dropped with a warning.
  static inline std::vector<std::string> TestDevices;

  static void Load(const PlatformSettings& settings);

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
