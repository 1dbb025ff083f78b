#pragma once
// A headless engine set up as the game sets itself up: every component
// registered, every module installed.

#include "app/app.h"
#include "support/engine_fixture.h"
#include "support/fake_consent_fetcher.h"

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
  }

  FakeConsentFetcher consentFetcher;
};

}  // namespace starlane::test
