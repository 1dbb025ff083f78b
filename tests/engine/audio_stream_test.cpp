/*
 * Checks the sample cache on disk and the stream that plays from it. The cache tests write clips
 * whole or piece by piece, damage the files and expect opening to refuse them with a fitting
 * reason. The stream tests write a clip through the same cache code, then alternate fill, which
 * moves frames from file to ring, with pull, which takes them out for the mixer. No thread runs
 * here, so each result depends only on the order of those calls. Samples come from a counting
 * pattern, which lets a wrong position show as a wrong value.
 */
#include "engine/audio/audio_stream.h"
#include "engine/audio/pcm_cache.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Every sample distinct, so a frame read from the wrong place shows.
synth::PcmBuffer countingPcm(std::size_t frames) {
  // Left counts up from 0 and right counts down from -1, so frame 2 holds 2 and -3. The remainder
  // keeps both inside 16 bits; the pattern starts again at frame 30000.
  synth::PcmBuffer pcm;
  for (std::size_t f = 0; f < frames; ++f) {
    pcm.samples.push_back(static_cast<std::int16_t>(f % 30000));
    pcm.samples.push_back(static_cast<std::int16_t>(-static_cast<int>(f % 30000) - 1));
  }
  return pcm;
}

// Gives each test a cache path inside a folder that does not exist yet, so the writer has to
// create it.
class PcmCache : public test::BareEngineTest {
 protected:
  std::string path(const char* name = "clip.pcm") const { return (fs::path(tempDir()) / "sounds" / name).string(); }
  // Writes the clip and opens it again as a stream's source. It uses EXPECT because ASSERT cannot
  // be used in a function that returns a value; a caller that would crash on null has to check the
  // result.
  std::shared_ptr<const PcmCacheFile> written(const synth::PcmBuffer& pcm) {
    EXPECT_EQ(writePcmCache(path(), pcm), "");
    std::string why;
    std::shared_ptr<const PcmCacheFile> file = PcmCacheFile::open(path(), 44100, std::int64_t(pcm.frames()), &why);
    EXPECT_NE(file, nullptr) << why;
    return file;
  }
};

TEST_F(PcmCache, WritesAndReadsBackEverySampleAndReadsStopAtTheEnd) {
  const synth::PcmBuffer pcm = countingPcm(5000);
  auto file = written(pcm);
  ASSERT_NE(file, nullptr);
  synth::PcmBuffer all;
  ASSERT_TRUE(file->readAll(all));
  EXPECT_EQ(all.samples, pcm.samples);
  // Room for 200 stereo frames, two samples each. Reading 200 from frame 4900 of 5000 returns 100,
  // and a start at the end or before zero returns 0.
  std::vector<std::int16_t> tail(200 * 2);
  EXPECT_EQ(file->read(4900, tail.data(), 200), 100u) << "only what is left";
  EXPECT_EQ(tail[0], pcm.samples[4900 * 2]);
  EXPECT_EQ(file->read(5000, tail.data(), 10), 0u);
  EXPECT_EQ(file->read(-1, tail.data(), 10), 0u);
  for (const auto& e : fs::directory_iterator(fs::path(path()).parent_path()))
    EXPECT_EQ(e.path().filename(), "clip.pcm") << "no temporary file is left";
}

// Each case writes a good file, damages it or asks for a different rate or length, and expects no
// file plus a reason holding the given words. The words matter: they show that the intended check
// refused it and not some earlier one.
TEST_F(PcmCache, RefusesAnyFileThatIsNotExactlyWhatTheDefinitionRendersTo) {
  const synth::PcmBuffer pcm = countingPcm(3000);
  const struct {
    const char* what;
    std::function<void(const std::string&)> damage;
    int sampleRate;
    std::int64_t frames;
    const char* because;
  } cases[] = {
      {"missing", [](const std::string& p) { fs::remove(p); }, 44100, 3000, "missing"},
      {"another length", [](const std::string&) {}, 44100, 3001, "not 3001"},
      {"another rate", [](const std::string&) {}, 22050, 3000, "22050"},
      {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) - 4); }, 44100, 3000, "bytes"},
      {"cut inside its header", [](const std::string& p) { fs::resize_file(p, 10); }, 44100, 3000, "header"},
      {"longer", [](const std::string& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xxxx"; }, 44100,
       3000, "bytes"},
      {"one sample changed",
       [](const std::string& p) {
         // Overwrites one byte of the last frame's left sample, 2999 or 0x0BB7. Neither of its
         // bytes is 0x55, so the sample does change, while the size stays right and only the
         // checksum can tell.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-3, std::ios::end);
         f.put('\x55');
       },
       44100, 3000, "checksum"},
      {"not a cache file", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(64, 'a'); },
       44100, 3000, "not a sample cache"},
      {"a folder", [](const std::string& p) { fs::remove(p); fs::create_directory(p); }, 44100, 3000, "regular"},
      // Non-blocking open: a FIFO nobody writes must not hang the loader.
      {"a FIFO", [](const std::string& p) { fs::remove(p); ::mkfifo(p.c_str(), 0600); }, 44100, 3000, "regular"},
  };
  for (const auto& c : cases) {
    // The previous case may have left a folder or a FIFO under this name. remove_all clears
    // either, and the error code form does not throw.
    std::error_code ec;
    fs::remove_all(path(), ec);
    ASSERT_EQ(writePcmCache(path(), pcm), "") << c.what;
    c.damage(path());
    std::string why;
    EXPECT_EQ(PcmCacheFile::open(path(), c.sampleRate, c.frames, &why), nullptr) << c.what;
    EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
  }
}

