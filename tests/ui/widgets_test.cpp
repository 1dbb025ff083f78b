// The widgets: the volume slider, the toggles, the counters and the star.

#include "engine/render/animation_clip.h"
#include "engine/render/legacy_animation.h"
#include "engine/render/text_mesh.h"
#include "ui/counting_text.h"
#include "ui/end_star_script.h"
#include "ui/gg_ui_button.h"
#include "ui/slider_bar.h"
#include "ui/star_display_controller.h"
#include "ui/toggle_button.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace starlane::test {
namespace {

// Hears the slider's message.
class VolumeListener : public eng::Component {
  STARLANE_COMPONENT(VolumeListener, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  std::vector<float> values;
  void OnVolume(float v) { values.push_back(v); }
  int completed = 0;
  void OnCountingCompleted() { ++completed; }
};
// The slider is given its message as a string, so a method has to be listed here to be reached by
// name.
STARLANE_MESSAGES(VolumeListener, STARLANE_MSG(OnVolume), STARLANE_MSG(OnCountingCompleted))

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    track = eng::World::createObject("SoundVolume");
    track->transform().setPosition({-0.5f, 0, 0});
    eng::SceneObject* thumb = eng::World::createObject("Thumb", track);
    thumb->addComponent<eng::BoxCollider2D>()->setSize({0.1f, 0.1f});
    auto* box = track->addComponent<eng::BoxCollider2D>();
    // With the track at x = -0.5, this box spans world x from -0.5 to 0.5, so a value v out of 100
    // lies at x = v / 100 - 0.5.
    box->setSize({1, 0.05f});
    box->setOffset({0.5f, 0});
    slider = track->addComponent<SliderBar>();
    slider->messageToSend = "OnVolume";
    // Set before the listener exists, so nothing from this call can end up in its values; the test
    // of a press off the thumb needs that list empty.
    slider->SetValue(0);
    // Nothing ties this object to the slider: the message has to find it by its method name.
    listener = eng::World::createObject("Listener")->addComponent<VolumeListener>();
    tick();
  }
  eng::Vec3 thumbAt() { return slider->thumb->transform().position(); }
  // Press, move and release each get their own tick, so the slider sees them in separate frames.
  void drag(eng::Vec3 from, eng::Vec3 to) {
    input().pointerEvent(pixels(from), 0, true);
    tick();
    input().pointerEvent(pixels(to));
    tick();
    input().pointerEvent(pixels(to), 0, false);
    tick();
  }
  eng::SceneObject* track = nullptr;
  SliderBar* slider = nullptr;
  VolumeListener* listener = nullptr;
};

TEST_F(SliderTest, DraggingTheThumbSetsTheValueClampedAtBothEnds) {
  drag(thumbAt(), {0.0f, 0, 0});  // half way
  EXPECT_NEAR(slider->value, 50, 1);
  EXPECT_NEAR(thumbAt().x, 0.0f, 0.02f) << "the thumb follows";
  // Far beyond the track's right end at 0.5, so an unclamped value would be 250.
  drag(thumbAt(), {2.0f, 0, 0});
  EXPECT_FLOAT_EQ(slider->value, 100);
  drag(thumbAt(), {-2.0f, 0, 0});
  EXPECT_FLOAT_EQ(slider->value, 0);
  ASSERT_FALSE(listener->values.empty());
  EXPECT_FLOAT_EQ(listener->values.back(), 0);
  EXPECT_EQ(slider->GetPercentValue(), 0);
}

TEST_F(SliderTest, APressOffTheThumbDoesNotMoveIt) {
  // Half a unit above the track, clear of both the thumb's box and the track's.
  drag({0.3f, 0.5f, 0}, {0.4f, 0.5f, 0});
  EXPECT_FLOAT_EQ(slider->value, 0);
  EXPECT_TRUE(listener->values.empty());
}

TEST_F(SliderTest, NoWidthNoMaximumOrAZeroScaleLeavesTheThumbWhereItIs) {
  slider->SetValue(40);
  // The thumb's place for 40 is the reference: neither of the next two SetValue calls may move it,
  // since a zero scale or a zero width leaves no usable length to place it along.
  const float x = slider->thumb->transform().localPosition().x;
  track->transform().setLocalScale({0, 0, 1});  // a dialog popping in from nothing
  slider->SetValue(80);
  EXPECT_FLOAT_EQ(slider->thumb->transform().localPosition().x, x);
  track->transform().setLocalScale({1, 1, 1});
  track->getComponent<eng::BoxCollider2D>()->setSize({0, 0.05f});
  slider->SetValue(10);
  EXPECT_FLOAT_EQ(slider->thumb->transform().localPosition().x, x);
  // With a maximum of 0 the fraction value / maximum has no finite result; the position must stay
  // finite and the percentage read 0.
  slider->maxValue = 0;
  slider->SetValue(30);
  EXPECT_TRUE(std::isfinite(slider->thumb->transform().localPosition().x));
  EXPECT_EQ(slider->GetPercentValue(), 0);
}

