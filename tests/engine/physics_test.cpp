// Contacts: triggers between every pair of body types (also when moved only
// by transforms), stays once per step, solid contacts with push-out, joining
// and leaving by enable, activation and destroy, and no steps at time scale 0.

#include "engine/physics_test_support.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace eng::test {
namespace {

const char* bodyName(Body b) {
  switch (b) {
    case Body::None: return "None";
    case Body::Static: return "Static";
    case Body::Kinematic: return "Kinematic";
    case Body::Dynamic: return "Dynamic";
  }
  return "?";
}

// ---- every pair of body types -----------------------------------------------------

class BodyPairTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Body, Body, bool>> {};

TEST_P(BodyPairTest, TriggerMovedByItsTransformEntersStaysAndExits) {
  auto [bodyA, bodyB, bothTriggers] = GetParam();
  physics().setGravity({0, 0});
  SceneObject* a = box("A", {-5, 0}, bodyA, true);
  box("B", {0, 0}, bodyB, bothTriggers);
  step(2);
  EXPECT_EQ(take(), Lines{});

  a->transform().setPosition({0.5f, 0.2f});
  step();
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "B.enter(A)"}));
  step(2);
  EXPECT_EQ(take(), (Lines{"A.stay(B)", "B.stay(A)", "A.stay(B)", "B.stay(A)"}));

  a->transform().setPosition({5, 0});
  step();
  EXPECT_EQ(take(), (Lines{"A.exit(B)", "B.exit(A)"}));
  step();
  EXPECT_EQ(take(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(AllBodyTypes, BodyPairTest,
                         ::testing::Combine(::testing::Values(Body::None, Body::Static, Body::Kinematic, Body::Dynamic),
                                            ::testing::Values(Body::None, Body::Static, Body::Kinematic, Body::Dynamic),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(bodyName(std::get<0>(info.param))) + "_" +
                                  bodyName(std::get<1>(info.param)) +
                                  (std::get<2>(info.param) ? "_BothTriggers" : "_TriggerOnSolid");
                         });

// ---- stays and the step order --------------------------------------------------------

// Counts stays and notes where they fall among the physics steps.
class StepWatcher : public Component {
  STARLANE_COMPONENT(StepWatcher, Component)
 public:
  Lines order;
  int stays = 0;
  void onPhysicsStep() override { order.push_back("step"); }
  void onUpdate() override { order.push_back("update"); }
  void onTriggerStay(Collider2D&) override {
    ++stays;
    order.push_back("stay");
  }
};

TEST_F(PhysicsTest, StayComesOncePerStepAfterThePhysicsStepSoFiftyASecond) {
  // The camera's trigger: a kinematic body holding still over an enemy without a body.
  SceneObject* camera = box("Camera", {0, 0}, Body::Kinematic, true, {4, 3});
  box("Enemy", {1, 0});
  auto* watcher = camera->addComponent<StepWatcher>();
  step();
  EXPECT_EQ(take(), (Lines{"Camera.enter(Enemy)", "Enemy.enter(Camera)"}));

  watcher->stays = 0;
  run(1.0f);  // 60 frames of 1/60 s
  EXPECT_EQ(watcher->stays, 50);

  watcher->order.clear();
  step();
  EXPECT_EQ(watcher->order, (Lines{"step", "stay", "update"}));
}

// Stays nobody hears are passed over; a listener added in mid-contact must still hear them.
TEST_F(PhysicsTest, AStayListenerAddedInMidContactHearsTheNextStay) {
  box("Enemy", {1, 0});
  SceneObject* zone = World::createObject("Zone");
  auto* c = zone->addComponent<BoxCollider2D>();
  c->setSize({4, 3});
  c->setIsTrigger(true);
  step();
  step();
  auto* watcher = zone->addComponent<StepWatcher>();
  step();
  EXPECT_EQ(watcher->stays, 1);
}

TEST_F(PhysicsTest, NoStepsAndNoCallsWhileTimeScaleIsZero) {
  SceneObject* a = box("A", {-5, 0}, Body::Kinematic, true);
  box("B", {0, 0});
  step();
  engine().time().timeScale = 0;
  a->transform().setPosition({0, 0});
  tick(30);
  EXPECT_EQ(take(), Lines{});

  engine().time().timeScale = 1;
  step();
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "B.enter(A)"}));
  engine().time().timeScale = 0;
  tick(30);
  EXPECT_EQ(take(), Lines{});  // not even stays
}

