// Rebinding fire on the controls page, restarting the game and playing a recorded run with the
// new key: the ship fires on it, and no longer on the key it replaced (Space always fires).

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "ui/controls_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace starlane {
namespace {

class ReboundFireTest : public test::GameTest {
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
                                         "0: mouse present; pointer move 828 387\n"
                                         "2: pointer down 0 828 387\n"
                                         "3: pointer up 0 828 387\n"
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
