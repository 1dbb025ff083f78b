// Cached sound samples ($XDG_CACHE_HOME/starlane/sounds/*.pcm): opened, checked and streamed.
// The first byte picks the kind of file: raw bytes as they come, or a good file made from the
// rest and then damaged (a byte changed, cut short) as the next bytes say, so the fuzzer also
// reaches what lies past the checks.

#include "engine/audio/audio_stream.h"
#include "engine/audio/pcm_cache.h"
#include "fuzz_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const std::string path = fuzz::workDir() + "/sounds/clip.pcm";
  if (size < 4) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t cut = data[1] | std::size_t(data[2]) << 8;
  const std::uint8_t flip = data[3];
  data += 4;
  size -= 4;
  if (mode & 1) {
    eng::synth::PcmBuffer pcm;
    pcm.samples.resize(size / 4 * 2);
    if (!pcm.samples.empty()) std::memcpy(pcm.samples.data(), data, pcm.samples.size() * sizeof(std::int16_t));
    if (!eng::writePcmCache(path, pcm).empty()) return 0;
    if (mode & 2) {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(std::streamoff(cut % (fs::file_size(path) + 1)));
      f.put(static_cast<char>(flip));
    }
    if (mode & 4) fs::resize_file(path, cut % (fs::file_size(path) + 1));
  } else {
    fs::create_directories(fs::path(path).parent_path());
    fuzz::writeFile(path, fuzz::text(data, size));
  }
  // The length a definition would expect: whatever the file's size says, so good files pass.
  std::error_code ec;
  const auto bytes = static_cast<std::int64_t>(fs::file_size(path, ec));
  const std::int64_t frames = bytes > 32 ? (bytes - 32) / 4 : 0;
  std::string why;
  std::shared_ptr<const eng::PcmCacheFile> file = eng::PcmCacheFile::open(path, 44100, frames, &why);
  if (!file || file->frames() == 0) return 0;
  eng::synth::PcmBuffer all;
  file->readAll(all);
  eng::AudioStream stream(file, mode & 8);
  std::int16_t out[512 * 2];
  for (int i = 0; i < 8 && !stream.finished(); ++i) {
    stream.fill();
    stream.pull(out, 512);
    if (i == 4) stream.setLoop(!(mode & 8));
  }
  return 0;
}
