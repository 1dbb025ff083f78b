// The effects that act once or for a moment: the random animation phase, the
// cross-fade between two images, and the object that removes itself.

#include "effects/cross_fade.h"
#include "effects/destroy_on_start.h"
#include "effects/random_animation_start.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <set>

namespace starlane {
namespace {

// Exercises three unrelated components, each on objects made inside the test in a scene that SetUp
// has emptied. The speed change is checked shortly before and after its deadline, while the fade
// is followed frame by frame until its trigger drops. Removal is watched through eng::Ref, which
// turns false once its object is gone, where a raw pointer would dangle.
class OneShotEffectsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }
};

TEST_F(OneShotEffectsTest, RandomAnimationStartRunsFastForATenthThenAtSpeedOne) {
  std::set<float> speeds;
  for (int i = 0; i < 10; ++i) {
    eng::SceneObject* o = eng::World::createObject("Coin");
    auto* animator = o->addComponent<eng::Animator>();
    o->addComponent<RandomAnimationStart>();
    tick();
    const float fast = animator->speed;
    EXPECT_GE(fast, 0);
    EXPECT_LT(fast, RandomAnimationStart::kMaxSpeed);
    EXPECT_EQ(fast, std::floor(fast)) << "a whole number";
    speeds.insert(fast);
    // With the first tick this makes about 0.07 s, still inside the fast tenth; the next 0.07 s
    // goes past it.
    run(0.05f);
    EXPECT_EQ(animator->speed, fast);
    run(0.07f);
    EXPECT_EQ(animator->speed, 1);
  }
  // The set drops repeated speeds, so ten draws must give at least six different ones, without
  // demanding that no two match.
  EXPECT_GT(speeds.size(), 5u);
}

TEST_F(OneShotEffectsTest, RandomAnimationStartWithoutAnAnimatorDoesNothing) {
  eng::SceneObject* o = eng::World::createObject("Bare");
  o->addComponent<RandomAnimationStart>();
  // 0.2 s outlasts the fast tenth, so a delayed return to speed one would have come due as well.
  run(0.2f);
  EXPECT_FALSE(o->destroyPending());
}

TEST_F(OneShotEffectsTest, CrossFadeBlendsInAThirdOfASecondThenSwapsTheImage) {
  eng::SceneObject* o = eng::World::createObject("BackgroundPlane");
  auto* sprite = o->addComponent<eng::SpriteRenderer>();
  sprite->sprite = eng::SpriteRef::named("sky_1");
  auto* fade = o->addComponent<CrossFade>();
  tick();
  const eng::SpriteRef next = eng::SpriteRef::named("nebula_1");
  // If the name did not resolve, the texture comparisons below could pass by matching one empty
  // reference with another.
  ASSERT_TRUE(next);
  fade->CrossFadeTo(next, {0.5f, 0}, {2, 1});
  eng::Material& m = sprite->material();
  EXPECT_EQ(m.getTexture("_Texture2"), next);
  EXPECT_EQ(m.getTextureOffset("_Texture2"), (eng::Vec2{0.5f, 0}));
  EXPECT_EQ(m.getTextureScale("_Texture2"), (eng::Vec2{2, 1}));
  EXPECT_TRUE(fade->trigger);

  float last = -1;
  int frames = 0;
  while (fade->trigger && frames < 100) {
    tick();
    ++frames;
    // In the closing frame the trigger drops and _Blend goes back to 0, which would break the
    // rising check, so that frame is skipped.
    if (fade->trigger) {
      EXPECT_GT(m.getFloat("_Blend"), last) << "rises every frame";
      last = m.getFloat("_Blend");
    }
  }
  // A third of a second is 20 frames of 1/60 s, give or take two.
  EXPECT_NEAR(frames * kFrame, 1.0f / 3, 2 * kFrame);
  EXPECT_EQ(m.getTexture("_MainTex"), next);
  EXPECT_EQ(m.getTextureOffset("_MainTex"), (eng::Vec2{0.5f, 0}));
  EXPECT_EQ(m.getTextureScale("_MainTex"), (eng::Vec2{2, 1}));
  EXPECT_EQ(m.getFloat("_Blend"), 0);
  EXPECT_EQ(fade->fader, 0);
}

TEST_F(OneShotEffectsTest, DestroyOnStartRemovesItsObjectInTheFrameItIsMade) {
  eng::SceneObject* placed = eng::World::createObject("Editor Marker");
  placed->addComponent<DestroyOnStart>();
  eng::Ref<eng::SceneObject> ref(placed);
  tick();
  EXPECT_FALSE(ref);

  // Copies of a template holding it go too.
  auto tmpl = std::make_unique<eng::SceneObject>("Marker");
  tmpl->addComponent<DestroyOnStart>();
  eng::Ref<eng::SceneObject> copy(eng::World::instantiate(*tmpl));
  // Already pending before any tick: instantiating the copy is enough to mark it, and the next
  // tick removes it.
  EXPECT_TRUE(copy->destroyPending());
  tick();
  EXPECT_FALSE(copy);
}

}  // namespace
}  // namespace starlane
