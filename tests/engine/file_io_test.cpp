// Reading damaged or hostile paths and writing outputs that must not be lost.

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/audio/synth.h"
#include "engine/render/animation_clip.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and deletes it with its contents afterwards, so a test may count
// the entries it finds there.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file_io_test_XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs the writable buffer, and dir_ can be set
    // only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path dir_;
};

TEST_F(FileIoTest, ReadsOnlyRegularFilesWithinTheCap) {
  std::ofstream(path("ok")) << "12345";
  // A plain open for reading would block on this FIFO, as nobody writes to it; a regression would
  // show as a hang, not as a failed check.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  struct Case {
    std::string path;
    std::size_t cap;
    ReadStatus status;
    const char* error;
  };
  // The cap is inclusive: 5 bytes pass with a cap of 5 and fail with 4. The path "ok/below" runs
  // through a regular file, which the system reports as ENOTDIR instead of ENOENT, yet it counts
  // as Missing too.
  const Case cases[] = {
      {path("ok"), 5, ReadStatus::Ok, ""},
      {path("ok"), 4, ReadStatus::Failed, "5 bytes, more than the 4 bytes allowed"},
      {path("missing"), 10, ReadStatus::Missing, ""},
      {path("ok/below"), 10, ReadStatus::Missing, ""},
      {dir_.string(), 10, ReadStatus::NotRegular, "it is a directory, not a regular file"},
      {path("fifo"), 10, ReadStatus::NotRegular, "it is a FIFO"},
      {"/dev/zero", 10, ReadStatus::NotRegular, "it is a device"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    EXPECT_EQ(readRegularFile(c.path, c.cap, out, error), c.status) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    // A file over the cap must not leave its first bytes in out.
    EXPECT_EQ(out, c.status == ReadStatus::Ok ? "12345" : "") << c.path;
  }
}

TEST_F(FileIoTest, WritesThroughLinksAndNeverReplacesOtherFiles) {
  fs::create_directory(dir_ / "real");
  // A relative target is resolved from the link's own folder. It does not exist yet, so the first
  // write has to create it through the dangling link and the second has to replace it.
  fs::create_symlink("real/target", path("link"));
  ASSERT_EQ(writeFileAtomically(path("link"), "one"), "");
  // Renaming a temporary file onto the link's own path would have turned the link into a regular
  // file.
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(read(path("real/target")), "one");
  ASSERT_EQ(writeFileAtomically(path("link"), "two"), "");
  EXPECT_EQ(read(path("link")), "two");

  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  fs::create_directory(dir_ / "folder");
  for (const char* name : {"fifo", "folder"}) {
    const std::string error = writeFileAtomically(path(name), "data");
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << name << ": " << error;
  }
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  EXPECT_NE(writeFileAtomically(path("no/such/folder/file"), "data"), "");
  // The four are real, link, fifo and folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 4) << "no temporary files left";
}

TEST(LogFile, AFullDiskIsReportedWhenTheFileCloses) {
  Log::setSink([](LogLevel, std::string_view, void*) {}, nullptr);
  // /dev/full opens normally and fails writes with ENOSPC. Buffered output may meet that error
  // only when it is flushed, hence the check on the result of closeFile().
  ASSERT_TRUE(Log::setFile("/dev/full"));
  Log::warning("a line that cannot be stored");
  EXPECT_FALSE(Log::closeFile());
  EXPECT_NE(Log::fileError(), "");

  EXPECT_FALSE(Log::setFile("/no/such/folder/log.txt"));
  EXPECT_NE(Log::fileError(), "");

  // A FIFO nobody reads: refused at once instead of waiting for a reader.
  const std::string fifo = (fs::temp_directory_path() / ("log_fifo_test_" + std::to_string(getpid()))).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(Log::setFile(fifo));
  fs::remove(fifo);

  const std::string ok = (fs::temp_directory_path() / ("log_file_test_" + std::to_string(getpid()))).string();
  // A good file after the refused ones must work and leave no earlier error behind.
  ASSERT_TRUE(Log::setFile(ok));
  Log::warning("kept");
  EXPECT_TRUE(Log::closeFile());
  EXPECT_EQ(Log::fileError(), "");
  fs::remove(ok);
  Log::setSink(nullptr, nullptr);
}


// Every data loader opens its file without blocking: a FIFO put in the asset folder (or a
// directory) is refused at once instead of hanging the game at start.
class DataFilesTest : public test::EngineTest {};

TEST_F(DataFilesTest, LoadersRefuseWhatIsNotARegularFileWithoutWaiting) {
  const fs::path dir = fs::path(tempDir()) / "assets";
  for (const char* sub : {"scenes", "render", "animations", "sounds", "sprites"}) fs::create_directories(dir / sub);
  for (const char* fifo : {"scenes/build.json", "render/sorting_layers.json", "render/sprites.json", "animations/wave.json"})
    ASSERT_EQ(mkfifo((dir / fifo).c_str(), 0644), 0) << fifo;
  // A directory carrying the sound's file name covers the other kind of refusal; dot.svg below is
  // the one regular file in the tree.
  fs::create_directory(dir / "sounds" / "beep.json");
  std::ofstream(dir / "sprites" / "dot.svg") << R"(<svg viewBox="0 0 10 10"></svg>)";
  EngineConfig cfg = engine().config();
  cfg.assetDir = dir.string();
  Engine local(cfg);
  test::LogCapture log;
  // These caches are reached through static calls and may hold what earlier tests loaded. Clearing
  // them here makes the loads below go to the new tree, and the log capture already runs in case
  // the reload itself complains.
  Sprite::clearCache();
  SortingLayers::reload();
  AnimationSet::clearCache();

  EXPECT_FALSE(local.loadBuildList());
  // An unreadable layer file leaves the built-in layers in place.
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "ParticleLayer", "UI"}));
  SpriteRef dot = SpriteRef::named("dot");
  ASSERT_TRUE(dot);
  // The image itself is readable, so the sprite still loads; without sprites.json its pivot is the
  // centre.
  EXPECT_EQ(dot->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(AnimationSet::load("wave"), nullptr);
  std::string error;
  EXPECT_FALSE(synth::renderFile((dir / "sounds" / "beep.json").string(), &error));
  EXPECT_NE(error.find("directory"), std::string::npos) << error;
  for (const char* name : {"build.json", "sorting_layers.json", "sprites.json", "wave.json"})
    EXPECT_TRUE(log.contains(name)) << name;
  // Cleared again so that later tests do not get results from this folder.
  Sprite::clearCache();
  SortingLayers::reload();
  AnimationSet::clearCache();
}

}  // namespace
}  // namespace eng
