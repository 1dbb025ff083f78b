// Whole headless runs of the application on the demo scenes.

#include "app/app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace starlane {
namespace {

// Calls runApp in the test's own process with options filled in by hand, and judges the run by its
// exit code and the files it leaves. The runs are headless and bounded by a frame count or a
// replay's end line. Preferences go to temporary files, named differently in each plain test,
// while every AppFiles test gets a folder of its own that is deleted afterwards.
TEST(AppRun, CoreDemoRunsItsFramesAndExitsCleanly) {
  AppOptions o;
  o.headless = true;
  o.scene = "CoreDemo";
  o.frames = 120;
  o.seed = 3;
  o.seedGiven = true;
  o.prefsPath = (std::filesystem::temp_directory_path() / "starlane-app-run-prefs.json").string();
  EXPECT_EQ(runApp(o), 0);
}

// The run is recorded as it replays; the recording's end line is the number
// of frames that ran.
TEST(AppRun, AReplayWithoutFramesEndsAtItsEndLine) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string replay = (dir / "starlane-app-run-replay.txt").string();
  const std::string recorded = (dir / "starlane-app-run-recorded.txt").string();
  {
    std::ofstream out(replay);
    // Right goes down at frame 5 and up at frame 9. The options set no frame count, so the length
    // has to come from "end 30".
    out << "starlane-input 1 seed=5 frame-time=0.016666668 screen=1280x720\n5: key down right\n9: key up right\nend 30\n";
  }
  AppOptions o;
  o.headless = true;
  o.scene = "CoreDemo";
  o.inputPath = replay;
  o.recordPath = recorded;
  o.prefsPath = (dir / "starlane-app-run-prefs3.json").string();
  ASSERT_EQ(runApp(o), 0);
  std::ifstream in(recorded);
  std::stringstream text;
  text << in.rdbuf();
  // The newlines on both sides match the whole line, so "end 300" would not pass.
  EXPECT_NE(text.str().find("\nend 30\n"), std::string::npos) << text.str();
}

TEST(AppRun, UnknownStartSceneFails) {
  AppOptions o;
  o.headless = true;
  o.scene = "NoSuchScene";
  o.frames = 1;
  o.prefsPath = (std::filesystem::temp_directory_path() / "starlane-app-run-prefs2.json").string();
  EXPECT_EQ(runApp(o), 1);
}

class AppFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and dir_ is copied only
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "app_files_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    o.headless = true;
    o.scene = "CoreDemo";
    o.frames = 30;
    o.seedGiven = true;
    o.prefsPath = (dir_ / "prefs.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  AppOptions o;
};

TEST_F(AppFiles, EveryUnwritableOutputFailsTheRun) {
  const std::string nowhere = (dir_ / "no" / "such" / "folder" / "out").string();
  struct Case {
    const char* name;
    std::string AppOptions::*field;
    std::string path;
  };
  // /dev/full can be opened but fails writes for lack of space, while a missing folder already
  // fails at the open.
  const Case cases[] = {
      {"log on a full disk", &AppOptions::logPath, "/dev/full"},
      {"log in a missing folder", &AppOptions::logPath, nowhere},
      {"record in a missing folder", &AppOptions::recordPath, nowhere},
      {"record over a device", &AppOptions::recordPath, "/dev/full"},
      {"screenshot in a missing folder", &AppOptions::screenshotPath, nowhere},
      {"screenshot over a device", &AppOptions::screenshotPath, "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions run = o;
    run.*(c.field) = c.path;
    EXPECT_NE(runApp(run), 0);
  }
  // runApp shares this process, so getpid() gives the number to look for in a leftover name.
  EXPECT_FALSE(std::filesystem::exists("/dev/full.tmp-" + std::to_string(getpid())));
}

TEST_F(AppFiles, OutputsThatCanBeWrittenAreWholeAndTheRunSucceeds) {
  o.recordPath = (dir_ / "run.input").string();
  o.screenshotPath = (dir_ / "shot.png").string();
  o.logPath = (dir_ / "run.log").string();
  EXPECT_EQ(runApp(o), 0);
  EXPECT_GT(std::filesystem::file_size(o.recordPath), 0u);
  // A PNG's signature, IHDR and IEND alone take 8 + 25 + 12 = 45 bytes, so over 100 means image
  // data too.
  EXPECT_GT(std::filesystem::file_size(o.screenshotPath), 100u);
  EXPECT_TRUE(std::filesystem::exists(o.logPath));
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();
}

// tools/measure.py compares programs at one window size; the headless picture follows it too.
TEST_F(AppFiles, TheWindowOptionSizesTheScreenshot) {
  o.screenshotPath = (dir_ / "small.png").string();
  o.windowWidth = 800;
  o.windowHeight = 600;
  ASSERT_EQ(runApp(o), 0);
  std::ifstream png(o.screenshotPath, std::ios::binary);
  // Signature 8, chunk length 4 and chunk type 4 put the width at 16 and the height at 20. Zeroed,
  // so a short read fails the comparison.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // 800 is stored as 0, 0, 3, 32, and 3 << 8 | 32 gives 800 again.
  auto bigEndian = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  EXPECT_EQ(bigEndian(16), 800);  // IHDR width
  EXPECT_EQ(bigEndian(20), 600);  // and height
}

TEST_F(AppFiles, AStartSceneThatCannotBeLoadedFailsTheBatchRun) {
  std::filesystem::create_directories(dir_ / "assets" / "scenes");
  // An empty file, JSON cut off inside an array, and a scene that includes itself.
  for (const char* text : {"", "{\"objects\": [", "{\"include\": [\"Start\"]}"}) {
    SCOPED_TRACE(text);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(dir_ / "assets" / "scenes" / "Start.json") << text;
    o.assetDir = (dir_ / "assets").string();
    o.scene = "Start";
    EXPECT_EQ(runApp(o), 1);
  }
}

}  // namespace
}  // namespace starlane
