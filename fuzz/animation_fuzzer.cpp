// Animation files (assets/animations): loaded by name as animators do.

#include "engine/render/animation_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUpWithEngine(fuzz::assetDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::assetDir() + "/animations/Fuzz.json";
  fuzz::writeFile(path, fuzz::text(data, size));
  // Each input is loaded under the same name, so without clearing the cache a later input could
  // get an earlier one's result and never be parsed.
  eng::AnimationSet::clearCache();
  eng::AnimationSet::load("Fuzz");
  return 0;
}
