// Rebinding fire on the controls page, restarting the game and playing a recorded run with the
// new key: the ship fires on it, and no longer on the key it replaced (Space always fires).

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/core/scene_object.h"
#include "app/screens_test.h"
#include "support/engine_fixture.h"
#include "ui/controls_page.h"
#include "ui/generic_button.h"
#include "ui/options_dialog_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace starlane {
namespace {

class ReboundFireTest : public test::ScreensTest {
 protected:
  // Level 1 with the key held from the end of the level's start; whether a ship's shot flew.
  bool firesWhileHolding(const char* key) {
    const std::string run = std::string("starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n") +
                            "130: key down " + key + "\n" + "end 400\n";
    auto playback = eng::InputPlayback::parse(run);
    EXPECT_TRUE(playback);
    eng::inputSystem()->setPlayback(std::move(*playback));
    EXPECT_TRUE(engine().loadSceneNow("Level1"));
    for (int f = 0; f < 400; ++f) {
      tick();
      if (eng::World::findWithTag("PlayerBullet")) return true;
    }
    return false;
  }
};

// The player's way there: the options dialog of the level, its CONTROLS button, keys only on
// the page, and Escape / pad B back to the dialog without leaving the level.
class OptionsControlsTest : public ReboundFireTest {
 protected:
  bool shown(const char* path) {
    eng::SceneObject* o = eng::World::find(path);
    return o && o->activeInHierarchy();
  }
  // Clicks the button that opens the options, then their CONTROLS; the dialog, or null.
  OptionsDialogController* openControlsWith(const char* optionsButton) {
    click(optionsButton);
    auto* options = eng::World::findObjectOfType<OptionsDialogController>();
    if (!options || !options->IsVisible()) return nullptr;
    tick(30);  // it pops up
    click("OptionsDialog/ControlsButton");
    return options->ControlsShown() ? options : nullptr;
  }
  void padB() {
    eng::inputSystem()->state().padButtonEvent(eng::PadButton::B, true);
    tick();
    eng::inputSystem()->state().padButtonEvent(eng::PadButton::B, false);
    tick();
  }
};

TEST_F(OptionsControlsTest, FireReboundOnTheOptionsControlsPageFiresAfterARestart) {
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  tick(130);
  OptionsDialogController* options = openControlsWith("OptionsButton");
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(shown("OptionsDialog/CloseButton")) << "the dialog's buttons make room for the page";
  auto* page = eng::World::find("OptionsDialog/ControlsPage")->getComponent<ControlsPage>();
  for (int i = 0; i < 4; ++i) key("down");  // Move up, down, left, right, then Fire
  key("return");
  ASSERT_TRUE(page->listening());
  key("f");
  EXPECT_EQ(page->keysText("fire"), "Space, F, Z / pad A");

  // Escape cancels a rebind first, then leaves the page; the level and its pause stay.
  key("return");
  key("escape");
  EXPECT_FALSE(page->listening());
  EXPECT_TRUE(options->ControlsShown());
  key("escape");
  EXPECT_FALSE(options->ControlsShown());
  EXPECT_TRUE(options->IsVisible());
  EXPECT_TRUE(shown("OptionsDialog/CloseButton"));
  EXPECT_FALSE(shown("OptionsDialog/ControlsPage"));
  EXPECT_EQ(eng::Scenes::activeSceneName(), "Level1") << "the Escape of the page never leaves the level";
  EXPECT_EQ(eng::Time::timeScale(), 0);

  // Pad B backs out the same way; closing the dialog with the page open puts the page away.
  click("OptionsDialog/ControlsButton");
  ASSERT_TRUE(options->ControlsShown());
  padB();
  EXPECT_FALSE(options->ControlsShown());
  EXPECT_TRUE(options->IsVisible());
  click("OptionsDialog/ControlsButton");
  options->Show(false);
  EXPECT_FALSE(options->ControlsShown());
  EXPECT_TRUE(shown("OptionsDialog/CloseButton"));

  restart(true);
  setUpGame();
  EXPECT_TRUE(firesWhileHolding("f"));
}

// On the title the same page opens from OPTIONS; its Escape neither quits the game nor leaves
// the options.
TEST_F(OptionsControlsTest, TheTitlesOptionsOpenThePageAndItsEscapeStaysOnTheTitle) {
  ASSERT_TRUE(engine().loadSceneNow("TitleScene"));
  tick(2);
  OptionsDialogController* options = openControlsWith("TitleBoard/OptionsButton");
  ASSERT_NE(options, nullptr);
  key("escape");
  EXPECT_FALSE(options->ControlsShown());
  EXPECT_TRUE(options->IsVisible());
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_EQ(scene(), "TitleScene");
}

TEST_F(ReboundFireTest, TheNewKeyFiresAfterARestartAndTheOldOneDoesNot) {
  {
    emptyScene();
    ControlsPage* page = eng::World::createObject("Controls")->addComponent<ControlsPage>();
    tick();
    page->beginRebind("fire", eng::Key::LeftCtrl);
    ASSERT_TRUE(page->press(eng::Key::F)) << page->message();
  }
  restart(true);
  setUpGame();
  EXPECT_TRUE(firesWhileHolding("f"));
  restart(true);
  setUpGame();
  EXPECT_FALSE(firesWhileHolding("left ctrl"));
}

}  // namespace
}  // namespace starlane

namespace starlane {
namespace {

// The whole path a player takes: a click on Fire's "Change" on the page, then the F key, in a
// recorded run of the starlane application; the save holds the new key afterwards.
TEST(ControlsDemoRun, AClickAndAKeyPressRebindFireInTheSave) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "starlane-controls-run";
  fs::create_directories(dir);
  std::ofstream(dir / "rebind.input") << "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n"
                                         "0: mouse present; pointer move 828 413\n"
                                         "2: pointer down 0 828 413\n"
                                         "3: pointer up 0 828 413\n"
                                         "6: key down f\n"
                                         "7: key up f\n"
                                         "end 12\n";
  AppOptions o;
  o.headless = true;
  o.scene = "ControlsDemo";
  o.frames = 12;
  o.inputPath = (dir / "rebind.input").string();
  o.prefsPath = (dir / "prefs.json").string();
  ASSERT_EQ(runApp(o), 0);
  {
    eng::PrefStore saved(o.prefsPath);
    EXPECT_EQ(saved.getString(eng::ControlBindings::kPrefKey),
              R"({"Fire1":["space","f","z","joystick button 0"]})");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace starlane
