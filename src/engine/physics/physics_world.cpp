#include "engine/physics/physics_world.h"

#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>
#include <unordered_map>

// Box2D times the parts of every step for its profile, about twenty clock reads a
// step, and we never read the profile: in a level those reads cost more than the
// step itself. Its own calls reach the timer through the dynamic linker, so these
// definitions stand in for the library's (a static Box2D would refuse them at link time).
#if defined(__linux__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif

namespace eng {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultFriction = 0.4f;

bool gWarnedNoWorld = false;
void resetWarnings() { gWarnedNoWorld = false; }
const bool kWarningsRegistered = ClassState::add(&resetWarnings);

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType2D t) {
  switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool near(float a, float b) { return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a)); }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

namespace detail {

struct BodyRec {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  std::size_t index = 0;
  // The transform pose last taken over or written back, so that only the
  // game's own moves count as teleports.
  Vec2 syncedPos;
  float syncedAngleDeg = 0;
  // The body's pose before the step, to tell whether the step moved it.
  b2Vec2 prePos{0, 0};
  float preAngle = 0;
  bool massDirty = true;
};

// The shape a solid fixture was built with, in its body's frame.
struct FixtureKey {
  WorldShape2D::Kind kind = WorldShape2D::Kind::Box;
  Vec2 halfExtents;
  float radius = 0;
  Vec2 center;
  float angle = 0;
  bool same(const FixtureKey& o) const {
    return kind == o.kind && near(halfExtents.x, o.halfExtents.x) && near(halfExtents.y, o.halfExtents.y) &&
           near(radius, o.radius) && near(center.x, o.center.x) && near(center.y, o.center.y) &&
           near(angle, o.angle);
  }
};

struct ColliderRec {
  Collider2D* collider = nullptr;
  std::uint32_t id = 0;  // order of joining; never reused
  std::size_t index = 0;

  // Query geometry, world space.
  WorldShape2D shape;
  b2PolygonShape box;
  b2CircleShape circle;
  b2Transform xf;
  b2AABB aabb{{0, 0}, {0, 0}};
  bool axisAligned = true;
  bool placed = false;  // has a finite shape
  bool live = false;    // takes part in this step (not waiting to be destroyed)
  bool trigger = false;
  bool warnedInvalid = false;
  int layer = 0;
  const SceneObject* object = nullptr;
  // The contact hooks the object's components override, as of its component list's
  // version `hooksVersion`: a crowd's stays mostly reach nobody.
  std::uint8_t hooks = 0;
  std::uint32_t hooksVersion = ~0u;
  const BodyRec* attached = nullptr;
  std::uint32_t attachedVersion = ~0u;

  // Solid simulation.
  b2Fixture* fixture = nullptr;
  b2Body* fixtureBody = nullptr;
  b2Body* ownBody = nullptr;  // static body of a solid collider without a Rigidbody2D
  FixtureKey fixtureKey;
  int fixtureLayer = 0;

  const b2Shape* queryShape() const {
    return shape.kind == WorldShape2D::Kind::Circle ? static_cast<const b2Shape*>(&circle) : &box;
  }
  bool isCircle() const { return shape.kind == WorldShape2D::Kind::Circle; }
};

}  // namespace detail

using detail::BodyRec;
using detail::ColliderRec;

namespace {

ColliderRec* recOf(b2Fixture* f) { return reinterpret_cast<ColliderRec*>(f->GetUserData().pointer); }

std::uint64_t pairKey(const ColliderRec& a, const ColliderRec& b) {
  std::uint32_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// Exact overlap of two placed query shapes whose boxes already overlap.
bool shapesOverlap(const ColliderRec& a, const ColliderRec& b) {
  const bool ac = a.isCircle(), bc = b.isCircle();
  if (ac && bc) {
    float r = a.shape.radius + b.shape.radius;
    return (a.shape.center - b.shape.center).sqrLength() <= r * r;
  }
  if (!ac && !bc && a.axisAligned && b.axisAligned) return true;
  if (ac != bc) {
    const ColliderRec& c = ac ? a : b;
    const ColliderRec& x = ac ? b : a;
    if (x.axisAligned) {
      Vec2 p{std::clamp(c.shape.center.x, x.aabb.lowerBound.x, x.aabb.upperBound.x),
             std::clamp(c.shape.center.y, x.aabb.lowerBound.y, x.aabb.upperBound.y)};
      return (p - c.shape.center).sqrLength() <= c.shape.radius * c.shape.radius;
    }
  }
  return b2TestOverlap(a.queryShape(), 0, b.queryShape(), 0, a.xf, b.xf);
}

}  // namespace

// Which layers meet, as Box2D asks before it makes a solid contact. Outside the
// unnamed namespace: the world's state holds one.
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const LayerMatrix& m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return matrix_.collides(recOf(a)->fixtureLayer, recOf(b)->fixtureLayer);
  }

 private:
  const LayerMatrix& matrix_;
};

// ---- the world's state -----------------------------------------------------------

struct PhysicsWorld::Impl {
  enum class PairKind : std::uint8_t { Trigger, Solid };
  enum class EventKind : std::uint8_t { Enter, Stay, Exit };

