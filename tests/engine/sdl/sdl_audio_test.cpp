/*
 * Checks sound output from the sample conversion up to the components that play it. The first
 * tests call resampleForMixer on small computed buffers and compare lengths and samples. The next
 * open a backend directly and follow voices by the ids that play() returns, where 0 means that
 * nothing was started, and count the chunks and streams behind them. The last ones install the
 * mixer into an engine and play through an AudioSource, or make the device fail. A backend must be
 * gone before the next can open, and the clip settings and device opener changed here are put back
 * after each test.
 */
#include "engine/sdl/sdl_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng::sdl {
namespace {

// Each sample tells its place: frame f, channel c holds f * 10 + c, so frame 3 is 30 on the left
// and 31 on the right. Beyond frame 3276 the value no longer fits 16 bits and wraps; the tests
// with long clips look at voices and counts, not at samples.
synth::PcmBuffer ramp(std::size_t frames, int channels = 2, int sampleRate = 44100) {
  synth::PcmBuffer pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = channels;
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) pcm.samples.push_back(static_cast<std::int16_t>(f * 10 + c));
  return pcm;
}

// The expected length is inFrames * 44100 / (inRate * speed). For 999 frames at speed 1.5 that is
// 666; at 22050 Hz and speed 2 the doubling for the rate and the halving for the speed leave 1000.
TEST(ResampleForMixer, LengthFollowsSpeedAndRate) {
  struct Case {
    double speed;
    int inRate;
    std::size_t inFrames;
    std::size_t outFrames;
  };
  const Case cases[] = {
      {1.0, 44100, 1000, 1000},                            // unchanged
      {2.0, 44100, 1000, 500},                             // an octave up: half as long
      {0.5, 44100, 1000, 2000},                            // an octave down
      {1.5, 44100, 999, 666},   {1.0, 22050, 1000, 2000},  // a low-rate definition
      {1.0, 88200, 1000, 500},  {2.0, 22050, 1000, 1000},  // the two cancel out
  };
  for (const Case& c : cases) {
    synth::PcmBuffer out = resampleForMixer(ramp(c.inFrames, 2, c.inRate), c.speed, 44100);
    EXPECT_EQ(out.frames(), c.outFrames) << "speed " << c.speed << " rate " << c.inRate;
    EXPECT_EQ(out.sampleRate, 44100);
    EXPECT_EQ(out.channels, 2);
  }
}

// At speed 0.5 each output frame moves half a frame through the source, so output frame 1 lies
// midway between 0 and 10 and gives 5. The last one falls at 3.5, past the final source frame, and
// holds 30 because there is nothing to blend with. A mix-up of channels would show as a wrong last
// digit.
TEST(ResampleForMixer, InterpolatesBetweenFramesAndKeepsChannelsApart) {
  synth::PcmBuffer out = resampleForMixer(ramp(4), 0.5, 44100);
  // Left: 0 10 20 30 → 0 5 10 15 20 25 30 30; right is left + 1.
  const std::vector<std::int16_t> expected = {0, 1, 5, 6, 10, 11, 15, 16, 20, 21, 25, 26, 30, 31, 30, 31};
  EXPECT_EQ(out.samples, expected);
}

// The result is stereo even for mono input, so three samples become six. No frames, a speed of 0
// and a channel count of 0 must each give an empty buffer, not a division by zero.
TEST(ResampleForMixer, MonoFeedsBothSidesAndBrokenInputGivesNothing) {
  synth::PcmBuffer out = resampleForMixer(ramp(3, 1), 1.0, 44100);
  EXPECT_EQ(out.samples, (std::vector<std::int16_t>{0, 0, 10, 10, 20, 20}));
  EXPECT_TRUE(resampleForMixer(ramp(0), 1.0, 44100).samples.empty());
  EXPECT_TRUE(resampleForMixer(ramp(10), 0.0, 44100).samples.empty());
  EXPECT_TRUE(resampleForMixer(ramp(10, 0), 1.0, 44100).samples.empty());
}

// The dummy driver (set for every test) takes the mixer's output without a sound card.
class SdlAudio : public ::testing::Test {
 protected:
  // Every test opens its own backend. The one before was released with its fixture, which matters
  // because a second open is refused while one is alive.
  void SetUp() override {
    std::string error;
    backend_ = SdlAudioBackend::open(&error);
    ASSERT_NE(backend_, nullptr) << error;
  }
  static AudioClipRef clip(const std::string& name, float seconds) {
    return AudioClipRef::fromPcm(name, ramp(static_cast<std::size_t>(seconds * 44100)));
  }
  std::unique_ptr<SdlAudioBackend> backend_;
};

