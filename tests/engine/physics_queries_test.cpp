// Ray casts, point and box overlaps, collider geometry under transforms,
// layers, bodies' motion and the scene-set fields of the physics components.

#include "engine/core/scene_file.h"
#include "engine/physics_test_support.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace eng::test {
namespace {

// ---- ray casts ------------------------------------------------------------------

struct RayCase {
  const char* name;
  Vec2 origin, direction;
  float distance;
  LayerMask mask;
  // When this is null, `point` and `hitDistance` are not read.
  const char* hit;  // null: a miss
  Vec2 point;
  float hitDistance;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure, instead of the raw bytes of the struct. The other case types below have one for the
// same purpose.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The three shapes surround the origin below, to the right and to the left, each on a layer of
    // its own, so a case can pick its target by direction or by mask.
    box("Ground", {0, -1}, Body::None, false, {10, 1}, 8);          // top at y = -0.5
    box("Wall", {3, 0}, Body::Static, false, {1, 4}, 9);            // left side at x = 2.5
    box("Detector", {-3, 0}, Body::Kinematic, true, {1, 1}, 10);    // a trigger, right side at x = -2.5
  }
};

TEST_P(RaycastTest, HitsTheNearestColliderTheMaskLets) {
  const RayCase& c = GetParam();
  RaycastHit2D hit = physics().raycast(c.origin, c.direction, c.distance, c.mask);
  if (!c.hit) {
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.point, Vec2(0, 0));  // a miss reports the origin of the world
    // The checks below go through the collider, which a miss does not have.
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object()->name(), c.hit);
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
  EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
}

constexpr float kInf = kUnlimitedDistance;

// Distances are in world units whatever the direction's length: (2, -2) meets y = -0.5 at (0.5,
// -0.5), 0.7071 away. From (2, -0.2) the diagonal needs 0.3 to the ground and 0.5 to the wall, so
// the ground wins; from (2, 0.3) it needs 0.8 and 0.5, so the wall does. A start inside a shape is
// a hit at distance 0, even for a ray of no length, while a zero direction hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"DownUnlimited", {0, 0}, {0, -1}, kInf, LayerMask::all(), "Ground", {0, -0.5f}, 0.5f},
        RayCase{"DownWithGroundMask", {1, 0}, {0, -1}, kInf, LayerMask::of(8), "Ground", {1, -0.5f}, 0.5f},
        RayCase{"DownMaskedToWalls", {0, 0}, {0, -1}, kInf, LayerMask::of(9), nullptr, {}, 0},
        RayCase{"TooShort", {0, 0}, {0, -1}, 0.4f, LayerMask::all(), nullptr, {}, 0},
        RayCase{"LongEnough", {0, 0}, {0, -1}, 0.51f, LayerMask::all(), "Ground", {0, -0.5f}, 0.5f},
        RayCase{"RightToTheWall", {0, 0}, {1, 0}, 10, LayerMask::all(), "Wall", {2.5f, 0}, 2.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {2, -2}, kInf, LayerMask::all(), "Ground", {0.5f, -0.5f}, 0.7071f},
        RayCase{"TriggersAreHit", {0, 0}, {-1, 0}, kInf, LayerMask::all(), "Detector", {-2.5f, 0}, 2.5f},
        RayCase{"NearestOfTwo", {2, -0.2f}, {1, -1}, kInf, LayerMask::all(), "Ground", {2.3f, -0.5f}, 0.4243f},
        RayCase{"NearestOfTwoOtherWay", {2, 0.3f}, {1, -1}, kInf, LayerMask::all(), "Wall", {2.5f, -0.2f}, 0.7071f},
        RayCase{"StartInside", {3, 0}, {1, 0}, 5, LayerMask::all(), "Wall", {3, 0}, 0},
        RayCase{"StartInsideMaskedOut", {3, 0}, {1, 0}, 5, LayerMask::of(8), nullptr, {}, 0},
        RayCase{"ZeroLengthInside", {3, 0}, {1, 0}, 0, LayerMask::all(), "Wall", {3, 0}, 0},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, kInf, LayerMask::all(), nullptr, {}, 0},
        RayCase{"FarAwayStaysPrecise", {0, 5000}, {0, -1}, kInf, LayerMask::of(8), "Ground", {0, -0.5f}, 5000.5f},
        RayCase{"PointingAway", {0, 0}, {0, 1}, kInf, LayerMask::all(), nullptr, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, QueriesSeeTransformMovesAfterAStepOrASync) {
  SceneObject* wall = box("Wall", {3, 0});
  // Moving the transform does not touch what queries see. The ray still meets the old left side at
  // 3 - 0.5 = 2.5, until a sync gives 6 - 0.5 = 5.5 and later a step gives 4 - 0.5 = 3.5.
  wall->transform().setPosition({6, 0});
  EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}).distance, 2.5f, 1e-4f);
  physics().syncTransforms();
  EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}).distance, 5.5f, 1e-4f);
  wall->transform().setPosition({4, 0});
  step();
  EXPECT_NEAR(physics().raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, QueriesSkipDisabledInactiveAndDyingColliders) {
  // All three cover the same spot, so one that was not left out would show up in both the point
  // query and the ray.
  SceneObject* a = box("A", {0, 0});
  SceneObject* b = box("B", {0, 0});
  SceneObject* c = box("C", {0, 0});
  a->getComponent<BoxCollider2D>()->setEnabled(false);
  b->setActive(false);
  World::destroy(c);  // still in the scene until the end of the frame
  EXPECT_TRUE(physics().overlapPoint({0, 0}).empty());
  EXPECT_FALSE(physics().raycast({-3, 0}, {1, 0}));
}

