// Sound and music definitions (assets/sounds, assets/music): read from a file and synthesised.

#include "engine/audio/synth.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = fuzz::workDir() + "/sound.json";
  fuzz::writeFile(path, fuzz::text(data, size));
  std::string error;
  eng::synth::renderFile(path, &error);
  return 0;
}