// Pausing and stopping differ in what is left: a paused voice stays active, a stopped one is
// inactive and its position reads 0. Ids that are stale or were never given out must be harmless,
// so stop() is called twice and active() is asked about an unknown number.
TEST_F(SdlAudio, PlaysPausesAndStopsVoices) {
  AudioClipRef long_clip = clip("drone", 30);
  VoiceId v = backend_->play(long_clip, {});
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(backend_->active(v));
  backend_->setPaused(v, true);
  EXPECT_TRUE(backend_->active(v)) << "a paused voice is still there";
  backend_->setPaused(v, false);
  backend_->setVolume(v, 0.3f);
  backend_->stop(v);
  EXPECT_FALSE(backend_->active(v));
  EXPECT_EQ(backend_->position(v), 0.0f);
  backend_->stop(v);  // twice: ignored
  EXPECT_FALSE(backend_->active(12345));
}

// Converted samples are shared between voices by clip and pitch. Two plays of "a" at normal pitch
// make one chunk, two more at 1.5 add only a second, and "b" brings the third.
TEST_F(SdlAudio, OneChunkPerClipAndPitch) {
  AudioClipRef a = clip("a", 10);
  // These 44100 frames at 22050 Hz last two seconds and must be converted to the mixer's rate.
  AudioClipRef b = AudioClipRef::fromPcm("b", ramp(44100, 2, 22050));
  VoiceParams normal;
  VoiceParams high;
  high.pitch = 1.5f;
  backend_->play(a, normal);
  backend_->play(a, normal);
  EXPECT_EQ(backend_->chunkCount(), 1u);
  backend_->play(a, high);
  backend_->play(a, high);
  EXPECT_EQ(backend_->chunkCount(), 2u);
  EXPECT_NE(backend_->play(b, normal), 0u) << "another rate is converted, not refused";
  EXPECT_EQ(backend_->chunkCount(), 3u);
}

TEST_F(SdlAudio, SixtyFourVoicesAtOnceThenTheNextIsDropped) {
  AudioClipRef hum = clip("hum", 1);
  VoiceParams loop;
  // Looping keeps the one-second clip from running out and freeing a channel before the count is
  // checked.
  loop.loop = true;
  std::vector<VoiceId> voices;
  for (int i = 0; i < SdlAudioBackend::kMixChannels; ++i) voices.push_back(backend_->play(hum, loop));
  for (VoiceId v : voices) {
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(backend_->active(v));
  }
  // Capturing starts only now, so the "busy" message must come from the play that finds no free
  // channel.
  test::LogCapture log;
  EXPECT_EQ(backend_->play(hum, loop), 0u);
  EXPECT_TRUE(log.contains("busy"));
  backend_->stop(voices[10]);
  EXPECT_NE(backend_->play(hum, loop), 0u) << "a stopped voice frees its channel";
}

TEST_F(SdlAudio, AnEmptyClipDoesNotSound) {
  EXPECT_EQ(backend_->play(AudioClipRef::fromPcm("nothing", ramp(0)), {}), 0u);
  EXPECT_EQ(backend_->play(AudioClipRef(), {}), 0u);
}