// ---- overlaps ---------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapPointListsNearestFirstAndHonoursTheMask) {
  // Created in another order than the expected one, so the result can only come from z: the
  // smallest comes first, here -1, 2 and 5. Mid is given no layer, and the mask for layer 5 drops
  // it.
  SceneObject* far = box("Far", {0, 0}, Body::None, false, {2, 2}, 5);
  SceneObject* near = box("Near", {0.5f, 0}, Body::None, true, {2, 2}, 5);
  SceneObject* mid = circle("Mid", {0, 0.5f}, 1);
  far->transform().setPosition({0, 0, 5});
  near->transform().setPosition({0.5f, 0, -1});
  mid->transform().setPosition({0, 0.5f, 2});
  // The depths were changed after the colliders were made, and queries would still sort by the old
  // ones.
  physics().syncTransforms();

  auto names = [](const std::vector<OverlapHit2D>& hits) {
    Lines out;
    for (const auto& h : hits) out.push_back(h.collider->name());
    return out;
  };
  std::vector<OverlapHit2D> hits = physics().overlapPoint({0.2f, 0.2f});
  EXPECT_EQ(names(hits), (Lines{"Near", "Mid", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].z, -1);
  EXPECT_EQ(names(physics().overlapPoint({0.2f, 0.2f}, LayerMask::of(5))), (Lines{"Near", "Far"}));
  // The point is 1.13 from the circle's centre, more than its radius of 1, and left of Near, which
  // begins at x = -0.5.
  EXPECT_EQ(names(physics().overlapPoint({-0.8f, -0.3f})), (Lines{"Far"}));  // in the circle's box, not in it
  EXPECT_TRUE(physics().overlapPoint({5, 5}).empty());
}

