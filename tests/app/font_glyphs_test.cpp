// Every text the game shows is drawn in characters its font has: a character
// the font lacks comes out as an empty box. Checked with SDL_ttf on the very
// font files (and symbols) the game draws with.

#include "app/game_test.h"
#include "core/level/main_script.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "engine/sdl/font_files.h"
#include "support/engine_fixture.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace starlane {
namespace {
namespace fs = std::filesystem;

class FontGlyphsTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  }
  void TearDown() override {
    for (auto& [name, font] : fonts_)
      if (font.ttf) TTF_CloseFont(font.ttf);
    TTF_Quit();
    GameTest::TearDown();
  }

  // The characters of `text` that its font cannot draw, as "U+XXXX" (none: "").
  std::string missing(const eng::TextMesh& mesh) {
    const Font& f = font(mesh.font);
    if (!f.ttf) return "no font file for \"" + mesh.font + "\"";
    std::string out;
    for (char32_t c : eng::decodeUtf8(f.file.description.apply(mesh.text))) {
      if (c == '\n') continue;  // lines split there
      if (c == eng::kReplacementCharacter || !TTF_GlyphIsProvided32(f.ttf, c))
        out += fmt::format(" U+{:04X}", static_cast<std::uint32_t>(c));
    }
    return out;
  }

  const eng::sdl::FontFile& fileOf(const std::string& name) { return font(name).file; }

  // The text meshes of a tree, inactive ones too.
  static void collect(eng::SceneObject* o, std::vector<eng::TextMesh*>& out) {
    for (eng::TextMesh* t : o->getComponents<eng::TextMesh>()) out.push_back(t);
    for (eng::SceneObject* c : o->children()) collect(c, out);
  }

 private:
  struct Font {
    eng::sdl::FontFile file;
    TTF_Font* ttf = nullptr;
  };
  const Font& font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    Font f;
    f.file = eng::sdl::findFontFile(name, engine().assetPath("fonts"));
    if (!f.file.path.empty()) f.ttf = TTF_OpenFont(f.file.path.c_str(), 16);
    return fonts_.emplace(name, f).first->second;
  }
  std::map<std::string, Font> fonts_;
};

std::vector<std::string> jsonFilesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json" && e.path().stem() != "build")  // build.json lists the scenes
      out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(FontGlyphsTest, EveryTextInTheScenesAndTemplatesHasItsFontsGlyphs) {
  int texts = 0;
  for (const std::string& name : jsonFilesIn(engine().assetPath("scenes"))) {
    eng::Scene scene(name, -1);
    ASSERT_NE(eng::SceneFile::read(engine().assetPath("scenes/" + name + ".json"), scene, engine()),
              eng::SceneFile::Result::Failed)
        << name;
    std::vector<eng::TextMesh*> meshes;
    for (eng::SceneObject* root : scene.roots()) collect(root, meshes);
    for (const eng::TextMesh* t : meshes) {
      ++texts;
      EXPECT_EQ(missing(*t), "") << "scene " << name << ", \"" << t->object().name() << "\": \"" << t->text
                                 << "\" in " << t->font;
    }
  }
  for (const std::string& name : jsonFilesIn(engine().assetPath("templates"))) {
    eng::SceneObject* root = engine().templates().get(name);
    ASSERT_NE(root, nullptr) << name;
    std::vector<eng::TextMesh*> meshes;
    collect(root, meshes);
    for (const eng::TextMesh* t : meshes) {
      ++texts;
      EXPECT_EQ(missing(*t), "") << "template " << name << ", \"" << t->object().name() << "\": \"" << t->text
                                 << "\" in " << t->font;
    }
  }
  EXPECT_GT(texts, 50);
}

// The lives line keeps its wording, "@ x 3": its font draws the "@" as the
// ship, in a glyph that font has.
TEST_F(FontGlyphsTest, TheLivesLineShowsTheShipForTheAt) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  eng::SceneObject* lives = eng::World::find("UI_Lifes");
  ASSERT_NE(lives, nullptr);
  auto* mesh = lives->getComponent<eng::TextMesh>();
  ASSERT_NE(mesh, nullptr);
  for (int frame = 0; frame < 600 && mesh->text.empty(); ++frame) tick();
  ASSERT_TRUE(lives->activeInHierarchy()) << "the lives line never showed";
  ASSERT_EQ(mesh->text.substr(0, 4), "@ x ");

  const eng::sdl::FontFile& file = fileOf(mesh->font);
  EXPECT_TRUE(file.problem.empty()) << file.problem;
  const auto ship = file.description.glyphs.find(U'@');
  ASSERT_NE(ship, file.description.glyphs.end()) << mesh->font << " draws a bare \"@\"";
  EXPECT_NE(ship->second, U'@');
  EXPECT_EQ(missing(*mesh), "") << mesh->text;
  // And the line that replaces it when the last life is gone.
  mesh->text = "GAME OVER";
  EXPECT_EQ(missing(*mesh), "");
}

// What the code writes into a running level (score, level number, wave
// banners, the dialogs' texts) is drawn in its fonts' glyphs too.
TEST_F(FontGlyphsTest, TheTextsOfARunningLevelHaveTheirFontsGlyphs) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(20);
  std::vector<eng::TextMesh*> meshes;
  for (eng::SceneObject* root : engine().activeScene()->roots()) collect(root, meshes);
  ASSERT_GT(meshes.size(), 20u);
  for (const eng::TextMesh* t : meshes)
    EXPECT_EQ(missing(*t), "") << "\"" << t->object().name() << "\": \"" << t->text << "\" in " << t->font;
}

}  // namespace
}  // namespace starlane