  struct ContactData {
    int count = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};
    Vec2 normal;    // from the older collider towards the newer one
    Vec2 velLo, velHi;  // each side's velocity at the first point
  };

  struct Pair {
    std::uint64_t key = 0;
    Collider2D* lo = nullptr;  // the older collider
    Collider2D* hi = nullptr;
    ColliderRec* recLo = nullptr;
    ColliderRec* recHi = nullptr;
    PairKind kind = PairKind::Trigger;
    std::uint64_t generation = 0;  // 0: ended outside diff(), dropped by the next one
    std::uint64_t seenStep = 0;
    bool enteredLo = false, enteredHi = false;
    ContactData data;
  };

  struct Found {
    std::uint64_t key;
    PairKind kind;
    ColliderRec* lo;
    ColliderRec* hi;
    ContactData data;
  };

  // Small, so that sorting a crowd's thousands of stays moves little memory.
  struct Event {
    EventKind kind;
    std::uint64_t key;
    std::uint64_t generation;
    Pair* pair;  // live pairs: in `pairs`; exits: in `ended`, which outlive their pair
  };
  struct FoundOrder {
    std::uint64_t key;
    std::uint32_t index;
  };

  Impl() : filter(matrix) {
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(true);
  }

  b2World world{b2Vec2(0, -9.81f)};
  LayerMatrix matrix;
  LayerFilter filter;
  std::uint32_t appliedMatrixVersion = 0;

  std::vector<std::unique_ptr<ColliderRec>> colliders;
  // Every collider's box as of the last trigger pass. Kept apart from the
  // records so that the pass runs through packed memory.
  struct BoxEntry {
    float minX, maxX, minY, maxY;
    ColliderRec* rec;
    bool active;   // live and placed
    bool trigger;
  };
  std::vector<BoxEntry> boxes;
  // The trigger pass's grid: one (cell, box) entry for every cell a box covers.
  struct CellEntry {
    std::uint64_t cell;
    std::uint32_t box;
  };
  std::vector<CellEntry> cellEntries;
  std::vector<CellEntry> sortedEntries;
  std::vector<std::uint32_t> cellStarts;
  std::vector<std::int32_t> firstCell;  // per box: its lowest cell column and row
  std::vector<std::uint32_t> wideBoxes;  // too big (or too far out) for the grid
  std::vector<std::uint32_t> sweepOrder;  // the sweep's boxes, by left edge
  BroadPhase broadPhase = BroadPhase::Auto;
  std::uint32_t bodiesVersion = 0;  // bumped whenever a body comes or goes
  // A box around every placed collider (never shrinks between steps).
  b2AABB extent{{0, 0}, {0, 0}};
  bool hasExtent = false;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<const SceneObject*, BodyRec*> bodyOf;
  // Contacts by key. A contact that ends outside diff() stays in place with generation 0
  // until the next diff(), so pointers into the list hold through a whole delivery.
  std::vector<Pair> pairs;
  std::vector<Pair> nextPairs;
  std::vector<FoundOrder> foundOrder;
  std::uint32_t nextId = 1;
  std::uint64_t nextGeneration = 1;
  std::uint64_t step = 0;

  std::vector<Found> found;
  std::vector<Event> events;
  std::vector<Pair> ended;  // this step's exits
  std::vector<Event> liveEvents;

  // -- bodies ------------------------------------------------------------------
  const BodyRec* bodyAbove(const SceneObject* o) const {
    if (bodyOf.empty()) return nullptr;
    for (; o; o = o->parent())
      if (auto it = bodyOf.find(o); it != bodyOf.end()) return it->second;
    return nullptr;
  }

  void createBody(BodyRec& r) {
    Rigidbody2D& rb = *r.rb;
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    float angle = t.eulerAngles().z;
    if (!finite(p) || !std::isfinite(angle)) {
      p = {};
      angle = 0;
    }
    b2BodyDef def;
    def.type = toB2(rb.bodyType_);
    def.position = {p.x, p.y};
    def.angle = angle * kDeg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    if (rb.bodyType_ != BodyType2D::Static) {
      def.linearVelocity = toB2(rb.velocity_);
      def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    }
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    def.awake = def.type == b2_dynamicBody || def.linearVelocity.LengthSquared() > 0 || def.angularVelocity != 0;
    r.body = world.CreateBody(&def);
    r.syncedPos = p.xy();
    r.syncedAngleDeg = angle;
    r.massDirty = true;
  }

  // Box2D solves every awake body on its own each step; a kinematic body that
  // neither moves by itself nor pushes anything may sleep through teleports.
  static void wake(b2Body& b) {
    if (b.GetType() == b2_staticBody) return;
    if (b.GetType() == b2_kinematicBody && !b.GetFixtureList() && b.GetLinearVelocity().LengthSquared() == 0 &&
        b.GetAngularVelocity() == 0)
      return;
    b.SetAwake(true);
  }

  void applySettings(BodyRec& r) {
    if (!r.body) return;
    Rigidbody2D& rb = *r.rb;
    b2BodyType type = toB2(rb.bodyType_);
    if (r.body->GetType() != type) r.body->SetType(type);
    r.body->SetGravityScale(rb.gravityScale_);
    r.body->SetLinearDamping(rb.drag_);
    r.body->SetAngularDamping(rb.angularDrag_);
    r.body->SetFixedRotation(rb.freezeRotation_);
    wake(*r.body);
    r.massDirty = true;
  }

  void applyMass(BodyRec& r) {
    r.massDirty = false;
    if (!r.body || r.body->GetType() != b2_dynamicBody) return;
    r.body->ResetMassData();
    b2MassData md;
    r.body->GetMassData(&md);
    const float mass = r.rb->mass_;
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    r.body->SetMassData(&md);
  }

  void markMassDirty(b2Body* body) {
    if (!body) return;
    if (auto* r = reinterpret_cast<BodyRec*>(body->GetUserData().pointer)) r->massDirty = true;
  }

  // Takes over poses the game set through transforms.
  void bodiesIn() {
    for (auto& up : bodies) {
      BodyRec& r = *up;
      if (!r.body) createBody(r);
      const Transform& t = r.rb->transform();
      Vec3 p = t.position();
      float angle = t.eulerAngles().z;
      if ((p.x != r.syncedPos.x || p.y != r.syncedPos.y || angle != r.syncedAngleDeg) && finite(p) &&
          std::isfinite(angle)) {
        r.body->SetTransform({p.x, p.y}, angle * kDeg2Rad);
        wake(*r.body);
        r.syncedPos = p.xy();
        r.syncedAngleDeg = angle;
      }
      r.prePos = r.body->GetPosition();
      r.preAngle = r.body->GetAngle();
    }
  }

  // Writes back the poses the step changed.
  void bodiesOut() {
    for (auto& up : bodies) {
      BodyRec& r = *up;
      if (!r.body || r.body->GetType() == b2_staticBody) continue;
      b2Vec2 p = r.body->GetPosition();
      float a = r.body->GetAngle();
      if (p == r.prePos && a == r.preAngle) continue;
      Transform& t = r.rb->transform();
      t.setPosition({p.x, p.y, t.position().z});
      if (a != r.preAngle) {
        Vec3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, r.syncedAngleDeg + (a - r.preAngle) * kRad2Deg});
      }
      // Read back, so that rounding through a parent's matrix is not taken for a move.
      r.syncedPos = t.position().xy();
      r.syncedAngleDeg = t.eulerAngles().z;
    }
  }

  // -- solid fixtures ------------------------------------------------------------
  void dropFixture(ColliderRec& c) {
    if (c.fixture) {
      c.fixtureBody->DestroyFixture(c.fixture);
      markMassDirty(c.fixtureBody);
    }
    c.fixture = nullptr;
    c.fixtureBody = nullptr;
  }

  void dropOwnBody(ColliderRec& c) {
    if (!c.ownBody) return;
    if (c.fixtureBody == c.ownBody) {
      c.fixture = nullptr;
      c.fixtureBody = nullptr;
    }
    world.DestroyBody(c.ownBody);
    c.ownBody = nullptr;
  }

  void solidsIn() {
    for (auto& up : colliders) {
      ColliderRec& c = *up;
      Collider2D& col = *c.collider;
      // Waiting to be destroyed: keep pushing as before until it leaves.
      if (!col.isActiveAndEnabled()) continue;
      if (col.isTrigger()) {
        dropFixture(c);
        dropOwnBody(c);
        continue;
      }
      WorldShape2D w = col.worldShape();
      if (!w.valid) {
        dropFixture(c);
        dropOwnBody(c);
        continue;
      }
      const BodyRec* br = col.object().parent() || c.attachedVersion != bodiesVersion ? bodyAbove(&col.object())
                                                                                     : c.attached;
      b2Body* target = nullptr;
      if (br && br->body) {
        dropOwnBody(c);
        target = br->body;
      } else {
        if (!c.ownBody) {
          b2BodyDef def;
          def.type = b2_staticBody;
          def.position = toB2(w.center);
          def.angle = w.angle;
          c.ownBody = world.CreateBody(&def);
        } else if (!(c.ownBody->GetPosition() == toB2(w.center)) || c.ownBody->GetAngle() != w.angle) {
          c.ownBody->SetTransform(toB2(w.center), w.angle);
        }
        target = c.ownBody;
      }
      detail::FixtureKey key;
      key.kind = w.kind;
      key.halfExtents = w.halfExtents;
      key.radius = w.radius;
      if (target != c.ownBody) {
        key.center = fromB2(b2MulT(target->GetTransform(), toB2(w.center)));
        key.angle = w.angle - target->GetAngle();
      }
      const int layer = col.object().layer();
      if (c.fixture && c.fixtureBody == target && c.fixtureKey.same(key)) {
        if (layer != c.fixtureLayer) {
          c.fixtureLayer = layer;
          c.fixture->Refilter();
        }
        continue;
      }
      dropFixture(c);
      b2PolygonShape box;
      b2CircleShape circle;
      b2FixtureDef def;
      if (w.kind == WorldShape2D::Kind::Circle) {
        circle.m_p = toB2(key.center);
        circle.m_radius = key.radius;
        def.shape = &circle;
      } else {
        box.SetAsBox(key.halfExtents.x, key.halfExtents.y, toB2(key.center), key.angle);
        def.shape = &box;
      }
      def.density = 1;
      def.friction = kDefaultFriction;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
      c.fixtureLayer = layer;
      c.fixture = target->CreateFixture(&def);
      c.fixtureBody = target;
      c.fixtureKey = key;
      markMassDirty(target);
      wake(*target);
    }
  }

  void refilterAll() {
    for (auto& up : colliders)
      if (up->fixture) up->fixture->Refilter();
  }

  // -- query geometry -------------------------------------------------------------
  void growExtent(const b2AABB& box) {
    if (!hasExtent) extent = box;
    else extent.Combine(box);
    hasExtent = true;
  }

  void place(ColliderRec& c) {
    Collider2D& col = *c.collider;
    WorldShape2D w = col.worldShape();
    c.trigger = col.isTrigger();
    c.layer = col.object().layer();
    c.object = &col.object();
    // A root object's body can only change when a body comes or goes.
    if (c.object->parent() || c.attachedVersion != bodiesVersion) {
      c.attached = bodyAbove(c.object);
      c.attachedVersion = c.object->parent() ? ~0u : bodiesVersion;
    }
    if (!w.valid) {
      if (!c.warnedInvalid) {
        c.warnedInvalid = true;
        Log::warning("{} on '{}': its transform is not a finite number; it takes no part until it is",
                     col.typeName(), col.name());
      }
      c.placed = false;
      return;
    }
    const bool reshape = !c.placed || w.kind != c.shape.kind || w.halfExtents != c.shape.halfExtents ||
                         w.radius != c.shape.radius;
    c.shape = w;
    if (reshape) {
      if (w.kind == WorldShape2D::Kind::Circle) {
        c.circle.m_p.SetZero();
        c.circle.m_radius = w.radius;
      } else {
        c.box.SetAsBox(w.halfExtents.x, w.halfExtents.y);
        c.box.m_radius = 0;  // exact edges: no contact skin in queries
      }
    }
    const float cs = w.cosAngle, sn = w.sinAngle;
    c.xf.p = toB2(w.center);
    c.xf.q.c = cs;
    c.xf.q.s = sn;
    Vec2 ext = w.kind == WorldShape2D::Kind::Circle
                   ? Vec2{w.radius, w.radius}
                   : Vec2{std::fabs(cs) * w.halfExtents.x + std::fabs(sn) * w.halfExtents.y,
                          std::fabs(sn) * w.halfExtents.x + std::fabs(cs) * w.halfExtents.y};
    c.axisAligned = std::fabs(sn) < 1e-5f || std::fabs(cs) < 1e-5f;
    c.aabb.lowerBound = toB2(w.center - ext);
    c.aabb.upperBound = toB2(w.center + ext);
    c.placed = true;
    growExtent(c.aabb);
  }

  void placeAll() {
    hasExtent = false;
    for (auto& up : colliders) {
      ColliderRec& c = *up;
      c.live = c.collider->isActiveAndEnabled();
      if (c.live) place(c);
      else if (c.placed) growExtent(c.aabb);
    }
  }

  void refreshBoxes() {
    for (BoxEntry& e : boxes) {
      const ColliderRec& r = *e.rec;
      e.minX = r.aabb.lowerBound.x;
      e.maxX = r.aabb.upperBound.x;
      e.minY = r.aabb.lowerBound.y;
      e.maxY = r.aabb.upperBound.y;
      e.active = r.live && r.placed;
      e.trigger = r.trigger;
    }
  }

  // A pair of boxes that overlap, at least one a trigger: the exact test, then the pair.
  void testTriggerPair(const BoxEntry& ea, const BoxEntry& eb) {
    if (!(ea.trigger || eb.trigger) || eb.minX > ea.maxX || ea.minX > eb.maxX || eb.minY > ea.maxY ||
        ea.minY > eb.maxY)
      return;
    ColliderRec& a = *ea.rec;
    ColliderRec& b = *eb.rec;
    if (a.object == b.object || (a.attached && a.attached == b.attached)) return;
    if (!matrix.collides(a.layer, b.layer) || !shapesOverlap(a, b)) return;
    const bool aIsLo = a.id < b.id;
    found.push_back({pairKey(a, b), PairKind::Trigger, aIsLo ? &a : &b, aIsLo ? &b : &a, {}});
  }

  // -- contacts -----------------------------------------------------------------
  // A uniform grid: a side-scroller packs everything into one screen, so a
  // sweep along either axis meets nearly every box, while a grid tests only
  // boxes that share a cell. The cell is about twice the mean box, so most
  // boxes cover one to four cells; a pair is taken only in the first cell the
  // two share, so each is found once. Boxes over many cells are tested
  // against every box instead. Contacts are sorted by pair afterwards, so the
  // order pairs are found in changes nothing.
  // Up to this many colliders the sweep wins: it needs no cells and no sort by
  // cell, and few boxes rarely share an x range (bench/physics_bench.cpp).
  static constexpr std::size_t kSweepUpTo = 96;

  void findTriggers() {
    refreshBoxes();
    bool sweep = broadPhase == BroadPhase::Sweep;
    if (broadPhase == BroadPhase::Auto) {
      // Pools keep many colliders asleep; only the awake ones load the pass.
      std::size_t active = 0;
      for (const BoxEntry& e : boxes) active += e.active ? 1 : 0;
      sweep = active <= kSweepUpTo;
    }
    if (sweep) sweepTriggers();
    else gridTriggers();
  }

  // Boxes by left edge; each meets the ones that start before it ends. A box
  // without a finite edge is tested against every other box instead.
  void sweepTriggers() {
    const std::size_t n = boxes.size();
    sweepOrder.clear();
    wideBoxes.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const BoxEntry& e = boxes[i];
      if (!e.active) continue;
      if (std::isfinite(e.minX) && std::isfinite(e.maxX)) sweepOrder.push_back(std::uint32_t(i));
      else wideBoxes.push_back(std::uint32_t(i));
    }
    std::sort(sweepOrder.begin(), sweepOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
      return boxes[a].minX != boxes[b].minX ? boxes[a].minX < boxes[b].minX : a < b;
    });
    for (std::size_t i = 0; i < sweepOrder.size(); ++i) {
      const BoxEntry& a = boxes[sweepOrder[i]];
      for (std::size_t j = i + 1; j < sweepOrder.size() && boxes[sweepOrder[j]].minX <= a.maxX; ++j)
        testTriggerPair(a, boxes[sweepOrder[j]]);
    }
    testWideBoxes();
  }

  void gridTriggers() {
    constexpr std::int64_t kMaxCellsPerBox = 16;
    const std::size_t n = boxes.size();
    double sum = 0;
    std::size_t active = 0;
    for (const BoxEntry& e : boxes) {
      if (!e.active) continue;
      const float size = std::max(e.maxX - e.minX, e.maxY - e.minY);
      if (std::isfinite(size)) {
        sum += size;
        ++active;
      }
    }
    const float cell = std::max(active ? float(2 * sum / double(active)) : 1.0f, 1e-3f);
    const float inv = 1.0f / cell;

    cellEntries.clear();
    wideBoxes.clear();
    firstCell.assign(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      const BoxEntry& e = boxes[i];
      if (!e.active) continue;
      const double x0 = std::floor(double(e.minX) * inv), x1 = std::floor(double(e.maxX) * inv);
      const double y0 = std::floor(double(e.minY) * inv), y1 = std::floor(double(e.maxY) * inv);
      // Far out, huge or not a number: no cell index, checked against everything.
      if (!(std::fabs(x0) < 1e9 && std::fabs(x1) < 1e9 && std::fabs(y0) < 1e9 && std::fabs(y1) < 1e9) ||
          (x1 - x0 + 1) * (y1 - y0 + 1) > double(kMaxCellsPerBox)) {
        wideBoxes.push_back(std::uint32_t(i));
        continue;
      }
      const auto cx0 = std::int32_t(x0), cx1 = std::int32_t(x1), cy0 = std::int32_t(y0), cy1 = std::int32_t(y1);
      firstCell[2 * i] = cx0;
      firstCell[2 * i + 1] = cy0;
      for (std::int32_t cx = cx0; cx <= cx1; ++cx)
        for (std::int32_t cy = cy0; cy <= cy1; ++cy)
          cellEntries.push_back({cellKey(cx, cy), std::uint32_t(i)});
    }
    sortByCell();
    for (std::size_t r = 0; r < cellEntries.size();) {
      std::size_t end = r + 1;
      while (end < cellEntries.size() && cellEntries[end].cell == cellEntries[r].cell) ++end;
      const std::uint64_t here = cellEntries[r].cell;
      for (std::size_t i = r; i < end; ++i) {
        const std::uint32_t ia = cellEntries[i].box;
        for (std::size_t j = i + 1; j < end; ++j) {
          const std::uint32_t ib = cellEntries[j].box;
          const std::int32_t fx = std::max(firstCell[2 * ia], firstCell[2 * ib]);
          const std::int32_t fy = std::max(firstCell[2 * ia + 1], firstCell[2 * ib + 1]);
          if (cellKey(fx, fy) == here) testTriggerPair(boxes[ia], boxes[ib]);
        }
      }
      r = end;
    }
    testWideBoxes();
  }

  // The boxes no broad phase can place, against every active box.
  void testWideBoxes() {
    const std::size_t n = boxes.size();
    for (std::size_t w = 0; w < wideBoxes.size(); ++w) {
      const std::uint32_t iw = wideBoxes[w];
      for (std::size_t i = 0; i < n; ++i) {
        if (i == iw || !boxes[i].active) continue;
        // Two wide boxes meet once, from the first of them.
        if (std::find(wideBoxes.begin(), wideBoxes.begin() + std::ptrdiff_t(w), std::uint32_t(i)) !=
            wideBoxes.begin() + std::ptrdiff_t(w))
          continue;
        testTriggerPair(boxes[iw], boxes[i]);
      }
    }
  }

  // Entries grouped by cell, boxes in order within a cell. Boxes of one screen
  // cover a compact block of cells, so a counting sort over that block is
  // linear; a scattered crowd falls back to a comparison sort.
  void sortByCell() {
    if (cellEntries.empty()) return;
    std::int64_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
    for (const CellEntry& e : cellEntries) {
      const std::int64_t cx = std::int32_t(e.cell >> 32), cy = std::int32_t(std::uint32_t(e.cell));
      x0 = std::min(x0, cx);
      x1 = std::max(x1, cx);
      y0 = std::min(y0, cy);
      y1 = std::max(y1, cy);
    }
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w * h > 4 * std::int64_t(cellEntries.size()) + 4096) {
      std::sort(cellEntries.begin(), cellEntries.end(), [](const CellEntry& a, const CellEntry& b) {
        return a.cell != b.cell ? a.cell < b.cell : a.box < b.box;
      });
      return;
    }
    auto slot = [&](const CellEntry& e) {
      return std::size_t((std::int32_t(e.cell >> 32) - x0) * h + (std::int32_t(std::uint32_t(e.cell)) - y0));
    };
    cellStarts.assign(std::size_t(w * h) + 1, 0);
    for (const CellEntry& e : cellEntries) ++cellStarts[slot(e) + 1];
    for (std::size_t i = 1; i < cellStarts.size(); ++i) cellStarts[i] += cellStarts[i - 1];
    sortedEntries.resize(cellEntries.size());
    // Entries were made box by box, so this stable pass keeps boxes in order within a cell.
    for (const CellEntry& e : cellEntries) sortedEntries[cellStarts[slot(e)]++] = e;
    cellEntries.swap(sortedEntries);
  }

  static std::uint64_t cellKey(std::int32_t cx, std::int32_t cy) {
    return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
  }

  void findSolids() {
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
      if (!k->IsTouching() || !k->IsEnabled()) continue;
      ColliderRec* a = recOf(k->GetFixtureA());
      ColliderRec* b = recOf(k->GetFixtureB());
      if (!a->live || !b->live) continue;
      const bool aIsLo = a->id < b->id;
      Found f{pairKey(*a, *b), PairKind::Solid, aIsLo ? a : b, aIsLo ? b : a, {}};
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      const int n = k->GetManifold()->pointCount;
      f.data.count = n;
      f.data.normal = aIsLo ? fromB2(wm.normal) : -fromB2(wm.normal);
      for (int i = 0; i < n; ++i) {
        f.data.points[i] = fromB2(wm.points[i]);
        f.data.separations[i] = wm.separations[i];
      }
      b2Vec2 at = n > 0 ? wm.points[0] : k->GetFixtureA()->GetBody()->GetPosition();
      Vec2 va = fromB2(k->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
      Vec2 vb = fromB2(k->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at));
      f.data.velLo = aIsLo ? va : vb;
      f.data.velHi = aIsLo ? vb : va;
      found.push_back(f);
    }
  }

  // Merges this step's contacts, sorted by key, into the sorted list of the last
  // step's: exits first, then enters and stays, each in key order, with no lookups.
  void diff() {
    events.clear();
    liveEvents.clear();
    ended.clear();
    foundOrder.clear();
    for (std::size_t i = 0; i < found.size(); ++i) foundOrder.push_back({found[i].key, std::uint32_t(i)});
    std::sort(foundOrder.begin(), foundOrder.end(), [](const FoundOrder& a, const FoundOrder& b) {
      return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    // Events point into `ended` and `nextPairs`, so neither may move once they are taken.
    ended.reserve(pairs.size() + found.size());
    nextPairs.clear();
    nextPairs.reserve(pairs.size() + found.size());
    // A contact not found again ends, unless a side waits to be destroyed: then it is
    // frozen until it leaves at the end of the frame.
    auto unseen = [&](Pair& p) {
      if (p.generation == 0) return;
      if (!p.recLo->live || !p.recHi->live) {
        p.seenStep = step;
        nextPairs.push_back(p);
        return;
      }
      ended.push_back(p);
      events.push_back({EventKind::Exit, p.key, p.generation, &ended.back()});
    };
    std::size_t old = 0;
    for (const FoundOrder& fo : foundOrder) {
      const Found& f = found[fo.index];
      while (old < pairs.size() && pairs[old].key < f.key) unseen(pairs[old++]);
      Pair* p = nullptr;
      bool fresh = true;
      if (!nextPairs.empty() && nextPairs.back().key == f.key) {
        p = &nextPairs.back();
        fresh = false;
      } else if (old < pairs.size() && pairs[old].key == f.key) {
        Pair& was = pairs[old++];
        if (was.generation != 0) {
          nextPairs.push_back(was);
          p = &nextPairs.back();
          fresh = false;
        }
      }
      if (!fresh && p->kind != f.kind) {
        // A collider turned trigger or solid: the old contact ends, a new one starts.
        ended.push_back(*p);
        events.push_back({EventKind::Exit, f.key, p->generation, &ended.back()});
        fresh = true;
      }
      if (fresh) {
        if (!p) p = &nextPairs.emplace_back();
        *p = Pair{};
        p->key = f.key;
        p->lo = f.lo->collider;
        p->hi = f.hi->collider;
        p->recLo = f.lo;
        p->recHi = f.hi;
        p->kind = f.kind;
        p->generation = nextGeneration++;
        liveEvents.push_back({EventKind::Enter, f.key, p->generation, p});
      } else if (p->kind == PairKind::Trigger) {
        liveEvents.push_back({EventKind::Stay, f.key, p->generation, p});
      }
      p->seenStep = step;
      p->data = f.data;
    }
    while (old < pairs.size()) unseen(pairs[old++]);
    pairs.swap(nextPairs);
    events.insert(events.end(), liveEvents.begin(), liveEvents.end());
  }

  // -- delivery -----------------------------------------------------------------
  Pair* current(std::uint64_t key, std::uint64_t generation) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key && it->generation != 0 &&
                   (generation == 0 || it->generation == generation)
               ? &*it
               : nullptr;
  }

  static Collision2D collisionFor(const Pair& p, bool loSide, bool withPoints) {
    Collision2D c;
    c.own = loSide ? p.lo : p.hi;
    c.other = loSide ? p.hi : p.lo;
    c.ownBody = c.own->attachedRigidbody();
    c.otherBody = c.other->attachedRigidbody();
    c.relativeVelocity = loSide ? p.data.velHi - p.data.velLo : p.data.velLo - p.data.velHi;
    if (withPoints) {
      c.contactCount = p.data.count;
      // The stored normal points from the older collider to the newer one.
      const Vec2 n = loSide ? -p.data.normal : p.data.normal;
      for (int i = 0; i < p.data.count; ++i) c.contacts[static_cast<std::size_t>(i)] = {p.data.points[i], n, p.data.separations[i]};
    }
    return c;
  }

  static void call(Component& comp, EventKind kind, PairKind pairKind, Collider2D& other, const Collision2D* hit) {
    if (pairKind == PairKind::Trigger) {
      if (kind == EventKind::Enter) comp.onTriggerEnter(other);
      else if (kind == EventKind::Stay) comp.onTriggerStay(other);
      else comp.onTriggerExit(other);
    } else {
      if (kind == EventKind::Enter) comp.onContactEnter(*hit);
      else if (kind == EventKind::Exit) comp.onContactExit(*hit);
    }
  }

  // The hook a component must override to hear this event (0: none has one).
  static std::uint8_t hookFor(EventKind kind, PairKind pairKind) {
    if (pairKind == PairKind::Trigger)
      return kind == EventKind::Enter  ? ComponentType::kTriggerEnter
             : kind == EventKind::Stay ? ComponentType::kTriggerStay
                                       : ComponentType::kTriggerExit;
    return kind == EventKind::Enter ? ComponentType::kContactEnter
           : kind == EventKind::Exit ? ComponentType::kContactExit
                                     : 0;
  }

  static bool receives(const SceneObject& o) { return o.activeInHierarchy() && !o.destroyPending(); }

  // The event's pair while it lasts; null once it has ended.
  static Pair* live(const Event& e) { return e.pair->generation == e.generation ? e.pair : nullptr; }

  // What the components of a collider's object listen for, worked out again only
  // when its component list changed (a collider never changes object).
  std::uint8_t hooksOf(ColliderRec& r) const {
    if (r.hooksVersion != r.object->componentsVersion()) {
      r.hooks = 0;
      for (std::size_t i = 0; i < r.object->componentCount(); ++i)
        r.hooks |= r.object->component(i)->type().contactHooks;
      r.hooksVersion = r.object->componentsVersion();
    }
    return r.hooks;
  }

  // Enter or stay for one side; stops when the contact ends inside a call.
  // Components without the hook are passed over: most of a crowd's stays reach nobody.
  void deliverLive(const Event& e, bool loSide) {
    Pair* p = live(e);
    if (!p) return;
    ColliderRec& rec = loSide ? *p->recLo : *p->recHi;
    const std::uint8_t hook = hookFor(e.kind, p->kind);
    // A stay nobody listens to changes nothing: most of a crowd's contacts.
    if (e.kind != EventKind::Enter && !(hook & hooksOf(rec))) return;
    if (!p->lo->isOn() || !p->hi->isOn()) return;
    Collider2D& self = loSide ? *p->lo : *p->hi;
    Collider2D& other = loSide ? *p->hi : *p->lo;
    SceneObject& o = self.object();
    if (!receives(o)) return;
    if (e.kind == EventKind::Enter) (loSide ? p->enteredLo : p->enteredHi) = true;
    const PairKind pk = p->kind;
    if (!(hook & hooksOf(rec))) return;
    Collision2D hit;
    bool hitMade = false;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      Component* comp = o.component(i);
      if (!(comp->type().contactHooks & hook) || comp->lifecycle().destroyPending) continue;
      if (pk == PairKind::Solid && !hitMade) {
        hit = collisionFor(*p, loSide, true);
        hitMade = true;
      }
      call(*comp, e.kind, pk, other, &hit);
      if (!live(e) || !receives(o)) return;
    }
  }

  // Exits reach each side that heard the enter and can still receive.
  static void deliverExit(const Pair& p) {
    for (bool loSide : {true, false}) {
      if (!(loSide ? p.enteredLo : p.enteredHi)) continue;
      Collider2D& self = loSide ? *p.lo : *p.hi;
      Collider2D& other = loSide ? *p.hi : *p.lo;
      SceneObject& o = self.object();
      if (!receives(o)) continue;
      Collision2D hit;
      if (p.kind == PairKind::Solid) hit = collisionFor(p, loSide, false);
      const std::uint8_t hook = hookFor(EventKind::Exit, p.kind);
      for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* comp = o.component(i);
        if (!(comp->type().contactHooks & hook) || comp->lifecycle().destroyPending) continue;
        call(*comp, EventKind::Exit, p.kind, other, &hit);
        if (!receives(o)) break;
      }
    }
  }

  // Handlers may end contacts while this runs (their exits go out at once and
  // the events of ended contacts are skipped); nothing else touches the list.
  void deliver() {
    for (const Event& e : events) {
      if (e.kind == EventKind::Exit) {
        deliverExit(*e.pair);
      } else {
        deliverLive(e, true);
        deliverLive(e, false);
      }
    }
  }
};

