// The prop spawner: one prop per interval however many are out, where and how
// they start, that they leave once out of the band whatever their speed, and
// that its draws leave the game's generator alone.

#include "effects/background_prop_spawner.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace starlane {
namespace {

class BackgroundPropSpawnerTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    // The template is built directly and not through World, and the fixture owns it. Spawners get
    // only a raw pointer, so it has to outlive them.
    prop = std::make_unique<eng::SceneObject>("Asteroid");
    prop->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("asteroid_1");
    auto* body = prop->addComponent<eng::Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so a prop keeps the level velocity it was given.
    body->setBodyType(eng::BodyType2D::Kinematic);
  }

  // Equal minimum and maximum intervals make the timing fixed. The spawner sits away from the
  // origin, so that heights prove to be relative to it: -0.5 to 0.8 around y 0.2 is -0.3 to 1.0 in
  // the world.
  BackgroundPropSpawner* spawner(float minSpeed, float maxSpeed, float interval = 1) {
    eng::SceneObject* o = eng::World::createObject("Props");
    o->transform().setPosition({10, 0.2f, 2.5f});
    auto* s = o->addComponent<BackgroundPropSpawner>();
    s->backgroundProp = prop.get();
    s->leftSpawnPosX = -3;
    s->rightSpawnPosX = 3;
    s->minSpawnPosY = -0.5f;
    s->maxSpawnPosY = 0.8f;
    s->minTimeBetweenSpawns = interval;
    s->maxTimeBetweenSpawns = interval;
    s->minSpeed = minSpeed;
    s->maxSpeed = maxSpeed;
    return s;
  }

  std::unique_ptr<eng::SceneObject> prop;
};

TEST_F(BackgroundPropSpawnerTest, OneNewPropEveryIntervalWhateverIsOnScreen) {
  // At 0.02 units a second a prop covers at most 0.1 units in five seconds, so none can leave the
  // 6-unit band and the count may only rise.
  BackgroundPropSpawner* s = spawner(0.01f, 0.02f, 0.5f);
  std::vector<int> spawnFrames;
  std::size_t last = 0;
  for (int frame = 1; frame <= 5 * 60; ++frame) {
    tick();
    const std::size_t now = s->props().size();
    ASSERT_GE(now, last) << "a slow prop stays out";
    // Records the frame once per new prop; two in one frame would give a gap of 0 and fail below.
    for (std::size_t i = last; i < now; ++i) spawnFrames.push_back(frame);
    last = now;
  }
  // Five seconds hold ten intervals of 0.5 s; asking for nine leaves room for the start and for
  // rounding.
  ASSERT_GE(spawnFrames.size(), 9u) << "the next comes anyway";
  for (std::size_t i = 1; i < spawnFrames.size(); ++i) {
    // Half a second is 30 frames at 60 a second. The upper limit allows two more, since a wait can
    // only end on a frame.
    EXPECT_GE(spawnFrames[i] - spawnFrames[i - 1], 30) << i;
    EXPECT_LE(spawnFrames[i] - spawnFrames[i - 1], 32) << i;
  }
}