// A slider whose own animation shows the value: the clip runs from full to empty.
TEST_F(SliderTest, WithAnAnimationTheSliderSamplesItAtTheValue) {
  // The scale falls from 1 at 0 s to 0 at 2 s, so the slider has to sample backwards: the value 25
  // means time 2 * (1 - 0.25) = 1.5 s, where the scale is 0.25.
  const nlohmann::json j = {
      {"clips", {{"Level", {{"length", 2}, {"curves", {{{"path", "Fill"}, {"property", "localScale.x"},
                                                        {"keys", {{0, 1}, {2, 0}}}}}}}}}}};
  std::vector<std::string> errors;
  auto set = eng::AnimationSet::parse(j, "level", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  eng::SceneObject* fill = eng::World::createObject("Fill", track);
  track->addComponent<eng::LegacyAnimation>()->animations = std::shared_ptr<const eng::AnimationSet>(set);
  slider->animationName = "Level";
  struct Case {
    float value, fill;
  };
  for (const Case c : {Case{25, 0.25f}, Case{100, 1}, Case{0, 0}, Case{60, 0.6f}}) {
    slider->SetValue(c.value);
    EXPECT_NEAR(fill->transform().localScale().x, c.fill, 1e-4f) << c.value;
  }
  // The last case leaves the value at 60, which is -0.5 + 0.6 = 0.1 along the track.
  EXPECT_NEAR(thumbAt().x, 0.1f, 0.02f) << "the thumb follows the value";
}

class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screenObject = eng::World::createObject("ScreenController");
    screen = screenObject->addComponent<RecordingScreen>();
    eng::SceneObject* o = eng::World::createObject("Toggle");
    eng::World::createObject("On", o);
    eng::World::createObject("Off", o);
    o->addComponent<eng::BoxCollider2D>()->setSize({0.4f, 0.2f});
    toggle = o->addComponent<ToggleButton>();
    // The On and Off children exist before the component is added and a frame has run before the
    // state is set, so every test starts from a settled toggle that is off.
    tick();
    toggle->SetIsOn(false);
  }
  eng::SceneObject* screenObject = nullptr;
  RecordingScreen* screen = nullptr;
  ToggleButton* toggle = nullptr;
};

TEST_F(ToggleTest, ATapFlipsItAndShowsTheMatchingState) {
  tap({0, 0, 0});
  run(0.1f);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(toggle->onState->activeSelf());
  EXPECT_FALSE(toggle->offState->activeSelf());
  EXPECT_EQ(screen->clicks.size(), 2u) << "the press and the release both report";
  // The key path flips the toggle directly, with no pointer press or release involved.
  toggle->HandleKeyDownFromNonTouch();
  EXPECT_FALSE(toggle->isOn);
  EXPECT_TRUE(toggle->offState->activeSelf());
}

TEST_F(ToggleTest, ADragReleasedOnItLeavesItAsItWas) {
  input().pointerEvent(pixels({0, 0, 0}), 0, true);
  tick();
  run(1);  // held too long, and moved far
  // Still inside the box, which reaches 0.2 to the side and 0.1 up from its centre. The toggle
  // stays off because of the hold and the movement, not because the release missed it.
  input().pointerEvent(pixels({0.15f, 0.05f, 0}), 0, false);
  tick();
  EXPECT_FALSE(toggle->isOn);
}

class CounterTest : public UiTest {};

TEST_F(CounterTest, CountsUpToTheTargetAndTellsItsListenersOnce) {
  eng::SceneObject* o = eng::World::createObject("Score");
  auto* text = o->addComponent<eng::TextMesh>();
  auto* counter = o->addComponent<CountingText>();
  auto* listener = eng::World::createObject("Listener")->addComponent<VolumeListener>();
  tick();
  EXPECT_EQ(text->text, "0");
  counter->AddListener(&listener->object());
  counter->StartCounting(0, 1234, 1.5f, " pts");
  run(0.5f);
  EXPECT_GT(counter->currentValue, 0);
  EXPECT_LT(counter->currentValue, 1234);
  // 1.7 s in total, past the 1.5 s count, so the text must be exactly the target and the
  // completion already reported.
  run(1.2f);
  EXPECT_EQ(text->text, "1234 pts");
  EXPECT_EQ(listener->completed, 1);
}

TEST_F(CounterTest, TheTimeCounterShowsMinutesAndSeconds) {
  eng::SceneObject* o = eng::World::createObject("Time");
  auto* text = o->addComponent<eng::TextMesh>();
  auto* counter = o->addComponent<TimeCountingText>();
  tick();
  // The text after the number comes before the text in front of it in the argument list. 125.5 s
  // is floored to 125, which is 02:05.
  counter->StartCountingTime(0, 125.5f, 1, "", "TIME ");
  run(1.2f);
  EXPECT_EQ(text->text, "TIME 02:05");
}

