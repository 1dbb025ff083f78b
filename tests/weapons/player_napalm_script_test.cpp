// Napalm patches: hidden for startDelay once seen, burning for lifeTime, then
// gone; every enemy entering takes 1 damage per contact.

#include "weapons/player_napalm_script.h"

#include "projectile_fixture.h"

#include <variant>

namespace starlane::test {
namespace {

using eng::SceneObject;

// Places napalm patches by hand and steps the clock to check their life cycle and their contact
// damage. patch() puts sprite, animator, trigger box and script together; the tests then read the
// sprite's alpha, the animator's bool and the messages the probes received. The cycle begins when
// a patch comes into view, so its position decides when the timing starts.
class PlayerNapalmScriptTest : public ProjectileTest {
 protected:
  PlayerNapalmScript* patch(eng::Vec3 at, float startDelay = 0.5f, float lifeTime = 1.0f) {
    // One state without a clip is enough here; the bool has to be declared because the script sets
    // it and burning() reads it back.
    const nlohmann::json j = {{"parameters", {{{"name", "Spawned_Bool"}, {"type", "bool"}}}},
                              {"states", {{{"name", "Idle"}, {"clip", nullptr}}}}};
    std::vector<std::string> errors;
    std::shared_ptr<const eng::AnimationSet> set = eng::AnimationSet::parse(j, "napalm", errors);
    EXPECT_TRUE(errors.empty());

    SceneObject* o = eng::World::createObject("Napalm");
    o->transform().setPosition(at);
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("napalm");
    o->addComponent<eng::Animator>()->controller = set;
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.5f, 0.5f});
    auto* napalm = o->addComponent<PlayerNapalmScript>();
    napalm->startDelay = startDelay;
    napalm->lifeTime = lifeTime;
    return napalm;
  }
  static bool burning(PlayerNapalmScript* n) { return n->object().getComponent<eng::Animator>()->getBool("Spawned_Bool"); }
};

TEST_F(PlayerNapalmScriptTest, OnceSeenItWaitsHiddenThenBurnsForItsLifeTimeThenGoesOut) {
  PlayerNapalmScript* napalm = patch({10, 0, 0});
  run(1.0f);
  EXPECT_EQ(napalm->mySpriteRdr->color.a, 1) << "nothing happens out of view";

  napalm->transform().setPosition({0.5f, 0, 0});
  tick();
  EXPECT_EQ(napalm->mySpriteRdr->color, eng::Color(1, 1, 1, 0)) << "hidden, colour kept";
  // 0.45 s is short of the 0.5 s startDelay, and 0.1 s more passes it. Another 0.9 s ends at about
  // 1.45 s, just before the patch goes out at 0.5 + 1.0 s.
  run(0.45f);
  EXPECT_FALSE(burning(napalm));
  run(0.1f);
  EXPECT_TRUE(burning(napalm));
  run(0.9f);
  EXPECT_TRUE(burning(napalm));
  EXPECT_TRUE(active(napalm));
  tickUntil([&] { return !active(napalm); }, 10);
  EXPECT_FALSE(napalm->object().activeSelf());
}

TEST_F(PlayerNapalmScriptTest, EveryEnemyEnteringTakesOneDamagePerContact) {
  // No delay and 10 s of life keep the patch burning through the whole test.
  patch({0, 0, 0}, 0, 10);
  SceneObject* group = eng::World::createObject("Group");
  group->addComponent<MessageProbe>();
  SceneObject* enemy = target("Enemy", "Enemy", {0, 0, 0});
  // The group's probe shows that the damage also reaches the enemy's parent.
  enemy->setParent(group);
  SceneObject* ship = target("Ship", "Player", {0, 0, 0});
  run(0.5f);
  ASSERT_EQ(probe(enemy)->count(kDamage), 1);
  ASSERT_TRUE(std::holds_alternative<int>(probe(enemy)->received[0].arg));
  EXPECT_EQ(std::get<int>(probe(enemy)->received[0].arg), 1);
  EXPECT_EQ(probe(group)->count(kDamage), 1);

  enemy->transform().setPosition({0, 1, 0});
  run(0.1f);
  enemy->transform().setPosition({0, 0, 0});
  run(0.1f);
  EXPECT_EQ(probe(enemy)->count(kDamage), 2);
  EXPECT_TRUE(probe(ship)->received.empty());
}

}  // namespace
}  // namespace starlane::test
