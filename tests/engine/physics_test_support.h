#pragma once
// Shared by the physics tests: objects with colliders and bodies, and a
// component that writes down every contact call it gets.

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace eng::test {

using Lines = std::vector<std::string>;

// Writes "Name.enter(Other)" and the like to a shared log.
class ContactRecorder : public Component {
  STARLANE_COMPONENT(ContactRecorder, Component)
 public:
  static Lines& log() {
    static Lines lines;
    return lines;
  }
  void onTriggerEnter(Collider2D& o) override { write("enter", o); }
  void onTriggerStay(Collider2D& o) override { write("stay", o); }
  void onTriggerExit(Collider2D& o) override { write("exit", o); }
  void onContactEnter(const Collision2D& c) override {
    lastContact = c;
    write("contact", *c.other);
  }
  void onContactExit(const Collision2D& c) override {
    lastContact = c;
    write("uncontact", *c.other);
  }
  Collision2D lastContact;

 private:
  void write(const char* what, Collider2D& o) { log().push_back(name() + "." + what + "(" + o.name() + ")"); }
};

enum class Body { None, Static, Kinematic, Dynamic };

class PhysicsTest : public EngineTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineTest::SetUp();
    world_ = &installPhysics(engine());
    emptyScene();
    ContactRecorder::log().clear();
  }

  PhysicsWorld& physics() { return *world_; }

  // Frames of exactly one physics step each.
  void step(int steps = 1) { tick(steps, kStep); }

  // The contact calls so far; clears the log.
  static Lines take() {
    Lines out = std::move(ContactRecorder::log());
    ContactRecorder::log().clear();
    return out;
  }

  static Rigidbody2D* addBody(SceneObject* o, Body body) {
    if (body == Body::None) return nullptr;
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setBodyType(body == Body::Static      ? BodyType2D::Static
                    : body == Body::Kinematic ? BodyType2D::Kinematic
                                              : BodyType2D::Dynamic);
    return rb;
  }

  // A live object with a box collider and a recorder, placed before the
  // collider joins.
  SceneObject* box(const std::string& name, Vec2 pos, Body body = Body::None, bool trigger = false,
                   Vec2 size = {1, 1}, int layer = 0) {
    SceneObject* o = World::createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(pos);
    addBody(o, body);
    auto* c = o->addComponent<BoxCollider2D>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    o->addComponent<ContactRecorder>();
    return o;
  }

  SceneObject* circle(const std::string& name, Vec2 pos, float radius, Body body = Body::None, bool trigger = false) {
    SceneObject* o = World::createObject(name);
    o->transform().setPosition(pos);
    addBody(o, body);
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(radius);
    c->setIsTrigger(trigger);
    o->addComponent<ContactRecorder>();
    return o;
  }

 private:
  PhysicsWorld* world_ = nullptr;
};

}  // namespace eng::test
