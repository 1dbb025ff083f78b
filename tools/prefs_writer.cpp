// prefs_writer FILE        saves a run of numbered generations into FILE for ever, printing each
//                          generation once its flush has returned (tools/hostile.py kills it -9)
// prefs_writer --check FILE  loads FILE as the game does and checks that it holds one whole
//                          generation; prints it, or says what is wrong and exits 1
//
// Every generation sets the same 40 keys (ints, floats, strings) to values derived from it, so a
// torn or mixed file cannot pass the check.

#include "engine/core/log.h"
#include "engine/core/prefs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int kKeys = 40;

void writeGeneration(eng::PrefStore& store, int g) {
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    if (k % 3 == 0) store.setInt(key, g * 7 + k);
    else if (k % 3 == 1) store.setFloat(key, static_cast<float>(g) + 0.25f * static_cast<float>(k));
    else store.setString(key, "generation " + std::to_string(g) + " key " + std::to_string(k));
  }
  store.setInt("generation", g);
}

// The generation the file holds whole, or -1 with `why` filled in.
int check(const eng::PrefStore& store, std::string& why) {
  if (!store.hasKey("generation")) {
    why = "no generation";
    return -1;
  }
  const int g = store.getInt("generation", -1);
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    bool ok;
    if (k % 3 == 0) ok = store.getInt(key, -1) == g * 7 + k;
    else if (k % 3 == 1) ok = store.getFloat(key, -1) == static_cast<float>(g) + 0.25f * static_cast<float>(k);
    else ok = store.getString(key) == "generation " + std::to_string(g) + " key " + std::to_string(k);
    if (!ok) {
      why = key + " is not from generation " + std::to_string(g);
      return -1;
    }
  }
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    const std::string path = argv[2];
    const bool existed = std::filesystem::exists(path);
    int errors = 0;
    eng::Log::setSink([](eng::LogLevel level, std::string_view, void* user) {
      if (level == eng::LogLevel::Error) ++*static_cast<int*>(user);
    }, &errors);
    eng::PrefStore store(path);
    std::string why;
    const int g = check(store, why);
    if (errors > 0 || (existed && g < 0)) {
      std::printf("broken: %s%s\n", why.c_str(), errors ? " (the store logged errors)" : "");
      return 1;
    }
    std::printf("%d\n", existed ? g : -1);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer FILE | prefs_writer --check FILE\n");
    return 2;
  }
  eng::PrefStore store(argv[1]);
  std::string why;
  int g = store.hasKey("generation") ? check(store, why) : 0;
  if (g < 0) {
    std::fprintf(stderr, "prefs_writer: %s holds no whole generation: %s\n", argv[1], why.c_str());
    return 1;
  }
  for (;;) {
    writeGeneration(store, ++g);
    store.flush();
    if (store.dirty()) return 1;  // the write failed; the store said why
    std::printf("%d\n", g);
    std::fflush(stdout);
  }
}
