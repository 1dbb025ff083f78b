/*
 * Renders sound definitions written as JSON to 16-bit stereo samples and judges them by
 * measurement: peak, loudness, zero crossings, clip length and hashes. One parameterised suite
 * runs over the .json files in the sounds and music asset folders, while the other tests use small
 * inline definitions that isolate one property each. Music is also tested below render():
 * parseSong gives a Song, a SongMixer mixes any range of it to floats, and the pieces have to
 * equal the whole bit for bit. Failures come back as an empty result plus an error text, so the
 * tests for broken input look at both.
 */
#include "engine/audio/synth.h"
#include "engine/audio/synth_layer.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_reader.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using eng::synth::PcmBuffer;
using nlohmann::json;
using eng::test::assetDir;

namespace {

// Samples are widened to int first, so -32768 counts as 32768, which would not fit 16 bits. An
// empty buffer gives 0.
int peakOf(const PcmBuffer& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Loudness over both channels together, where 1.0 is full scale. The range is cut at the clip's
// end, and a range with nothing in it gives 0.0, so an upper bound alone would also pass for a
// clip that ended too early.
double rmsOf(const PcmBuffer& pcm, size_t firstFrame = 0, size_t frames = SIZE_MAX) {
  // SIZE_MAX stands for "to the end" and is handled apart because adding firstFrame to it would
  // wrap round.
  size_t end = std::min(pcm.frames(), frames == SIZE_MAX ? pcm.frames() : firstFrame + frames);
  double sum = 0;
  size_t n = 0;
  for (size_t f = firstFrame; f < end; ++f) {
    for (int c = 0; c < pcm.channels; ++c) {
      double v = pcm.samples[f * size_t(pcm.channels) + size_t(c)] / 32768.0;
      sum += v * v;
      ++n;
    }
  }
  return n ? std::sqrt(sum / double(n)) : 0.0;
}

// Full scale is 0 dB and half of it about -6 dB. The floor turns silence into -240 dB instead of
// minus infinity.
double toDb(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

json readJson(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// The clip length worked out from the definition alone, the way a sound designer would add it up.
double expectedSeconds(const json& def) {
  // An effect lasts as long as its longest voice. Sustain is a level and adds no time. Offset
  // 0.25, attack 0.01, decay 0.1 and release 0.05 make 0.41 s. The fallback values have to equal
  // the synthesiser's own defaults, or a definition that leaves a field out would fail here.
  if (def["type"] == "effect") {
    double longest = 0;
    for (const json& v : def["voices"]) {
      const json& e = v["envelope"];
      double len = v.value("offset", 0.0) + e.value("attack", 0.002) + e.value("decay", 0.1) + e.value("hold", 0.0) +
                   e.value("release", 0.05);
      // Each repeat ends one echo time after the one before, so 3 repeats at 0.1 s lengthen the
      // voice by 0.3 s.
      if (v.contains("echo")) len += v["echo"]["time"].get<double>() * v["echo"].value("repeats", 3);
      longest = std::max(longest, len);
    }
    return longest;
  }
  int totalSteps = 0;
  for (const json& name : def["order"]) {
    const json& pattern = def["patterns"][name.get<std::string>()];
    int steps = 0;
    // A stated step count wins; otherwise the longest track decides, and shorter ones repeat
    // inside it.
    if (pattern.contains("steps")) {
      steps = pattern["steps"];
    } else {
      for (const auto& [instrument, track] : pattern["tracks"].items()) {
        std::string text;
        // A track is one string or an array of bars. Bars are joined with a space so that the last
        // token of one does not merge with the first of the next.
        if (track.is_string()) text = track;
        else
          for (const json& bar : track) text.append(" ").append(bar.get<std::string>());
        std::istringstream in(text);
        std::string tok;
        // Bar lines are for the eye only: "C4 - | E4 ." is 4 steps.
        int n = 0;
        while (in >> tok) n += tok != "|";
        steps = std::max(steps, n);
      }
    }
    totalSteps += steps;
  }
  // For example 8 steps at 120 bpm with 4 steps per beat give 8 * 60 / 480 = 1 s.
  return totalSteps * 60.0 / (def["bpm"].get<double>() * def.value("stepsPerBeat", 4));
}

json sineEffect(const char* pitch = "A4") {
  // The clip is 0.46 s long. With sustain at 1 the level stays up until the release begins at 0.41
  // s, which leaves a long steady stretch to measure.
  return json::parse(R"({"type": "effect", "voices": [{"osc": "sine", "pitch": ")" + std::string(pitch) +
                     R"(", "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 1, "hold": 0.3, "release": 0.05}}]})");
}

// Counts rising zero crossings of the left channel between two frames.
double frequencyOf(const PcmBuffer& pcm, size_t from, size_t to) {
  int crossings = 0;
  // Starts one frame late because each step also looks at the frame before.
  for (size_t f = from + 1; f < to; ++f) {
    if (pcm.samples[2 * (f - 1)] < 0 && pcm.samples[2 * f] >= 0) ++crossings;
  }
  // Crossings per second over the window: 132 of them in 13230 frames, which is 0.3 s, make 440
  // Hz. One crossing more or less shifts that result by about 3.3 Hz, so short windows are coarse.
  return crossings * double(pcm.sampleRate) / double(to - from);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Every shipped sound

TEST(SynthAssets, TheGameFindsEveryClipItPlays) {
  // Only the presence of the files is checked here; ShippedSound renders whatever the folders
  // hold, and could not notice a missing one.
  const fs::path dir = assetDir();
  for (const char* name : {"player_shot", "player_shot_heavy", "laser", "missile", "enemy_shot", "hit", "player_hit",
                           "explosion_small", "explosion_big", "pickup", "pickup_weapon", "extra_life", "shield_on",
                           "shield_hit", "bomb", "respawn", "game_over", "level_won", "button_click", "popup_open",
                           "menu_sliding", "joystick_nav", "score_tick", "star", "coin"}) {
    EXPECT_TRUE(fs::exists(dir / "sounds" / (std::string(name) + ".json"))) << name;
  }
  for (const char* name : {"level_1", "title", "boss"}) {
    EXPECT_TRUE(fs::exists(dir / "music" / (std::string(name) + ".json"))) << name;
  }
}

// The parameter is the path of one definition file, so each file becomes a test of its own.
class ShippedSound : public ::testing::TestWithParam<fs::path> {};

uint64_t fnv1a(const void* data, size_t bytes) {
  // The start value and multiplier are part of the contract with kKnownRenders. If either changes,
  // no definition hash matches any more and the sample comparison drops out without a failure.
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < bytes; ++i) {
    h ^= static_cast<const unsigned char*>(data)[i];
    h *= 1099511628211ull;
  }
  return h;
}

// What each shipped definition rendered to when these lines were written, by a hash of its text
// and of its samples. Changing how the synthesiser works must not change a note of them (players'
// cache files and ears both rely on it); a definition edited since is simply not checked here.
struct KnownRender {
  // Folder and file stem joined by an underscore, built the same way as the test's own name.
  const char* name;
  // The first hash covers the raw file text, so even a changed space takes an entry out of use.
  // The second covers the sample bytes as they lie in memory.
  uint64_t definition, samples;
};
constexpr KnownRender kKnownRenders[] = {
      {"sounds_blade_on", 0x9ae11d7ad4bf6491ull, 0xf88b1b99a11e95dfull},
      {"sounds_bomb", 0x29ddedc5cf687ca2ull, 0xef86089f0ef88377ull},
      {"sounds_button_click", 0x88a5a023f6e342e2ull, 0xdc90042dc4c3c41bull},
      {"sounds_coin", 0x4a377351e8a3f00cull, 0xd09e4f6d97a01993ull},
      {"sounds_enemy_shot", 0xdf990d1a6b507ca9ull, 0x866710352d2a7bb7ull},
      {"sounds_explosion_big", 0x46ec75c7c071d847ull, 0x4af52b4eb5e0f8bcull},
      {"sounds_explosion_small", 0x9ab0afc279e85db3ull, 0x52e75e274f93110full},
      {"sounds_extra_life", 0x4774bacbd37fa2c2ull, 0xa3cabb1f3f9c78d5ull},
      {"sounds_flak", 0xc0dc8f882ea7bf45ull, 0x4f7bbd3247bb2e03ull},
      {"sounds_flak_burst", 0x34c7c046fb695f9cull, 0x8e625ecbccb21a9cull},
      {"sounds_game_over", 0xb88ee666864ddffdull, 0x55d09b33349867f3ull},
      {"sounds_hit", 0xa73b733c4dcfc1e6ull, 0xbb8cdaae79b3b05bull},
      {"sounds_joystick_nav", 0x065882975ef75f20ull, 0x3a31576acd9ec3cbull},
      {"sounds_laser", 0xf82119b7e2dae7ebull, 0xfe1161a3b983fd9dull},
      {"sounds_level_won", 0x322bd79bd9a6c2ecull, 0x4268b4dc79b879e3ull},
      {"sounds_menu_sliding", 0x58e78c6f184d7c26ull, 0x6bc479ea257fc1d7ull},
      {"sounds_missile", 0xc3200325bf815d8eull, 0x2766c94b6f2cacd7ull},
      {"sounds_napalm", 0x98dfd739fedf65adull, 0x43fcc0ec83dde07bull},
      {"sounds_pickup", 0xe1d5011dacdf9c65ull, 0x94c2e0eb11153a5aull},
      {"sounds_pickup_weapon", 0x187173f96c5e52c2ull, 0x20274e63b6fe1325ull},
      {"sounds_player_hit", 0xb9fa6bc545bdd208ull, 0x12936d1cc80cee6full},
      {"sounds_player_shot", 0xc6a490d018aad1a3ull, 0xe64a74529f2f52b7ull},
      {"sounds_player_shot_heavy", 0x7e6ec0f2f7dda5abull, 0x7cceb34da95942ffull},
      {"sounds_pod_shot", 0xe7b32c311d315605ull, 0x3c01cf2d327a172cull},
      {"sounds_popup_open", 0x080ef9b1ffc7b773ull, 0x479cc42b827c4499ull},
      {"sounds_respawn", 0xa025c7bb766cd5b9ull, 0x6903be054ead5ddeull},
      {"sounds_score_tick", 0x2103b089a4a1b4c6ull, 0xe1eb1b16c8c0e327ull},
      {"sounds_seeker", 0xf992b9760e3ecb87ull, 0x4135c5536ca6b613ull},
      {"sounds_shield_hit", 0xec1e254a3264ef72ull, 0x74e5e73f9851f262ull},
      {"sounds_shield_on", 0x61addb54877cddffull, 0x525bf163ff6a9999ull},
      {"sounds_star", 0xdf4dfeb93f1c6776ull, 0xe8bb0e072b4dd8aaull},
      {"music_boss", 0xb89211635ab43a1dull, 0xd81598ddcd2b7da1ull},
      {"music_level_1", 0x3eaa35ff0cf0c457ull, 0x940e898e04a83a3aull},
      {"music_level_2", 0x34013e27bb09729cull, 0x4785b93d68086685ull},
      {"music_level_3", 0xefaab3a44e1404b4ull, 0xb36128d0431e73bcull},
      {"music_level_4", 0x69d7b68270c25f50ull, 0x67d6b05feb579337ull},
      {"music_title", 0x5836d151aaaca6b1ull, 0x2f3d99e39fd3098full},
};

TEST_P(ShippedSound, RendersAtItsLengthAudibleAndBelowFullScale) {
  const fs::path path = GetParam();
  std::string error;
  std::optional<PcmBuffer> pcm = eng::synth::renderFile(path.string(), &error);
  ASSERT_TRUE(pcm) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->sampleRate, 44100);
  // Clips are timed before they are rendered: the length known up front is the length heard.
  std::optional<eng::synth::Prepared> prepared = eng::synth::prepareFile(path.string(), &error);
  ASSERT_TRUE(prepared) << error;
  // The prepared sound knows its frame count before any sample exists, so it has to round exactly
  // as the renderer does.
  EXPECT_EQ(prepared->frames(), int64_t(pcm->frames()));
  EXPECT_EQ(prepared->sampleRate(), pcm->sampleRate);

  const json def = readJson(path);
  const double expected = expectedSeconds(def);
  // A clip is a whole number of frames, so up to one and a half frames of rounding is accepted
  // here. Music is held to the exact count below.
  EXPECT_NEAR(pcm->seconds(), expected, 1.5 / pcm->sampleRate) << "clip length";
  if (def["type"] == "music") {
    // A looping track is exactly its song: any extra frame would be heard as a hiccup at the loop.
    EXPECT_EQ(pcm->frames(), size_t(std::llround(expected * pcm->sampleRate)));
  } else {
    EXPECT_LT(pcm->seconds(), 3.0) << "effects are short";
  }

  // -45 dB is about 0.0056 of full scale, averaged over the whole clip including its tails.
  EXPECT_GT(toDb(rmsOf(*pcm)), -45.0) << "too quiet to hear";
  const int peak = peakOf(*pcm);
  EXPECT_LT(peak, 32767) << "full-scale sample";
  // -0.5 dB is a peak of about 30935, so this is the stricter limit; the check above names the
  // plainer failure.
  EXPECT_LE(toDb(peak / 32768.0), -0.5);
  EXPECT_GE(toDb(peak / 32768.0), -20.0);

  // Read in binary so that the hash sees the bytes as stored, without line end conversion.
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string name = path.parent_path().filename().string() + "_" + path.stem().string();
  for (const KnownRender& known : kKnownRenders) {
    // Both the name and the text have to match. A sound that is new, or edited since, passes
    // without a sample comparison.
    if (name != known.name || fnv1a(text.data(), text.size()) != known.definition) continue;
    EXPECT_EQ(fnv1a(pcm->samples.data(), pcm->samples.size() * sizeof(int16_t)), known.samples)
        << "the same definition renders to other samples than it did";
  }
}

std::vector<fs::path> shippedFiles() {
  std::vector<fs::path> files;
  for (const char* sub : {"sounds", "music"}) {
    fs::path dir = fs::path(assetDir()) / sub;
    // The list is made while the tests are being set up, before any of them runs. Iterating a
    // folder that is not there would throw at that point.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  // The order of directory_iterator is unspecified; sorting keeps the order of the tests the same
  // from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedSound, ::testing::ValuesIn(shippedFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so file
                           // names have to keep to those. The folder in front keeps a sound and a
                           // track with the same stem apart.
                           return info.param.parent_path().filename().string() + "_" + info.param.stem().string();
                         });

// ---------------------------------------------------------------------------------------------------
// Rendering

TEST(Synth, SameSeedSameSamplesOtherSeedOtherNoise) {
  const json def = json::parse(R"({"type": "effect", "voices": [
    {"osc": "noise", "envelope": {"attack": 0, "decay": 0.2, "release": 0.1}},
    {"osc": "square", "pitch": 300, "unison": {"voices": 3, "detune": 20}, "envelope": {"decay": 0.3}}]})");
  std::string error;
  PcmBuffer a = eng::synth::render(def, 7, &error);
  PcmBuffer b = eng::synth::render(def, 7, &error);
  PcmBuffer c = eng::synth::render(def, 8, &error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(a.samples, b.samples);
  // Another seed may change the noise but not the timing, so the sizes must still agree. Comparing
  // the samples alone would also succeed for two clips of different length.
  ASSERT_EQ(a.samples.size(), c.samples.size());
  EXPECT_NE(a.samples, c.samples);
}

TEST(Synth, PitchFollowsNoteNamesAndHz) {
  std::string error;
  for (auto [pitch, hz] : {std::pair{"A4", 440.0}, {"C5", 523.25}, {"A2", 110.0}}) {
    PcmBuffer pcm = eng::synth::render(sineEffect(pitch), 1, &error);
    ASSERT_TRUE(error.empty()) << error;
    // The window runs from 0.1 s to 0.4 s, before the release starts at 0.41 s. The 2 percent
    // covers crossings cut off at its edges.
    EXPECT_NEAR(frequencyOf(pcm, 4410, 17640), hz, hz * 0.02) << pitch;
  }
  json def = sineEffect();
  def["voices"][0]["pitch"] = json{{"start", 1000}, {"end", 250}, {"time", 0.2}};
  PcmBuffer slide = eng::synth::render(def, 1, &error);
  // This is the average over a quarter of the slide, not the pitch at one moment, so it lies below
  // 1000. The bound only has to show that the slide starts high.
  EXPECT_GT(frequencyOf(slide, 0, 2205), 750);              // first 50 ms, near the start
  // 0.25 s to 0.45 s: the slide is over at 0.2 s and the clip ends at 0.46 s.
  EXPECT_NEAR(frequencyOf(slide, 11025, 19845), 250, 10);   // after the slide
}

TEST(Synth, NoteNames) {
  struct Case { const char* text; bool ok; double hz; };
  // A name is a capital letter from A to G, an optional # or b, and an octave of one digit that
  // may be negative. A#3 and Bb3 are the same pitch. C-1 lies 69 semitones below A4: 440 /
  // 2^(69/12) = 8.176 Hz. The refused ones have a wrong letter, no octave, an extra digit, a small
  // letter or no text.
  for (const Case& c : {Case{"A4", true, 440.0}, {"C4", true, 261.626}, {"A#3", true, 233.082}, {"Bb3", true, 233.082},
                        {"C-1", true, 8.176}, {"G#9", true, 13289.75}, {"H2", false, 0}, {"A", false, 0},
                        {"A44", false, 0}, {"a4", false, 0}, {"Ab", false, 0}, {"", false, 0}}) {
    float hz = 0;
    EXPECT_EQ(eng::synth::parseNoteName(c.text, &hz), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(hz, c.hz, c.hz * 1e-4) << c.text;
    }
  }
}

TEST(Synth, OffsetDelaysAVoiceAndLengthensTheClip) {
  const json def = json::parse(R"({"type": "effect", "voices": [
    {"osc": "sine", "pitch": 500, "offset": 0.25, "envelope": {"attack": 0.01, "decay": 0.1, "release": 0.05}}]})");
  std::string error;
  PcmBuffer pcm = eng::synth::render(def, 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_NEAR(pcm.seconds(), 0.25 + 0.16, 2.0 / 44100);
  // The voice starts at frame 11025, so these 11000 frames must be exactly zero and not just
  // quiet.
  EXPECT_EQ(rmsOf(pcm, 0, 11000), 0.0);
  // Skips the 10 ms attack, which is 441 frames, so that the fade-in does not pull the loudness
  // down.
  EXPECT_GT(rmsOf(pcm, 11025 + 441), 0.01);
}