TEST_F(PhysicsTest, OverlapBoxUsesTheExactShapes) {
  box("Square", {0, 0});
  circle("Ball", {3, 0}, 0.5f);
  SceneObject* diamond = box("Diamond", {0, 3});
  diamond->transform().setEulerAngles({0, 0, 45});
  // The diamond was turned after its collider was made, so the query needs this to see the turn.
  physics().syncTransforms();

  auto count = [&](Vec2 c, Vec2 size, float angle = 0) { return physics().overlapBox(c, size, angle).size(); };
  // The probe's left side is at 0.45, inside the square's edge at 0.5. In the next line it is at
  // 1.05, clear of it.
  EXPECT_EQ(count({0.7f, 0}, {0.5f, 0.5f}), 1u);
  EXPECT_EQ(count({1.3f, 0}, {0.5f, 0.5f}), 0u);
  // Near the ball's box corner but outside its curve.
  EXPECT_EQ(count({3.6f, 0.6f}, {0.2f, 0.2f}), 0u);
  // The probe's nearest corner is (3.3, 0.3), 0.42 from the centre and inside the radius of 0.5.
  // For the miss above it is (3.5, 0.5), 0.71 away.
  EXPECT_EQ(count({3.4f, 0.4f}, {0.2f, 0.2f}), 1u);
  // Inside the diamond's bounding box, outside the diamond.
  EXPECT_EQ(count({0.6f, 3.6f}, {0.1f, 0.1f}), 0u);
  // The diamond holds points whose x and y offsets from its centre add up to at most 0.7071. The
  // nearest corner here gives 0.25 + 0.25; the one above gives 0.55 + 0.55.
  EXPECT_EQ(count({0.3f, 3.3f}, {0.1f, 0.1f}), 1u);
  // A rotated probe.
  EXPECT_EQ(count({1.2f, 0}, {1.6f, 0.2f}, 0), 1u);
  // Lying flat, the probe reaches from 0.4 to 2.0 and overlaps the square. Turned upright it spans
  // only 1.1 to 1.3.
  EXPECT_EQ(count({1.2f, 0}, {1.6f, 0.2f}, 90), 0u);
}

// ---- geometry ----------------------------------------------------------------------

struct TriggerShapeCase {
  const char* name;
  // True makes A a circle of radius 0.5, false a unit box. `rotA` then turns it.
  bool circleA;
  Vec2 posA;
  float rotA;
  Vec2 posB;  // a unit box
  bool touching;
};

void PrintTo(const TriggerShapeCase& c, std::ostream* os) { *os << c.name; }

class TriggerShapeTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerShapeCase> {};