TEST_F(PhysicsTest, ContactsReachDisabledComponentsAndEveryComponentOfTheObject) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  box("B", {0.5f, 0});
  a->getComponent<ContactRecorder>()->setEnabled(false);
  a->addComponent<ContactRecorder>();
  step();
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "A.enter(B)", "B.enter(A)"}));
}

TEST_F(PhysicsTest, ContactsGoToTheColliderObjectNotToTheParentWithTheBody) {
  physics().setGravity({0, 0});
  SceneObject* ship = box("Ship", {0, 0}, Body::Dynamic, false, {1, 1});
  SceneObject* shield = World::createObject("Shield", ship);
  shield->transform().setLocalPosition({3, 0});
  shield->addComponent<BoxCollider2D>()->setIsTrigger(true);
  shield->addComponent<ContactRecorder>();
  box("Bullet", {3.2f, 0}, Body::Kinematic, true, {0.2f, 0.2f});
  step(2);
  // The shield never meets its own body's collider; the ship hears nothing of the bullet.
  EXPECT_EQ(take(), (Lines{"Shield.enter(Bullet)", "Bullet.enter(Shield)", "Shield.stay(Bullet)",
                           "Bullet.stay(Shield)"}));
}

TEST_F(PhysicsTest, CollidersOnOneObjectNeverMeet) {
  SceneObject* a = box("A", {0, 0}, Body::Kinematic, true);
  a->addComponent<BoxCollider2D>();
  step(3);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersAndContactsInTheOrderTheCollidersJoined) {
  SceneObject* mover = box("Mover", {0, 0}, Body::Kinematic, true);
  box("Left", {0, 0});
  box("Right", {3, 0});
  step();
  take();
  mover->transform().setPosition({3, 0});
  step();
  EXPECT_EQ(take(), (Lines{"Mover.exit(Left)", "Left.exit(Mover)", "Mover.enter(Right)", "Right.enter(Mover)"}));
}

// ---- solid contacts --------------------------------------------------------------------

TEST_F(PhysicsTest, ShipMovedIntoGroundIsPushedOutAndTouchesUntilItLeaves) {
  physics().setGravity({0, 0});
  SceneObject* ground = box("Ground", {0, -1}, Body::None, false, {10, 1});  // top at y = -0.5
  ground->setTag("Ground");
  SceneObject* ship = box("Ship", {0, 2}, Body::Dynamic, false, {0.5f, 0.5f});
  step();
  EXPECT_EQ(take(), Lines{});

  // The ship's bottom 0.1 below the ground's top, as a move by the game would put it.
  ship->transform().setPosition({0, -0.35f});
  step();
  EXPECT_EQ(take(), (Lines{"Ground.contact(Ship)", "Ship.contact(Ground)"}));
  const Collision2D& hit = ship->getComponent<ContactRecorder>()->lastContact;
  EXPECT_EQ(hit.other->object().tag(), "Ground");
  EXPECT_EQ(hit.own->name(), "Ship");
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_GT(hit.contacts[0].normal.y, 0.99f);  // pushed up, away from the ground

  step(30);
  EXPECT_EQ(take(), Lines{});  // still touching: no exit, no second enter
  EXPECT_GT(ship->transform().position().y - 0.25f, -0.5f - 0.01f);

  ship->transform().setPosition({0, 2});
  step();
  EXPECT_EQ(take(), (Lines{"Ground.uncontact(Ship)", "Ship.uncontact(Ground)"}));
  EXPECT_EQ(ship->getComponent<ContactRecorder>()->lastContact.contactCount, 0);
}

