// Whole headless runs of the application on the demo scenes.

#include "app/app.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace starlane {
namespace {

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

TEST(AppRun, UnknownStartSceneFails) {
  AppOptions o;
  o.headless = true;
  o.scene = "NoSuchScene";
  o.frames = 1;
  o.prefsPath = (std::filesystem::temp_directory_path() / "starlane-app-run-prefs2.json").string();
  EXPECT_EQ(runApp(o), 1);
}

}  // namespace
}  // namespace starlane