// ---- hits ------------------------------------------------------------------------

SceneObject* RaycastHit2D::object() const { return collider ? &collider->object() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// ---- PhysicsWorld ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not call back into it.
  for (auto& c : impl_->colliders) {
    c->collider->world_ = nullptr;
    c->collider->rec_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    b->rb->world_ = nullptr;
    b->rb->rec_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->system<PhysicsWorld>() : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
  impl_->world.SetGravity(toB2(g));
  for (auto& b : impl_->bodies)
    if (b->body) b->body->SetAwake(true);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) { impl_->matrix.setIgnore(a, b, ignore); }
bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const { return !impl_->matrix.collides(a, b); }
const LayerMatrix& PhysicsWorld::layerMatrix() const { return impl_->matrix; }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
void PhysicsWorld::setBroadPhase(BroadPhase b) { impl_->broadPhase = b; }

bool PhysicsWorld::isTouching(const Collider2D& a, const Collider2D& b) const {
  if (!a.rec_ || !b.rec_ || a.world_ != this || b.world_ != this) return false;
  return impl_->current(pairKey(*a.rec_, *b.rec_), 0) != nullptr;
}

void PhysicsWorld::physicsStep(float step) {
  Impl& m = *impl_;
  ++m.step;
  m.bodiesIn();
  m.solidsIn();
  if (m.appliedMatrixVersion != m.matrix.version()) {
    m.appliedMatrixVersion = m.matrix.version();
    m.refilterAll();
  }
  bool anyAwake = false;
  for (auto& b : m.bodies) {
    if (b->massDirty) m.applyMass(*b);
    anyAwake = anyAwake || (b->body && b->body->GetType() != b2_staticBody && b->body->IsAwake());
  }
  // With every body asleep a step moves nothing, yet Box2D still reads the
  // clock several times in it; most of a level's steps are such steps.
  if (anyAwake) m.world.Step(step, kVelocityIterations, kPositionIterations);
  m.bodiesOut();
  m.placeAll();
  m.found.clear();
  m.findTriggers();
  m.findSolids();
  m.diff();
  m.deliver();
}

void PhysicsWorld::syncTransforms() {
  for (auto& up : impl_->colliders)
    if (up->collider->isActiveAndEnabled()) impl_->place(*up);
}

// ---- membership ------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
  Impl& m = *impl_;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->id = m.nextId++;
  rec->index = m.colliders.size();
  rec->live = true;
  c.world_ = this;
  c.rec_ = rec.get();
  // Placed at once, so queries see it before the next step.
  m.place(*rec);
  m.boxes.push_back({0, 0, 0, 0, rec.get(), false, false});
  m.colliders.push_back(std::move(rec));
}

