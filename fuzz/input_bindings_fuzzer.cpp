// assets/input/bindings.json: parsed, then used by an input state for a few frames.

#include "engine/input/input_bindings.h"
#include "engine/input/input_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<eng::InputBindings> bindings = eng::InputBindings::parse(fuzz::text(data, size), &error);
  if (!bindings) return 0;
  eng::InputState state(std::move(*bindings));
  // Pressed once and never released, so the key stays down through all three frames of 1/60 s.
  state.keyEvent("space", true);
  for (int f = 0; f < 3; ++f) {
    state.beginFrame(1.0f / 60.0f);
    // The parsed bindings were moved into the state, so the names to query come from
    // state.bindings() and cover whatever the input declared.
    for (const eng::AxisBinding& a : state.bindings().axes()) state.getAxis(a.name);
    for (const eng::ButtonBinding& b : state.bindings().buttons()) state.getButton(b.name);
  }
  return 0;
}
