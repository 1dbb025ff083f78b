#pragma once
// A headless engine per test: fresh class-wide state, a preference file in a
// temporary directory, fixed frame time, injected clocks.

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::test {

// The source tree's assets folder.
std::string assetDir();

class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EngineTest();  // out of line, like the rest of the fixture
  ~EngineTest() override;
  void SetUp() override;
  void TearDown() override;

  Engine& engine() { return *engine_; }
  // A live, empty scene to put objects in.
  Scene& emptyScene(const std::string& name = "Test");
  void tick(int frames = 1, float dt = kFrame);
  // Seconds of game time in whole frames.
  void run(float seconds, float dt = kFrame);
  // A click of the immediate-mode interface at a pixel from the top-left:
  // pressed for one frame, released in the next.
  void guiClick(Vec2 at);
  const std::string& tempDir() const { return dir_; }
  std::string prefsPath() const { return dir_ + "/prefs.json"; }
  // Recreates the engine on the same preference file (a restart of the game).
  // The new engine has no modules unless asked: tests install what they check.
  void restart(bool withModules = false);

  double utcMs = 1.7e12;
  // Every engine module (input, physics, tweens, bullets, silent audio,
  // rendering) is installed unless a test clears this in its constructor.
  bool withModules_ = true;

 private:
  void makeEngine(bool withModules);
  std::string dir_;
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<GuiPointer> guiPointer_ = std::make_shared<GuiPointer>();
};

// An engine with no modules installed, for tests of installation itself.
class BareEngineTest : public EngineTest {
 protected:
  BareEngineTest() { withModules_ = false; }
};

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool contains(const std::string& text) const;
  std::vector<std::string> lines;
};

}  // namespace eng::test
