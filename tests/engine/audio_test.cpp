/*
 * Tests sound from the player component down to the cached files. A player starts voices on the
 * audio system's backend, here the headless one, which only counts time; ticking frames therefore
 * decides when a clip ends. Clips come either from silent buffers or from JSON definitions that
 * are rendered on first use and, with a disk cache set, kept in files for later runs. The clip
 * cache, its folder, the streaming threshold and the device opener are shared by the whole
 * process, so the fixtures put them back after each test.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/pcm_cache.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Silence of a given length: the headless backend only cares how long it is.
AudioClipRef clipOf(const std::string& name, float seconds, int sampleRate = 44100) {
  synth::PcmBuffer pcm;
  pcm.sampleRate = sampleRate;
  pcm.channels = 2;
  // Two samples per frame, and the frame count is cut to a whole number: 0.5 s gives 22050 frames,
  // while 0.001 s gives 44 and so lasts slightly less than asked.
  pcm.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)) * 2, 0);
  return AudioClipRef::fromPcm(name, std::move(pcm));
}

// Installs headless audio and an empty scene for each test. Tests that need another setup call
// restart first, because a second install on the same engine keeps the first system.
class AudioTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    installAudio(engine(), true);
    emptyScene();
  }
  void TearDown() override {
    // The opener outlives the engine, so a test's broken one must not reach the next test.
    setAudioDeviceOpener(nullptr);
    EngineTest::TearDown();
  }

  // A stopped player, ready for the test to start.
  AudioSource* player(const AudioClipRef& clip, bool loop = false) {
    SceneObject* o = engine().createObject("Speaker");
    auto* s = o->addComponent<AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(clip);
    s->setLoop(loop);
    return s;
  }
  // headless() is null when a real device runs, so this is only for engines with the headless
  // backend.
  HeadlessAudioBackend& backend() { return *engine().system<AudioSystem>()->headless(); }
};

TEST_F(AudioTest, HalfSecondClipStopsAfterThirtyFrames) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->play();
  EXPECT_TRUE(s->isPlaying());
  tick(15);
  // A tick is a sixtieth of a second, so 15 of them make 0.25 s.
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
  tick(14);
  EXPECT_TRUE(s->isPlaying()) << "29 frames are short of 0.5 s";
  tick(1);
  EXPECT_FALSE(s->isPlaying());
  // At the end the position goes back to 0 and the voice is gone from the backend, instead of
  // resting at the clip's length.
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsPosition) {
  AudioSource* s = player(clipOf("hum", 0.5f), true);
  s->play();
  tick(100);  // 1.6667 s: 3 passes and a third
  EXPECT_TRUE(s->isPlaying());
  // Three whole passes take 1.5 s of the 1.6667, which leaves about 0.1667 s.
  EXPECT_NEAR(s->time(), 100.0f / 60.0f - 1.5f, 1e-3f);
}

TEST_F(AudioTest, AHugeStepOnAShortLoopEndsInsideTheLoop) {
  AudioSource* s = player(clipOf("tick", 0.001f), true);
  s->play();
  tick(1, 1.0f);
  // A step 1e12 times the clip: the position wraps in one go instead of a subtraction per pass.
  engine().system<AudioSystem>()->headless()->update(1e9f);
  EXPECT_TRUE(s->isPlaying());
  // The position must stay inside the 44 frames of the clip however large the step; a rounding
  // error in the wrap would show as a negative time or one past the end.
  EXPECT_GE(s->time(), 0.0f);
  EXPECT_LT(s->time(), 0.001f);
}

TEST_F(AudioTest, LoopSwitchedOffFinishesTheCurrentPass) {
  AudioSource* s = player(clipOf("hum", 0.5f), true);
  s->play();
  tick(40);  // 0.1667 s into the second pass, 20 frames left in it
  // 40 frames are 0.6667 s, and the second pass ends at 60 frames. Switching the loop off must
  // neither cut the voice at once nor let a third pass begin.
  s->setLoop(false);
  tick(19);
  EXPECT_TRUE(s->isPlaying());
  tick(1);
  EXPECT_FALSE(s->isPlaying());
}

// The clock of a paused voice stands still, and play on a paused player continues instead of
// starting over.
TEST_F(AudioTest, PauseHoldsThePositionAndPlayResumes) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->play();
  tick(10);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  tick(120);  // far past the clip's length
  EXPECT_NEAR(s->time(), 10.0f / 60.0f, 1e-4f);
  s->play();  // resumes, as unPause would
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 10.0f / 60.0f, 1e-4f);
  tick(19);
  EXPECT_TRUE(s->isPlaying());
  tick(1);
  EXPECT_FALSE(s->isPlaying()) << "10 + 20 unpaused frames make the clip's 0.5 s";
}

TEST_F(AudioTest, UnPauseAfterPause) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->play();
  tick(5);
  s->pause();
  tick(5);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 5.0f / 60.0f, 1e-4f);
  s->unPause();  // not paused: nothing changes
  EXPECT_TRUE(s->isPlaying());
}

// A second play starts from zero on a single voice. Without the restart, 20 + 29 frames would be
// past the clip's 30 and it would have ended. The history lists each start, hence the name twice.
TEST_F(AudioTest, PlayWhilePlayingRestartsAndStopSilences) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->play();
  tick(20);
  s->play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(backend().voices().size(), 1u) << "a player has one voice at a time";
  tick(29);
  EXPECT_TRUE(s->isPlaying());
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(s->isPaused());
  EXPECT_TRUE(backend().voices().empty());
  EXPECT_EQ(backend().history(), (std::vector<std::string>{"tone", "tone"}));
}

// Voices advance by real frame time and not by scaled game time, so 30 frames finish the clip even
// with the game frozen.
TEST_F(AudioTest, AudioRunsWhileTheGameClockIsStopped) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  Time::setTimeScale(0);
  s->play();
  tick(30);
  EXPECT_FALSE(s->isPlaying());
}

// At pitch 2 the clip is used up twice as fast: 0.5 s takes 15 frames instead of 30.
TEST_F(AudioTest, PitchChangesHowLongTheClipPlays) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->setPitch(2);
  s->play();
  tick(14);
  EXPECT_TRUE(s->isPlaying());
  tick(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumeAndMuteReachThePlayingVoice) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->setVolume(0.25f);
  s->play();
  // This pointer is used once, right away. After each later change the voice is looked up again,
  // since a pointer into the vector may not survive changes to it.
  const HeadlessAudioBackend::Voice* v = backend().voices().data();
  EXPECT_FLOAT_EQ(v->params.volume, 0.25f);
  s->setMute(true);
  // The backend knows no mute of its own here: a muted player passes volume 0 to its voice.
  EXPECT_FLOAT_EQ(backend().voices()[0].params.volume, 0.0f);
  s->setMute(false);
  s->setVolume(1.7f);
  // The player limits the volume itself, so 1.7 is stored and passed on as 1.
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  EXPECT_FLOAT_EQ(backend().voices()[0].params.volume, 1.0f);
}

// Setting the clip that is already set leaves the voice alone; a different clip or none stops it.
// The player does not go on to the new clip by itself.
TEST_F(AudioTest, AnotherClipStopsWhatPlays) {
  AudioSource* s = player(clipOf("a", 0.5f));
  s->play();
  s->setClip(s->clip());  // the same clip: keeps playing
  EXPECT_TRUE(s->isPlaying());
  s->setClip(clipOf("b", 0.5f));
  EXPECT_FALSE(s->isPlaying());
  s->setClip({});
  s->play();  // no clip: nothing to play
  EXPECT_FALSE(s->isPlaying());
}

// Playing needs an enabled player on an active object. Losing either stops the voice, and play on
// a disabled player does nothing but log.
TEST_F(AudioTest, DisabledPlayersDoNotPlayAndDisablingStops) {
  AudioSource* s = player(clipOf("tone", 0.5f));
  s->play();
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  {
    test::LogCapture log;
    s->play();
    EXPECT_TRUE(log.contains("disabled")) << "a silent failure would hide a wiring mistake";
  }
  EXPECT_FALSE(s->isPlaying());

  // Set before enabling, because becoming enabled is the moment that reads it.
  s->setPlayOnAwake(true);
  s->setEnabled(true);
  EXPECT_TRUE(s->isPlaying()) << "play on awake: each time it becomes enabled";
  s->object().setActive(false);
  EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioTest, DestroyingTheObjectStopsItsVoice) {
  AudioSource* s = player(clipOf("hum", 0.5f), true);
  s->play();
  engine().destroy(&s->object());
  // The voice is checked after a frame has passed since the destroy call.
  tick();
  EXPECT_TRUE(backend().voices().empty());
}

// The backend keeps a voice for each player, so 40 copies of one clip do not displace one another.
TEST_F(AudioTest, ManyPlayersSoundAtOnce) {
  std::vector<AudioSource*> players;
  for (int i = 0; i < 40; ++i) players.push_back(player(clipOf("shot", 0.5f)));
  for (AudioSource* p : players) p->play();
  tick(10);
  EXPECT_EQ(backend().playingCount("shot"), 40);
}

TEST_F(AudioTest, WithoutAudioInstalledPlayersStaySilent) {
  restart();  // a fresh engine with no audio system
  emptyScene();
  test::LogCapture log;
  SceneObject* o = engine().createObject("Speaker");
  auto* s = o->addComponent<AudioSource>();
  s->setClip(clipOf("tone", 0.5f));
  s->play();
  s->play();
  EXPECT_FALSE(s->isPlaying());
  int warnings = 0;
  // A bool adds 0 or 1, so this counts the matching lines. Two calls to play may warn only once,
  // or a game without audio would flood its log.
  for (const auto& l : log.lines) warnings += l.find("not installed") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// ---- installing ------------------------------------------------------------------

TEST_F(AudioTest, InstallingTwiceKeepsOneSystem) {
  // Even a request for a different kind of backend returns the system already there, so players
  // keep a valid one.
  AudioSystem* first = engine().system<AudioSystem>();
  EXPECT_EQ(&installAudio(engine(), true), first);
  EXPECT_EQ(&installAudio(engine(), false), first);
}

// Stands in for a sound device that cannot be opened: it gives a reason through error and returns
// no backend.
std::unique_ptr<AudioBackend> brokenDevice(std::string* error) {
  *error = "device busy";
  return nullptr;
}

TEST_F(AudioTest, ADeviceThatDoesNotOpenRunsSilentWithOneWarning) {
  // The fixture has already installed headless audio; a fresh engine is needed for the device path
  // to run at all.
  restart();
  setAudioDeviceOpener(&brokenDevice);
  test::LogCapture log;
  AudioSystem& system = installAudio(engine(), false);
  ASSERT_NE(system.headless(), nullptr);
  int warnings = 0;
  for (const auto& l : log.lines) warnings += l.find("no sound device") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.contains("device busy"));

  emptyScene();
  SceneObject* o = engine().createObject("Speaker");
  auto* s = o->addComponent<AudioSource>();
  s->setClip(clipOf("tone", 0.5f));
  s->play();
  EXPECT_TRUE(s->isPlaying()) << "silent, but the game sees the same play state";
}

// With no opener set there is nothing to try, and the result must be the same as for a failed
// device: headless playback and a logged notice.
TEST_F(AudioTest, NoDeviceSupportAtAllAlsoFallsBack) {
  restart();
  setAudioDeviceOpener(nullptr);
  test::LogCapture log;
  EXPECT_NE(installAudio(engine(), false).headless(), nullptr);
  EXPECT_TRUE(log.contains("no sound device"));
}

// ---- clips -----------------------------------------------------------------------

class AudioClipFiles : public AudioTest {
 protected:
  void write(const std::string& relative, const std::string& text) {
    fs::path p = fs::path(tempDir()) / "assets" / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string assets() const { return tempDir() + "/assets"; }
  // A steady tone without attack, decay or release, so the hold time alone sets its length and
  // tests can choose a duration directly.
  static std::string effect(double seconds) {
    return R"({"type": "effect", "voices": [{"osc": "sine", "pitch": 440,
              "envelope": {"attack": 0, "decay": 0, "sustain": 1, "hold": )" +
           std::to_string(seconds) + R"(, "release": 0}}]})";
  }
  void TearDown() override {
    // Loaded clips are shared across engines by name, so one left over here could answer a later
    // test's load.
    AudioClip::clearCache();
    AudioTest::TearDown();
  }
};

// The name beep exists in both folders with different lengths, so 0.25 s instead of 1 s shows
// which one was taken. Equal pointers at the end show that the second load shares the first clip.
TEST_F(AudioClipFiles, LoadsByNameSoundsBeforeMusicAndRendersOnce) {
  write("sounds/beep.json", effect(0.25));
  write("music/beep.json", effect(1.0));
  write("music/theme.json", effect(0.5));
  auto beep = AudioClip::load(assets(), "beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_NEAR(beep->length(), 0.25f, 0.01f) << "sounds/ is looked in first";
  EXPECT_EQ(beep->pcm().sampleRate, 44100);
  EXPECT_FALSE(beep->pcm().samples.empty());
  auto theme = AudioClip::load(assets(), "theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_NEAR(theme->length(), 0.5f, 0.01f);
  EXPECT_EQ(AudioClip::load(assets(), "beep"), beep) << "rendered once, then shared";
}

// An unknown or empty name gives null and not an exception, and callers must be ready for that.
TEST_F(AudioClipFiles, UnknownNameLogsAndGivesNone) {
  test::LogCapture log;
  EXPECT_EQ(AudioClip::load(assets(), "no_such_clip"), nullptr);
  EXPECT_TRUE(log.contains("no_such_clip"));
  EXPECT_EQ(AudioClip::load(assets(), ""), nullptr);
}

// One definition is valid JSON with an oscillator that does not exist, the other is not JSON. The
// log names the field in the first case and the clip in the second.
TEST_F(AudioClipFiles, BrokenDefinitionLogsTheFieldAndGivesNone) {
  write("sounds/bad.json", R"({"type": "effect", "voices": [{"osc": "kazoo", "envelope": {}}]})");
  write("sounds/garbled.json", "{ not json");
  test::LogCapture log;
  EXPECT_EQ(AudioClip::load(assets(), "bad"), nullptr);
  EXPECT_TRUE(log.contains("osc"));
  EXPECT_EQ(AudioClip::load(assets(), "garbled"), nullptr);
  EXPECT_TRUE(log.contains("garbled"));
}

TEST_F(AudioClipFiles, ScenesNameClipsAndUnknownOnesAreReported) {
  // The game's own asset folder: the shipped shot sound.
  const char* entries[] = {
      R"({"type": "AudioSource", "clip": "player_shot", "loop": true, "volume": 0.5, "pitch": 1.5})",
      R"({"type": "AudioSource", "clip": "no_such_clip"})",
      R"({"type": "AudioSource", "clip": null, "playOnAwake": false, "mute": true})"};
  std::vector<std::string> errors;
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<AudioSource*> sources;
  for (const char* entry : entries) {
    nlohmann::json j = {{"name", "Speaker"}, {"components", {nlohmann::json::parse(entry)}}};
    objects.push_back(SceneFile::buildObject(j, "test.json", engine(), &errors));
    ASSERT_NE(objects.back(), nullptr);
    sources.push_back(objects.back()->getComponent<AudioSource>());
    ASSERT_NE(sources.back(), nullptr);
  }
  ASSERT_TRUE(sources[0]->clip());
  EXPECT_EQ(sources[0]->clip().name(), "player_shot");
  EXPECT_GT(sources[0]->clip().length(), 0.0f);
  EXPECT_TRUE(sources[0]->loop());
  EXPECT_FLOAT_EQ(sources[0]->volume(), 0.5f);
  EXPECT_FLOAT_EQ(sources[0]->pitch(), 1.5f);
  EXPECT_TRUE(sources[0]->playOnAwake());
  EXPECT_FALSE(sources[1]->clip());
  EXPECT_FALSE(sources[2]->clip());
  EXPECT_FALSE(sources[2]->playOnAwake());
  EXPECT_TRUE(sources[2]->mute());
  // Only the unknown name is an error. A null clip is a valid way to say none, and the unknown one
  // still yields an object, with a player that has no clip.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no_such_clip"), std::string::npos);

  // A copy of it goes live and the looping player starts on its own.
  SceneObject* live = engine().instantiate(*objects[0]);
  // The objects built above were never in the scene and so did not start; only the live copy
  // plays, which is why the count below is 1.
  auto* playing = live->getComponent<AudioSource>();
  EXPECT_TRUE(playing->isPlaying());
  EXPECT_EQ(playing->clip(), sources[0]->clip());
  EXPECT_EQ(backend().playingCount("player_shot"), 1);
}

// A length comes from the definition alone, so scenes can time sounds before paying for the
// render. It must equal the rendered length exactly, or timing would change at the first use.
TEST_F(AudioClipFiles, LoadingTimesAClipWithoutRenderingItAndTheFirstUseRendersIt) {
  write("sounds/beep.json", effect(0.25));
  auto beep = AudioClip::load(assets(), "beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_FALSE(beep->rendered()) << "nothing is rendered until someone listens";
  const float known = beep->length();
  EXPECT_EQ(beep->pcm().seconds(), known) << "the length known up front is the length rendered";
  EXPECT_TRUE(beep->rendered());
}

// Log lines with their level, for the cases where warning and error differ.
struct LeveledLog {
  LeveledLog() { Log::setSink(&sink, this); }
  ~LeveledLog() { Log::setSink(nullptr, nullptr); }
  // The log holds this object's address, so a copy would not receive lines and its destructor
  // would unhook the original.
  LeveledLog(const LeveledLog&) = delete;
  LeveledLog& operator=(const LeveledLog&) = delete;
  bool has(LogLevel level, const std::string& text) const {
    for (const auto& [l, line] : lines)
      if (l == level && line.find(text) != std::string::npos) return true;
    return false;
  }
  // Static, so it fits the plain function pointer the log takes; the object comes back through
  // self. The text is copied because a view does not own it.
  static void sink(LogLevel level, std::string_view line, void* self) {
    static_cast<LeveledLog*>(self)->lines.emplace_back(level, std::string(line));
  }
  std::vector<std::pair<LogLevel, std::string>> lines;
};

// Adds a disk cache in the test's temporary folder. Several tests lower the streaming threshold or
// start the background renderer, and the teardown undoes both.
class AudioClipCache : public AudioClipFiles {
 protected:
  void SetUp() override {
    AudioClipFiles::SetUp();
    AudioClip::setDiskCache(cacheDir().string());
  }
  void TearDown() override {
    // The render thread stops first, so it is not at work while the cache folder and the clips are
    // reset.
    AudioClip::stopBackgroundRendering();
    AudioClip::setDiskCache("");
    AudioClip::setStreamSeconds(8);
    AudioClipFiles::TearDown();
  }
  fs::path cacheDir() const { return fs::path(tempDir()) / "cache"; }
  std::vector<fs::path> cacheFiles() const {
    std::vector<fs::path> files;
    // The folder need not exist yet. With an error code the iterator then yields nothing instead
    // of throwing, and the list is empty.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cacheDir(), ec)) files.push_back(e.path());
    return files;
  }
  // What the clip renders to with no cache in the way.
  std::vector<std::int16_t> renderedFresh(const std::string& name) {
    // Both caches have to be out of the way for a true render. Memory is cleared again afterwards,
    // so the next load cannot be answered by the clip made here, which never wrote a file.
    AudioClip::setDiskCache("");
    AudioClip::clearCache();
    std::vector<std::int16_t> samples = AudioClip::load(assets(), name)->pcm().samples;
    AudioClip::clearCache();
    AudioClip::setDiskCache(cacheDir().string());
    return samples;
  }
  // The inode shows whether a file was replaced: a new file moved over the old name brings its
  // own. A missing file gives 0.
  static ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

// The cache keeps rendered samples between runs; what it holds is only taken
// when it matches the definition, and a broken or stale file is replaced.
TEST_F(AudioClipCache, KeepsSamplesAndRendersAgainOverFilesThatDoNotMatch) {
  write("sounds/beep.json", effect(0.25));
  const std::vector<std::int16_t> fresh = renderedFresh("beep");
  EXPECT_EQ(AudioClip::load(assets(), "beep")->pcm().samples, fresh);
  std::vector<fs::path> files = cacheFiles();
  ASSERT_EQ(files.size(), 1u) << "one file per rendered clip, no temporary left";
  const auto goodSize = fs::file_size(files[0]);

  // Dropping the clips held in memory imitates a new run, so the disk cache is all that can save a
  // render.
  auto reload = [&] {
    AudioClip::clearCache();
    return AudioClip::load(assets(), "beep")->pcm().samples;
  };
  const ino_t first = inodeOf(files[0]);
  {
    LeveledLog log;
    EXPECT_EQ(reload(), fresh);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
  }
  EXPECT_EQ(inodeOf(files[0]), first) << "a second run reads the file, it does not write it again";

  const struct {
    const char* what;
    std::function<void(const fs::path&)> damage;
  } cases[] = {
      {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"longer", [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xx"; }},
      {"not a cache file", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "hello"; }},
      {"a sample changed",
       [](const fs::path& p) {
         // Changes the last sample but not the size, so only a check of the contents can notice.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-2, std::ios::end);
         f.write("\x01\x00", 2);
       }},
  };
  for (const auto& c : cases) {
    // The same path serves each case, because the clip is written again under the same name. Each
    // round therefore starts from the good file that the round before restored.
    c.damage(files[0]);
    LeveledLog log;
    EXPECT_EQ(reload(), fresh) << c.what;
    EXPECT_TRUE(log.has(LogLevel::Warning, "refused")) << c.what;
    EXPECT_EQ(fs::file_size(files[0]), goodSize) << c.what << ": written again whole";
  }
  // A changed definition is a different clip.
  write("sounds/beep.json", effect(0.5));
  // The longer sound must not be answered from the old samples, although its name is the same.
  EXPECT_GT(reload().size(), fresh.size());
}

// A file with the old header is put where the current one belongs. It is replaced like a damaged
// file, but logged as information.
TEST_F(AudioClipCache, AnOlderVersionsCacheFileIsReplacedWithoutAWarning) {
  write("sounds/beep.json", effect(0.25));
  const std::vector<std::int16_t> fresh = renderedFresh("beep");
  AudioClip::load(assets(), "beep")->prepare();
  std::vector<fs::path> files = cacheFiles();
  ASSERT_EQ(files.size(), 1u);
  const auto goodSize = fs::file_size(files[0]);
  // What the first cache files looked like: another magic, no checksum.
  std::ofstream(files[0], std::ios::binary | std::ios::trunc) << std::string("SLPCM1\n\0", 8) << std::string(40, '\0');
  AudioClip::clearCache();
  LeveledLog log;
  EXPECT_EQ(AudioClip::load(assets(), "beep")->pcm().samples, fresh);
  EXPECT_TRUE(log.has(LogLevel::Info, "older version"));
  EXPECT_FALSE(log.has(LogLevel::Warning, "refused")) << "not damage: nothing for a player to worry about";
  EXPECT_EQ(fs::file_size(files[0]), goodSize);
}

TEST_F(AudioClipCache, ThatCannotBeWrittenIsAnErrorAndTheClipPlaysFromMemory) {
  // At 0.1 s the 0.25 s clip counts as long and would normally stream. With no file to stream
  // from, its samples have to stay in memory.
  AudioClip::setStreamSeconds(0.1f);
  const fs::path blocked = fs::path(tempDir()) / "not_a_folder";
  std::ofstream(blocked) << "a file where the cache folder should be";
  AudioClip::setDiskCache(blocked.string());
  write("sounds/beep.json", effect(0.25));
  LeveledLog log;
  auto beep = AudioClip::load(assets(), "beep");
  EXPECT_FALSE(beep->pcm().samples.empty());
  EXPECT_EQ(beep->cacheFile(), nullptr) << "nothing on disk to stream from";
  EXPECT_TRUE(log.has(LogLevel::Error, "cannot keep its samples"));
  // Two bytes per sample, and this clip is the only one loaded.
  EXPECT_EQ(AudioClip::bytesInMemory(), beep->pcm().samples.size() * 2);
}

TEST_F(AudioClipCache, ALongClipOnDiskHoldsNoSamplesInMemoryAndStreamsTheSameSamples) {
  // The threshold lies between the two clips: 0.5 s counts as long and 0.25 s as short.
  AudioClip::setStreamSeconds(0.4f);
  write("music/theme.json", effect(0.5));
  write("sounds/beep.json", effect(0.25));
  const std::vector<std::int16_t> fresh = renderedFresh("theme");
  for (int run = 0; run < 2; ++run) {  // rendered, then read from the cache
    AudioClip::clearCache();
    auto theme = AudioClip::load(assets(), "theme");
    auto beep = AudioClip::load(assets(), "beep");
    EXPECT_TRUE(theme->isLong());
    EXPECT_FALSE(beep->isLong());
    theme->prepare();
    beep->prepare();
    auto file = theme->cacheFile();
    ASSERT_NE(file, nullptr) << "run " << run;
    EXPECT_EQ(beep->cacheFile(), nullptr) << "short clips stay in memory";
    // Measured before theme's samples are asked for below, since pcm() on a long clip reads the
    // whole file. Up to here only beep may take memory.
    EXPECT_EQ(AudioClip::bytesInMemory(), beep->pcm().samples.size() * 2) << "run " << run;
    synth::PcmBuffer streamed;
    ASSERT_TRUE(file->readAll(streamed));
    EXPECT_EQ(streamed.samples, fresh) << "run " << run;
    EXPECT_EQ(theme->pcm().samples, fresh) << "asked for in memory, it reads its file";
  }
}

// A few seconds of music: long enough to render in several pieces.
std::string shortSong() {
  return R"({"type": "music", "bpm": 150,
    "instruments": {"pad": {"osc": "saw", "envelope": {"attack": 0.05, "decay": 0.2, "sustain": 0.6, "release": 0.6},
                            "echo": {"time": 0.21, "feedback": 0.5, "repeats": 3}}},
    "patterns": {"a": {"tracks": {"pad": "C4 - - - E4 . G4 - | . . A4 . . . C5 -"}}},
    "order": ["a", "a", "a", "a", "a", "a"]})";
}

TEST_F(AudioClipCache, ATrackWhoseFileFailsMidwayIsAnErrorAndPlaysFromMemory) {
  AudioClip::setStreamSeconds(1);
  write("music/theme.json", shortSong());
  const std::vector<std::int16_t> fresh = renderedFresh("theme");
  // More than 176400 samples is more than 352800 bytes, above the 307200 allowed below. Without
  // this margin the file might fit and the failure would never happen.
  ASSERT_GT(fresh.size(), 4u * 44100);
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignored so that going over the limit fails the write instead of ending the test process.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 300 * 1024;  // a piece or so, then the disk is full
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  LeveledLog log;
  auto theme = AudioClip::load(assets(), "theme");
  // Rendering and writing happen together here, so the limit is hit partway through. The clip must
  // then keep or remake the full samples in memory, equal to a render without any cache.
  theme->prepare();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(log.has(LogLevel::Error, "cannot keep its samples"));
  EXPECT_EQ(theme->cacheFile(), nullptr);
  EXPECT_EQ(theme->pcm().samples, fresh);
  EXPECT_TRUE(cacheFiles().empty()) << "no half-written file, no temporary";
}

// How far the render gets depends on timing, so both outcomes are accepted: no file, or one
// complete file. A partial or temporary file is wrong in either case.
TEST_F(AudioClipCache, AQuitDuringABackgroundRenderLeavesEitherTheWholeFileOrNone) {
  AudioClip::setStreamSeconds(1);
  write("music/theme.json", shortSong());
  AudioClip::setBackgroundRendering(true);
  auto theme = AudioClip::load(assets(), "theme");
  AudioClip::stopBackgroundRendering();  // wherever the render had got to
  const std::vector<fs::path> files = cacheFiles();
  ASSERT_LE(files.size(), 1u);
  for (const fs::path& f : files) {
    EXPECT_EQ(f.extension(), ".pcm") << f << ": no temporary is left";
    std::string why;
    // The expected length comes from the definition without rendering, so the file is judged
    // against what it should hold and not against itself.
    const std::int64_t frames = synth::prepareFile(assets() + "/music/theme.json", &why)->frames();
    EXPECT_NE(PcmCacheFile::open(f.string(), 44100, frames, &why), nullptr) << why;
  }
  // With the thread gone, a clip it had not reached renders when asked for.
  write("music/theme2.json", shortSong() + " ");
  auto later = AudioClip::load(assets(), "theme2");
  // prepare must do the work on the calling thread here, since no background thread is left to
  // wait for.
  later->prepare();
  EXPECT_NE(later->cacheFile(), nullptr);
}

// Edited and removed sounds leave files behind; housekeeping removes those and
// nothing else.
TEST_F(AudioClipCache, HousekeepingRemovesOnlyOurOwnFilesThatNoDefinitionRendersTo) {
  write("sounds/beep.json", effect(0.25));
  write("music/theme.json", effect(0.5));
  AudioClip::load(assets(), "beep")->prepare();
  AudioClip::load(assets(), "theme")->prepare();
  std::vector<std::string> current;
  for (const fs::path& f : cacheFiles()) current.push_back(f.filename().string());
  ASSERT_EQ(current.size(), 2u);

  const fs::path dir = cacheDir();
  auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
  // The child exits at once and is then waited for, which gives a process id whose owner has
  // ended. _exit leaves the parent's copied buffers and exit handlers alone.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // Both have the form of our own files: sixteen lowercase hex digits with .pcm, and a temporary
  // ending in the id of a process that is gone.
  const std::vector<std::string> stale = {"0123456789abcdef.pcm", "0123456789abcdef.pcm.tmp" + std::to_string(gone)};
  for (const std::string& name : stale) touch(dir / name);
  const fs::path outside = fs::path(tempDir()) / "outside.pcm";
  touch(outside);
  // Each of these misses the pattern or the conditions in one way: a live process's temporary,
  // capital letters, other endings, a plain subfolder, and fitting names that are not regular
  // files.
  std::vector<std::string> kept = {
      "0123456789abcdef.pcm.tmp" + std::to_string(::getpid()),  // being written by this run
      "0123456789ABCDEF.pcm", "notes.txt", "0123456789abcdef.pcm.bak", "sub",
      "fedcba9876543210.pcm",  // a folder
      "aaaaaaaaaaaaaaaa.pcm",  // a link to a file outside
  };
  for (size_t i = 0; i < 3; ++i) touch(dir / kept[i]);
  touch(dir / kept[3]);
  fs::create_directories(dir / "sub");
  touch(dir / "sub" / "bbbbbbbbbbbbbbbb.pcm");
  fs::create_directories(dir / "fedcba9876543210.pcm");
  fs::create_symlink(outside, dir / "aaaaaaaaaaaaaaaa.pcm");

  // Through a link to the folder nothing is removed at all.
  const fs::path link = fs::path(tempDir()) / "linked_cache";
  fs::create_directory_symlink(dir, link);
  AudioClip::setDiskCache(link.string());
  AudioClip::pruneDiskCache(assets());
  // The stale files must survive this call. Otherwise a cache path that is a link could make
  // housekeeping delete inside some other folder.
  for (const std::string& name : stale) EXPECT_TRUE(fs::exists(dir / name)) << name;

  AudioClip::setDiskCache(dir.string());
  LeveledLog log;
  AudioClip::pruneDiskCache(assets());
  EXPECT_TRUE(log.has(LogLevel::Info, "removed 2 old files"));
  // symlink_status looks at the name itself and does not follow it, so a link counts as present
  // whatever it points to.
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(dir / name))) << name;
  for (const std::string& name : current) EXPECT_TRUE(fs::exists(dir / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name;
  EXPECT_TRUE(fs::exists(dir / "sub" / "bbbbbbbbbbbbbbbb.pcm"));
  EXPECT_TRUE(fs::exists(outside));

  // An edited sound's old file goes too.
  write("sounds/beep.json", effect(0.3));
  // beep now renders to a different file, so its old one is stale while theme's still matches: one
  // of the two remains.
  AudioClip::pruneDiskCache(assets());
  int left = 0;
  for (const std::string& name : current) left += fs::exists(dir / name);
  EXPECT_EQ(left, 1);
  AudioClip::pruneDiskCache(tempDir() + "/no_such_assets");  // nothing current: every cache file goes
  for (const std::string& name : current) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

TEST_F(AudioClipCache, AFileHousekeepingCannotRemoveIsAWarningNotACrash) {
  // Root ignores folder permissions, so the removal would succeed and there would be nothing to
  // see.
  if (::geteuid() == 0) GTEST_SKIP() << "root removes files from a read-only folder";
  write("sounds/beep.json", effect(0.25));
  fs::create_directories(cacheDir());
  std::ofstream(cacheDir() / "0123456789abcdef.pcm") << "x";
  // Removing a file needs write permission on its folder, not on the file. Reading stays allowed,
  // so housekeeping still finds the stale file and fails only when it tries to remove it.
  fs::permissions(cacheDir(), fs::perms::owner_read | fs::perms::owner_exec);
  LeveledLog log;
  AudioClip::pruneDiskCache(assets());
  // Given back before the checks, so the temporary folder can be cleaned up even when one of them
  // fails.
  fs::permissions(cacheDir(), fs::perms::owner_all);
  EXPECT_TRUE(log.has(LogLevel::Warning, "cannot remove"));
  EXPECT_TRUE(fs::exists(cacheDir() / "0123456789abcdef.pcm"));
}

}  // namespace
}  // namespace eng