TEST_F(PhysicsTest, WalkerFallsOntoGroundAndStandsOnIt) {
  box("Ground", {0, -1}, Body::Static, false, {10, 1});
  SceneObject* walker = box("Walker", {0, 1}, Body::Dynamic, false, {0.2f, 0.2f});
  auto* rb = walker->getComponent<Rigidbody2D>();
  run(2.0f);
  EXPECT_EQ(take(), (Lines{"Ground.contact(Walker)", "Walker.contact(Ground)"}));
  // Resting on top, within the contact skin.
  EXPECT_NEAR(walker->transform().position().y, -0.5f + 0.1f, 0.03f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);

  // Walking: horizontal speed set each step, vertical left to physics.
  for (int i = 0; i < 50; ++i) {
    rb->setVelocity({1, rb->velocity().y});
    step();
  }
  // Ground friction takes a little of each step's speed.
  EXPECT_GT(walker->transform().position().x, 0.85f);
  EXPECT_LE(walker->transform().position().x, 1.0f);
  EXPECT_NEAR(walker->transform().position().y, -0.4f, 0.03f);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsParentsBodyAndLandsWithIt) {
  box("Ground", {0, -1}, Body::None, false, {10, 1});
  SceneObject* walker = World::createObject("Walker");
  walker->transform().setPosition({0, 1});
  walker->addComponent<Rigidbody2D>()->setFreezeRotation(true);
  SceneObject* feet = World::createObject("Feet", walker);
  feet->transform().setLocalPosition({0, -0.3f});
  feet->addComponent<BoxCollider2D>()->setSize({0.2f, 0.2f});
  feet->addComponent<ContactRecorder>();
  run(2.0f);
  // The feet rest on the ground; the body's origin sits 0.3 above them.
  EXPECT_NEAR(feet->transform().position().y, -0.4f, 0.03f);
  EXPECT_NEAR(walker->transform().position().y, -0.1f, 0.03f);
  EXPECT_EQ(take(), (Lines{"Ground.contact(Feet)", "Feet.contact(Ground)"}));
}

TEST_F(PhysicsTest, KinematicSolidMovedIntoASleepingBodyStillPushesIt) {
  box("Ground", {0, -1}, Body::None, false, {10, 1});
  SceneObject* crate = box("Crate", {0, -0.3f}, Body::Dynamic, false, {0.4f, 0.4f});
  SceneObject* pusher = box("Pusher", {-3, -0.3f}, Body::Kinematic, false, {0.4f, 0.4f});
  run(2.0f);  // the crate comes to rest and falls asleep
  take();
  const float x = crate->transform().position().x;
  pusher->transform().setPosition({x - 0.3f, -0.3f});  // 0.1 into the crate
  step(10);
  EXPECT_EQ(take(), (Lines{"Crate.contact(Pusher)", "Pusher.contact(Crate)"}));
  EXPECT_GT(crate->transform().position().x, x + 0.05f);
}

// Steps with every body asleep are skipped; whatever should wake a body must still reach it.
TEST_F(PhysicsTest, ARestingCrateFallsWhenItsGroundGoesAwayOrItIsPushed) {
  for (const bool removeGround : {true, false}) {
    SCOPED_TRACE(removeGround ? "ground removed" : "velocity set");
    SceneObject* ground = box("Ground", {0, -1}, Body::None, false, {10, 1});
    SceneObject* crate = box("Crate", {0, -0.3f}, Body::Dynamic, false, {0.4f, 0.4f});
    run(2.0f);  // at rest and asleep
    const Vec3 rest = crate->transform().position();
    step(5);
    EXPECT_EQ(crate->transform().position().y, rest.y);
    if (removeGround)
      World::destroy(ground);
    else
      crate->getComponent<Rigidbody2D>()->setVelocity({2, 0});
    step(10);
    if (removeGround)
      EXPECT_LT(crate->transform().position().y, rest.y - 0.01f);
    else
      EXPECT_GT(crate->transform().position().x, rest.x + 0.1f);
    World::destroy(crate);
    if (!removeGround) World::destroy(ground);
    step();
    take();
  }
}

TEST_F(PhysicsTest, BodiesWithoutADynamicSideMakeNoSolidContact) {
  box("Ground", {0, 0}, Body::None, false, {4, 1});
  SceneObject* k = box("Kinematic", {-5, 0}, Body::Kinematic, false);
  step();
  k->transform().setPosition({0, 0});
  step(3);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(k->transform().position().x, 0);  // nothing pushes it
}

// ---- joining and leaving ------------------------------------------------------------------

enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