TEST_F(BackgroundPropSpawnerTest, PropsStartAtTheSideTheyFaceAwayFromAndDriftAcross) {
  BackgroundPropSpawner* s = spawner(0.2f, 0.3f, 0.25f);
  // Long enough for about 20 props at 0.25 s each, so both sides should turn up, yet the fastest
  // has moved only about 1.5 units and is still out.
  run(5.1f);
  int left = 0, right = 0;
  run(0.02f);
  for (eng::SceneObject* p : s->props()) {
    const auto* body = p->getComponent<eng::Rigidbody2D>();
    const bool facingRight = p->transform().localScale().x < 0;
    EXPECT_EQ(body->velocity().x > 0, facingRight) << "a prop facing right is mirrored and moves right";
    EXPECT_GE(std::abs(body->velocity().x), 0.2f - 1e-4f);
    EXPECT_LE(std::abs(body->velocity().x), 0.3f + 1e-4f);
    EXPECT_EQ(body->velocity().y, 0);
    // Takes off the spawner's own height, leaving the offset that the spawn limits apply to.
    const float y = p->transform().position().y - 0.2f;
    EXPECT_GE(y, -0.5f - 1e-4f);
    EXPECT_LE(y, 0.8f + 1e-4f);
    EXPECT_EQ(p->transform().position().z, 2.5f);
    (facingRight ? right : left)++;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

TEST_F(BackgroundPropSpawnerTest, PropsLeaveOutsideTheBandWhateverTheirSpeed) {
  struct Case {
    float speed;
    float spawnerMoves;  // per second, as on a scrolling camera
  };
  // The second case has a prop that stands still and leaves only because the band moves away with
  // the spawner.
  for (const Case c : {Case{0.5f, 0}, Case{0, 0.5f}, Case{0.1f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " spawner " << c.spawnerMoves);
    emptyScene("Case");
    BackgroundPropSpawner* s = spawner(c.speed, c.speed, 100);
    // A very short wait brings out a prop within two frames; the long one set after them then
    // stops the flow, so the first prop can be followed.
    s->maxTimeBetweenSpawns = s->minTimeBetweenSpawns = 0.01f;
    tick(2);
    s->minTimeBetweenSpawns = s->maxTimeBetweenSpawns = 1000;  // no more after this one
    run(0.2f);
    ASSERT_GE(s->props().size(), 1u);
    // The Ref turns false once the prop is destroyed, where a plain pointer would dangle. The loop
    // uses that to stop early.
    eng::Ref<eng::SceneObject> first(s->props().front());
    // Across the 6-unit band and its margins takes at most 7 / (speed + spawner speed) s.
    for (int i = 0; i < 60 * 20 && first; ++i) {
      eng::Vec3 p = s->transform().position();
      p.x += c.spawnerMoves * kFrame;
      s->transform().setPosition(p);
      tick();
    }
    EXPECT_FALSE(first) << "still out after 20 s";
  }
}

TEST_F(BackgroundPropSpawnerTest, ItsDrawsLeaveTheGamesGeneratorAndReplaysAlone) {
  // Returns the heights of the props and the next value of the game's generator, which shows how
  // far the run has advanced it.
  auto propsOf = [&](std::uint32_t seed) {
    emptyScene("Seed");
    eng::Random::initState(seed);
    BackgroundPropSpawner* s = spawner(0.1f, 0.5f, 0.3f);
    // With waits between 0.1 and 0.3 s the timing is drawn as well, so more than the heights
    // depends on the seed.
    s->minTimeBetweenSpawns = 0.1f;
    run(2);
    std::vector<float> ys;
    for (eng::SceneObject* p : s->props()) ys.push_back(p->transform().position().y);
    return std::pair{ys, eng::Random::value()};
  };
  const auto [ysA, nextA] = propsOf(7);
  const auto [ysB, nextB] = propsOf(7);
  EXPECT_EQ(ysA, ysB) << "the same seed gives the same props";
  EXPECT_EQ(nextA, nextB);
  // One draw of the game's generator (the spawner's seed), no more however many props come.
  eng::Random::initState(7);
  // Repeats by hand the single draw a run may take from the same seed. Any further draw by the
  // spawner would make nextA a later value.
  eng::Random::range(0, 0x7fffffff);
  EXPECT_EQ(eng::Random::value(), nextA);
}

TEST_F(BackgroundPropSpawnerTest, WithoutATemplateNothingSpawns) {
  BackgroundPropSpawner* s = spawner(0.1f, 0.2f, 0.1f);
  s->backgroundProp = nullptr;
  // Ten intervals pass, so the empty list is due to the lack of a template and not to a short run.
  run(1);
  EXPECT_TRUE(s->props().empty());
}

}  // namespace
}  // namespace starlane
