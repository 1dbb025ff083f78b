// Scene files (assets/scenes): loaded with every engine component registered, woken, and run
// for two frames.

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(fuzz::assetDir() + "/scenes/Fuzz.json", fuzz::text(data, size));
  fuzz::playScene("Fuzz");
  return 0;
}
