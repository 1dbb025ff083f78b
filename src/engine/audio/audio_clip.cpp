#include "engine/audio/audio_clip.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {
namespace {

// Bump when the synthesiser renders the same definition differently, so stale
// cached samples are never played.
constexpr std::uint32_t kRenderVersion = 1;

// Set on the background thread while its renderer is being stopped: the
// render under way gives up at its next piece.
thread_local const std::atomic<bool>* tStopping = nullptr;

// Renders clips in load order on one thread; a clip asked for first renders
// on the asking thread instead (once_flag makes either wait for the other).
class BackgroundRenderer {
 public:
  ~BackgroundRenderer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  // An urgent clip (a player waits for it) goes first and renders even while held.
  void add(std::weak_ptr<const AudioClip> clip, bool urgent = false) {
    {
      std::lock_guard lock(mutex_);
      if (urgent)
        queue_.push_front({std::move(clip), true, {}});
      else
        queue_.push_back({std::move(clip), false, {}});
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }
  // Runs after the clips queued so far, and never while held.
  void addChore(std::function<void()> chore) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({{}, false, std::move(chore)});
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }
  void hold(bool held) {
    {
      std::lock_guard lock(mutex_);
      held_ = held;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    // Behind the game's own threads: a frame that is due goes first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    tStopping = &stopping_;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && (!held_ || queue_.front().urgent)); });
      if (stop_) return;
      std::shared_ptr<const AudioClip> clip = queue_.front().clip.lock();
      std::function<void()> chore = std::move(queue_.front().chore);
      queue_.pop_front();
      lock.unlock();
      if (chore) chore();
      if (clip) {
        clip->prepare();
#ifdef __GLIBC__
        // A track's render frees tens of MiB that the allocator would keep
        // for a next time that never comes: hand them back.
        if (clip->isLong()) ::malloc_trim(0);
#endif
      }
      clip.reset();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    bool urgent = false;
    std::function<void()> chore;  // instead of a clip
  };
  std::deque<Entry> queue_;
  bool stop_ = false;
  std::atomic<bool> stopping_{false};
  bool held_ = false;
  std::thread thread_;
};

// Rendering a music track takes a while, so each definition file is read
// once per run, whichever engine or scene asks for it.
struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byPath;
  bool background = false;
  bool held = false;
  std::string diskDir;
  float streamSeconds = 8;
  // Last: stopped before the rest goes.
  std::unique_ptr<BackgroundRenderer> renderer;
};

ClipCache& cache() {
  static ClipCache c;
  return c;
}

// Started on first use; the caller holds c.mutex.
BackgroundRenderer& backgroundRenderer(ClipCache& c) {
  if (!c.renderer) {
    c.renderer = std::make_unique<BackgroundRenderer>();
    c.renderer->hold(c.held);
  }
  return *c.renderer;
}

std::string diskDir() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  return c.diskDir;
}

float streamSeconds() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  return c.streamSeconds;
}

std::size_t bytesOf(const synth::PcmBuffer& pcm) { return pcm.samples.size() * sizeof(std::int16_t); }

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

std::string cachePath(const std::string& dir, std::uint64_t key) {
  return (std::filesystem::path(dir) / pcmCacheName(key)).string();
}

// What a definition's cache file is named by: its text and the renderer's version.
std::uint64_t keyOf(std::string_view definitionText) {
  return fnv1a(definitionText, fnv1a(std::to_string(kRenderVersion) + "\n")) | 1;
}

// The cache file names of every definition in the asset folder.
std::set<std::string> currentCacheNames(const std::string& assetDir) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  for (const char* folder : {"sounds", "music"}) {
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(assetDir) / folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      std::string text, error;
      if (readRegularFile(it->path().string(), kMaxDataFileBytes, text, error) == ReadStatus::Ok)
        names.insert(pcmCacheName(keyOf(text)));
    }
  }
  return names;
}

}  // namespace

AudioClip::AudioClip(std::string name, synth::PcmBuffer pcm)
    : name_(std::move(name)), length_(pcm.seconds()), pcm_(std::move(pcm)) {
  std::call_once(renderOnce_, [] {});
  heldBytes_ = bytesOf(pcm_);
  rendered_ = true;
}

AudioClip::AudioClip(std::string name, synth::Prepared definition)
    : name_(std::move(name)), definition_(std::move(definition)) {
  // The same figure PcmBuffer::seconds() gives for the rendered samples.
  const int rate = definition_->sampleRate();
  length_ = rate > 0 ? float(double(definition_->frames()) / rate) : 0.0f;
}

void AudioClip::prepare() const {
  std::call_once(renderOnce_, [this] { render(); });
}

const synth::PcmBuffer& AudioClip::pcm() const {
  prepare();
  if (file_)
    std::call_once(loadOnce_, [this] {
      if (file_->readAll(pcm_))
        heldBytes_ = bytesOf(pcm_);
      else
        Log::error("AudioClip \"{}\": its samples in {} went short; it stays silent", name_, file_->path());
    });
  return pcm_;
}

