// The item components load by name from scene data with their fields.

#include "items/item_components.h"

#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "items/health_bar.h"
#include "items/health_text_bar.h"
#include "items/item_money_script.h"
#include "items/item_type_script.h"
#include "items/item_upgrade_script.h"
#include "items/rotating_gem_script.h"
#include "items/ui_score_script.h"
#include "support/engine_fixture.h"

#include <nlohmann/json.hpp>

namespace starlane::test {
namespace {

// Builds objects from JSON scene data and checks that the item components arrive with the values
// written there. The order matters: the component types are registered first, then the "Shield"
// template is added, and then the pickup that refers to it is built.
class ItemComponentsTest : public eng::test::EngineTest {};

TEST_F(ItemComponentsTest, ScenesSetTheItemComponentsByName) {
  // The scene data names its components as strings, which can be resolved only once the types are
  // in the registry.
  registerItemComponents(engine().registry());
  std::vector<std::string> errors;
  auto type = eng::SceneFile::buildObject(
      nlohmann::json::parse(R"({"name": "Shield", "components": [
          {"type": "ItemTypeScript", "description": "SHIELD UP", "messageToSendPlayer": "EnableShield"}]})"),
      "test", engine(), &errors);
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  eng::SceneObject* shieldType = engine().templates().add("Shield", std::move(type));

  // The first entry names its class under "component", because its "type" key is taken by the
  // item's own field of that name. The other entries have no such clash and use "type" for the
  // class.
  auto o = eng::SceneFile::buildObject(nlohmann::json::parse(R"({"name": "Pickup", "components": [
      {"component": "ItemUpgradeScript", "itemTypes": [{"template": "Shield"}], "itemChances": [40],
       "type": 1, "playerAttractionRange": 0.3, "boundToCamDelayMax": 20, "itemDescription": "X",
       "notificationBomb": "notification_bomb"},
      {"type": "ItemMoneyScript", "playerMoneyAttractionRange": 0.2},
      {"type": "UiScoreScript", "color1": "#ff0000", "scale2": [2, 2, 1]},
      {"type": "HealthTextBar", "defaultValue": 50},
      {"type": "HealthBar", "defaultValue": 80},
      {"type": "RotatingGemScript", "turnSpeed": -3}]})"),
                                       "test", engine(), &errors);
  ASSERT_TRUE(errors.empty()) << errors.front();

  auto* item = o->getComponent<ItemUpgradeScript>();
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->itemTypes.size(), 1u);
  // The reference leads to the component on the template itself, not to a copy, so the pointers
  // are equal.
  EXPECT_EQ(item->itemTypes[0].get(), shieldType->getComponent<ItemTypeScript>());
  EXPECT_EQ(item->itemTypes[0]->messageToSendPlayer, "EnableShield");
  EXPECT_EQ(item->itemChances, std::vector<int>{40});
  // The number 1 in the scene data becomes the enum value SCORE.
  EXPECT_EQ(item->type, ItemType::SCORE);
  EXPECT_FLOAT_EQ(item->playerAttractionRange, 0.3f);
  EXPECT_FLOAT_EQ(item->boundToCamDelayMax, 20);
  EXPECT_EQ(item->notificationBomb.name(), "notification_bomb");
  EXPECT_FLOAT_EQ(o->getComponent<ItemMoneyScript>()->playerMoneyAttractionRange, 0.2f);
  // A colour of six hex digits has no alpha, which comes out as 1.
  EXPECT_EQ(o->getComponent<UiScoreScript>()->color1, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(o->getComponent<UiScoreScript>()->scale2, (eng::Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(o->getComponent<HealthTextBar>()->defaultValue, 50);
  std::vector<float> defaults;
  for (HealthBar* b : o->getComponents<HealthBar>()) defaults.push_back(b->defaultValue);
  // HealthTextBar is also a HealthBar, so the search by the base type finds both, in the order in
  // which the scene lists them.
  EXPECT_EQ(defaults, (std::vector<float>{50, 80}));
  EXPECT_FLOAT_EQ(o->getComponent<RotatingGemScript>()->turnSpeed, -3);
}

}  // namespace
}  // namespace starlane::test