struct LeaveCase {
  const char* name;
  Leave how;
  bool solid;
  Lines atOnce;     // calls made by the leaving itself
  Lines nextFrame;  // calls in the next frame
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, PartnerGetsAnExitAndTheLeavingObjectOnlyWhileActive) {
  const LeaveCase& lc = GetParam();
  physics().setGravity({0, 0});
  SceneObject* a = box("A", {0, 0.2f}, lc.solid ? Body::Dynamic : Body::Kinematic, !lc.solid);
  box("B", {0, 0}, Body::None, false, {3, 1});
  step();
  ASSERT_EQ(take().size(), 2u);

  switch (lc.how) {
    case Leave::DisableCollider: a->getComponent<BoxCollider2D>()->setEnabled(false); break;
    case Leave::DeactivateObject: a->setActive(false); break;
    case Leave::DestroyObject: World::destroy(a); break;
  }
  EXPECT_EQ(take(), lc.atOnce);
  step();
  EXPECT_EQ(take(), lc.nextFrame);
  step(2);
  EXPECT_EQ(take(), Lines{});

  if (lc.how == Leave::DestroyObject) return;
  // Joining again: nothing at once, an enter at the next step (A is the newer collider now).
  if (lc.how == Leave::DisableCollider) a->getComponent<BoxCollider2D>()->setEnabled(true);
  else a->setActive(true);
  EXPECT_EQ(take(), Lines{});
  step();
  if (lc.solid)
    EXPECT_EQ(take(), (Lines{"B.contact(A)", "A.contact(B)"}));
  else
    EXPECT_EQ(take(), (Lines{"B.enter(A)", "A.enter(B)"}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, LeaveTest,
    ::testing::Values(
        LeaveCase{"DisableTrigger", Leave::DisableCollider, false, {"A.exit(B)", "B.exit(A)"}, {}},
        LeaveCase{"DeactivateTrigger", Leave::DeactivateObject, false, {"B.exit(A)"}, {}},
        // Destroyed at the end of the frame; until then its contacts are frozen.
        LeaveCase{"DestroyTrigger", Leave::DestroyObject, false, {}, {"B.exit(A)"}},
        LeaveCase{"DisableSolid", Leave::DisableCollider, true, {"A.uncontact(B)", "B.uncontact(A)"}, {}},
        LeaveCase{"DeactivateSolid", Leave::DeactivateObject, true, {"B.uncontact(A)"}, {}},
        LeaveCase{"DestroySolid", Leave::DestroyObject, true, {}, {"B.uncontact(A)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderEnabledInsideAnotherEntersAtTheNextStepNotAtOnce) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  auto* collider = a->getComponent<BoxCollider2D>();
  collider->setEnabled(false);
  box("B", {0, 0});
  step();
  EXPECT_EQ(take(), Lines{});
  collider->setEnabled(true);
  EXPECT_EQ(take(), Lines{});
  step();
  EXPECT_EQ(take(), (Lines{"B.enter(A)", "A.enter(B)"}));  // A rejoined after B, so B is older now
}

// Returns the bullet to nothing on its first hit.
class DestroyOnHit : public Component {
  STARLANE_COMPONENT(DestroyOnHit, Component)
 public:
  void onTriggerEnter(Collider2D&) override { World::destroy(&object()); }
};

TEST_F(PhysicsTest, ObjectDestroyedInsideItsOwnEnterGetsNoMoreCallsAndTouchesNothingElse) {
  SceneObject* bullet = box("Bullet", {0, 0}, Body::Kinematic, true, {0.5f, 0.5f});
  bullet->addComponent<DestroyOnHit>();
  bullet->addComponent<ContactRecorder>();  // after the destroyer: must not be called
  box("Enemy1", {0.2f, 0});
  box("Enemy2", {-0.2f, 0});
  step();
  EXPECT_EQ(take(), Lines{"Bullet.enter(Enemy1)"});
  step(2);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(physics().colliderCount(), 2u);
}

// Deactivates its own object on a hit, as a pooled projectile does.
class DeactivateOnHit : public Component {
  STARLANE_COMPONENT(DeactivateOnHit, Component)
 public:
  void onTriggerEnter(Collider2D&) override { object().setActive(false); }
};

TEST_F(PhysicsTest, PooledShotDeactivatedInItsEnterEndsItsOtherContactsCleanly) {
  SceneObject* shot = box("Shot", {0, 0}, Body::Kinematic, true, {0.5f, 0.5f});
  shot->addComponent<DeactivateOnHit>();
  box("Enemy1", {0.2f, 0});
  step();
  // Enemy1 never heard the enter, so it gets no exit either.
  EXPECT_EQ(take(), Lines{"Shot.enter(Enemy1)"});
  step();
  EXPECT_EQ(take(), Lines{});

  // Back from the pool: the enemy is the older collider now and hears first.
  shot->setActive(true);
  step();
  EXPECT_EQ(take(), (Lines{"Enemy1.enter(Shot)", "Shot.enter(Enemy1)", "Enemy1.exit(Shot)"}));
}

// Disables the other collider while hearing about it.
class DisableOther : public Component {
  STARLANE_COMPONENT(DisableOther, Component)
 public:
  void onTriggerEnter(Collider2D& other) override { other.setEnabled(false); }
};

TEST_F(PhysicsTest, ContactEndedInsideACallStopsItsRemainingCallsAndSendsExitsOnlyToSidesThatEntered) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  a->addComponent<DisableOther>();
  box("B", {0.2f, 0});
  step();
  // A heard the enter and then the exit; B's enter never went out, so neither did its exit.
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "A.exit(B)"}));
}

// Disables a named third collider while hearing about any other.
class DisableNamed : public Component {
  STARLANE_COMPONENT(DisableNamed, Component)
 public:
  std::string target;
  void onTriggerEnter(Collider2D& other) override {
    if (other.name() != target) World::find(target)->getComponent<BoxCollider2D>()->setEnabled(false);
  }
};

TEST_F(PhysicsTest, ContactEndedByAnEarlierContactsCallIsNotDeliveredAfterwards) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  a->addComponent<DisableNamed>()->target = "C";
  box("B", {0.2f, 0});
  box("C", {-0.2f, 0});
  step();
  // A-C ended inside A's call about B, before any of its own went out.
  EXPECT_EQ(take(), (Lines{"A.enter(B)", "B.enter(A)"}));
  step();
  EXPECT_EQ(take(), (Lines{"A.stay(B)", "B.stay(A)"}));
}

