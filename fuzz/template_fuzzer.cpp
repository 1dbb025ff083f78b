// Template files (assets/templates): loaded through a scene that places one and copied once more
// at run time, as spawners do.

#include "engine/core/scene_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  fuzz::writeFile(fuzz::assetDir() + "/scenes/PlacesFuzz.json",
                  R"({"objects": [{"name": "Placed", "template": "Fuzz", "position": [1, 2]}]})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(fuzz::assetDir() + "/templates/Fuzz.json", fuzz::text(data, size));
  fuzz::playScene("PlacesFuzz", [](eng::Engine& engine) {
    if (eng::SceneObject* t = engine.templates().get("Fuzz")) engine.instantiate(*t, eng::Vec3{0, 0, 0}, eng::Vec3{});
  });
  return 0;
}