// Where the boxes around the shapes overlap, only the shapes tell.
TEST_P(TriggerShapeTest, TriggersFollowTheShapesNotTheirBoxes) {
  const TriggerShapeCase& c = GetParam();
  SceneObject* a = c.circleA ? circle("A", c.posA, 0.5f, Body::None, true) : box("A", c.posA, Body::None, true);
  // The rotation comes after the collider is made and needs no sync here, because the step below
  // picks it up.
  a->transform().setEulerAngles({0, 0, c.rotA});
  SceneObject* b = box("B", c.posB);
  step();
  EXPECT_EQ(physics().isTouching(*a->getComponent<Collider2D>(), *b->getComponent<Collider2D>()), c.touching);
  // A touching pair logs one enter on each side, so two lines or none.
  EXPECT_EQ(take().size(), c.touching ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerShapeTest,
    ::testing::Values(TriggerShapeCase{"CircleBeside", true, {0.95f, 0}, 0, {0, 0}, true},
                      TriggerShapeCase{"CircleJustOff", true, {1.02f, 0}, 0, {0, 0}, false},
                      TriggerShapeCase{"CircleNearCornerIn", true, {0.85f, 0.85f}, 0, {0, 0}, true},
                      TriggerShapeCase{"CircleNearCornerOut", true, {0.9f, 0.9f}, 0, {0, 0}, false},
                      TriggerShapeCase{"DiamondCornerReaches", false, {1.2f, 0}, 45, {0, 0}, true},
                      TriggerShapeCase{"DiamondCornerMisses", false, {0.95f, 0.95f}, 45, {0, 0}, false},
                      TriggerShapeCase{"EdgesTouching", false, {1.0f, 0}, 0, {0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  Vec3 parentScale;
  Vec3 position, euler, scale;
  Vec2 size, offset;
  Vec2 center, extents;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class BoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, ShapeFollowsPositionRotationScaleAndMirror) {
  const BoundsCase& c = GetParam();
  SceneObject* parent = World::createObject("Parent");
  parent->transform().setLocalScale(c.parentScale);
  SceneObject* o = World::createObject("O", parent);
  o->transform().setLocalPosition(c.position);
  o->transform().setLocalEulerAngles(c.euler);
  o->transform().setLocalScale(c.scale);
  // Added once the transforms are final, so no sync is needed before the query below. Size and
  // offset are set later, and the query must see those changes by itself.
  auto* col = o->addComponent<BoxCollider2D>();
  col->setSize(c.size);
  col->setOffset(c.offset);
  Bounds b = col->bounds();
  EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
  EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
  EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
  EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
  // The query tree agrees with the component.
  EXPECT_EQ(physics().overlapPoint(c.center).size(), 1u);
}

// A scale of -2 takes the offset 1 to -2 and doubles the width, while the extents stay positive. A
// quarter turn carries the offset (1, 0) to (0, 1) and swaps the extents. An eighth turn of a unit
// box gives (0.5 + 0.5) * 0.7071 on both axes. Half a turn about y mirrors the offset from 1 to
// -1, as seen in the plane.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsTest,
    ::testing::Values(
        BoundsCase{"Plain", {1, 1, 1}, {1, 2, 0}, {}, {1, 1, 1}, {2, 1}, {}, {1, 2}, {1, 0.5f}},
        BoundsCase{"Offset", {1, 1, 1}, {1, 0, 0}, {}, {1, 1, 1}, {1, 1}, {0.5f, -1}, {1.5f, -1}, {0.5f, 0.5f}},
        BoundsCase{"MirroredOffset", {1, 1, 1}, {}, {}, {-2, 1, 1}, {1, 1}, {1, 0}, {-2, 0}, {1, 0.5f}},
        BoundsCase{"QuarterTurn", {1, 1, 1}, {}, {0, 0, 90}, {1, 1, 1}, {2, 1}, {1, 0}, {0, 1}, {0.5f, 1}},
        BoundsCase{"EighthTurn", {1, 1, 1}, {}, {0, 0, 45}, {1, 1, 1}, {1, 1}, {}, {}, {0.7071f, 0.7071f}},
        BoundsCase{"ParentScale", {3, 2, 1}, {1, 1, 0}, {}, {1, 1, 1}, {1, 1}, {}, {3, 2}, {1.5f, 1}},
        BoundsCase{"HalfTurnAboutY", {1, 1, 1}, {}, {0, 180, 0}, {1, 1, 1}, {1, 1}, {1, 0}, {-1, 0}, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CircleRadiusTakesTheLargerScale) {
  SceneObject* o = circle("C", {0, 0}, 0.5f);
  // The radius becomes 0.5 * max(2, 1) = 1, with the sign dropped. The shape stays a circle: (0,
  // 0.9) would lie outside an ellipse that is only 0.5 high, and (0.8, 0.8) is 1.13 from the
  // centre.
  o->transform().setLocalScale({2, -1, 1});
  EXPECT_NEAR(o->getComponent<CircleCollider2D>()->bounds().extents.x, 1.0f, 1e-5f);
  EXPECT_TRUE(o->getComponent<Collider2D>()->overlapPoint({0, 0.9f}));
  EXPECT_FALSE(o->getComponent<Collider2D>()->overlapPoint({0.8f, 0.8f}));
}

// ---- layers ---------------------------------------------------------------------------

TEST(LayerMatrixTest, IgnoringIsSymmetricAndCountsAsAChange) {
  LayerMatrix m;
  EXPECT_TRUE(m.collides(3, 11));
  std::uint32_t v = m.version();
  // Set as (11, 3) and asked as (3, 11) above and below, so both orders are covered.
  m.setIgnore(11, 3, true);
  EXPECT_FALSE(m.collides(3, 11));
  EXPECT_FALSE(m.collides(11, 3));
  EXPECT_TRUE(m.collides(3, 3));
  EXPECT_FALSE(m.maskOf(3).contains(11));
  // The version must differ after a change, so a holder of the old number can tell that the matrix
  // is no longer the same.
  EXPECT_NE(m.version(), v);
  m.setIgnore(3, 11, false);
  EXPECT_TRUE(m.collides(11, 3));
  EXPECT_TRUE(m.collides(-1, 40));  // out of range meets everything
  EXPECT_EQ(LayerMask::of(11).bits, 2048u);
  // Layer 32 gives an empty mask. Shifting a 32-bit value by 32 is undefined in C++, so this case
  // has to be caught before the shift.
  EXPECT_EQ(LayerMask::of(32).bits, 0u);
}

TEST_F(PhysicsTest, IgnoredLayersMakeNoTriggersUntilTheyMeetAgain) {
  // Set as (8, 9) and read back as (9, 8), since ignoring works in both directions.
  physics().ignoreLayerCollision(8, 9);
  EXPECT_TRUE(physics().getIgnoreLayerCollision(9, 8));
  box("A", {0, 0}, Body::None, true, {1, 1}, 8);
  SceneObject* b = box("B", {0, 0}, Body::None, false, {1, 1}, 9);
  step(2);
  EXPECT_EQ(take(), Lines{});

  b->setLayer(10);  // read at every step
  step();
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "B.enter(A)"}));
  b->setLayer(9);
  step();
  // The boxes still overlap. Moving to an ignored layer ends the pair just as separating would,
  // with an exit on both sides.
  EXPECT_EQ(take(), (Lines{"A.exit(B)", "B.exit(A)"}));
  physics().ignoreLayerCollision(8, 9, false);
  step();
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "B.enter(A)"}));
}

