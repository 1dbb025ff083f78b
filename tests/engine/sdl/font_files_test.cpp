// Fonts by the game's names: the data's own fonts folder first, then the system through fontconfig.

#include "engine/sdl/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng::sdl {
namespace {
namespace fs = std::filesystem;

TEST(FontFiles, SystemFontsAreFoundByFamilyAndStyle) {
  struct Case {
    const char* name;
    const char* file;
  };
  for (const Case& c : {Case{"DejaVuSans", "DejaVuSans.ttf"}, Case{"DejaVuSans-Bold", "DejaVuSans-Bold.ttf"}}) {
    FontFile f = findFontFile(c.name, "");
    EXPECT_TRUE(f.exact) << c.name << " gave " << f.path;
    EXPECT_EQ(fs::path(f.path).filename(), c.file) << c.name;
  }
}

TEST(FontFiles, AnUnknownFontGetsASubstituteMarkedAsSuch) {
  FontFile f = findFontFile("NoSuchFamilyAnywhere-Bold", "");
  EXPECT_FALSE(f.exact);
  EXPECT_TRUE(f.path.empty() || fs::is_regular_file(f.path)) << f.path;
}

TEST(FontFiles, TheDataFontsFolderWins) {
  const fs::path dir = fs::temp_directory_path() / "starlane-fonts-test";
  fs::create_directories(dir);
  std::ofstream(dir / "DejaVuSans.ttf") << "not really a font";
  FontFile f = findFontFile("DejaVuSans", dir.string());
  EXPECT_TRUE(f.exact);
  EXPECT_EQ(f.path, (dir / "DejaVuSans.ttf").string());
  // Other names still come from the system.
  EXPECT_NE(fs::path(findFontFile("DejaVuSans-Bold", dir.string()).path).parent_path(), dir);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng::sdl