TEST_F(PcmCache, AWriteThatCannotHappenSaysWhyAndLeavesNothing) {
  const fs::path blocker = fs::path(tempDir()) / "sounds";
  std::ofstream(blocker) << "a file where the folder should be";
  EXPECT_NE(writePcmCache(path(), countingPcm(10)), "");
  synth::PcmBuffer mono = countingPcm(10);
  // The cache takes stereo only. A mono buffer must be refused without leaving a file behind.
  mono.channels = 1;
  EXPECT_NE(writePcmCache((fs::path(tempDir()) / "mono.pcm").string(), mono), "");
  EXPECT_FALSE(fs::exists(fs::path(tempDir()) / "mono.pcm"));
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory order is unspecified, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// A track is written as it renders; the file must be the one a whole write makes, byte for byte,
// so files from before and after read the same.
TEST_F(PcmCache, AFileWrittenInPiecesIsByteForByteTheFileWrittenWhole) {
  const synth::PcmBuffer pcm = countingPcm(5000);
  ASSERT_EQ(writePcmCache(path("whole.pcm"), pcm), "");
  {
    PcmCacheWriter out(path("pieces.pcm"), 44100);
    // 5000 is no multiple of 333: fifteen pieces make 4995 frames and the last one carries 5, so a
    // short final piece is covered too.
    for (std::size_t at = 0; at < 5000; at += 333)
      ASSERT_TRUE(out.append(pcm.samples.data() + 2 * at, std::min<std::size_t>(333, 5000 - at)));
    EXPECT_FALSE(fs::exists(path("pieces.pcm"))) << "nothing under its real name before the commit";
    ASSERT_EQ(out.commit(), "");
  }
  EXPECT_EQ(bytesOf(path("pieces.pcm")), bytesOf(path("whole.pcm")));
  // The exact list also shows that the writer's temporary is gone after the commit.
  EXPECT_EQ(namesIn(fs::path(path()).parent_path()), (std::vector<std::string>{"pieces.pcm", "whole.pcm"}));
}

TEST_F(PcmCache, AWriterDroppedOrFailingMidwayLeavesNoFileAtAll) {
  const synth::PcmBuffer pcm = countingPcm(5000);
  {
    // The writer goes out of scope without a commit, and its destructor has to remove what was
    // written so far.
    PcmCacheWriter out(path(), 44100);
    ASSERT_TRUE(out.append(pcm.samples.data(), 100));
  }  // a quit in the middle of a render
  EXPECT_TRUE(namesIn(fs::path(path()).parent_path()).empty());

  // A full disk, as far as this process can tell: writes past 4 KiB fail.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Crossing the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // turns into a failed write that the writer can report.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string problem;
  bool appended = true;
  {
    PcmCacheWriter out(path(), 44100);
    // Ten pieces of 2000 bytes would make 20000, far past 4096, so an append has to fail on the
    // way. The commit is still called and must return the problem instead of publishing a partial
    // file.
    for (std::size_t at = 0; at < 5000 && appended; at += 500) appended = out.append(pcm.samples.data() + 2 * at, 500);
    problem = out.commit();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler belong to the whole process, so both go back before the checks and
  // before later tests write larger files.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(appended);
  EXPECT_NE(problem.find("cannot write"), std::string::npos) << problem;
  EXPECT_TRUE(namesIn(fs::path(path()).parent_path()).empty()) << "neither the file nor its temporary";
}

// The feeder and the mixer driven by hand, in the order the threads would interleave.
class Stream : public PcmCache {
 protected:
  std::vector<std::int16_t> pull(AudioStream& s, std::size_t frames) {
    // Filled with 7 beforehand, so a frame that pull leaves untouched is not mistaken for silence.
    std::vector<std::int16_t> out(frames * 2, 7);
    s.pull(out.data(), frames);
    return out;
  }
  // The frames a looping clip should give, starting anywhere: with 3000 frames, two from 2999 are
  // frame 2999 and then frame 0.
  static std::vector<std::int16_t> framesOf(const synth::PcmBuffer& pcm, std::int64_t from, std::size_t count) {
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < count; ++i) {
      const auto f = static_cast<std::size_t>((from + std::int64_t(i)) % std::int64_t(pcm.frames()));
      out.push_back(pcm.samples[f * 2]);
      out.push_back(pcm.samples[f * 2 + 1]);
    }
    return out;
  }
};

TEST_F(Stream, ALoopPlaysTheClipOverAndOverAcrossTheRingsWrap) {
  // Longer than the ring and not a multiple of it, so clip and ring wrap at different frames.
  const synth::PcmBuffer pcm = countingPcm(AudioStream::kRingFrames + 5000);
  AudioStream s(written(pcm), true);
  std::int64_t at = 0;
  for (int round = 0; round < 12; ++round) {
    s.fill();
    // The request grows from 9000 to 20000 frames, so reads cross the wraps of ring and clip at
    // varying places. One fill must cover the largest of them, or silence would appear in the
    // comparison.
    const std::size_t n = 9000 + 1000 * std::size_t(round);
    ASSERT_EQ(pull(s, n), framesOf(pcm, at, n)) << "round " << round;
    at += std::int64_t(n);
    EXPECT_EQ(s.played(), at);
  }
  EXPECT_GT(at, 2 * std::int64_t(pcm.frames())) << "went round the clip twice";
  EXPECT_FALSE(s.finished());
  EXPECT_EQ(s.underruns(), 0);
}

TEST_F(Stream, ASinglePassEndsInSilenceAndLoopingOffEndsThePassThatSounds) {
  const synth::PcmBuffer pcm = countingPcm(3000);
  AudioStream once(written(pcm), false);
  once.fill();
  std::vector<std::int16_t> out = pull(once, 4000);
  // 3000 frames are 6000 samples; the other 1000 of the 4000 frames asked for must be zeros.
  EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 6000), pcm.samples);
  EXPECT_EQ(std::vector<std::int16_t>(out.begin() + 6000, out.end()), std::vector<std::int16_t>(2000, 0));
  EXPECT_TRUE(once.finished());
  EXPECT_EQ(once.underruns(), 0) << "the end is not a stall";

  AudioStream loop(written(pcm), true);
  loop.fill();
  pull(loop, 4000);  // into the second pass
  // The fill above has already queued further passes in the ring. Switching the loop off must drop
  // those and still play out the pass being heard: 4000 frames in, that pass ends at 6000.
  loop.setLoop(false);
  loop.fill();
  pull(loop, 1999);
  EXPECT_FALSE(loop.finished());
  // 5999 frames are played, so just one of these ten is real and played() stops at 6000, not 6009.
  out = pull(loop, 10);
  EXPECT_EQ(out[0], pcm.samples[2999 * 2]) << "the last frame of the second pass";
  EXPECT_EQ(out[2], 0);
  EXPECT_TRUE(loop.finished());
  EXPECT_EQ(loop.played(), 6000);
}