TEST(Synth, EchoRepeatsAfterTheVoice) {
  json def = json::parse(R"({"type": "effect", "voices": [
    {"osc": "square", "pitch": 400, "envelope": {"attack": 0.001, "decay": 0.03, "release": 0.01},
     "echo": {"time": 0.1, "feedback": 0.5, "repeats": 3}}]})");
  std::string error;
  PcmBuffer pcm = eng::synth::render(def, 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_NEAR(pcm.seconds(), 0.041 + 0.3, 2.0 / 44100);
  // The voice takes 0.041 s, about 1808 frames, and repeats start every 4410 frames. Frames 2500
  // to 4000 therefore fall in the silence between the voice and its first repeat, and the third
  // repeat starts at 13230.
  const double dry = rmsOf(pcm, 0, 1500), gap = rmsOf(pcm, 2500, 1500), first = rmsOf(pcm, 4410, 1500);
  const double third = rmsOf(pcm, 13230, 1500);
  EXPECT_LT(gap, dry * 0.01);
  // With feedback 0.5 the first repeat should be about half as loud as the voice. The third is two
  // halvings further, about a quarter of the first, well under the bound below.
  EXPECT_GT(first, dry * 0.25);
  EXPECT_LT(first, dry * 0.75);
  EXPECT_LT(third, first * 0.5);
}