// Hears contacts only through a base class, or through a private override.
class StaysByBase : public Component {
  STARLANE_COMPONENT(StaysByBase, Component)
 public:
  int stays = 0;
  void onTriggerStay(Collider2D&) override { ++stays; }
};
class InheritsStay : public StaysByBase {
  STARLANE_COMPONENT(InheritsStay, StaysByBase)
};
class PrivateExit : public Component {
  STARLANE_COMPONENT(PrivateExit, Component)
 public:
  int exits = 0;

 private:
  void onTriggerExit(Collider2D&) override { ++exits; }
};

TEST_F(PhysicsTest, ContactsReachEveryOverrideHoweverItIsDeclared) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  auto* inherited = a->addComponent<InheritsStay>();
  auto* hidden = a->addComponent<PrivateExit>();
  SceneObject* b = box("B", {0.2f, 0});
  step(3);
  b->transform().setPosition({5, 0});
  step();
  EXPECT_EQ(inherited->stays, 2);
  EXPECT_EQ(hidden->exits, 1);
  EXPECT_EQ(ComponentType::of<InheritsStay>().contactHooks, ComponentType::kTriggerStay);
  EXPECT_EQ(ComponentType::of<Rigidbody2D>().contactHooks, 0);
}

TEST_F(PhysicsTest, DestroyedColliderComponentLeavesAtTheEndOfTheFrame) {
  SceneObject* a = box("A", {0, 0}, Body::None, true);
  box("B", {0.2f, 0});
  step();
  take();
  World::destroy(a->getComponent<BoxCollider2D>());
  step();
  // Frozen during the step, then both objects (still active) hear the exit.
  EXPECT_EQ(take(), (Lines{"A.exit(B)", "B.exit(A)"}));
  EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, SceneChangeEndsEveryContactWithoutLeftovers) {
  box("A", {0, 0}, Body::Dynamic, false);
  box("B", {0, 0.5f}, Body::Dynamic, true);
  box("C", {0, -1.2f}, Body::None, false, {5, 1});
  step(3);
  emptyScene("Next");
  EXPECT_EQ(physics().colliderCount(), 0u);
  take();
  step(3);
  EXPECT_EQ(take(), Lines{});
}

}  // namespace
// A crowd of trigger boxes packed into one screen, some tiny, some on cell
// edges, a few spanning the whole crowd: every overlapping pair enters exactly
// once, whatever the pass's grid makes of them.
class CrowdTest : public PhysicsTest, public ::testing::WithParamInterface<PhysicsWorld::BroadPhase> {};

