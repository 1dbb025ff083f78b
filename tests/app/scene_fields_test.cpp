// Every field a component declares can be set from a scene file, whatever
// its name: "type" too, which otherwise names the component's class.

#include "app/app.h"
#include "enemies/enemy_weapon_script.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "items/item_upgrade_script.h"
#include "app/game_test.h"
#include "support/engine_fixture.h"
#include "weapons/player_weapon_script.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace starlane {
namespace {

class SceneFieldsTest : public test::GameTest {
 protected:

  std::unique_ptr<eng::SceneObject> build(const nlohmann::json& components, std::vector<std::string>& errors) {
    return eng::SceneFile::buildObject({{"name", "O"}, {"components", components}}, "test", engine(), &errors);
  }
};

// Values that no field accepts all of: a loader that runs reports at least one
// of them against the field, so a key the loader skips shows up as no error.
TEST_F(SceneFieldsTest, EveryFieldOfEveryRegisteredClassReachesItsLoader) {
  const auto& types = engine().registry().types();
  ASSERT_GT(types.size(), 50u);
  int fields = 0;
  for (const auto& [name, type] : types) {
    for (const eng::FieldList::Field& field : type->fields.fields()) {
      ++fields;
      const std::string where = "component '" + name + "' field '" + field.name + "'";
      bool named = false;
      for (const nlohmann::json& bad :
           {nlohmann::json{{"no such", "value"}}, nlohmann::json("no such name"), nlohmann::json(true)}) {
        std::vector<std::string> errors;
        build({{{"component", name}, {field.name, bad}}}, errors);
        for (const std::string& e : errors) named = named || e.find(where) != std::string::npos;
      }
      EXPECT_TRUE(named) << where << " was never read";
    }
  }
  EXPECT_GT(fields, 300);
}

TEST_F(SceneFieldsTest, AShotsAnEnemyWeaponsAndAPickupsTypeAreSetUnderTypeWhenTheClassIsNamedByComponent) {
  std::vector<std::string> errors;
  auto o = build({{{"component", "PlayerWeaponScript"}, {"type", 5}, {"damage", 2}},
                  {{"component", "EnemyWeaponScript"}, {"type", 2}},
                  {{"component", "ItemUpgradeScript"}, {"type", 3}}},
                 errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(o->getComponent<PlayerWeaponScript>()->type, 5);
  EXPECT_FLOAT_EQ(o->getComponent<PlayerWeaponScript>()->damage, 2);
  EXPECT_EQ(o->getComponent<EnemyWeaponScript>()->type, 2);
  EXPECT_EQ(o->getComponent<ItemUpgradeScript>()->type, ItemType::BOMB);
}

TEST_F(SceneFieldsTest, TheOldFormStillNamesTheClassWithType) {
  std::vector<std::string> errors;
  auto o = build({{{"type", "PlayerWeaponScript"}, {"damage", 3}}}, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_FLOAT_EQ(o->getComponent<PlayerWeaponScript>()->damage, 3);

  build({{{"component", 7}}, {{"damage", 1}}}, errors);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("a component needs"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace starlane
