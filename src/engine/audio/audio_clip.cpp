#include "engine/audio/audio_clip.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace eng {
namespace {

// Bump when the synthesiser renders the same definition differently, so stale
// cached samples are never played.
constexpr std::uint32_t kRenderVersion = 1;
constexpr char kCacheMagic[8] = {'S', 'L', 'P', 'C', 'M', '1', '\n', '\0'};

// Renders clips in load order on one thread; a clip asked for first renders
// on the asking thread instead (once_flag makes either wait for the other).
class BackgroundRenderer {
 public:
  ~BackgroundRenderer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void add(std::weak_ptr<const AudioClip> clip) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(clip));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::shared_ptr<const AudioClip> clip = queue_.front().lock();
      queue_.pop_front();
      lock.unlock();
      if (clip) clip->pcm();
      clip.reset();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

// Rendering a music track takes a while, so each definition file is read
// once per run, whichever engine or scene asks for it.
struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byPath;
  bool background = false;
  std::string diskDir;
  // Last: stopped before the rest goes.
  std::unique_ptr<BackgroundRenderer> renderer;
};

ClipCache& cache() {
  static ClipCache c;
  return c;
}

std::string diskDir() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  return c.diskDir;
}

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::string cachePath(const std::string& dir, std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(key));
  return (std::filesystem::path(dir) / name).string();
}

struct CacheHeader {
  char magic[8];
  std::int32_t sampleRate;
  std::int32_t channels;
  std::int64_t frames;
};

// Only a file that matches what the definition renders to is taken.
bool readCached(const std::string& path, const synth::Prepared& def, synth::PcmBuffer& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  CacheHeader h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
  if (std::memcmp(h.magic, kCacheMagic, sizeof h.magic) != 0 || h.sampleRate != def.sampleRate() ||
      h.channels != 2 || h.frames != def.frames())
    return false;
  synth::PcmBuffer pcm;
  pcm.sampleRate = h.sampleRate;
  pcm.channels = h.channels;
  pcm.samples.resize(static_cast<std::size_t>(h.frames) * 2);
  const auto bytes = static_cast<std::streamsize>(pcm.samples.size() * sizeof(std::int16_t));
  if (!in.read(reinterpret_cast<char*>(pcm.samples.data()), bytes) || in.peek() != EOF) return false;
  out = std::move(pcm);
  return true;
}

// A temporary file renamed into place, so a crash never leaves half a clip
// under the real name; any failure leaves no file and says so.
void writeCached(const std::string& path, const synth::PcmBuffer& pcm, const std::string& clipName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    CacheHeader h{};
    std::memcpy(h.magic, kCacheMagic, sizeof h.magic);
    h.sampleRate = pcm.sampleRate;
    h.channels = pcm.channels;
    h.frames = static_cast<std::int64_t>(pcm.frames());
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()),
              static_cast<std::streamsize>(pcm.samples.size() * sizeof(std::int16_t)));
    out.close();
    ok = !out.fail();
  }
  if (ok) {
    fs::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    Log::warning("AudioClip \"{}\": cannot keep its samples in {}; it renders again next run", clipName,
                 path);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, synth::PcmBuffer pcm)
    : name_(std::move(name)), length_(pcm.seconds()), pcm_(std::move(pcm)) {
  std::call_once(renderOnce_, [] {});
  rendered_ = true;
}

AudioClip::AudioClip(std::string name, synth::Prepared definition)
    : name_(std::move(name)), definition_(std::move(definition)) {
  // The same figure PcmBuffer::seconds() gives for the rendered samples.
  const int rate = definition_->sampleRate();
  length_ = rate > 0 ? float(double(definition_->frames()) / rate) : 0.0f;
}

const synth::PcmBuffer& AudioClip::pcm() const {
  std::call_once(renderOnce_, [this] { render(); });
  return pcm_;
}

bool AudioClip::rendered() const { return rendered_; }

void AudioClip::render() const {
  const std::string dir = key_ ? diskDir() : std::string();
  const std::string path = dir.empty() ? std::string() : cachePath(dir, key_);
  if (!path.empty() && readCached(path, *definition_, pcm_)) {
    rendered_ = true;
    return;
  }
  std::string error;
  pcm_ = definition_->render(&error);
  if (!error.empty()) Log::error("AudioClip \"{}\": {}", name_, error);
  else if (!path.empty()) writeCached(path, pcm_, name_);
  rendered_ = true;
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view name) {
  const Engine* engine = Engine::currentOrNull();
  return load(engine ? engine->config().assetDir : Engine::defaultAssetDir(), name);
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& assetDir, std::string_view name) {
  if (name.empty()) {
    Log::error("AudioClip: an empty clip name");
    return nullptr;
  }
  namespace fs = std::filesystem;
  const std::string file = std::string(name) + ".json";
  std::string path;
  for (const char* folder : {"sounds", "music"}) {
    fs::path candidate = fs::path(assetDir) / folder / file;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) {
      path = candidate.lexically_normal().string();
      break;
    }
  }
  if (path.empty()) {
    Log::error("AudioClip: no sound or music named \"{}\" in {}/sounds or {}/music", name, assetDir,
               assetDir);
    return nullptr;
  }

  ClipCache& c = cache();
  std::unique_lock lock(c.mutex);
  if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  std::string text, error;
  // Anything left unread (not a regular file, too large) is reported by prepareFile below.
  if (readRegularFile(path, kMaxDataFileBytes, text, error) != ReadStatus::Ok) text.clear();
  error.clear();
  std::optional<synth::Prepared> def =
      text.empty() ? synth::prepareFile(path, &error) : synth::prepareText(text, path, &error);
  if (!def) {
    // Not kept: every reference to a broken clip says so.
    Log::error("AudioClip \"{}\": {}", name, error);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::string(name), std::move(*def));
  clip->key_ = fnv1a(text, fnv1a(std::to_string(kRenderVersion) + "\n")) | 1;
  c.byPath.emplace(path, clip);
  if (c.background) {
    if (!c.renderer) c.renderer = std::make_unique<BackgroundRenderer>();
    c.renderer->add(clip);
  }
  return clip;
}

void AudioClip::clearCache() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.byPath.clear();
}

void AudioClip::setBackgroundRendering(bool on) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.background = on;
}

void AudioClip::setDiskCache(std::string dir) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.diskDir = std::move(dir);
}

std::string AudioClip::defaultDiskCache() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "starlane" / "sounds").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "starlane" / "sounds").string();
  return {};
}

bool FieldTraits<AudioClipRef>::load(const nlohmann::json& j, AudioClipRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = AudioClipRef();
    return true;
  }
  if (!j.is_string()) {
    ctx.error("expected a clip name or null");
    return false;
  }
  out = AudioClipRef::named(j.get<std::string>());
  if (!out) {
    ctx.error("no clip named \"" + j.get<std::string>() + "\"");
    return false;
  }
  return true;
}

}  // namespace eng