bool AudioClip::rendered() const { return rendered_; }

std::shared_ptr<const PcmCacheFile> AudioClip::cacheFile() const { return rendered_ ? file_ : nullptr; }

bool AudioClip::isLong() const { return length_ >= streamSeconds(); }

bool AudioClip::prepareSoon() const {
  if (rendered_) return true;
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  if (!c.renderer || !definition_) return false;
  c.renderer->add(weak_from_this(), true);
  return true;
}

void AudioClip::render() const {
  const std::string dir = key_ ? diskDir() : std::string();
  const std::string path = dir.empty() ? std::string() : cachePath(dir, key_);
  const bool stream = !path.empty() && definition_->frames() > 0 && length_ >= streamSeconds();
  if (!path.empty()) {
    std::string why;
    bool stale = false;
    if (auto file = PcmCacheFile::open(path, definition_->sampleRate(), definition_->frames(), &why, &stale)) {
      if (stream) {
        file_ = std::move(file);
        rendered_ = true;
        return;
      }
      if (file->readAll(pcm_)) {
        heldBytes_ = bytesOf(pcm_);
        rendered_ = true;
        return;
      }
      why = "cut short while being read";
    }
    if (stale)
      Log::info("AudioClip \"{}\": {} is from an older version; rendering it again", name_, path);
    else if (why != "missing")
      Log::warning("AudioClip \"{}\": its cached samples in {} are refused ({}); rendering them again", name_,
                   path, why);
  }
  if (stream && renderToDisk(path)) return;
  std::string error;
  pcm_ = definition_->render(&error);
  heldBytes_ = bytesOf(pcm_);
  if (!error.empty()) {
    Log::error("AudioClip \"{}\": {}", name_, error);
  } else if (!path.empty() && !stream) {
    if (std::string problem = writePcmCache(path, pcm_); !problem.empty())
      Log::error("AudioClip \"{}\": cannot keep its samples in {} ({}); it plays from memory", name_, dir,
                 problem);
  }
  rendered_ = true;
}

// A long clip renders a piece at a time straight into its cache file, so its
// samples never sit whole in memory. False when the file could not be
// written: then it renders into memory as a clip without a cache does.
bool AudioClip::renderToDisk(const std::string& path) const {
  PcmCacheWriter out(path, definition_->sampleRate());
  std::string error;
  const bool done = definition_->renderInPieces(
      [&](const std::int16_t* samples, std::size_t frames) { return out.append(samples, frames); }, &error,
      tStopping);
  if (!error.empty()) {
    Log::error("AudioClip \"{}\": {}", name_, error);
    rendered_ = true;
    return true;
  }
  if (!done && out.error().empty()) {
    // The game is quitting: the temporary goes with the writer, nothing is left half written.
    rendered_ = true;
    return true;
  }
  if (std::string problem = done ? out.commit() : out.error(); !problem.empty()) {
    Log::error("AudioClip \"{}\": cannot keep its samples in {} ({}); it plays from memory", name_,
               std::filesystem::path(path).parent_path().string(), problem);
    return false;
  }
  if (!keepOnDisk(path)) return false;
  rendered_ = true;
  return true;
}

// The file just written is checked like any other before the memory copy goes.
bool AudioClip::keepOnDisk(const std::string& path) const {
  std::string why;
  auto file = PcmCacheFile::open(path, definition_->sampleRate(), definition_->frames(), &why);
  if (!file) {
    Log::error("AudioClip \"{}\": its samples written to {} do not read back ({}); it plays from memory", name_,
               path, why);
    return false;
  }
  file_ = std::move(file);
  synth::PcmBuffer().samples.swap(pcm_.samples);
  heldBytes_ = 0;
  return true;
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
  clip->key_ = keyOf(text);
  c.byPath.emplace(path, clip);
  if (c.background) backgroundRenderer(c).add(clip);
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

void AudioClip::pruneDiskCache(const std::string& assetDir) {
  auto prune = [assetDir, dir = diskDir()] {
    if (!dir.empty()) prunePcmCache(dir, currentCacheNames(assetDir));
  };
  ClipCache& c = cache();
  {
    std::lock_guard lock(c.mutex);
    if (c.background) {
      backgroundRenderer(c).addChore(std::move(prune));
      return;
    }
  }
  prune();
}

void AudioClip::stopBackgroundRendering() {
  std::unique_ptr<BackgroundRenderer> renderer;
  {
    ClipCache& c = cache();
    std::lock_guard lock(c.mutex);
    c.background = false;
    renderer = std::move(c.renderer);
  }
  renderer.reset();  // joins, outside the lock: the render under way may still load a clip
}

void AudioClip::holdBackgroundRendering(bool hold) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.held = hold;
  if (c.renderer) c.renderer->hold(hold);
}

void AudioClip::setStreamSeconds(float seconds) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.streamSeconds = seconds;
}

std::size_t AudioClip::bytesInMemory() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  std::size_t total = 0;
  for (const auto& [path, clip] : c.byPath) total += clip->heldBytes_;
  return total;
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