TEST(Synth, PeakIsNormalisedAndTheLimiterHoldsBackLoudMixes) {
  std::string error;
  json quiet = sineEffect();
  quiet["peak"] = -12;
  PcmBuffer q = eng::synth::render(quiet, 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  // -12 dB is about a quarter of full scale, and the sine must be brought to that level whatever
  // its own.
  EXPECT_NEAR(toDb(peakOf(q) / 32768.0), -12.0, 0.2);

  // Sixteen full voices pushed 24 dB over: the limiter must bend them below full scale, never wrap.
  json loud = json::parse(R"({"type": "effect", "gain": 24, "voices": []})");
  // Volume 4 on sixteen voices, then a gain of about 16 times, comes to roughly 1000 times a
  // single voice. The definition sets gain because peak and gain exclude each other.
  for (int i = 0; i < 16; ++i) {
    loud["voices"].push_back(json::parse(R"({"osc": "saw", "pitch": 110, "volume": 4,
      "envelope": {"attack": 0, "decay": 0.1, "sustain": 1, "hold": 0.1, "release": 0.01}})"));
  }
  PcmBuffer l = eng::synth::render(loud, 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_LT(peakOf(l), 32767);
  // Near -0.9 dB, about 0.9 of full scale, the limiter has to hold. The loudness check below adds
  // that the mix stays full, since a mix that collapsed to silence would pass the peak checks too.
  EXPECT_LE(toDb(peakOf(l) / 32768.0), -0.9);
  EXPECT_GT(toDb(rmsOf(l)), -3.0);  // squashed loud, not silenced by an overflow
}

// ---------------------------------------------------------------------------------------------------
// Music

namespace {

json tinySong(bool loop) {
  // Two patterns of 4 steps at 120 bpm in sixteenths: 8 steps = 1 s. The last note rings for 0.3 s past
  // the end of the song.
  json def = json::parse(R"({"type": "music", "bpm": 120, "stepsPerBeat": 4,
    "instruments": {"tone": {"osc": "triangle", "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.8, "release": 0.3}}},
    "patterns": {
      "quiet": {"tracks": {"tone": ". . . ."}},
      "end": {"tracks": {"tone": ". . . A4"}}
    },
    "order": ["quiet", "end"]})");
  // Set from outside so that both versions share the same notes, and differences between them come
  // from looping alone.
  def["loop"] = loop;
  return def;
}

}  // namespace

TEST(SynthMusic, LoopIsExactlyTheSongAndTailsWrapToTheStart) {
  std::string error;
  PcmBuffer looped = eng::synth::render(tinySong(true), 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(looped.frames(), 44100u);
  // The release of the last note is heard again when the loop restarts.
  EXPECT_GT(rmsOf(looped, 0, 2000), 0.002);
  // Frames 22050 to 38100 are rests. The wrapped release ends by about frame 13230 and the last
  // note starts at 0.875 s, about frame 38587, so both stay outside the window.
  EXPECT_LT(rmsOf(looped, 22050, 22050 - 6000), 1e-4);
  // Sample continuity across the join: the step from the last to the first frame is an ordinary one.
  int maxStep = 0;
  for (size_t f = 1; f < looped.frames(); ++f)
    maxStep = std::max(maxStep, std::abs(looped.samples[2 * f] - looped.samples[2 * (f - 1)]));
  const int join = std::abs(looped.samples[0] - looped.samples[2 * (looped.frames() - 1)]);
  EXPECT_LE(join, maxStep);

  PcmBuffer once = eng::synth::render(tinySong(false), 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  // The song's 1 s plus the 0.3 s release of its last note; without a loop the tail lengthens the
  // clip instead of wrapping.
  EXPECT_GT(once.seconds(), 1.25);
  // Nothing may fold back to the start here, so the opening rest is exactly silent.
  EXPECT_EQ(rmsOf(once, 0, 2000), 0.0);
}

namespace {

// Echoes, noise, swing, a pattern played three times and tails that ring past the loop's end: every
// way a piece of the mix can reach outside itself.
json echoingSong() {
  // A step is 0.1 s and each pattern has 16 steps, so the song lasts 6.4 s. The pad's four echoes
  // at 0.21 s and its 0.6 s release ring up to 1.44 s after a note ends, far past the loop's end.
  // The hat's 4 steps repeat to fill pattern a, and F3+A3 sounds two notes at once.
  return json::parse(R"({"type": "music", "bpm": 150, "stepsPerBeat": 4, "swing": 0.2,
    "instruments": {
      "pad": {"osc": "saw", "unison": {"voices": 2, "detune": 8}, "envelope": {"attack": 0.05, "decay": 0.2, "sustain": 0.6, "release": 0.6},
              "echo": {"time": 0.21, "feedback": 0.5, "repeats": 4, "spread": 0.6, "damp": 0.3}},
      "hat": {"osc": "noise", "envelope": {"attack": 0, "decay": 0.04, "sustain": 0, "release": 0.02}, "oneShot": true}},
    "patterns": {
      "a": {"tracks": {"pad": "C4 - - - E4 . G4 - | . . A4 . . . C5 -", "hat": "x . x x"}},
      "b": {"tracks": {"pad": "F3+A3 - - - - - . . | D4 . . . . . B3 -"}}
    },
    "order": ["a", "b", "a", "a"]})");
}

eng::synth::Song parsedSong(const json& def) { return eng::synth::parseSong(eng::synth::Reader(def, "")); }

std::vector<float> mixedInPieces(const eng::synth::Song& song, size_t piece, size_t keptBytes) {
  // A new mixer for each call starts without kept notes. The seed has to be the one given to
  // renderSong in the comparison, or the noise would differ.
  eng::synth::SongMixer mixer(song, 44100, 7, keptBytes);
  std::vector<float> out(size_t(mixer.frames()) * 2);
  // The last piece is cut to the frames that remain, because mix() throws when asked to go past
  // the end.
  for (int64_t at = 0; at < mixer.frames(); at += int64_t(piece))
    mixer.mix(at, out.data() + 2 * at, size_t(std::min<int64_t>(int64_t(piece), mixer.frames() - at)));
  return out;
}

}  // namespace

// Music keeps a note dry and makes its echoes as it adds it: the sums must be the kept taps' sums,
// bit for bit, wherever the buffer cuts the note and its repeats.
TEST(SynthMusic, EchoesMadeAsTheyAreAddedSumToWhatTheKeptTapsSumTo) {
  const json def = json::parse(R"({"osc": "noise", "envelope": {"attack": 0, "decay": 0.05, "sustain": 0, "release": 0.02},
      "pan": 0.3, "echo": {"time": 0.01, "feedback": 0.6, "repeats": 4, "spread": 0.5, "damp": 0.4}})");
  const eng::synth::Layer layer = eng::synth::parseLayer(eng::synth::Reader(def, ""), true);
  std::vector<float> dry(3000);
  // A sine that fades to nothing over its length, so nearly every sample is different and a shift
  // by one frame changes the sums.
  for (size_t i = 0; i < dry.size(); ++i) dry[i] = std::sin(float(i) * 0.37f) * float(dry.size() - i) / 3000.0f;
  const eng::synth::EchoTaps taps = eng::synth::makeTaps(layer, dry);
  const std::vector<float> room = eng::synth::withEchoRoom(layer, dry);
  std::vector<float> scratch;
  // An echo comes every 441 frames and the fourth starts 1764 frames after the note, so these
  // offsets and buffer lengths cut the note and its repeats at different places.
  for (int64_t offset : {int64_t(0), int64_t(-700), int64_t(-2500), int64_t(400), int64_t(-4000)}) {
    for (size_t frames : {size_t(500), size_t(1200), size_t(5000)}) {
      // Both buffers start at 0.25, not at zero: the calls have to add to what is there, and
      // overwriting it would show. Float sums also depend on what they start from.
      std::vector<float> kept(frames * 2, 0.25f), made(frames * 2, 0.25f);
      eng::synth::addTaps(layer, taps, 44100, kept.data(), frames, offset);
      eng::synth::addEchoes(layer, room, 44100, made.data(), frames, offset, scratch);
      // Compares bits, which is stricter than comparing values: 0.0 and -0.0 would differ here.
      EXPECT_EQ(std::memcmp(kept.data(), made.data(), kept.size() * sizeof(float)), 0)
          << "offset " << offset << ", " << frames << " frames";
    }
  }
}

// A long track is rendered a piece at a time into its cache file; its samples must be the ones the
// whole mix gives, bit for bit, whatever the pieces and however often a note was forgotten.
TEST(SynthMusic, AnyPieceOfTheMixHoldsExactlyWhatTheWholeMixHoldsThere) {
  for (bool loop : {true, false}) {
    json def = echoingSong();
    def["loop"] = loop;
    const eng::synth::Song song = parsedSong(def);
    const std::vector<float> whole = eng::synth::renderSong(song, 44100, 7);
    ASSERT_GT(whole.size(), 44100u * 2);
    // Keeping no note renders each again wherever it sounds.
    const struct {
      // Pieces of 777 frames cut notes at uneven places, and the two larger sizes cut them seldom.
      // A kept size of 0 bytes forces a note to be rendered again for later pieces, which must
      // give the same samples as the first time.
      size_t piece, kept;
    } cases[] = {{777, eng::synth::SongMixer::kKeptBytes}, {44100, 0}, {size_t(1) << 16, eng::synth::SongMixer::kKeptBytes}};
    for (const auto& c : cases) {
      const std::vector<float> pieces = mixedInPieces(song, c.piece, c.kept);
      // Has to stop the test on a mismatch, since memcmp reads whole.size() floats from both
      // buffers.
      ASSERT_EQ(pieces.size(), whole.size());
      EXPECT_EQ(std::memcmp(pieces.data(), whole.data(), whole.size() * sizeof(float)), 0)
          << "loop " << loop << ", pieces of " << c.piece << " frames, keeping " << c.kept << " bytes of notes";
    }
    // Frame by frame across the loop's end and into the start its tails fold onto.
    eng::synth::SongMixer mixer(song, 44100, 7);
    // 400 single frames from the start and 400 up to the end, taken from one mixer in that order,
    // so it also has to jump forward correctly.
    for (int64_t at : {int64_t(0), mixer.frames() - 400}) {
      for (int64_t f = at; f < at + 400; ++f) {
        float frame[2];
        mixer.mix(f, frame, 1);
        ASSERT_EQ(std::memcmp(frame, &whole[size_t(2 * f)], sizeof frame), 0) << "frame " << f << ", loop " << loop;
      }
    }
    float out[4];
    // One frame is left and two are asked for. The mixer refuses the range instead of cutting it
    // short, so callers have to clip it themselves.
    EXPECT_THROW(mixer.mix(mixer.frames() - 1, out, 2), std::out_of_range);
  }
}

TEST(SynthMusic, RenderingInPiecesStopsWhenTheSinkOrTheStopFlagSays) {
  std::string error;
  auto song = eng::synth::prepare(echoingSong(), 7, &error);
  ASSERT_TRUE(song) << error;
  const PcmBuffer whole = song->render(&error);
  std::vector<int16_t> got;
  size_t calls = 0;
  // The sink gets interleaved stereo and a count of frames, hence 2 * frames values. Returning
  // true asks for the next piece.
  EXPECT_TRUE(song->renderInPieces([&](const int16_t* s, size_t frames) {
    ++calls;
    got.insert(got.end(), s, s + 2 * frames);
    return true;
  }));
  // The joined pieces must equal the one-go render after conversion to 16 bits as well, not only
  // in the float mix.
  EXPECT_EQ(got, whole.samples);
  EXPECT_GT(calls, 1u) << "a track this long comes in more than one piece";

  calls = 0;
  // Accepts the first piece and refuses the second, so the call has to return false after exactly
  // two.
  EXPECT_FALSE(song->renderInPieces([&](const int16_t*, size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2u) << "nothing more after the sink said no";

  // Set before the call begins, so not even the first piece may reach the sink.
  std::atomic<bool> stop{true};
  calls = 0;
  // This sink would accept every piece, so the false result can only come from the stop flag.
  EXPECT_FALSE(song->renderInPieces([&](const int16_t*, size_t) { return ++calls > 0; }, &error, &stop));
  EXPECT_EQ(calls, 0u);
  EXPECT_TRUE(error.empty()) << "a stop is not an error";
}

TEST(SynthMusic, TiesHoldNotesAndShortTracksRepeat) {
  json def = json::parse(R"({"type": "music", "bpm": 120, "loop": false,
    "instruments": {"tone": {"osc": "square", "envelope": {"attack": 0.001, "decay": 0.01, "sustain": 1, "release": 0.01}},
                    "hit": {"osc": "noise", "oneShot": true, "envelope": {"attack": 0, "decay": 0.01, "release": 0.005}}},
    "patterns": {"p": {"steps": 8, "tracks": {"tone": "C4 - - . . . . .", "hit": ". x"}}},
    "order": ["p"]})");
  std::string error;
  PcmBuffer pcm = eng::synth::render(def, 1, &error);
  ASSERT_TRUE(error.empty()) << error;
  // A step is really 5512.5 frames. Rounding down puts the start of step 7 about 4 frames early,
  // which does not matter for windows of 400 frames and more.
  const size_t step = 5512;  // 0.125 s
  // "C4 - -" holds one note over three steps, up to about frame 16537. The window ends at 16336,
  // before the release.
  EXPECT_GT(rmsOf(pcm, 2 * step + 200, step - 400), 0.05);  // third step: still held
  // "hit" repeats every 2 steps: a hit in steps 1, 3, 5 and 7, nothing in 4 and 6 apart from its tail.
  EXPECT_GT(rmsOf(pcm, 5 * step, 400), 0.01);
  EXPECT_GT(rmsOf(pcm, 7 * step, 400), 0.01);
  // Starts 1500 frames into the step and ends about 1000 before the next hit. The hit lasts only
  // 0.015 s, about 660 frames, and the tone was released in step 3, so this has to be silence.
  EXPECT_LT(rmsOf(pcm, 4 * step + 1500, 3000), 1e-4);
  EXPECT_LT(rmsOf(pcm, 6 * step + 1500, 3000), 1e-4);
}

// ---------------------------------------------------------------------------------------------------
// Broken definitions

struct BrokenCase {
  // Also used as the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* definition;
  const char* expected;  // part of the error text
};

class BrokenDefinition : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDefinition, GivesAnErrorNamingTheField) {
  const BrokenCase& c = GetParam();
  std::string error;
  PcmBuffer pcm = eng::synth::render(json::parse(c.definition), 1, &error);
  // A broken definition gives no samples at all, not the part that could be read.
  EXPECT_TRUE(pcm.samples.empty());
  EXPECT_NE(error.find(c.expected), std::string::npos) << "error was: " << error;
}

// The expected texts pin down the path to the faulty field, with array indexes, as in
// voices[0].filter[0].type. Misspellings such as "sqaure" and "filtre" are the input under test
// and must stay. TrackDoesNotFit fails because 3 steps cannot be repeated to fill 8, while a track
// of 2 steps could.
INSTANTIATE_TEST_SUITE_P(
    Synth, BrokenDefinition,
    ::testing::Values(
        BrokenCase{"NotAnObject", "[1, 2]", "expected an object"},
        BrokenCase{"MissingType", R"({"voices": []})", "type: missing"},
        BrokenCase{"UnknownType", R"({"type": "speech"})", "unknown type \"speech\""},
        BrokenCase{"NoVoices", R"({"type": "effect", "voices": []})", "voices: needs 1 to 16"},
        BrokenCase{"MissingEnvelope", R"({"type": "effect", "voices": [{"osc": "sine", "pitch": 200}]})",
                   "voices[0].envelope: missing"},
        BrokenCase{"MissingPitch", R"({"type": "effect", "voices": [{"osc": "saw", "envelope": {}}]})",
                   "voices[0].pitch: missing"},
        BrokenCase{"UnknownOscillator",
                   R"({"type": "effect", "voices": [{"osc": "sqaure", "pitch": 200, "envelope": {}}]})",
                   "voices[0].osc: unknown oscillator \"sqaure\""},
        BrokenCase{"WrongType",
                   R"({"type": "effect", "voices": [{"osc": "sine", "pitch": 200, "envelope": {"attack": "fast"}}]})",
                   "voices[0].envelope.attack: expected a number"},
        BrokenCase{"OutOfRange",
                   R"({"type": "effect", "voices": [{"osc": "square", "duty": 1.5, "pitch": 200, "envelope": {}}]})",
                   "voices[0].duty: 1.5 is outside"},
        BrokenCase{"Misspelt",
                   R"({"type": "effect", "voices": [{"osc": "sine", "pitch": 200, "envelope": {}, "filtre": {}}]})",
                   "voices[0].filtre: unknown field"},
        BrokenCase{"BadNote", R"({"type": "effect", "voices": [{"osc": "sine", "pitch": "H4", "envelope": {}}]})",
                   "voices[0].pitch: \"H4\" is not a note name"},
        BrokenCase{"BadFilter",
                   R"({"type": "effect", "voices": [{"osc": "noise", "envelope": {}, "filter": [{"type": "comb", "cutoff": 9}]}]})",
                   "voices[0].filter[0].type: unknown filter"},
        BrokenCase{"PeakAndGain",
                   R"({"type": "effect", "peak": -3, "gain": 0, "voices": [{"osc": "noise", "envelope": {}}]})",
                   "gain: give either"},
        BrokenCase{"MusicWithoutBpm", R"({"type": "music", "patterns": {}, "order": []})", "bpm: missing"},
        BrokenCase{"UnknownInstrument",
                   R"({"type": "music", "bpm": 120, "instruments": {"t": {"osc": "sine", "envelope": {}}},
                       "patterns": {"a": {"tracks": {"lead": "C4"}}}, "order": ["a"]})",
                   "patterns.a.tracks.lead: no instrument of this name"},
        BrokenCase{"BadStep",
                   R"({"type": "music", "bpm": 120, "instruments": {"t": {"osc": "sine", "envelope": {}}},
                       "patterns": {"a": {"tracks": {"t": "C4 . Q4 ."}}}, "order": ["a"]})",
                   "patterns.a.tracks.t: \"Q4\" is not a note"},
        BrokenCase{"TrackDoesNotFit",
                   R"({"type": "music", "bpm": 120, "instruments": {"t": {"osc": "sine", "envelope": {}}},
                       "patterns": {"a": {"steps": 8, "tracks": {"t": "C4 . ."}}}, "order": ["a"]})",
                   "patterns.a.tracks.t: 3 steps do not fit"},
        BrokenCase{"OrderNamesNoPattern",
                   R"({"type": "music", "bpm": 120, "instruments": {"t": {"osc": "sine", "envelope": {}}},
                       "patterns": {"a": {"tracks": {"t": "C4"}}}, "order": ["a", "b"]})",
                   "order[1]: no pattern \"b\""},
        BrokenCase{"OneShotInEffect",
                   R"({"type": "effect", "voices": [{"osc": "noise", "oneShot": true, "envelope": {}}]})",
                   "voices[0].oneShot"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(SynthFile, ErrorsNameTheFile) {
  // The process id keeps test runs at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("synth_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before a render opens the file.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  std::string error;

  EXPECT_FALSE(eng::synth::renderFile((dir / "absent.json").string(), &error));
  // Looks for the end of the path only, since the temporary folder in front differs between
  // machines and runs.
  EXPECT_NE(error.find("absent.json: cannot open"), std::string::npos) << error;

  const std::string garbled = write("garbled.json", R"({"type": "effect", "voices": [)");
  EXPECT_FALSE(eng::synth::renderFile(garbled, &error));
  EXPECT_NE(error.find("garbled.json: not valid JSON"), std::string::npos) << error;

  // Past the double range the JSON reader throws something other than a parse error.
  const std::string overflow = write("overflow.json", R"({"type": "effect", "seed": 1e400})");
  EXPECT_FALSE(eng::synth::renderFile(overflow, &error));
  EXPECT_NE(error.find("overflow.json: not valid JSON"), std::string::npos) << error;

  const std::string broken = write("broken.json", R"({"type": "effect", "voices": [{"osc": "pulse", "pitch": 9, "envelope": {}}]})");
  EXPECT_FALSE(eng::synth::renderFile(broken, &error));
  // An error inside a readable file has both parts: the file's name first, then the path to the
  // field.
  EXPECT_NE(error.find("broken.json: voices[0].osc: unknown oscillator"), std::string::npos) << error;

  // A seed below zero has to be reported as an error and not converted silently to a large
  // unsigned number.
  const std::string badSeed = write("seed.json", R"({"type": "effect", "seed": -4, "voices": [{"osc": "noise", "envelope": {}}]})");
  EXPECT_FALSE(eng::synth::renderFile(badSeed, &error));
  EXPECT_NE(error.find("seed.json: seed"), std::string::npos) << error;

  // The file's own seed makes renderFile repeatable and equal to render() with that seed.
  const std::string good = write("good.json", R"({"type": "effect", "seed": 99, "voices": [{"osc": "noise", "envelope": {}}]})");
  std::optional<PcmBuffer> a = eng::synth::renderFile(good, &error);
  ASSERT_TRUE(a) << error;
  // The seed is handed over explicitly here, while renderFile took it from the file. Noise makes
  // the comparison meaningful, because a different seed would change the samples.
  PcmBuffer b = eng::synth::render(readJson(good), 99, &error);
  EXPECT_EQ(a->samples, b.samples);

  fs::remove_all(dir);
}