void PhysicsWorld::placeCollider(Collider2D& c) {
  if (c.rec_ && c.isActiveAndEnabled()) impl_->place(*c.rec_);
}

void PhysicsWorld::removeCollider(Collider2D& c, bool deliverExits) {
  Impl& m = *impl_;
  ColliderRec* r = c.rec_;
  if (!r) return;
  std::vector<Impl::Pair> ended;
  for (Impl::Pair& p : m.pairs)
    if (p.generation != 0 && (p.recLo == r || p.recHi == r)) {
      ended.push_back(p);
      p.generation = 0;  // dropped by the next diff; pointers to it stay good until then
    }
  m.boxes.erase(std::find_if(m.boxes.begin(), m.boxes.end(), [r](const Impl::BoxEntry& e) { return e.rec == r; }));
  m.dropFixture(*r);
  m.dropOwnBody(*r);
  c.rec_ = nullptr;
  const std::size_t i = r->index;
  if (i + 1 != m.colliders.size()) {
    m.colliders[i] = std::move(m.colliders.back());
    m.colliders[i]->index = i;
  }
  m.colliders.pop_back();  // frees r
  if (!deliverExits) return;
  std::sort(ended.begin(), ended.end(), [](const Impl::Pair& a, const Impl::Pair& b) {
    return a.generation < b.generation;
  });
  for (const Impl::Pair& p : ended) Impl::deliverExit(p);
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  Impl& m = *impl_;
  const SceneObject* o = &rb.object();
  if (m.bodyOf.count(o)) {
    Log::warning("'{}' has more than one Rigidbody2D; only the first one moves it", rb.name());
    return;
  }
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->index = m.bodies.size();
  rb.world_ = this;
  rb.rec_ = rec.get();
  m.bodyOf[o] = rec.get();
  ++m.bodiesVersion;
  // The body itself is made at the next step, where the transform is final.
  m.bodies.push_back(std::move(rec));
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  Impl& m = *impl_;
  BodyRec* r = rb.rec_;
  if (!r) return;
  if (r->body) {
    rb.velocity_ = fromB2(r->body->GetLinearVelocity());
    rb.angularVelocity_ = r->body->GetAngularVelocity() * kRad2Deg;
    for (auto& c : m.colliders)
      if (c->fixtureBody == r->body) {
        c->fixture = nullptr;
        c->fixtureBody = nullptr;
      }
    m.world.DestroyBody(r->body);
  }
  for (auto& c : m.colliders)
    if (c->attached == r) c->attached = nullptr;
  m.bodyOf.erase(&rb.object());
  ++m.bodiesVersion;
  rb.rec_ = nullptr;
  const std::size_t i = r->index;
  if (i + 1 != m.bodies.size()) {
    m.bodies[i] = std::move(m.bodies.back());
    m.bodies[i]->index = i;
  }
  m.bodies.pop_back();
}

