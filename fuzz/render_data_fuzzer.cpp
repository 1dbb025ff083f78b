// Sprite metadata (assets/render/sprites.json) and the sorting layers file beside it, fed the
// same bytes, then used to load a sprite and look layers up.

#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUpWithEngine(fuzz::assetDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::text(data, size);
  fuzz::writeFile(fuzz::assetDir() + "/render/sprites.json", bytes);
  fuzz::writeFile(fuzz::assetDir() + "/render/sorting_layers.json", bytes);
  eng::Sprite::clearCache();
  eng::SortingLayers::reload();
  for (const char* name : {"health_bar_fill", "ship_stand"})
    if (auto s = eng::Sprite::load(name)) s->size();
  for (const std::string& layer : eng::SortingLayers::names()) eng::SortingLayers::order(layer);
  return 0;
}
