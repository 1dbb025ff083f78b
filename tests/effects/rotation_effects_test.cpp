// The rotation effects: the slow turn about the up axis in game time, the
// per-frame spin with a random whole start angle, and a one-off random turn.

#include "effects/randomize_start_rotation.h"
#include "effects/rotate_object.h"
#include "effects/rotation_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <cmath>
#include <set>

namespace starlane {
namespace {

// Checks three rotation components by reading local Euler angles after a known number of frames.
// Two tests repeat the same motion at 60 and 30 frames a second, which separates a turn scaled by
// time from one that adds a fixed step per frame. The random ones are tried on many fresh objects,
// since a single draw could land in range by luck.
class RotationEffectsTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
  }
  eng::SceneObject* make(eng::Vec3 euler = {}) {
    eng::SceneObject* o = eng::World::createObject("Rock");
    o->transform().setLocalEulerAngles(euler);
    return o;
  }
};

TEST_F(RotationEffectsTest, RotateObjectTurnsSevenDegreesASecondAboutUpWhateverTheFrameRate) {
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    eng::SceneObject* o = make({0, 0, 15});
    auto* r = o->addComponent<RotateObject>();
    run(2, dt);
    // Two seconds at 7 degrees make 14, and the tolerance allows one frame's turn to be missing:
    // at 1/60 s a frame adds about 0.12, so roughly 13.77 to 14 passes.
    EXPECT_NEAR(o->transform().localEulerAngles().y, 14 - 7 * dt, 7 * dt + 1e-3f) << dt;
    EXPECT_EQ(o->transform().localEulerAngles().z, 15);
    r->rotate = false;
    const float y = o->transform().localEulerAngles().y;
    tick(10, dt);
    EXPECT_EQ(o->transform().localEulerAngles().y, y) << "stopped";
  }
}

TEST_F(RotationEffectsTest, RotationScriptSpinsPerFrameNotPerSecond) {
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    eng::SceneObject* o = make({10, 0, 0});
    auto* r = o->addComponent<RotationScript>();
    r->rotate = true;
    r->speed = {0, 0, 2};
    tick(1, dt);  // the start frame spins too
    tick(59, dt);
    // 60 frames of 2 degrees make 120 at both rates, though they last one second at the first and
    // two at the second.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 120, 1e-3f) << dt;
    EXPECT_EQ(o->transform().localEulerAngles().x, 10);
  }
}

TEST_F(RotationEffectsTest, RotationScriptHoldsWhileTheGameIsPaused) {
  eng::SceneObject* o = make();
  auto* r = o->addComponent<RotationScript>();
  r->rotate = true;
  r->speed = {0, 0, 3};
  tick(10);
  // The spin adds a fixed 3 degrees per frame, so a frame time of zero would not stop it by
  // itself; the script has to hold still while the time scale is 0.
  eng::Time::setTimeScale(0);
  tick(10);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 30, 1e-3f);
  eng::Time::setTimeScale(1);
  tick(10);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 60, 1e-3f);
}

TEST_F(RotationEffectsTest, RotationScriptRandomStartIsAWholeDegreeAndKeepsTheOtherAngles) {
  std::set<float> starts;
  for (int i = 0; i < 20; ++i) {
    eng::SceneObject* o = make({30, 40, 50});
    auto* r = o->addComponent<RotationScript>();
    r->shouldRandomizeStartingRotation = true;
    tick();
    const eng::Vec3 e = o->transform().localEulerAngles();
    EXPECT_EQ(e.x, 30);
    EXPECT_EQ(e.y, 40);
    EXPECT_GE(e.z, 0);
    EXPECT_LT(e.z, 360);
    EXPECT_EQ(e.z, std::floor(e.z));
    starts.insert(e.z);
  }
  // Twenty draws must give at least eleven different angles, so a few repeats are allowed.
  EXPECT_GT(starts.size(), 10u) << "copies start out of step";
}

TEST_F(RotationEffectsTest, RandomizeStartRotationAddsWithinTheRangeOnce) {
  for (int i = 0; i < 20; ++i) {
    eng::SceneObject* o = make({5, 10, 20});
    auto* r = o->addComponent<RandomizeStartRotation>();
    // The offsets add to the starting angles: x keeps 5, y gets 10 - 10 to 10 + 10, z gets 20 + 90
    // to 20 + 180. These sums stay between 0 and 360, so wrapping of the angles read back does not
    // matter.
    r->minRange = {0, -10, 90};
    r->maxRange = {0, 10, 180};
    tick();
    const eng::Vec3 e = o->transform().localEulerAngles();
    EXPECT_EQ(e.x, 5);
    EXPECT_GE(e.y, 0);
    EXPECT_LE(e.y, 20);
    EXPECT_GE(e.z, 110);
    EXPECT_LE(e.z, 200);
    tick(5);
    EXPECT_EQ(o->transform().localEulerAngles(), e) << "only before the first frame";
  }
}

}  // namespace
}  // namespace starlane
