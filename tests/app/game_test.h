#pragma once
// A headless engine set up as the game sets itself up: every component
// registered, every module installed.

#include "app/app.h"
#include "engine/core/world.h"
#include "progress/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/fake_consent_fetcher.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace starlane::test {

class GameTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setUpGame();
  }
  void TearDown() override {
    ConsentFetcher::install(nullptr);
    EngineTest::TearDown();
  }
  // Again after restart(), which leaves the engine bare.
  void setUpGame() {
    AppOptions options;
    options.headless = true;
    setUpEngine(engine(), options);
    // Tests never reach the network: the consent texts are "offline" unless a test answers them.
    ConsentFetcher::install(&consentFetcher);
    // A player who has flown before: the first flight's controls page would hold
    // the level at its start. Tests of the page clear this.
    eng::Prefs::setInt(std::string(pref_keys::kHasSeenTutorialPrefix) + "Controls", 1);
  }

  FakeConsentFetcher consentFetcher;

  // Every template of the game's assets, by name, in name order.
  std::vector<std::string> templateNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine().assetPath("templates")))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace starlane::test
