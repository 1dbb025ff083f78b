#include "engine/sdl/sdl_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/sdl/mixer_library.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng::sdl {
namespace {

constexpr int kBytesPerFrame = 4;  // 16-bit stereo
// About 23 ms: short enough that a shot sounds with its flash.
constexpr int kDeviceBufferFrames = 1024;
// Pitches closer than this share one resampled copy.
constexpr int kPitchSteps = 100;

// The mixer is process-wide; a second backend would fight over its channels.
bool gOpen = false;
// Set by the first open that finds the library, and kept.
const MixerLibrary* gMix = nullptr;

// Closing the device waits for SDL's audio thread, and SDL's drivers sleep a
// buffer or two (about 50 ms) before that thread notices: a quitting game
// would wait that long with nothing left to do. So the close runs on a thread
// of its own that nobody joins, and the next open waits for it instead. Only
// the device is closed there; the audio subsystem itself is left to the
// thread that opens it again (SDL's subsystem counts are not thread-safe).
struct DeviceCloser {
  std::mutex mutex;
  std::condition_variable done;
  bool closing = false;
  bool subsystemToQuit = false;
};

// Never destroyed: a close may still be under way while the process exits.
DeviceCloser& closer() {
  static DeviceCloser* c = new DeviceCloser;
  return *c;
}

void closeDeviceSoon() {
  DeviceCloser& c = closer();
  {
    std::lock_guard lock(c.mutex);
    c.closing = true;
    c.subsystemToQuit = true;
  }
  std::thread([] {
    gMix->CloseAudio();
    DeviceCloser& c = closer();
    {
      std::lock_guard lock(c.mutex);
      c.closing = false;
    }
    c.done.notify_all();
  }).detach();
}

// Before a new open: the last close has finished and its subsystem count is given back.
void finishLastClose() {
  DeviceCloser& c = closer();
  std::unique_lock lock(c.mutex);
  c.done.wait(lock, [&c] { return !c.closing; });
  if (c.subsystemToQuit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  c.subsystemToQuit = false;
}

// Runs on the audio thread for every stretch of a channel's chunk the mixer takes.
void SDLCALL countFrames(int /*channel*/, void* /*stream*/, int len, void* udata) {
  auto* mixed = static_cast<std::atomic<std::int64_t>*>(udata);
  mixed->fetch_add(len / kBytesPerFrame, std::memory_order_relaxed);
}

// The mixer hands each stretch of a streaming channel's silence to its stream to overwrite.
void SDLCALL pullStream(int /*channel*/, void* stream, int len, void* udata) {
  static_cast<AudioStream*>(udata)->pull(static_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(len / kBytesPerFrame));
}

// Kept for the whole run: the silent chunk under every streaming channel points into it.
std::int16_t gSilence[kDeviceBufferFrames * 2] = {};

int pitchKeyOf(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch * kPitchSteps))); }

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

synth::PcmBuffer resampleForMixer(const synth::PcmBuffer& in, double speed, int outRate) {
  synth::PcmBuffer out;
  out.sampleRate = outRate;
  out.channels = 2;
  const std::size_t inFrames = in.frames();
  if (in.channels <= 0 || in.sampleRate <= 0 || outRate <= 0 || !(speed > 0) || inFrames == 0) return out;
  const std::size_t stride = static_cast<std::size_t>(in.channels);
  const double step = speed * in.sampleRate / outRate;  // source frames per output frame
  const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) / step - 1e-9));
  out.samples.resize(outFrames * 2);
  for (std::size_t o = 0; o < outFrames; ++o) {
    const double src = static_cast<double>(o) * step;
    const std::size_t i = std::min(static_cast<std::size_t>(src), inFrames - 1);
    const std::size_t j = std::min(i + 1, inFrames - 1);
    const double frac = src - static_cast<double>(i);
    for (std::size_t c = 0; c < 2; ++c) {
      const std::size_t sc = std::min(c, stride - 1);  // mono feeds both sides
      const double a = in.samples[i * stride + sc];
      const double b = in.samples[j * stride + sc];
      out.samples[o * 2 + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
    }
  }
  return out;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (gOpen) return fail("the SDL mixer is already open");
  if (!gMix) gMix = MixerLibrary::shared(error);
  if (!gMix) return nullptr;
  finishLastClose();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(fmt::format("SDL audio: {}", SDL_GetError()));
  // No format changes allowed: SDL converts for us, so chunks are always 44100 Hz stereo S16.
  if (gMix->OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kDeviceBufferFrames, nullptr, 0) != 0) {
    std::string why = fmt::format("SDL mixer: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  if (gMix->AllocateChannels(kMixChannels) != kMixChannels) {
    std::string why = fmt::format("SDL mixer: cannot allocate {} channels: {}", kMixChannels, SDL_GetError());
    gMix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  gOpen = true;
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->channels_ = std::make_unique<Channel[]>(kMixChannels);
  backend->silence_ = gMix->QuickLoad_RAW(reinterpret_cast<Uint8*>(gSilence), sizeof gSilence);
  if (!backend->silence_) Log::error("Audio: no silent chunk, so music cannot stream: {}", SDL_GetError());
  const char* driver = SDL_GetCurrentAudioDriver();
  Log::info("Audio: SDL mixer open ({} Hz, {} channels, driver {})", kFrequency, kMixChannels,
            driver ? driver : "?");
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halting first: no chunk may be freed while the mixer still reads it.
  gMix->HaltChannel(-1);
  for (auto& [key, c] : chunks_)
    if (c->chunk) gMix->FreeChunk(c->chunk);
  chunks_.clear();
  if (silence_) gMix->FreeChunk(silence_);
  closeDeviceSoon();
  gOpen = false;
}

const SdlAudioBackend::Chunk* SdlAudioBackend::chunkFor(const AudioClipRef& clip, float pitch) {
  const int pitchKey = pitchKeyOf(pitch);
  const auto key = std::make_pair(clip.get(), pitchKey);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();

  auto c = std::make_unique<Chunk>();
  c->clip = clip.shared();
  const synth::PcmBuffer& pcm = clip->pcm();
  const std::int16_t* data = nullptr;
  std::size_t samples = 0;
  if (pitchKey == kPitchSteps && pcm.sampleRate == kFrequency && pcm.channels == 2) {
    data = pcm.samples.data();
    samples = pcm.samples.size();
  } else {
    c->resampled = resampleForMixer(pcm, static_cast<double>(pitchKey) / kPitchSteps, kFrequency).samples;
    data = c->resampled.data();
    samples = c->resampled.size();
  }
  c->frames = static_cast<std::int64_t>(samples / 2);
  if (c->frames > 0) {
    // The mixer only reads the samples; the clip (or the copy) outlives the chunk.
    c->chunk = gMix->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(data)),
                                 static_cast<Uint32>(samples * sizeof(std::int16_t)));
    if (!c->chunk)
      Log::error("Audio: clip \"{}\" cannot become a mixer chunk: {}", clip->name(), SDL_GetError());
  }
  const Chunk* raw = c.get();
  chunks_.emplace(key, std::move(c));
  return raw;
}

