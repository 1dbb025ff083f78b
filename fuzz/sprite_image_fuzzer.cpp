// Sprite image files: the SVG or PNG header the size and the checks come from.

#include "engine/render/sprite.h"
#include "fuzz_support.h"

#include <filesystem>

namespace {
std::string dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Its own asset folder: the sprites folder of the shared one is the shipped one.
  dir = fuzz::workDir() + "/image_assets";  // workDir() works before setUp()
  std::filesystem::create_directories(dir + "/sprites");
  fuzz::setUpWithEngine(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(dir + "/sprites/fuzz.svg", fuzz::text(data, size));
  eng::Sprite::clearCache();
  if (auto s = eng::Sprite::load("fuzz")) {
    // A sprite is either refused or within the rasterising limit.
    const eng::SpriteSource& src = s->source();
    if (!(src.width > 0 && src.width <= eng::Sprite::kMaxImageSide && src.height > 0 &&
          src.height <= eng::Sprite::kMaxImageSide))
      __builtin_trap();
  }
  return 0;
}
