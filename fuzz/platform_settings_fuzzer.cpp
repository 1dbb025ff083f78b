// assets/settings/platform.json: parsed, then every kind of value read from it.

#include "fuzz_support.h"
#include "progress/platform_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<starlane::PlatformSettings> s = starlane::PlatformSettings::parse(fuzz::text(data, size));
  if (!s) return 0;
  // 5 sections times 11 keys, each read as all four kinds whatever type the input gave it. That
  // makes 220 reads per parsed input, so mismatched kinds and absent entries are read as well.
  for (const char* section : {"ads", "houseAds", "consent", "links", "services"}) {
    for (const char* key : {"network", "loadSeconds", "failEvery", "testDevices", "testMode", "host", "userAgent", "rate",
                            "adapter", "leaderboards", "achievements"}) {
      s->text(section, key);
      s->number(section, key, 0);
      s->flag(section, key, false);
      s->texts(section, key);
    }
  }
  return 0;
}