int SdlAudioBackend::freeChannel() const {
  for (int ch = 0; ch < kMixChannels; ++ch) {
    const Channel& c = channels_[ch];
    if (c.voice != 0 && (c.loopWhenDone || c.waiting)) continue;  // between two passes, or not yet started
    if (!gMix->Playing(ch)) return ch;
  }
  return -1;
}

int SdlAudioBackend::channelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int ch = 0; ch < kMixChannels; ++ch)
    if (channels_[ch].voice == voice) return ch;
  return -1;
}

bool SdlAudioBackend::start(int channel, const Chunk& chunk, bool loop) {
  Channel& c = channels_[channel];
  c.framesMixed.store(0, std::memory_order_relaxed);
  // Registered while the channel is idle, so no stretch of the new chunk goes uncounted.
  if (!gMix->RegisterEffect(channel, &countFrames, nullptr, &c.framesMixed)) {
    Log::warning("Audio: no position tracking on channel {}: {}", channel, SDL_GetError());
  }
  if (gMix->PlayChannelTimed(channel, chunk.chunk, loop ? -1 : 0, -1) < 0) {
    Log::warning("Audio: clip \"{}\" does not play: {}", chunk.clip->name(), SDL_GetError());
    gMix->UnregisterAllEffects(channel);
    return false;
  }
  return true;
}

bool SdlAudioBackend::startReady(int ch, const AudioClipRef& clip) {
  Channel& c = channels_[ch];
  const std::shared_ptr<const PcmCacheFile> file = clip->cacheFile();
  if (file && silence_ && pitchKeyOf(c.pitch) == kPitchSteps && file->sampleRate() == kFrequency) {
    auto stream = std::make_shared<AudioStream>(file, c.loop);
    stream->fill();  // the first stretch is there before the mixer asks
    c.chunk = nullptr;
    c.stream = stream;
    c.streamName = clip->name();
    if (!gMix->RegisterEffect(ch, &pullStream, nullptr, stream.get()) ||
        gMix->PlayChannelTimed(ch, silence_, -1, -1) < 0) {
      Log::warning("Audio: clip \"{}\" does not stream: {}", clip->name(), SDL_GetError());
      gMix->HaltChannel(ch);
      c.stream.reset();
      return false;
    }
    feeder_.add(stream);
  } else {
    const Chunk* chunk = chunkFor(clip, c.pitch);
    if (!chunk->chunk || !start(ch, *chunk, c.loop)) return false;
    c.chunk = chunk;
    c.stream.reset();
  }
  if (c.paused) gMix->Pause(ch);
  return true;
}