TEST_F(PhysicsTest, IgnoredLayersFallThroughEachOther) {
  box("Ground", {0, -1}, Body::None, false, {10, 1}, 8);
  SceneObject* ghost = box("Ghost", {0, 0}, Body::Dynamic, false, {0.2f, 0.2f}, 9);
  SceneObject* walker = box("Walker", {2, 0}, Body::Dynamic, false, {0.2f, 0.2f}, 10);
  physics().ignoreLayerCollision(8, 9);
  run(1.0f);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  // The ground's top is at -0.5 and the walker is 0.2 high, so it rests with its centre at -0.4.
  // The ghost has no such stop and falls for the whole second.
  EXPECT_NEAR(walker->transform().position().y, -0.4f, 0.03f);
  EXPECT_EQ(take(), (Lines{"Ground.contact(Walker)", "Walker.contact(Ground)"}));
}

// ---- bodies -----------------------------------------------------------------------------

struct FallCase {
  const char* name;
  float gravityScale;
  float y;  // after 1 s from rest
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, GravityScaleSetsHowFarABodyFalls) {
  SceneObject* o = box("Body", {0, 0}, Body::Dynamic);
  o->getComponent<Rigidbody2D>()->setGravityScale(GetParam().gravityScale);
  // Fifty steps of 0.02 s make one second. With n = 50, n(n+1)/2 is 1275, so normal gravity gives
  // about -5.003, not the -4.905 of continuous motion. The tolerance is small enough to tell them
  // apart.
  step(50);
  // Box2D integrates velocity first: y = -g * dt^2 * n(n+1)/2.
  EXPECT_NEAR(o->transform().position().y, GetParam().y, 1e-3f);
  EXPECT_EQ(o->transform().position().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallTest,
                         ::testing::Values(FallCase{"Normal", 1, -9.81f * 0.0004f * 1275},
                                           FallCase{"Half", 0.5f, -9.81f * 0.0002f * 1275},
                                           FallCase{"UpsideDown", -1, 9.81f * 0.0004f * 1275},
                                           FallCase{"Weightless", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MadeKinematicABodyStopsWhereItIsAndMovesOnlyByVelocity) {
  SceneObject* o = box("Walker", {0, 0}, Body::Dynamic);
  auto* rb = o->getComponent<Rigidbody2D>();
  // Ten steps drop the body by 9.81 * 0.0004 * 55, about 0.22, enough for the check below that it
  // was really falling.
  step(10);
  float y = o->transform().position().y;
  ASSERT_LT(y, -0.1f);
  rb->setIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  step(10);
  // Compared exactly: a kinematic body without velocity must not drift by even a rounding error.
  EXPECT_EQ(o->transform().position().y, y);

  rb->setVelocity({1, 0});
  rb->setAngularVelocity(90);
  // One second at 1 unit and 90 degrees per second; angular velocity is in degrees. Gravity must
  // add nothing, so y is still exactly the old value.
  step(50);
  EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o->transform().eulerAngles().z, 90.0f, 1e-2f);
  EXPECT_EQ(o->transform().position().y, y);

  rb->setIsKinematic(false);  // falls again from where it is
  step();
  EXPECT_LT(o->transform().position().y, y);
}

TEST_F(PhysicsTest, BodyUnderAMovingParentWritesBackItsWorldPoseAndKeepsZ) {
  SceneObject* holder = World::createObject("Holder");
  holder->transform().setPosition({10, 0, 0});
  // The holder's scale doubles the local x of 1, which puts the body at 10 + 2 = 12. The fall is
  // in world units and is not doubled, and z is carried through although the simulation is flat.
  holder->transform().setLocalScale({2, 2, 1});
  SceneObject* o = World::createObject("Body", holder);
  o->transform().setLocalPosition({1, 0, 3});
  o->addComponent<Rigidbody2D>();
  o->addComponent<BoxCollider2D>();
  step(50);
  Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 12.0f, 1e-4f);
  EXPECT_NEAR(p.y, -9.81f * 0.0004f * 1275, 1e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-4f);

  // The holder moves: the body goes along (a teleport), then keeps falling from there.
  holder->transform().setPosition({20, 0, 0});
  step();
  EXPECT_NEAR(o->transform().position().x, 22.0f, 1e-4f);
}

TEST_F(PhysicsTest, SettingsBeforeTheBodyExistsAreKeptAndTakenOver) {
  SceneObject* o = World::createObject("Shot");
  auto* rb = o->addComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  // No step has run yet, so the component itself has to hold the velocity and give it to the body
  // later. 25 steps at speed 2 then cover 1 unit.
  rb->setVelocity({2, 0});
  EXPECT_EQ(rb->velocity(), Vec2(2, 0));
  step(25);
  EXPECT_NEAR(o->transform().position().x, 1.0f, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vec2(2, 0));

  o->setActive(false);
  EXPECT_EQ(rb->velocity(), Vec2(2, 0));  // kept while the body is gone
  // Switched on again, the body continues from x = 1 with the kept velocity and reaches 2. Nothing
  // has to be set anew.
  o->setActive(true);
  step(25);
  EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f);
}

