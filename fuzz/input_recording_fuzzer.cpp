// Recorded input files: parsed, then replayed into an input state as the input system does.

#include "engine/input/input_recording.h"
#include "engine/input/input_state.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<eng::InputPlayback> playback = eng::InputPlayback::parse(fuzz::text(data, size), &error);
  if (!playback) return 0;
  eng::InputState state;
  // Frame counts may be huge; the events are what matters.
  const int frames = std::min(playback->frameCount(), 2000);
  for (int f = 0; f < frames; ++f) {
    playback->feed(f, state);
    state.beginFrame(playback->header().frameTime);
  }
  return 0;
}
