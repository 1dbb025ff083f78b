// Messages by name: handlers per class, inherited and overridable, argument
// conversions, and the three ways of sending.

#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace eng::test {
namespace {

// Handlers of both component types append to this one log in the order they run, so a test can
// compare the whole sequence of calls, not just their number.
struct Received {
  std::vector<std::string> calls;
};
Received gGot;

class Base : public Component {
  STARLANE_COMPONENT(Base, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  // The amount is multiplied by ten and cut to an int, so one decimal survives in the text: 5
  // gives "50" and 2.5 gives "25".
  virtual void Hit(float amount) { gGot.calls.push_back("Base.Hit " + std::to_string(static_cast<int>(amount * 10))); }
  void Ping() { gGot.calls.push_back(name() + ".Ping"); }
  void Named(std::string text) { gGot.calls.push_back("Named " + text); }
  // A null object is an expected input here: an argument that names no object arrives as null and
  // is logged as "none".
  void Who(SceneObject* o) { gGot.calls.push_back(std::string("Who ") + (o ? o->name() : "none")); }
};
STARLANE_MESSAGES(Base, STARLANE_MSG(Hit), STARLANE_MSG(Ping), STARLANE_MSG(Named), STARLANE_MSG(Who))

class Derived : public Base {
  STARLANE_COMPONENT(Derived, Base)
  STARLANE_MESSAGE_TABLE()
 public:
  void Hit(float amount) override {
    gGot.calls.push_back("Derived.Hit " + std::to_string(static_cast<int>(amount * 10)));
  }
  void Ping2() { gGot.calls.push_back("Derived.Ping2"); }
  Routine Later() {
    gGot.calls.push_back("Later.begin");
    co_await nextFrame();
    gGot.calls.push_back("Later.end");
  }
};
// Base::Ping is not virtual, so it is this table entry under the same name that shadows it. Hit is
// not listed: the override is reached through Base's entry and virtual dispatch.
STARLANE_MESSAGES(Derived, STARLANE_MSG_AS("Ping", &Derived::Ping2), STARLANE_MSG(Later))

class MessagesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is global and outlives each test, so old calls would otherwise show up in the next
    // comparison.
    gGot.calls.clear();
    emptyScene();
  }
};

TEST_F(MessagesTest, IntReachesFloatHandlerAndOverridesApply) {
  SceneObject* o = World::createObject("o");
  o->addComponent<Base>();
  o->addComponent<Derived>();
  o->sendMessage("Hit", 5);  // an int damage reaches a float handler
  // Both components receive the one message, in the order they were added.
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"Base.Hit 50", "Derived.Hit 50"}));
}

TEST_F(MessagesTest, DerivedTableShadowsBaseAndFallsBackForOtherNames) {
  SceneObject* o = World::createObject("o");
  o->addComponent<Derived>();
  o->sendMessage("Ping");
  o->sendMessage("Named", std::string("x"));
  // "Ping" stops at the Derived entry, and Base.Ping does not run as well. "Named" is missing from
  // that table and is found in Base's.
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"Derived.Ping2", "Named x"}));
}

TEST_F(MessagesTest, ArgumentsThatDoNotFitReadAsDefaults) {
  SceneObject* o = World::createObject("o");
  o->addComponent<Base>();
  // The text cannot become a float, so Hit runs with 0 rather than being skipped.
  o->sendMessage("Hit", std::string("lots"));
  o->sendMessage("Who", o->getComponent<Base>());  // a component argument gives its object
  o->sendMessage("Who", 3);
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"Base.Hit 0", "Who o", "Who none"}));
}

// A content mistake (a text where a number is due, a forgotten argument) is
// named once per receiver class and message; what the game relies on is not.
TEST_F(MessagesTest, AnArgumentThatCannotServeItsHandlerIsWarnedAboutOnce) {
  struct Case {
    const char* message;
    Arg arg;
    const char* warning;  // empty: none
  };
  SceneObject* o = World::createObject("Ship");
  o->addComponent<Base>();
  // Order matters, because a warning is given once per class and message. Each message has its
  // fitting arguments first and then a single bad one, which also shows that good sends do not use
  // up the warning.
  const Case cases[] = {
      {"Hit", 5, ""},      // an int serves a float
      {"Hit", 2.5f, ""},
      {"Ping", 7, ""},     // an extra argument is dropped
      {"Who", o, ""},
      {"Who", o->getComponent<Base>(), ""},
      {"Named", std::string("x"), ""},
      {"Hit", std::string("lots"), "message \"Hit\" to Base on \"Ship\": its argument (a text) cannot serve"},
      {"Named", 3, "message \"Named\" to Base on \"Ship\": its argument (an int) cannot serve"},
      {"Who", Arg{}, "message \"Who\" to Base on \"Ship\": its argument (nothing) cannot serve"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count covers this send alone.
    LogCapture log;
    o->sendMessage(c.message, c.arg);
    if (*c.warning) {
      ASSERT_EQ(log.lines.size(), 1u) << c.message;
      EXPECT_NE(log.lines[0].find(c.warning), std::string::npos) << log.lines[0];
    } else {
      // The streamed text is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(log.lines.empty()) << c.message << ": " << log.lines.front();
    }
  }
  LogCapture again;
  // A different text from the first bad one: the warning depends on class and message, not on the
  // argument's value.
  o->sendMessage("Hit", std::string("more"));
  EXPECT_TRUE(again.lines.empty()) << "warned once per class and message";
  EXPECT_EQ(gGot.calls.back(), "Base.Hit 0") << "the handler still runs, with the default";
}

TEST_F(MessagesTest, UnknownNameAndNoReceiverDoNothing) {
  SceneObject* o = World::createObject("o");
  // Sent first to an object with no components, then to one whose component has no such handler.
  // Both return false.
  EXPECT_FALSE(o->sendMessage("Nothing"));
  o->addComponent<Base>();
  EXPECT_FALSE(o->sendMessage("Nothing"));
  EXPECT_TRUE(gGot.calls.empty());
}

TEST_F(MessagesTest, UpwardsReachesAncestorsAndToAllSkipsInactiveObjects) {
  SceneObject* top = World::createObject("top");
  SceneObject* mid = World::createObject("mid", top);
  SceneObject* leaf = World::createObject("leaf", mid);
  SceneObject* off = World::createObject("off");
  for (SceneObject* o : {top, mid, leaf, off}) o->addComponent<Base>();
  off->setActive(false);
  leaf->sendMessageUpwards("Ping");
  // The walk starts at the object itself and goes on to its parents. The broadcast below runs the
  // other way, parent before child, and leaves out "off".
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"leaf.Ping", "mid.Ping", "top.Ping"}));
  gGot.calls.clear();
  World::sendToAll("Ping");
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"top.Ping", "mid.Ping", "leaf.Ping"}));
}

TEST_F(MessagesTest, DisabledComponentsStillReceiveMessages) {
  SceneObject* o = World::createObject("o");
  o->addComponent<Base>()->setEnabled(false);
  o->sendMessage("Ping");
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"o.Ping"}));
}

TEST_F(MessagesTest, RoutineHandlerIsStartedByName) {
  SceneObject* o = World::createObject("o");
  o->addComponent<Derived>();
  o->sendMessage("Later");
  // The routine runs up to its first co_await inside sendMessage. The next tick resumes it.
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"Later.begin"}));
  tick();
  EXPECT_EQ(gGot.calls, (std::vector<std::string>{"Later.begin", "Later.end"}));
}

}  // namespace
}  // namespace eng::test
