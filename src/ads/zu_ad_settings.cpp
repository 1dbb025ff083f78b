/*
 * Copies the ad identifiers from the platform settings into static strings shared by the whole
 * program. Load overwrites each string and rebuilds the test device list, so a second call
 * replaces the first one's values. The class-state reset empties the same set, so a new identifier
 * has to be added to both functions.
 */
#include "ads/zu_ad_settings.h"

#include "engine/core/log.h"
#include "progress/platform_settings.h"

#include <algorithm>
#include <cctype>

namespace starlane {

namespace {
bool isTestDeviceId(const std::string& id) {
  // The lambda takes unsigned char because std::isxdigit is undefined for negative values other
  // than EOF, which a signed char could pass.
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}
}  // namespace

void ZuAdSettings::Load(const PlatformSettings& s) {
  auto id = [&](const char* key) { return s.text("ads", key); };
  AdMobAndroidAppId = id("androidAppId");
  AdMobIOSAppId = id("iosAppId");
  AdMobAndroidBannerId = id("androidBannerId");
  AdMobAndroidInterstitialId = id("androidInterstitialId");
  AdMobAndroidRewardedId = id("androidRewardedId");
  AdMobAndroidRewardedInterstitialId = id("androidRewardedInterstitialId");
  AdMobAndroidAppOpenId = id("androidAppOpenId");
  AdMobIOSBannerId = id("iosBannerId");
  AdMobIOSInterstitialId = id("iosInterstitialId");
  AdMobIOSRewardedId = id("iosRewardedId");
  AdMobIOSRewardedInterstitialId = id("iosRewardedInterstitialId");
  AdMobIOSAppOpenId = id("iosAppOpenId");
  TestBannerId = id("testBannerId");
  TestInterstitialId = id("testInterstitialId");
  TestRewardedId = id("testRewardedId");
  TestRewardedInterstitialId = id("testRewardedInterstitialId");
  TestAppOpenId = id("testAppOpenId");
  // Devices are appended below, so without this a repeated Load would keep the old entries and
  // count them towards the limit.
  TestDevices.clear();
  int dropped = 0;
  for (std::string& d : s.texts("ads", "testDevices")) {
    // Only accepted entries count towards the 16: 18 well-formed entries and one malformed one
    // leave 16 kept and 3 dropped.
    if (isTestDeviceId(d) && TestDevices.size() < 16)
      TestDevices.push_back(std::move(d));
    else
      ++dropped;
  }
  // Only the number is logged, which keeps the device identifiers out of the log.
  if (dropped) eng::Log::warning("ZuAdSettings: {} test device entries are not 32 hex digits (or past 16); dropped", dropped);
}

void ZuAdSettings::resetClassState() {
  // A string left out of this list would carry its value past a reset.
  for (std::string* s : {&AdMobAndroidAppId, &AdMobIOSAppId, &AdMobAndroidBannerId, &AdMobAndroidInterstitialId,
                         &AdMobAndroidRewardedId, &AdMobAndroidRewardedInterstitialId, &AdMobAndroidAppOpenId,
                         &AdMobIOSBannerId, &AdMobIOSInterstitialId, &AdMobIOSRewardedId,
                         &AdMobIOSRewardedInterstitialId, &AdMobIOSAppOpenId, &TestBannerId, &TestInterstitialId,
                         &TestRewardedId, &TestRewardedInterstitialId, &TestAppOpenId})
    s->clear();
  TestDevices.clear();
}

}  // namespace starlane
