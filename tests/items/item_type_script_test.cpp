// An item type shows its sprite while it floats and bursts its emitter when collected.

#include "items/item_type_script.h"

#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starlane::test {
namespace {

// Checks how an ItemTypeScript switches between its two looks: sprite on and emitter put away
// while it floats, sprite off and emitter bursting once Earned() is called, and back again with
// Respawn(). The emitter it controls is one found on a child, so the tests cover a type with such
// a child and one whose emitter sits on its own object.
class ItemTypeScriptTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::installRender(engine());
    emptyScene();
  }
};

TEST_F(ItemTypeScriptTest, ItFloatsWithItsSpriteAndBurstsItsChildEmitterWhenCollected) {
  auto tpl = std::make_unique<eng::SceneObject>("Health");
  tpl->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("item_health");
  tpl->addComponent<ItemTypeScript>();
  auto sparkle = std::make_unique<eng::SceneObject>("Sparkle");
  auto* particles = sparkle->addComponent<eng::ParticleSystem>();
  particles->playOnAwake = true;
  particles->rate = 200;
  tpl->addChildQuiet(std::move(sparkle));
  eng::SceneObject* t = engine().templates().add("Health", std::move(tpl));

  eng::SceneObject* o = eng::World::instantiate(*t);
  auto* type = o->getComponent<ItemTypeScript>();
  auto* sprite = o->getComponent<eng::SpriteRenderer>();
  auto* emitter = o->findChild("Sparkle")->getComponent<eng::ParticleSystem>();
  // The clone has to refer to the emitter of its own child, not to the one in the template.
  EXPECT_EQ(type->particleSystem.get(), emitter);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_FALSE(emitter->object().activeSelf()) << "an emitter that plays on waking is put away when created";
  EXPECT_FALSE(emitter->emissionEnabled());

  // Half a second passes before the collection, so the time of 0 checked below shows that the
  // emitter starts afresh and has not been running unseen.
  run(0.5f);
  type->Earned();
  EXPECT_FALSE(sprite->enabled());
  EXPECT_TRUE(emitter->object().activeSelf());
  EXPECT_TRUE(emitter->isEmitting());
  EXPECT_EQ(emitter->time(), 0);
  // At a rate of 200 a second, three frames are time for about 10 particles.
  tick(3);
  EXPECT_GT(emitter->particleCount(), 0);

  type->Respawn();
  EXPECT_TRUE(sprite->enabled());
  EXPECT_FALSE(emitter->object().activeSelf());
  EXPECT_FALSE(emitter->emissionEnabled());
}

TEST_F(ItemTypeScriptTest, AnEmitterOnTheTypeItselfIsNotItsOwn) {
  eng::SceneObject* o = eng::World::createObject("Plain");
  o->addComponent<eng::ParticleSystem>();
  auto* type = o->addComponent<ItemTypeScript>();
  EXPECT_EQ(type->particleSystem.get(), nullptr);
  // With no child emitter both calls have to cope with a null particleSystem. If the type took the
  // emitter on its own object, putting that away would switch off the type itself.
  type->Earned();
  type->Respawn();
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
}  // namespace starlane::test
