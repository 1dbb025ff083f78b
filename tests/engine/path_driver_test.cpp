// PathDriver: clamping on open paths, wrapping on closed ones, paths from
// scene fields and from marker children, shared paths, and a driver with no
// path at all.

#include "engine/motion/motion.h"
#include "engine/motion/path_driver.h"

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// The raised middle point bends the path, so tests take its length from a Spline built from the
// same points, not from a written number.
const std::vector<Vec3> kArch = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};

class PathDriverTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    installMotion(engine());
    emptyScene();
  }
  PathDriver* driverOn(const std::string& name, std::vector<Vec3> points, bool closed = false) {
    SceneObject* o = World::createObject(name);
    auto* d = o->addComponent<PathDriver>();
    // The points arrive after the component is added, so a driver has to cope with having none at
    // first.
    d->points = std::move(points);
    d->closedPath = closed;
    return d;
  }
  // A live copy of an object described in scene-file JSON.
  SceneObject* fromJson(const std::string& text, Vec3 at) {
    std::vector<std::string> errors;
    auto built = SceneFile::buildObject(nlohmann::json::parse(text), "test.json", engine(), &errors);
    // Each load error fails the calling test by its text, but does not stop it.
    for (const auto& e : errors) ADD_FAILURE() << e;
    // The built object is handed over to the engine's templates, and the test works on an instance
    // of it placed at `at`.
    SceneObject* tpl = engine().templates().add("T", std::move(built));
    return World::instantiate(*tpl, at);
  }
};

TEST_F(PathDriverTest, OpenPathClampsTheDistanceAndPlacesTheObject) {
  PathDriver* d = driverOn("enemy", kArch);
  const Spline reference(kArch);
  const float len = reference.length();
  ASSERT_FLOAT_EQ(d->length(), len);
  struct Case {
    float set, want;
  };
  // Below zero gives 0, beyond the end gives the length, and values between stay as they are. The
  // object is moved by setDistance itself, with no call to place().
  for (Case c : {Case{-3, 0}, Case{4, 4}, Case{len + 25, len}, Case{len * 0.5f, len * 0.5f}}) {
    d->setDistance(c.set);
    EXPECT_FLOAT_EQ(d->distance(), c.want) << "set " << c.set;
    expectNear(d->transform().position(), reference.pointAtDistance(c.want), 1e-5f);
  }
  d->setDistance(len - 0.5f);
  EXPECT_FALSE(d->atEnd());
  // len - 0.5 + 2 would be 1.5 past the end, so the distance stops at len and atEnd() turns true.
  d->advance(2);  // a mover adding speed x frame time
  EXPECT_FLOAT_EQ(d->distance(), len);
  EXPECT_TRUE(d->atEnd());
  expectNear(d->transform().position(), {10, 0, 0}, 1e-5f);
}

TEST_F(PathDriverTest, ClosedPathKeepsCountingAndWrapsThePoint) {
  const std::vector<Vec3> square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  PathDriver* d = driverOn("orbiter", square, true);
  const Spline reference(square, true);
  // Two full laps and one unit more. The distance keeps the laps, while the object stands where
  // distance 1 would put it, and a closed path has no end to reach.
  d->setDistance(reference.length() * 2 + 1);
  EXPECT_FLOAT_EQ(d->distance(), reference.length() * 2 + 1);
  EXPECT_FALSE(d->atEnd());
  expectNear(d->transform().position(), reference.pointAtDistance(1), 1e-4f);
}

TEST_F(PathDriverTest, ScenePointsRelativeToWhereTheCopyStands) {
  SceneObject* o = fromJson(R"({"name": "Enemy", "components": [
      {"type": "PathDriver", "points": [[0, 0], [3, 0]], "relative": true, "distance": 1}]})",
                            {2, 2, 0});
  auto* d = o->getComponent<PathDriver>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->distance(), 1);  // the scene's start distance
  // The copy stands at (2, 2) and the path starts there, so distance 1 is at (3, 2). Advancing by
  // 5 gives 6, is held at the length 3 and ends at (5, 2).
  d->place();
  expectNear(o->transform().position(), {3, 2, 0}, 1e-5f);
  d->advance(5);
  expectNear(o->transform().position(), {5, 2, 0}, 1e-5f);
}

TEST_F(PathDriverTest, MarkerChildrenGiveThePathEvenWhenTheyMoveWithTheObject) {
  // With the copy at (1, 1) the markers stand at (1, 1) and (1, 7), so the path is 6 long. If it
  // were read again after each move, its end would run ahead of the object and never be reached.
  SceneObject* o =
      fromJson(R"({"name": "Enemy", "components": [{"type": "PathDriver", "pathObject": "./Route"}],
      "children": [{"name": "Route", "children": [
          {"name": "a", "position": [0, 0, 0]}, {"name": "b", "position": [0, 6, 0]}]}]})",
               {1, 1, 0});
  auto* d = o->getComponent<PathDriver>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->length(), 6);
  for (int i = 0; i < 6; ++i) d->advance(1);  // the markers ride along; the path does not
  expectNear(o->transform().position(), {1, 7, 0}, 1e-5f);
  EXPECT_TRUE(d->atEnd());
}

TEST_F(PathDriverTest, SetPathSharesAnotherDriversPathAndClampsTheDistance) {
  PathDriver* leader = driverOn("leader", {{0, 0, 0}, {10, 0, 0}});
  PathDriver* follower = driverOn("follower", {{0, 5, 0}, {0, 25, 0}});
  // On its own path, 20 long, distance 15 is (0, 20). The leader's path is only 10 long, so
  // setPath cuts the distance to 10 but leaves the position alone until place().
  follower->setDistance(15);
  follower->setPath(*leader);
  // Compares pointers: both drivers hold the same Spline, not two equal ones.
  EXPECT_EQ(follower->sharedPath(), leader->sharedPath());
  EXPECT_FLOAT_EQ(follower->distance(), 10);
  expectNear(follower->transform().position(), {0, 20, 0}, 1e-5f);  // moves only when placed
  follower->place();
  expectNear(follower->transform().position(), {10, 0, 0}, 1e-5f);

  LogCapture log;
  // A null path is refused with a log line, and the path already held stays in use.
  follower->setPath(std::shared_ptr<const Spline>());
  EXPECT_TRUE(log.contains("setPath"));
  EXPECT_FLOAT_EQ(follower->length(), 10);
}

TEST_F(PathDriverTest, NoPathOrBadInputLeavesTheObjectWhereItIs) {
  LogCapture log;
  PathDriver* d = driverOn("lost", {});
  d->transform().setPosition({3, 3, 0});
  d->setDistance(5);
  d->advance(1);
  // The tolerance is 0: without a path the object must not move at all.
  expectNear(d->transform().position(), {3, 3, 0}, 0);
  EXPECT_TRUE(log.contains("no path points"));

  PathDriver* ok = driverOn("ok", {{0, 0, 0}, {4, 0, 0}});
  ok->setDistance(2);
  // NaN compares false with both ends of a range, so plain clamping could let it through. The call
  // is ignored and the distance stays 2.
  ok->setDistance(std::nanf(""));
  EXPECT_FLOAT_EQ(ok->distance(), 2);
}

}  // namespace
}  // namespace eng::test