// ---- installation and scene files ------------------------------------------------------

using PhysicsInstallTest = BareEngineTest;

TEST_F(PhysicsInstallTest, InstallingTwiceKeepsOneWorldAndCollidersLiveBeforeItJoin) {
  emptyScene();
  SceneObject* o = World::createObject("Early");
  o->addComponent<BoxCollider2D>();
  // There is no physics world yet, so the cast finds nothing although the collider exists. After
  // the install the same cast hits it without the component being added again.
  EXPECT_FALSE(Physics2D::raycast({-5, 0}, {1, 0}));
  PhysicsWorld& w = installPhysics(engine());
  // The addresses are compared: a second install returns the world that is already there, not a
  // new one without the collider.
  EXPECT_EQ(&installPhysics(engine()), &w);
  EXPECT_EQ(w.colliderCount(), 1u);
  EXPECT_TRUE(Physics2D::raycast({-5, 0}, {1, 0}));
  EXPECT_NE(engine().registry().find("BoxCollider2D"), nullptr);
}

TEST_F(PhysicsInstallTest, ShortcutsWithoutAWorldWarnOnceAndFindNothing) {
  LogCapture logs;
  RaycastHit2D hit = Physics2D::raycast({0, 0}, {1, 0});
  EXPECT_FALSE(hit);
  EXPECT_EQ(hit.point, Vec2(0, 0));
  EXPECT_TRUE(Physics2D::overlapPoint({0, 0}).empty());
  // Two different shortcuts were called, yet there is one line in all, not one per shortcut.
  EXPECT_EQ(logs.lines.size(), 1u);
}