void PhysicsWorld::bodyChanged(Rigidbody2D& rb) {
  if (rb.rec_) impl_->applySettings(*rb.rec_);
}

Vec2 PhysicsWorld::bodyVelocity(const Rigidbody2D& rb) const {
  return rb.rec_ && rb.rec_->body ? fromB2(rb.rec_->body->GetLinearVelocity()) : rb.velocity_;
}

void PhysicsWorld::setBodyVelocity(Rigidbody2D& rb, Vec2 v) {
  if (!rb.rec_ || !rb.rec_->body) return;
  if (rb.rec_->body->GetType() == b2_staticBody) return;
  rb.rec_->body->SetLinearVelocity(toB2(v));
  if (v.sqrLength() > 0) rb.rec_->body->SetAwake(true);
}

float PhysicsWorld::bodyAngularVelocity(const Rigidbody2D& rb) const {
  return rb.rec_ && rb.rec_->body ? rb.rec_->body->GetAngularVelocity() * kRad2Deg : rb.angularVelocity_;
}

void PhysicsWorld::setBodyAngularVelocity(Rigidbody2D& rb, float degreesPerSecond) {
  if (!rb.rec_ || !rb.rec_->body || rb.rec_->body->GetType() == b2_staticBody) return;
  rb.rec_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  if (degreesPerSecond != 0) rb.rec_->body->SetAwake(true);
}

