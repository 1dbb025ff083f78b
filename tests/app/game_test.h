#pragma once
// A headless engine set up as the game sets itself up: every component
// registered, every module installed.

#include "app/app.h"
#include "support/engine_fixture.h"

namespace starlane::test {

class GameTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setUpGame();
  }
  // Again after restart(), which leaves the engine bare.
  void setUpGame() {
    AppOptions options;
    options.headless = true;
    setUpEngine(engine(), options);
  }
};

}  // namespace starlane::test