class MaskHolder : public Component {
  STARLANE_COMPONENT(MaskHolder, Component)
 public:
  // The default is layer 0, so a load that fails can be told apart from an empty mask.
  LayerMask mask = LayerMask::of(0);
  static void declareFields(FieldList& f) { f.add("mask", &MaskHolder::mask); }
};

TEST_F(PhysicsTest, SceneFieldsLoadAndCopiedObjectsCollide) {
  // The type has to be registered before the JSON is read, since components are looked up there by
  // name.
  engine().registry().add<MaskHolder>();
  auto doc = nlohmann::json::parse(R"({
    "name": "Pickup", "layer": 12,
    "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "freezeRotation": true},
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true},
      {"type": "CircleCollider2D", "radius": 0.25, "enabled": false},
      {"type": "MaskHolder", "mask": [8, 11]}
    ]})");
  std::vector<std::string> errors;
  auto tpl = SceneFile::buildObject(doc, "test", engine(), &errors);
  // front() is evaluated only if the check fails, when there is an error to show.
  ASSERT_TRUE(errors.empty()) << errors.front();
  SceneObject* t = engine().templates().add("Pickup", std::move(tpl));
  EXPECT_EQ(physics().colliderCount(), 0u);  // templates sleep

  box("Ship", {3, 0});
  // The pickup's box is centred at 3.5 and 2 wide, so it overlaps the ship at x = 3.
  SceneObject* copy = World::instantiate(*t, Vec3{3, 0, 0});
  auto* rb = copy->getComponent<Rigidbody2D>();
  auto* boxCol = copy->getComponent<BoxCollider2D>();
  EXPECT_EQ(rb->bodyType(), BodyType2D::Kinematic);
  EXPECT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_EQ(boxCol->size(), Vec2(2, 1));
  EXPECT_EQ(boxCol->offset(), Vec2(0.5f, 0));
  EXPECT_TRUE(boxCol->isTrigger());
  EXPECT_EQ(copy->getComponent<CircleCollider2D>()->radius(), 0.25f);
  EXPECT_EQ(copy->getComponent<MaskHolder>()->mask.bits, (1u << 8) | (1u << 11));
  // The ship's box and the copy's box. The template still counts for nothing.
  EXPECT_EQ(physics().colliderCount(), 2u);  // the disabled circle takes no part
  step();
  // Only the ship logs the meeting, as the pickup was built from JSON and not by the fixture's
  // box(). The name carries the suffix given to copies.
  EXPECT_EQ(take(), Lines{"Ship.enter(Pickup(Clone))"});
}

struct BadFieldCase {
  const char* name;
  // The JSON text of one component, spliced into a whole object by the test.
  const char* component;
  const char* expectInError;
};

void PrintTo(const BadFieldCase& c, std::ostream* os) { *os << c.name; }

class BadFieldTest : public PhysicsTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadFieldTest, IsReportedAndTheDefaultKept) {
  engine().registry().add<MaskHolder>();
  auto doc = nlohmann::json::parse(std::string(R"({"name": "X", "components": [)") + GetParam().component + "]}");
  std::vector<std::string> errors;
  auto o = SceneFile::buildObject(doc, "test", engine(), &errors);
  // A bad field gives exactly one error, and the object with its component is built all the same.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().expectInError), std::string::npos) << errors[0];
  // Each case has one of the two components, so one of these two blocks applies.
  if (auto* rb = o->getComponent<Rigidbody2D>()) {
    EXPECT_EQ(rb->bodyType(), BodyType2D::Dynamic);
  }
  if (auto* m = o->getComponent<MaskHolder>()) {
    EXPECT_EQ(m->mask, LayerMask::of(0));
  }
}