void PhysicsWorld::applyToBody(Rigidbody2D& rb, Vec2 amount, bool impulse) {
  if (!rb.rec_ || !rb.rec_->body) return;
  if (impulse)
    rb.rec_->body->ApplyLinearImpulseToCenter(toB2(amount), true);
  else
    rb.rec_->body->ApplyForceToCenter(toB2(amount), true);
}

Vec2 PhysicsWorld::bodyPosition(const Rigidbody2D& rb) const {
  return rb.rec_ && rb.rec_->body ? fromB2(rb.rec_->body->GetPosition()) : rb.transform().position().xy();
}

// ---- queries ---------------------------------------------------------------------

namespace {
bool contains(const b2AABB& box, b2Vec2 p) {
  return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// Slab test: does the segment from `origin` along the unit direction (given
// by its inverse) within `length` meet the box?
bool rayMeetsBox(Vec2 origin, Vec2 inverse, float length, const b2AABB& box) {
  float t0 = 0, t1 = length;
  const float lo[2] = {box.lowerBound.x, box.lowerBound.y}, hi[2] = {box.upperBound.x, box.upperBound.y};
  const float o[2] = {origin.x, origin.y}, inv[2] = {inverse.x, inverse.y};
  for (int k = 0; k < 2; ++k) {
    if (std::isinf(inv[k])) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) * inv[k], b = (hi[k] - o[k]) * inv[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool takesQueries(const ColliderRec& r, LayerMask mask) {
  return r.placed && r.collider->isActiveAndEnabled() && mask.contains(r.collider->object().layer());
}

struct Hit {
  OverlapHit2D hit;
  std::uint32_t id;
};

std::vector<OverlapHit2D> sorted(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return a.hit.z != b.hit.z ? a.hit.z < b.hit.z : a.id < b.id;
  });
  std::vector<OverlapHit2D> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.hit);
  return out;
}
}  // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  RaycastHit2D hit;
  const Impl& m = *impl_;
  const Vec2 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;

  // An unlimited ray only needs to reach past the farthest collider; keeping
  // it short keeps the hit point precise.
  float length = distance;
  if (!std::isfinite(length)) {
    const b2AABB& box = m.extent;
    float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
    float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
    length = std::sqrt(dx * dx + dy * dy) + 1.0f;
  }

  b2RayCastInput in;
  in.p1 = toB2(origin);
  in.p2 = toB2(origin + dir * length);
  in.maxFraction = 1;
  const ColliderRec* best = nullptr;
  float bestFraction = 2;
  Vec2 normal;
  const Vec2 inverse{dir.x != 0 ? 1 / dir.x : kUnlimitedDistance, dir.y != 0 ? 1 / dir.y : kUnlimitedDistance};
  for (const auto& up : m.colliders) {
    const ColliderRec& r = *up;
    if (!r.placed) continue;
    const bool startsInBox = contains(r.aabb, in.p1);
    if (!startsInBox && !rayMeetsBox(origin, inverse, std::min(length, bestFraction * length), r.aabb)) continue;
    if (!takesQueries(r, mask)) continue;
    float fraction;
    Vec2 n;
    const b2Shape* shape = r.queryShape();
    if (startsInBox && shape->TestPoint(r.xf, in.p1)) {
      // Starting inside counts as a hit where the ray starts.
      fraction = 0;
      n = -dir;
    } else {
      b2RayCastOutput out;
      if (length <= 0 || !shape->RayCast(&out, in, r.xf, 0)) continue;
      fraction = out.fraction;
      n = fromB2(out.normal);
    }
    if (fraction < bestFraction || (fraction == bestFraction && r.id < best->id)) {
      best = &r;
      bestFraction = fraction;
      normal = n;
    }
  }
  if (!best) return hit;
  hit.collider = best->collider;
  hit.distance = bestFraction * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = normal;
  return hit;
}