TEST_P(CrowdTest, CrowdedTriggersEnterOncePerOverlappingPair) {
  physics().setBroadPhase(GetParam());
  struct Placed {
    std::string name;
    Vec2 pos, size;
  };
  std::vector<Placed> placed;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  for (int i = 0; i < 120; ++i) {
    Vec2 size{0.05f + next() * 0.6f, 0.05f + next() * 0.6f};
    // Quarter-unit positions put many edges exactly on one another.
    Vec2 pos{std::round(next() * 32) * 0.25f - 4, std::round(next() * 16) * 0.25f - 2};
    placed.push_back({fmt::format("B{}", i), pos, size});
  }
  placed.push_back({"WideX", {0, 0}, {40, 0.3f}});
  placed.push_back({"WideY", {0.1f, 0}, {0.3f, 30}});
  placed.push_back({"Screen", {0, 0}, {20, 12}});
  for (const Placed& p : placed) box(p.name, p.pos, Body::None, true, p.size);

  step();
  Lines got = take();
  std::size_t expected = 0;
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed &a = placed[i], &b = placed[j];
      if (std::fabs(a.pos.x - b.pos.x) <= (a.size.x + b.size.x) / 2 &&
          std::fabs(a.pos.y - b.pos.y) <= (a.size.y + b.size.y) / 2) {
        ++expected;
        for (const auto& [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
          const std::string line = x->name + ".enter(" + y->name + ")";
          EXPECT_EQ(std::count(got.begin(), got.end(), line), 1) << line;
        }
      }
    }
  EXPECT_EQ(got.size(), 2 * expected) << "an enter for each side of each pair, nothing else";
  EXPECT_GT(expected, 200u) << "the crowd should overlap a lot";
}

// Boxes crossing each other for a second, two touching edge on edge, one far out
// of any cell and one at no number at all: the sweep and the grid tell the same
// story, call by call.
TEST_F(PhysicsTest, SweepAndGridReportTheSameContactsStepByStep) {
  auto run = [&](PhysicsWorld::BroadPhase phase) {
    emptyScene();
    take();
    physics().setBroadPhase(phase);
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 40; ++i)
      movers.push_back(box(fmt::format("M{}", i), {float(i % 8) - 4, float(i / 8) * 0.7f - 1.5f}, Body::None, true,
                           {0.3f + 0.05f * float(i % 5), 0.4f}));
    box("Far", {1e12f, 0}, Body::None, true);
    box("Lost", {std::nanf(""), 0}, Body::None, true);
    box("Floor", {0, -3}, Body::None, true, {30, 1});
    box("EdgeA", {0, 5}, Body::None, true);  // touching, edge on edge
    box("EdgeB", {1, 5}, Body::None, true);
    Lines all;
    for (int s = 0; s < 50; ++s) {
      for (std::size_t i = 0; i < movers.size(); ++i) {
        Vec3 p = movers[i]->transform().position();
        p.x += (i % 2 ? 0.09f : -0.07f);
        p.y += (i % 3 == 0 ? -0.05f : 0.0f);
        movers[i]->transform().setPosition(p);
      }
      step();
      for (std::string& line : take()) all.push_back(std::to_string(s) + " " + line);
    }
    return all;
  };
  const Lines sweep = run(PhysicsWorld::BroadPhase::Sweep);
  const Lines grid = run(PhysicsWorld::BroadPhase::Grid);
  EXPECT_EQ(sweep, grid);
  EXPECT_GT(std::count_if(sweep.begin(), sweep.end(), [](const std::string& l) { return l.find(".exit(") != l.npos; }),
            20)
      << "the boxes should part again";
}

INSTANTIATE_TEST_SUITE_P(EachBroadPhase, CrowdTest,
                         ::testing::Values(PhysicsWorld::BroadPhase::Auto, PhysicsWorld::BroadPhase::Sweep,
                                           PhysicsWorld::BroadPhase::Grid));

}  // namespace eng::test
