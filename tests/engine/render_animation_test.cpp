// Animators (states of sprite frames and property keys, parameters, transitions, events by
// method name) and the legacy named-clip player.

#include "engine/render/animator.h"
#include "engine/render/legacy_animation.h"
#include "render_fixture.h"

#include <nlohmann/json.hpp>

namespace eng::test {
namespace {

// Plays one small set of clips through an Animator or the legacy player, in steps of 1/60 s, and
// checks state, pose and events after each stretch. SetUp builds what both players pose: a sprite,
// a child for the curve with a path, and this probe, which logs event calls in order. Each test
// then adds its own player. The tick that enters a state leaves it at time 0, so tick counts start
// with the next one.
class EventProbe : public Component {
  STARLANE_COMPONENT(EventProbe, Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<std::string> calls;
  void DestroyObject() { calls.push_back("DestroyObject"); }
  void Shoot(int n) { calls.push_back("Shoot " + std::to_string(n)); }
};
STARLANE_MESSAGES(EventProbe, STARLANE_MSG(DestroyObject), STARLANE_MSG(Shoot))

// Hidden until "Spawned_Bool"; burning loops; "Hit" plays a flash and returns by exit time.
const char* kSet = R"({
  "parameters": [{"name": "Spawned_Bool", "type": "bool"}, {"name": "Hit", "type": "trigger"},
                 {"name": "Item_Type_Int", "type": "int"}],
  "clips": {
    "burn": {"frames": ["napalm_0", "napalm_1", "napalm_2"], "frameTime": 0.1, "loop": true,
             "events": [{"time": 0.05, "function": "Shoot", "arg": 2}]},
    "flash": {"length": 0.2, "curves": [{"property": "color.a", "keys": [[0, 0], [0.2, 1]]},
                                        {"path": "Child", "property": "localScale.x", "keys": [[0, 1], [0.2, 3]]}],
              "events": [{"time": 0.2, "function": "DestroyObject"}]}
  },
  "states": [{"name": "Hidden"}, {"name": "Burning", "clip": "burn"}, {"name": "Flash", "clip": "flash"},
             {"name": "Typed", "clip": null}],
  "defaultState": "Hidden",
  "transitions": [{"from": "Hidden", "to": "Burning", "conditions": [["Spawned_Bool", "if"]]},
                  {"from": "Any", "to": "Flash", "conditions": [["Hit", "if"]]},
                  {"from": "Flash", "to": "Burning", "exitTime": 1},
                  {"from": "Any", "to": "Typed", "conditions": [["Item_Type_Int", "equals", 3]]},
                  {"from": "Burning", "to": "Hidden", "conditions": [["Spawned_Bool", "ifNot"]]}]
})";

class AnimationTest : public RenderTest {
 protected:
  // The base SetUp comes first, since it installs the render system and empties the scene. The
  // sprite starts as "napalm", which no clip uses as a frame, so a state that poses nothing
  // differs visibly from "napalm_0". The child's name must match the path in the flash clip.
  void SetUp() override {
    RenderTest::SetUp();
    std::vector<std::string> errors;
    set = AnimationSet::parse(nlohmann::json::parse(kSet), "napalm", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    obj = World::createObject("Napalm");
    sprite = obj->addComponent<SpriteRenderer>();
    sprite->sprite = SpriteRef::named("napalm");
    child = World::createObject("Child", obj);
    probe = obj->addComponent<EventProbe>();
  }
  // Left to the tests rather than done in SetUp, so that in the legacy player's test no Animator
  // poses the same sprite.
  Animator* animator() {
    auto* a = obj->addComponent<Animator>();
    a->controller = std::shared_ptr<const AnimationSet>(set);
    return a;
  }
  std::shared_ptr<AnimationSet> set;
  SceneObject* obj = nullptr;
  SceneObject* child = nullptr;
  SpriteRenderer* sprite = nullptr;
  EventProbe* probe = nullptr;
};

TEST_F(AnimationTest, ParametersDriveTheStateMachine) {
  Animator* a = animator();
  tick();
  EXPECT_TRUE(a->isInState("Hidden"));
  EXPECT_EQ(sprite->sprite.name(), "napalm");  // a state without a clip poses nothing
  a->setBool("Spawned_Bool", true);
  tick();
  EXPECT_TRUE(a->isInState("Burning"));
  EXPECT_EQ(sprite->sprite.name(), "napalm_0");
  tick(6);  // 0.1 s per frame
  EXPECT_EQ(sprite->sprite.name(), "napalm_1");
  // 6 + 12 ticks are 0.3 s, all three frames of 0.1 s. normalizedTime counts whole loops, so it
  // reads 1 here and not 0.
  tick(12);
  EXPECT_EQ(sprite->sprite.name(), "napalm_0");  // looped
  EXPECT_NEAR(a->currentState().normalizedTime, 1, 1e-3);  // one full loop since it entered

  a->setTrigger("Hit");
  tick();
  EXPECT_TRUE(a->isInState("Flash"));
  tick();
  EXPECT_TRUE(a->isInState("Flash"));  // the trigger was used up, "Any" does not restart it
  EXPECT_NEAR(sprite->color.a, (1 / 60.0f) / 0.2f, 1e-3);
  tick(12);  // 0.2 s: the flash ends and hands back by exit time
  EXPECT_TRUE(a->isInState("Burning"));
  // Burning has no curve for the child's scale, so the flash's last key stays in place.
  EXPECT_NEAR(child->transform().localScale().x, 3, 1e-4);

  a->setInteger("Item_Type_Int", 3);
  tick();
  EXPECT_TRUE(a->isInState("Typed"));
  EXPECT_EQ(a->getInteger("Item_Type_Int"), 3);
}

TEST_F(AnimationTest, EventsCallMethodsByNameOncePerPass) {
  Animator* a = animator();
  a->setBool("Spawned_Bool", true);
  tick();       // enters Burning
  tick(3);      // 0.05 s in: the first "Shoot"
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Shoot 2"}));
  // From 0.05 s to 0.35 s the event's time is passed exactly once more.
  tick(18);     // one more cycle of 0.3 s
  EXPECT_EQ(probe->calls.size(), 2u);
  a->setTrigger("Hit");
  // One tick enters Flash and 12 more reach its event at 0.2 s. The tick left over is too short
  // for "Shoot", due 0.05 s into Burning, to follow it.
  tick(14);
  EXPECT_EQ(probe->calls.back(), "DestroyObject");
}

TEST_F(AnimationTest, SpeedAndDisablingPause) {
  Animator* a = animator();
  // play() alone would not hold the state: with the parameter false, the "ifNot" transition leads
  // back to Hidden.
  a->setBool("Spawned_Bool", true);
  a->play("Burning");
  a->speed = 0;
  tick(30);
  EXPECT_NEAR(a->currentState().normalizedTime, 0, 1e-6);
  a->speed = 2;
  // 3 ticks at double speed are 3 * 2 / 60 = 0.1 s of the 0.3 s clip.
  tick(3);
  EXPECT_NEAR(a->currentState().normalizedTime, 0.1f / 0.3f, 1e-3);
  a->setEnabled(false);
  tick(30);
  EXPECT_NEAR(a->currentState().normalizedTime, 0.1f / 0.3f, 1e-3);
  a->setEnabled(true);
  EXPECT_TRUE(a->isInState("Burning"));  // disabling pauses, it does not reset
}

TEST_F(AnimationTest, GoingInactiveResetsStateAndParameters) {
  Animator* a = animator();
  a->setBool("Spawned_Bool", true);
  tick(2);
  ASSERT_TRUE(a->isInState("Burning"));
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_TRUE(a->isInState("Hidden"));
  EXPECT_FALSE(a->getBool("Spawned_Bool"));
}

TEST_F(AnimationTest, UnknownNamesAreReportedOnceAndIgnored) {
  Animator* a = animator();
  LogCapture log;
  a->setBool("Nope", true);
  a->setBool("Nope", true);
  a->setInteger("Spawned_Bool", 1);  // wrong type
  // One line for "Nope", however often it is set, and one for the type mismatch.
  EXPECT_EQ(log.lines.size(), 2u);
  std::vector<std::string> errors;
  AnimationSet::parse(nlohmann::json::parse(R"({"states": [{"name": "A", "clip": "missing"}],
      "transitions": [{"from": "A", "to": "B"}]})"), "broken", errors);
  // One error for the clip "missing" and one for the target state "B": parsing goes on after the
  // first.
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AnimationTest, LegacyClipsPlayRewindAndSampleByName) {
  auto* legacy = obj->addComponent<LegacyAnimation>();
  legacy->playAutomatically = false;
  legacy->animations = std::shared_ptr<const AnimationSet>(set);
  AnimationState* flash = legacy->state("flash");
  ASSERT_NE(flash, nullptr);
  EXPECT_FLOAT_EQ(flash->length(), 0.2f);
  EXPECT_EQ(legacy->state("nope"), nullptr);

  // Posing by hand: set the time, enable, sample, disable.
  flash->time = 0.1f;
  flash->enabled = true;
  legacy->sample();
  flash->enabled = false;
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  tick(5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);  // not playing: nothing moves

  // play() continues from the time set by hand: 0.1 s plus 3 ticks is 0.15 s, an alpha of 0.75.
  ASSERT_TRUE(legacy->play("flash"));
  tick(3);
  EXPECT_NEAR(sprite->color.a, (0.1f + 3 / 60.0f) / 0.2f, 1e-3);
  legacy->rewind("flash");
  // From 0 again, 12 ticks reach 0.2 s: the last key is posed, the event at the end fires and the
  // time returns to 0.
  tick(12);
  EXPECT_FALSE(legacy->isPlaying());  // a clip that plays once stops at its end
  EXPECT_NEAR(sprite->color.a, 1, 1e-5);
  EXPECT_EQ(probe->calls.back(), "DestroyObject");
  EXPECT_FLOAT_EQ(flash->time, 0);

  ASSERT_TRUE(legacy->play("burn"));
  tick(60);
  EXPECT_TRUE(legacy->isPlaying("burn"));
}

}  // namespace
}  // namespace eng::test