std::vector<OverlapHit2D> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
  std::vector<Hit> hits;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  const b2Vec2 p = toB2(point);
  for (const auto& up : impl_->colliders) {
    const ColliderRec& r = *up;
    if (!takesQueries(r, mask)) continue;
    if (p.x < r.aabb.lowerBound.x || p.x > r.aabb.upperBound.x || p.y < r.aabb.lowerBound.y ||
        p.y > r.aabb.upperBound.y)
      continue;
    if (r.queryShape()->TestPoint(r.xf, p)) hits.push_back({{r.collider, r.shape.z}, r.id});
  }
  return sorted(hits);
}

std::vector<OverlapHit2D> PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) const {
  std::vector<Hit> hits;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angleDegrees))
    return {};
  // The probe is a collider of its own kind, so the same overlap test applies.
  ColliderRec probe;
  probe.shape.kind = WorldShape2D::Kind::Box;
  probe.shape.center = center;
  probe.shape.halfExtents = {std::max(std::fabs(size.x) * 0.5f, 1e-6f), std::max(std::fabs(size.y) * 0.5f, 1e-6f)};
  probe.shape.angle = angleDegrees * kDeg2Rad;
  probe.box.SetAsBox(probe.shape.halfExtents.x, probe.shape.halfExtents.y);
  probe.box.m_radius = 0;
  const float cs = std::cos(probe.shape.angle), sn = std::sin(probe.shape.angle);
  probe.xf.p = toB2(center);
  probe.xf.q.c = cs;
  probe.xf.q.s = sn;
  probe.axisAligned = std::fabs(sn) < 1e-5f || std::fabs(cs) < 1e-5f;
  Vec2 ext{std::fabs(cs) * probe.shape.halfExtents.x + std::fabs(sn) * probe.shape.halfExtents.y,
           std::fabs(sn) * probe.shape.halfExtents.x + std::fabs(cs) * probe.shape.halfExtents.y};
  probe.aabb.lowerBound = toB2(center - ext);
  probe.aabb.upperBound = toB2(center + ext);
  for (const auto& up : impl_->colliders) {
    const ColliderRec& r = *up;
    if (takesQueries(r, mask) && b2TestOverlap(r.aabb, probe.aabb) && shapesOverlap(probe, r))
      hits.push_back({{r.collider, r.shape.z}, r.id});
  }
  return sorted(hits);
}

