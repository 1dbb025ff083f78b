/*
 * Builds and tears down the engine around each test. SetUp resets class-wide state, makes a
 * directory and starts an engine on a preference file in it; restart swaps the engine but keeps
 * that file, which is how tests check what is saved. Game time moves only through tick, which run
 * and guiClick use too. LogCapture diverts log lines into its own list.
 */
#include "support/engine_fixture.h"

#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/modules.h"
#include "engine/render/render_system.h"

#include <cstdlib>
#include <filesystem>

namespace eng::test {

std::string assetDir() { return STARLANE_TEST_ASSET_DIR; }

EngineTest::EngineTest() = default;
EngineTest::~EngineTest() = default;

void EngineTest::SetUp() {
  ClassState::resetAll();
  std::string base = (std::filesystem::temp_directory_path() / "starlane-case-XXXXXX").string();
  dir_ = mkdtemp(base.data()) ? base : std::string("/tmp");
  makeEngine(withModules_);
}

void EngineTest::TearDown() {
  // The engine goes first, so its objects are destroyed while the class-wide state they may use
  // still stands.
  engine_.reset();
  ClassState::resetAll();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void EngineTest::makeEngine(bool withModules) {
  EngineConfig cfg;
  cfg.prefsPath = prefsPath();
  cfg.seed = 12345;
  cfg.headless = true;
  engine_ = std::make_unique<Engine>(cfg);
  // Reads utcMs at each call, so a test can move the clock while the engine runs.
  engine_->setUtcClock([this] { return static_cast<std::int64_t>(utcMs); });
  if (withModules) installEngineModules(*engine_, true);
}

void EngineTest::restart(bool withModules) {
  engine_.reset();
  ClassState::resetAll();
  makeEngine(withModules);
}

Scene& EngineTest::emptyScene(const std::string& name) {
  engine_->registerScene(name, [](Scene&) {});
  engine_->loadSceneNow(name);
  return *engine_->activeScene();
}

void EngineTest::tick(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->tick(dt);
}

void EngineTest::run(float seconds, float dt) {
  // Adding 0.5 rounds to the nearest frame, so 113.9999 gives 114 and not 113.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  tick(frames, dt);
}

void EngineTest::guiClick(Vec2 at) {
  ASSERT_NE(renderSystem(), nullptr) << "no render system: nothing draws an interface";
  renderSystem()->setGuiPointerSource([p = guiPointer_] { return *p; });
  *guiPointer_ = {at, true};
  tick();
  *guiPointer_ = {at, false};
  tick();
}

namespace {
void sink(LogLevel, std::string_view line, void* user) {
  static_cast<LogCapture*>(user)->lines.emplace_back(line);
}
}  // namespace

LogCapture::LogCapture() { Log::setSink(&sink, this); }
// Clears the sink instead of restoring an earlier one, so captures must not overlap.
LogCapture::~LogCapture() { Log::setSink(nullptr, nullptr); }
bool LogCapture::contains(const std::string& text) const {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace eng::test
