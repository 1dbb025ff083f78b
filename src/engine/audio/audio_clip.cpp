#include "engine/audio/audio_clip.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>

namespace eng {
namespace {

// Rendering a music track takes a while, so each definition file is rendered
// once per run, whichever engine or scene asks for it.
struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byPath;
};

ClipCache& cache() {
  static ClipCache c;
  return c;
}

}  // namespace

AudioClip::AudioClip(std::string name, synth::PcmBuffer pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), length_(pcm_.seconds()) {}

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
  std::lock_guard lock(c.mutex);
  if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  std::string error;
  std::optional<synth::PcmBuffer> pcm = synth::renderFile(path, &error);
  if (!pcm) {
    // Not kept: every reference to a broken clip says so.
    Log::error("AudioClip \"{}\": {}", name, error);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::string(name), std::move(*pcm));
  c.byPath.emplace(path, clip);
  return clip;
}

void AudioClip::clearCache() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.byPath.clear();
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