// ---- shortcuts -------------------------------------------------------------------

namespace {
PhysicsWorld* worldOrWarn() {
  PhysicsWorld* w = PhysicsWorld::find();
  if (!w && !gWarnedNoWorld) {
    gWarnedNoWorld = true;
    Log::warning("Physics2D: no physics world is installed; queries find nothing");
  }
  return w;
}
}  // namespace

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  PhysicsWorld* w = worldOrWarn();
  return w ? w->raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

std::vector<OverlapHit2D> Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
  PhysicsWorld* w = worldOrWarn();
  return w ? w->overlapPoint(point, mask) : std::vector<OverlapHit2D>{};
}

std::vector<OverlapHit2D> Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
  PhysicsWorld* w = worldOrWarn();
  return w ? w->overlapBox(center, size, angleDegrees, mask) : std::vector<OverlapHit2D>{};
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = worldOrWarn()) w->ignoreLayerCollision(a, b, ignore);
}

Vec2 Physics2D::gravity() {
  PhysicsWorld* w = worldOrWarn();
  return w ? w->gravity() : Vec2{};
}

void Physics2D::setGravity(Vec2 gravity) {
  if (PhysicsWorld* w = worldOrWarn()) w->setGravity(gravity);
}

// ---- installation ----------------------------------------------------------------

void registerPhysicsComponents(ComponentRegistry& registry) {
  registry.add<BoxCollider2D>();
  registry.add<CircleCollider2D>();
  registry.add<Rigidbody2D>();
}

PhysicsWorld& installPhysics(Engine& engine) {
  registerPhysicsComponents(engine.registry());
  if (PhysicsWorld* w = engine.system<PhysicsWorld>()) return *w;
  PhysicsWorld* w = engine.addSystem(std::make_unique<PhysicsWorld>());
  // Objects that went live before physics was installed join now.
  std::vector<Component*> waiting;
  engine.forEachActiveObject([&](SceneObject* o) {
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
      Component* c = o->component(i);
      if (c->lifecycle().enableCalled && (dynamic_cast<Rigidbody2D*>(c) || dynamic_cast<Collider2D*>(c)))
        waiting.push_back(c);
    }
  });
  for (Component* c : waiting) c->onEnable();
  return *w;
}

}  // namespace eng
