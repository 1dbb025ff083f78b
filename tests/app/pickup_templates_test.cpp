// Pickup templates as the game loads them.

#include "app/app.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "items/item_upgrade_script.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace starlane {
namespace {

class PickupTemplatesTest : public test::GameTest {
 protected:
};

// A pickup hears that it left the view only through a renderer on its own
// object; without one an uncollected pickup never goes back to its pool.
TEST_F(PickupTemplatesTest, EveryPickupDrawsASpriteOfItsOwn) {
  int pickups = 0;
  for (const std::string& name : templateNames()) {
    eng::SceneObject* tpl = eng::World::templateNamed(name);
    if (!tpl || !tpl->getComponent<ItemUpgradeScript>()) continue;
    ++pickups;
    EXPECT_NE(tpl->getComponent<eng::Renderer>(), nullptr) << name;
  }
  EXPECT_GE(pickups, 2);
}

}  // namespace
}  // namespace starlane