// SetUp has already opened a backend, so this open is the second and must return null with a
// reason.
TEST_F(SdlAudio, OnlyOneMixerAtATime) {
  std::string error;
  EXPECT_EQ(SdlAudioBackend::open(&error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos);
}

// Long clips rendered into a cache folder of the test's own, so they stream.
class SdlAudioStreaming : public test::BareEngineTest {
 protected:
  void SetUp() override {
    BareEngineTest::SetUp();
    std::string error;
    backend_ = SdlAudioBackend::open(&error);
    ASSERT_NE(backend_, nullptr) << error;
    AudioClip::setDiskCache(tempDir() + "/cache");
    // The theme's envelope holds for one second, so with the limit lowered to half a second it
    // counts as long without a long render.
    AudioClip::setStreamSeconds(0.5f);
    const std::filesystem::path music = std::filesystem::path(tempDir()) / "assets" / "music";
    std::filesystem::create_directories(music);
    std::ofstream(music / "theme.json") << R"({"type": "effect", "voices": [{"osc": "sine", "pitch": 440,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "hold": 1, "release": 0}}]})";
  }
  void TearDown() override {
    // The backend goes first, while the clip and its cache file still exist. The AudioClip
    // settings are static and would otherwise carry over into later tests.
    backend_.reset();
    AudioClip::setBackgroundRendering(false);
    AudioClip::setDiskCache("");
    AudioClip::setStreamSeconds(8);
    AudioClip::clearCache();
    BareEngineTest::TearDown();
  }
  AudioClipRef theme() { return AudioClip::load(tempDir() + "/assets", "theme"); }
  std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlAudioStreaming, ACachedLongClipStreamsAndMakesNoChunk) {
  AudioClipRef clip = theme();
  // Rendering is finished here, before play(), so the cache file is there and the voice can stream
  // at once.
  clip->prepare();
  ASSERT_NE(clip->cacheFile(), nullptr);
  VoiceParams loop;
  loop.loop = true;
  VoiceId v = backend_->play(clip, loop);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(backend_->active(v));
  EXPECT_EQ(backend_->streamingCount(), 1);
  EXPECT_EQ(backend_->chunkCount(), 0u) << "no copy of the track in memory";
  EXPECT_LT(backend_->position(v), clip->length());
  backend_->setLoop(v, false);
  backend_->setPaused(v, true);
  EXPECT_TRUE(backend_->active(v));
  backend_->stop(v);
  EXPECT_FALSE(backend_->active(v));
  EXPECT_EQ(backend_->streamingCount(), 0);

  // The stream serves the clip only at its own pitch. At 1.5 the samples have to be resampled,
  // which costs a chunk in memory.
  VoiceParams high;
  high.pitch = 1.5f;
  EXPECT_NE(backend_->play(clip, high), 0u) << "another pitch plays a resampled copy instead";
  EXPECT_EQ(backend_->chunkCount(), 1u);
}

// play() must not wait for the render or refuse the clip: it hands out a live voice, and a later
// update() turns it into a stream.
TEST_F(SdlAudioStreaming, ALongClipStillRenderingWaitsForItAndThenStreams) {
  AudioClip::setBackgroundRendering(true);
  AudioClipRef clip = theme();
  // Whether the background thread is done by now or not, the voice is there at once.
  VoiceId v = backend_->play(clip, {});
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(backend_->active(v)) << "a voice from the start, sounding once its clip is ready";
  // After this call the clip is ready whichever thread did the work, so the checks below do not
  // depend on timing.
  clip->prepare();  // as the background thread would, in its own time
  backend_->update(1.0f / 60);
  EXPECT_TRUE(backend_->active(v));
  EXPECT_EQ(backend_->streamingCount(), 1);
  backend_->stop(v);
  EXPECT_FALSE(backend_->active(v));
}

class SdlAudioInstall : public test::BareEngineTest {
 protected:
  // The opener set by installSdlAudio is not part of the fixture's engine, so it has to be cleared
  // by hand.
  void TearDown() override {
    setAudioDeviceOpener(nullptr);
    BareEngineTest::TearDown();
  }
};

// Unlike active() on a backend voice, isPlaying() is false during a pause and true again after
// unPause(). The clip lasts 30 seconds, so it cannot end by itself in between.
TEST_F(SdlAudioInstall, PlayersSoundThroughTheMixer) {
  AudioSystem& system = installSdlAudio(engine());
  EXPECT_EQ(system.headless(), nullptr);
  EXPECT_EQ(system.backend().name(), "SDL mixer");
  emptyScene();
  auto* s = engine().createObject("Speaker")->addComponent<AudioSource>();
  s->setClip(AudioClipRef::fromPcm("drone", ramp(44100 * 30)));
  s->play();
  tick();
  EXPECT_TRUE(s->isPlaying());
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SdlAudioInstall, ADeviceThatDoesNotOpenFallsBackToSilence) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may no longer be valid after setenv. The
  // null check on the pointer still tells an unset variable from an empty one.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  test::LogCapture log;
  AudioSystem& system = installSdlAudio(engine());
  // The driver is put back as soon as the install has tried it, so that later tests open the dummy
  // device again.
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_NE(system.headless(), nullptr);
  int warnings = 0;
  // Each matching line adds 1, so both a missing warning and a repeated one fail the test.
  for (const auto& l : log.lines) warnings += l.find("no sound device") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace eng::sdl