VoiceId SdlAudioBackend::play(const AudioClipRef& clip, const VoiceParams& params) {
  if (!clip) return 0;
  // A long clip still rendering plays late rather than holding the frame; a
  // short one (or one nobody renders in the background) is rendered here.
  const bool wait = !clip->rendered() && clip->isLong() && clip->prepareSoon();
  if (!wait && clip->length() <= 0) return 0;
  const int ch = freeChannel();
  if (ch < 0) {
    if (!warnedFull_) {
      warnedFull_ = true;
      Log::warning("Audio: all {} mixer channels are busy; \"{}\" is dropped", kMixChannels, clip->name());
    }
    return 0;
  }
  Channel& c = channels_[ch];
  gMix->Volume(ch, mixVolume(params.volume));
  c.pitch = static_cast<float>(pitchKeyOf(params.pitch)) / kPitchSteps;
  c.loop = params.loop;
  c.paused = false;
  c.loopWhenDone = false;
  c.waiting = {};
  if (wait)
    c.waiting = clip;
  else if (!startReady(ch, clip))
    return 0;
  c.voice = nextVoice_++;
  return c.voice;
}

void SdlAudioBackend::stop(VoiceId voice) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  Channel& c = channels_[ch];
  c.voice = 0;
  c.loopWhenDone = false;
  c.waiting = {};
  // Halted before the stream goes: the mixer no longer calls its effect.
  gMix->HaltChannel(ch);
  c.stream.reset();
}

void SdlAudioBackend::setPaused(VoiceId voice, bool paused) {
  const int ch = channelOf(voice);
  if (ch < 0) return;
  channels_[ch].paused = paused;
  if (channels_[ch].waiting) return;
  if (paused)
    gMix->Pause(ch);
  else
    gMix->Resume(ch);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
  const int ch = channelOf(voice);
  if (ch >= 0) gMix->Volume(ch, mixVolume(volume));
}

void SdlAudioBackend::setLoop(VoiceId voice, bool loop) {
  const int ch = channelOf(voice);
  if (ch < 0 || !active(voice)) return;
  Channel& c = channels_[ch];
  if (c.waiting || c.stream) {
    c.loop = loop;
    if (c.stream) c.stream->setLoop(loop);
    return;
  }
  if (c.loop) {
    // Played with endless loops: end (or stop ending) at the end of this pass.
    if (loop) {
      gMix->ExpireChannel(ch, -1);
    } else {
      const std::int64_t left =
          c.chunk->frames - c.framesMixed.load(std::memory_order_relaxed) % c.chunk->frames;
      gMix->ExpireChannel(ch, std::max(1, static_cast<int>(left * 1000 / kFrequency)));
    }
  } else {
    // A single pass cannot be told to repeat; it starts again as soon as it ends.
    c.loopWhenDone = loop;
  }
}

bool SdlAudioBackend::active(VoiceId voice) const {
  const int ch = channelOf(voice);
  if (ch < 0) return false;
  const Channel& c = channels_[ch];
  if (c.waiting) return true;
  if (c.stream) return gMix->Playing(ch) && !c.stream->finished();
  return gMix->Playing(ch) || c.loopWhenDone;
}

float SdlAudioBackend::position(VoiceId voice) const {
  const int ch = channelOf(voice);
  if (ch < 0 || !active(voice)) return 0;
  const Channel& c = channels_[ch];
  if (c.waiting) return 0;
  std::int64_t frames = 0;
  std::int64_t length = 0;
  if (c.stream) {
    frames = c.stream->played();
    length = c.stream->clipFrames();
  } else {
    frames = c.framesMixed.load(std::memory_order_relaxed);
    length = c.chunk->frames;
  }
  frames = c.loop ? frames % length : std::min(frames, length);
  return static_cast<float>(static_cast<double>(frames) / kFrequency * c.pitch);
}

int SdlAudioBackend::streamingCount() const {
  int n = 0;
  for (int ch = 0; ch < kMixChannels; ++ch) n += channels_[ch].stream != nullptr;
  return n;
}

void SdlAudioBackend::finishStream(int ch) {
  Channel& c = channels_[ch];
  if (c.stream->readFailed())
    Log::error("Audio: clip \"{}\" stopped: its cache file went short while it played", c.streamName);
  gMix->HaltChannel(ch);
  c.stream.reset();
  c.voice = 0;
}

void SdlAudioBackend::update(float /*unscaledDt*/) {
  for (int ch = 0; ch < kMixChannels; ++ch) {
    Channel& c = channels_[ch];
    if (c.voice == 0) continue;
    if (c.waiting) {
      if (!c.waiting->rendered()) continue;
      const AudioClipRef clip = std::move(c.waiting);
      c.waiting = {};
      if (!startReady(ch, clip)) c.voice = 0;
      continue;
    }
    if (c.stream) {
      if (c.stream->finished()) finishStream(ch);
      continue;
    }
    if (!c.loopWhenDone || gMix->Playing(ch)) continue;
    c.loopWhenDone = false;
    if (start(ch, *c.chunk, true))
      c.loop = true;
    else
      c.voice = 0;
  }
}

std::unique_ptr<AudioBackend> openAudioDevice(std::string* error) { return SdlAudioBackend::open(error); }

AudioSystem& installSdlAudio(Engine& engine) {
  setAudioDeviceOpener(&openAudioDevice);
  return installAudio(engine, false);
}

}  // namespace eng::sdl