TEST_F(CounterTest, AStarIsCollectedOnce) {
  eng::SceneObject* star = eng::World::createObject("Star");
  star->addComponent<eng::SpriteRenderer>();
  auto* trigger = star->addComponent<eng::BoxCollider2D>();
  trigger->setIsTrigger(true);
  star->addComponent<StarScript>();
  eng::SceneObject* ship = eng::World::createObject("Ship");
  ship->setTag("Player");
  auto* hull = ship->addComponent<eng::BoxCollider2D>();
  tick();
  // Called directly, so the test needs no physics contact; the Player tag on the ship marks who is
  // collecting.
  star->getComponent<StarScript>()->onTriggerEnter(*hull);
  EXPECT_FALSE(trigger->enabled()) << "a second contact would collect it again";
  EXPECT_FALSE(star->getComponent<eng::SpriteRenderer>()->enabled());
  // The star is only hidden and made untouchable at first; the object itself goes later, within
  // these 8.1 s.
  run(8.1f);
  EXPECT_EQ(eng::World::find("Star"), nullptr);
}

// ---- star display --------------------------------------------------------------------

class StarDisplayTest : public UiTest {
 protected:
  StarDisplayController* display(int stars) {
    eng::SceneObject* o = eng::World::createObject("Stars");
    // Kept inactive while it is filled, so the controller wakes with its full list of stars and
    // their scene scale of 0.5. It shrinks them to 0 on waking and must grow them back to that
    // size, not to 1.
    o->setActive(false);
    caption = eng::World::createObject("Caption", o)->addComponent<eng::TextMesh>();
    caption->text = "left from the scene";
    auto* d = o->addComponent<StarDisplayController>();
    for (int i = 0; i < stars; ++i) {
      eng::SceneObject* star = eng::World::createObject("Star" + std::to_string(i), o);
      star->transform().setLocalScale({0.5f, 0.5f, 1});
      d->starObjs.emplace_back(star);
    }
    o->setActive(true);
    tick();
    return d;
  }
  float scaleOf(StarDisplayController* d, int i) { return d->starObjs[i]->transform().localScale().x; }
  eng::TextMesh* caption = nullptr;
};

TEST_F(StarDisplayTest, StarsGrowOneByOneWithTheirCaptionsAndNeverPastTheStarsGiven) {
  StarDisplayController* d = display(3);
  EXPECT_EQ(caption->text, "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scaleOf(d, i), 0) << i;
  d->ShowStars(7, {"GOOD", "GREAT"});
  EXPECT_EQ(d->numOfStars, 3);
  // The checks fall at 1.9, 3.1, 5.1, 7.1 and 9.6 s after ShowStars. Stars start about two seconds
  // apart, so each check lands inside a different star's turn.
  run(1.9f);
  EXPECT_EQ(scaleOf(d, 0), 0) << "the first star waits 2 s";
  run(1.2f);
  EXPECT_GT(scaleOf(d, 0), 0);
  EXPECT_EQ(caption->text, "GOOD");
  EXPECT_EQ(scaleOf(d, 1), 0);
  run(2);
  EXPECT_FLOAT_EQ(scaleOf(d, 0), 0.5f);
  EXPECT_EQ(caption->text, "GREAT");
  run(2);
  // Two captions for three stars: the third must clear the text, neither keeping "GREAT" nor
  // reading past the list.
  EXPECT_EQ(caption->text, "") << "no caption was given for the third star";
  run(2.5f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scaleOf(d, i), 0.5f) << i;
  EXPECT_EQ(caption->text, "");
}

TEST_F(StarDisplayTest, TheCountIsClampedToTheStarsAndASecondShowingStartsAgain) {
  StarDisplayController* d = display(2);
  struct Case {
    int asked, shown;
  };
  // The order matters: two stars are grown before the showing of none, so stars left over from the
  // first pass would be counted in the second.
  for (const Case c : {Case{3, 2}, Case{-4, 0}, Case{1, 1}}) {
    d->object().setActive(false);
    d->object().setActive(true);  // shrinks the stars again
    d->ShowStars(c.asked, {});
    EXPECT_EQ(d->numOfStars, c.shown) << c.asked;
    // Long enough for both stars, at about two seconds each, to have started growing.
    run(7);
    int grown = 0;
    for (int i = 0; i < 2; ++i) grown += scaleOf(d, i) > 0 ? 1 : 0;
    EXPECT_EQ(grown, c.shown) << c.asked;
  }
}

// ---- immediate-mode button ----------------------------------------------------------------

class GGUIButtonTest : public UiTest {};

TEST_F(GGUIButtonTest, AClickInItsRectangleCallsEveryListenerOnce) {
  auto* b = eng::World::createObject("Resume")->addComponent<GGUIButton>();
  // Covers x from 100 to 300 and y from 100 to 160 in screen pixels, not world units, so 150, 120
  // is inside and 50, 50 is not.
  b->position = {100, 100, 200, 60};
  b->buttonText = "RESUME";
  std::vector<std::string> heard;
  b->OnPressDelegate.push_back([&] { heard.push_back("first"); });
  b->OnPressDelegate.push_back([&] { heard.push_back("second"); });
  guiClick({50, 50});  // outside
  EXPECT_TRUE(heard.empty());
  guiClick({150, 120});
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  // The listeners hold a reference to the local list, so they must not be called after it is gone.
  b->OnPressDelegate.clear();
  guiClick({150, 120});  // no listeners: nothing to call, nothing breaks
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace starlane::test
