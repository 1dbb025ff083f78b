// The simple enemy bullet: straight flight, damage to the ship, and going back
// to being inactive when it hits, leaves the view or starts outside it.

#include "enemies/enemy_weapon_script.h"

#include "enemies/enemy_components.h"
#include "enemy_level.h"
#include "engine/core/scene_file.h"

#include <variant>

namespace starlane::test {
namespace {

// Fixture for bullets that fly in the test level. The helpers only build and look; each test moves
// time on itself.
class EnemyWeaponScriptTest : public EnemyLevelTest {
 protected:
  // Sets a bullet up on a detached template, then puts a copy into the world at the given place.
  // The pointer returned belongs to that copy, since the template dies with this function. Every
  // field a test relies on must therefore be set before instantiate.
  EnemyWeaponScript* bullet(Vec3 at, Vec2 direction, float speed, int damage = 1) {
    auto o = std::make_unique<SceneObject>("EnemyBullet");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("enemy_bullet");
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setSize({0.08f, 0.08f});
    box->setIsTrigger(true);
    auto* b = o->addComponent<EnemyWeaponScript>();
    b->direction = direction;
    b->speed = speed;
    b->damage = damage;
    SceneObject* live = eng::World::instantiate(*o, at);
    return live->getComponent<EnemyWeaponScript>();
  }
  static bool active(const EnemyWeaponScript* b) { return b->object().activeInHierarchy(); }
};

// One second at speed 0.5 along {2, -1} moves it by {1, -0.5}, from (0.5, 0.5) to (1.5, 0). A
// normalised direction would cover only about 0.45 in x and end near 0.95.
TEST_F(EnemyWeaponScriptTest, ItFliesAlongItsDirectionScaledBySpeedWithoutNormalising) {
  EnemyWeaponScript* b = bullet({0.5f, 0.5f, 0}, {2, -1}, 0.5f);
  run(1);
  const Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 1.5f, 0.02f);
  EXPECT_NEAR(p.y, 0.0f, 0.02f);
}

TEST_F(EnemyWeaponScriptTest, HittingTheShipDamagesItByAWholeNumberAndPutsTheBulletAway) {
  EnemyWeaponScript* b = bullet({kShipX + 0.4f, 0, 0}, {-1, 0}, 2, 3);
  tickUntil([&] { return shipProbe->count("ApplyDamageMessageReceiver") > 0; }, 30);
  // Must stop the test on failure, because the next line reads received[0].
  ASSERT_EQ(shipProbe->count("ApplyDamageMessageReceiver"), 1);
  // std::get throws unless the message carries an int, so this checks the argument's type as well
  // as its value.
  EXPECT_EQ(std::get<int>(shipProbe->received[0].arg), 3);
  EXPECT_FLOAT_EQ(shipScript->health, 97);
  EXPECT_TRUE(active(b)) << "it goes a frame later";
  tick();
  EXPECT_FALSE(active(b));
  tick();
  EXPECT_EQ(eng::World::findObjectOfType<EnemyWeaponScript>(), nullptr);
  // The pointer is used again after the bullet went inactive, which works only because the object
  // still exists.
  b->object().setActive(true);  // kept for reuse, not destroyed
  EXPECT_TRUE(active(b));
}

TEST_F(EnemyWeaponScriptTest, ItGoesWhenItLeavesTheViewAndAtOnceWhenMadeOutsideIt) {
  EnemyWeaponScript* leaving = bullet({2.0f, 0, 0}, {1, 0}, 3);
  // With speed 0 it never moves, so its starting place alone has to put it away.
  EnemyWeaponScript* outside = bullet({4, 0, 0}, {-1, 0}, 0);
  tick();
  EXPECT_TRUE(active(leaving));
  tick();
  EXPECT_FALSE(active(outside)) << "gone after its first frame";
  tickUntil([&] { return !active(leaving); }, 30);
  EXPECT_FALSE(active(leaving));
  EXPECT_GT(leaving->transform().position().x, 2.1f);
}

// The class is named under "component", which leaves the "type" key free to fill the field of that
// name.
TEST_F(EnemyWeaponScriptTest, SceneFilesSetItsTypeWhenTheClassIsNamedByComponent) {
  // The registry has to know the class before the loader meets its name.
  registerEnemyComponents(engine().registry());
  const char* text = R"({"name": "Bolt", "components": [{"component": "EnemyWeaponScript", "type": 3, "damage": 2}]})";
  std::vector<std::string> errors;
  auto built = eng::SceneFile::buildObject(nlohmann::json::parse(text), "test.json", engine(), &errors);
  ASSERT_TRUE(built);
  EXPECT_TRUE(errors.empty()) << errors.front();
  const auto* b = built->getComponent<EnemyWeaponScript>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, 3);
  EXPECT_EQ(b->damage, 2);
}

}  // namespace
}  // namespace starlane::test
