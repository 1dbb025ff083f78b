// The save file: whatever is on disk, loading neither crashes nor loses the copy, and a store
// that wrote its file reads it back.

#include "engine/core/prefs.h"
#include "engine/input/control_bindings.h"
#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(fuzz::workDir()) / "prefs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.json").string();
  fuzz::writeFile(path, fuzz::text(data, size));
  int written = 0;
  {
    eng::PrefStore store(path);
    store.getInt("coins");
    store.getFloat("soundVolume");
    store.getString("Game state");
    eng::withSavedKeys(eng::InputBindings::defaults(), store);  // the player's keys live in the save
    store.setInt("fuzz marker", 12345);
    store.flush();
    written = store.writeCount();
  }
  // Whatever the store could not use was kept aside, byte for byte.
  const bool keptAside = fs::exists(dir / "prefs.json.corrupt-1");
  if (keptAside && fs::file_size(dir / "prefs.json.corrupt-1") != size) std::abort();
  if (written > 0 && eng::PrefStore(path).getInt("fuzz marker") != 12345) std::abort();
  return 0;
}
