// The game's data is found beside the binary's folder, as installed, or where the override says.

#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace starlane {
namespace {
namespace fs = std::filesystem;

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string base = (fs::temp_directory_path() / "starlane-datadir-XXXXXX").string();
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    root = base;
  }
  void TearDown() override { fs::remove_all(root); }
  void makeGameData(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << "[]";
  }
  fs::path root;
};

TEST_F(DataDirTest, InstalledLayoutIsShareStarlaneBesideBin) {
  makeGameData(root / "usr" / "share" / "starlane");
  fs::create_directories(root / "usr" / "bin");
  EXPECT_EQ(findDataDir((root / "usr" / "bin").string(), nullptr), (root / "usr" / "share" / "starlane").string());
  // The working directory plays no part: a relative "assets" folder is never looked at.
  EXPECT_EQ(findDataDir((root / "opt" / "bin").string(), nullptr), "");
}

TEST_F(DataDirTest, AFolderWithoutTheSceneListIsNotTheGame) {
  fs::create_directories(root / "share" / "starlane" / "sprites");
  EXPECT_EQ(findDataDir((root / "bin").string(), nullptr), "");
  EXPECT_EQ(findDataDir("", nullptr), "");
}

TEST_F(DataDirTest, OverrideWinsAndAnEmptyOneIsIgnored) {
  makeGameData(root / "share" / "starlane");
  EXPECT_EQ(findDataDir((root / "bin").string(), "/elsewhere/data"), "/elsewhere/data");
  EXPECT_EQ(findDataDir((root / "bin").string(), ""), (root / "share" / "starlane").string());
}

}  // namespace
}  // namespace starlane