// A list with one bad entry is dropped as a whole: [3, 40] does not leave layer 3 set, but falls
// back to the default mask of layer 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFieldTest,
    ::testing::Values(BadFieldCase{"UnknownBodyType", R"({"type": "Rigidbody2D", "bodyType": "Flying"})", "Flying"},
                      BadFieldCase{"BodyTypeOutOfRange", R"({"type": "Rigidbody2D", "bodyType": 7})", "body type"},
                      BadFieldCase{"MaskText", R"({"type": "MaskHolder", "mask": "Ground"})", "layer mask"},
                      BadFieldCase{"MaskLayerOutOfRange", R"({"type": "MaskHolder", "mask": [3, 40]})", "0 to 31"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MaskAcceptsBitsAllAndLists) {
  engine().registry().add<MaskHolder>();
  auto load = [&](const char* value) {
    auto doc = nlohmann::json::parse(std::string(R"({"name": "X", "components": [{"type": "MaskHolder", "mask": )") +
                                      value + "}]}");
    // Passing null for the error list is allowed when the caller does not want the messages.
    auto o = SceneFile::buildObject(doc, "test", engine(), nullptr);
    return o->getComponent<MaskHolder>()->mask.bits;
  };
  EXPECT_EQ(load("2048"), 2048u);
  EXPECT_EQ(load("-1"), 0xFFFFFFFFu);
  // This value does not fit a signed 32-bit int, and must give the same bits as -1 does.
  EXPECT_EQ(load("4294967295"), 0xFFFFFFFFu);
  // An empty list is a valid mask that meets no layer. It is not taken as missing, which would
  // leave the default of 1.
  EXPECT_EQ(load("[]"), 0u);
}

TEST_F(PhysicsTest, DegenerateShapesWarnOnceAndStillWork) {
  LogCapture logs;
  SceneObject* o = World::createObject("Flat");
  auto* c = o->addComponent<BoxCollider2D>();
  // Off while the size changes, so the odd shape first comes into use on enabling. Enabling it a
  // second time then shows that the warning is not repeated.
  c->setEnabled(false);
  c->setSize({0, -2});
  c->setEnabled(true);
  c->setEnabled(false);
  c->setEnabled(true);
  EXPECT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.contains("Flat"));
  EXPECT_NEAR(c->bounds().extents.y, 1.0f, 1e-5f);  // a negative size counts as positive
  // The flat box has no width but still spans y from -1 to 1, so the probe around (0, 0.5) must
  // meet it.
  box("Probe", {0, 0.5f}, Body::Dynamic, true);
  step();
  EXPECT_EQ(take(), Lines{"Probe.enter(Flat)"});
}

TEST_F(PhysicsTest, NonFiniteTransformTakesNoPartAndDoesNotCrash) {
  LogCapture logs;
  SceneObject* lost = box("Lost", {0, 0});
  SceneObject* faller = box("Faller", {5, 0}, Body::Dynamic);
  box("Other", {0, 0}, Body::None, true);
  step();
  // Drops the enter lines of the first step, so the next take shows only what the bad transforms
  // cause.
  take();
  // Lost has no body, so its collider leaves the world and its pair ends with exits on both sides.
  // Faller has a body, which gives it a valid pose to return to.
  lost->transform().setPosition({std::nanf(""), 0, 0});
  faller->transform().setPosition({5, std::nanf(""), 0});
  step(3);
  EXPECT_EQ(take(), (Lines{"Lost.exit(Other)", "Other.exit(Lost)"}));
  EXPECT_TRUE(logs.contains("Lost"));
  EXPECT_EQ(physics().overlapPoint({0, 0}).size(), 1u);  // only Other
  // A body ignores the bad pose and keeps its own.
  EXPECT_TRUE(std::isfinite(faller->transform().position().y));

  // A valid position is enough to bring the collider back. It meets Other again as a new pair,
  // with nothing to re-enable.
  lost->transform().setPosition({0, 0, 0});
  step();
  EXPECT_EQ(take(), (Lines{"Lost.enter(Other)", "Other.enter(Lost)"}));
}

}  // namespace
}  // namespace eng::test
