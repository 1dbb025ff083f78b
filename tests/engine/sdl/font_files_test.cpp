// Fonts by the game's names: the data's own fonts folder first, then the system through fontconfig.

#include "engine/sdl/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng::sdl {
namespace {
namespace fs = std::filesystem;

// Checks how findFontFile turns a font name and a fonts folder into a file, judged by the path,
// the exact flag, the description and the problem text. The tests go from system fonts and
// substitutes to a folder whose font files take precedence and whose JSON descriptions can send a
// name to another face. The system cases need the DejaVu fonts installed.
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
  // The substitute depends on the machine and there may be none, but a path that is given must
  // lead to a real file.
  EXPECT_TRUE(f.path.empty() || fs::is_regular_file(f.path)) << f.path;
}

TEST(FontFiles, TheDataFontsFolderWins) {
  const fs::path dir = fs::temp_directory_path() / "starlane-fonts-test";
  fs::create_directories(dir);
  // The match goes by file name: this text still counts as an exact find.
  std::ofstream(dir / "DejaVuSans.ttf") << "not really a font";
  FontFile f = findFontFile("DejaVuSans", dir.string());
  EXPECT_TRUE(f.exact);
  EXPECT_EQ(f.path, (dir / "DejaVuSans.ttf").string());
  // Other names still come from the system.
  EXPECT_NE(fs::path(findFontFile("DejaVuSans-Bold", dir.string()).path).parent_path(), dir);
  fs::remove_all(dir);
}

TEST(FontFiles, ADescriptionInTheDataNamesItsFaceAndSymbolsAndABrokenOneFallsBackToThePlainName) {
  const fs::path dir = fs::temp_directory_path() / "starlane-fonts-described";
  fs::create_directories(dir);
  std::ofstream(dir / "Game-Bold.json") << R"({"face": "DejaVuSans-Bold", "glyphs": {"@": "\u27a4"}})";
  FontFile f = findFontFile("Game-Bold", dir.string());
  EXPECT_TRUE(f.exact);
  EXPECT_EQ(fs::path(f.path).filename(), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(f.description.apply("@"), "\u27A4");
  EXPECT_TRUE(f.problem.empty()) << f.problem;

  std::ofstream(dir / "Broken.json") << R"({"face": "DejaVuSans-Bold", "glyphs": {"@": "two"}})";
  // A folder with the description's name exists but cannot be read as a file, which tests a
  // different failure from the bad glyph above.
  fs::create_directories(dir / "Folder.json");
  for (const char* name : {"Broken", "Folder"}) {
    FontFile plain = findFontFile(name, dir.string());
    EXPECT_NE(plain.problem.find((dir / (std::string(name) + ".json")).string()), std::string::npos) << plain.problem;
    EXPECT_TRUE(plain.description.glyphs.empty()) << name;
    EXPECT_FALSE(plain.path.empty()) << name << ": still drawn, in a substitute";
  }
  // A name never reaches outside the folder.
  fs::create_directories(dir / "inner");
  // This sound description lies exactly where joining folder and name would lead, so empty glyphs
  // show that the name was refused, not that the file was absent.
  std::ofstream(dir / "inner" / "Game.json") << R"({"face": "DejaVuSans", "glyphs": {"@": "#"}})";
  EXPECT_TRUE(findFontFile("inner/Game", dir.string()).description.glyphs.empty());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng::sdl