TEST_F(Stream, AFeederThatFallsBehindGivesSilenceWithoutLosingItsPlace) {
  const synth::PcmBuffer pcm = countingPcm(AudioStream::kRingFrames * 3);
  AudioStream s(written(pcm), false);
  s.fill();
  pull(s, AudioStream::kRingFrames - 100);
  std::vector<std::int16_t> out = pull(s, 300);  // the ring holds only 100 more
  // Frames 0 to 99 of this pull are real and 100 to 299 are silence. The silent ones do not count
  // as clip frames, so the next pull starts at frame kRingFrames.
  EXPECT_EQ(out[199 * 2], 0) << "silence where the feeder had not been";
  EXPECT_EQ(s.underruns(), 1);
  s.fill();
  EXPECT_EQ(pull(s, 50), framesOf(pcm, AudioStream::kRingFrames, 50)) << "it goes on where it stalled";
}

TEST_F(Stream, AFileCutWhilePlayingEndsTheVoiceAfterWhatWasRead) {
  const synth::PcmBuffer pcm = countingPcm(AudioStream::kRingFrames * 2);
  AudioStream s(written(pcm), true);
  s.fill();
  // 32 bytes of header and 4 per frame: the file now ends 10 frames after what the ring has
  // already taken. Pulling 1000 makes room, the next fill gets only those 10, and the voice ends
  // there although it loops.
  fs::resize_file(path(), 32 + 4 * (AudioStream::kRingFrames + 10));
  pull(s, 1000);
  s.fill();
  EXPECT_TRUE(s.readFailed());
  pull(s, AudioStream::kRingFrames);
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.played(), AudioStream::kRingFrames + 10);
}

}  // namespace
}  // namespace eng
