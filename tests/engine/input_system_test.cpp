/*
 * Drives the input system through a running engine and checks what game code sees through the
 * static Input calls. Events are fed into the live InputState, tick() runs a frame that latches
 * them, and only then are the results read, either by a probe component or as a text snapshot. The
 * longest test records a scripted run to a file, restarts the engine and expects the replay to
 * give the same snapshots. Feeding must come before the tick whose results are checked.
 */
#include "engine/input/input_system.h"

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {
namespace {

// What a component reads in its frame step.
class InputProbe : public Component {
  STARLANE_COMPONENT(InputProbe, Component)
 public:
  // Appends one entry to both vectors per frame step, so an index in them is the number of the
  // step and a missed or doubled step shows up as a wrong size.
  void onUpdate() override {
    spaceDown.push_back(Input::getKeyDown("space"));
    fireHeld.push_back(Input::getButton("Fire1"));
  }
  std::vector<bool> spaceDown;
  std::vector<bool> fireHeld;
};

// Everything the facade tells the game in one frame, as text so a mismatch shows what differs.
std::string facadeSnapshot() {
  std::string s;
  // The three digits after a name are held, down and up, so a key's first frame reads "space:110"
  // and its release frame "space:001".
  for (const char* key : {"space", "escape", "right", "p", "joystick button 0", "mouse 1"})
    s += fmt::format("{}:{}{}{} ", key, int(Input::getKey(key)), int(Input::getKeyDown(key)),
                     int(Input::getKeyUp(key)));
  for (const char* button : {"Fire1", "Fire2", "Pause"})
    s += fmt::format("{}:{}{}{} ", button, int(Input::getButton(button)), int(Input::getButtonDown(button)),
                     int(Input::getButtonUp(button)));
  // fmt prints a float as the shortest text that reads back to the same value, so equal snapshots
  // mean equal axis values and not merely close ones.
  for (const char* axis : {"Horizontal", "Vertical"})
    s += fmt::format("{}:{}/{} ", axis, Input::getAxisRaw(axis), Input::getAxis(axis));
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::getTouch(i);
    s +=
        fmt::format("touch{}:{},{}:{}:{} ", t.fingerId, t.position.x, t.position.y, int(t.phase), t.tapCount);
  }
  const Vec3 m = Input::mousePosition();
  s += fmt::format("mouse:{},{} {}{}{} present:{} any:{}{}", m.x, m.y, int(Input::getMouseButton(0)),
                   int(Input::getMouseButtonDown(0)), int(Input::getMouseButtonUp(0)),
                   int(Input::mousePresent()), int(Input::anyKey()), int(Input::anyKeyDown()));
  return s;
}

class InputSystemTest : public test::EngineTest {
 protected:
  // The base set-up runs first because installInput() needs the engine. Tests that call restart()
  // get an engine without input and must install it again themselves.
  void SetUp() override {
    EngineTest::SetUp();
    installInput(engine());
    emptyScene();
  }
  // This is the player's side of the input: the tests feed it directly, and while a playback is
  // set its events do not show in the facade.
  InputState& live() { return engine().system<InputSystem>()->liveInput(); }
  InputSystem& input() { return *engine().system<InputSystem>(); }
};

TEST_F(InputSystemTest, InstallingTwiceKeepsOneSystem) {
  InputSystem* first = &input();
  EXPECT_EQ(&installInput(engine()), first);
}

TEST_F(InputSystemTest, FrameStepsReadWhatWasFedBeforeTheFrame) {
  auto* probe = engine().createObject("Probe")->addComponent<InputProbe>();
  tick();  // the probe's first frame step comes after its start
  live().keyEvent("space", true);
  tick();
  tick();
  live().keyEvent("space", false);
  tick();
  // Four ticks give four entries. The press fed after the first tick is seen as down in the second
  // step only, while Fire1 stays held through the third and drops in the fourth.
  ASSERT_EQ(probe->spaceDown.size(), 4u);
  EXPECT_EQ(probe->spaceDown, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(probe->fireHeld, (std::vector<bool>{false, true, true, false})) << "space is bound to Fire1";
}

TEST_F(InputSystemTest, FacadeReadsKeysButtonsAxesAndThePointer) {
  live().keyEvent("right", true);
  // Pad button 0 is the key "joystick button 0", which the default bindings list under Fire1.
  live().padButtonEvent(0, true);
  live().setMousePresent(true);
  live().pointerEvent({100, 50});
  tick();
  EXPECT_TRUE(Input::getKeyDown("right"));
  EXPECT_TRUE(Input::getKeyDown(Key::Right));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::getButtonDown("Fire1")) << "pad A fires";
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
  EXPECT_GT(Input::getAxis("Horizontal"), 0);
  EXPECT_LT(Input::getAxis("Horizontal"), 1) << "the smoothed axis takes a few frames to get there";
  EXPECT_TRUE(Input::mousePresent());
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 50);
  tick();
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::getKey("right"));
}

TEST_F(InputSystemTest, AFingerPressesThePrimaryButtonAndMovesThePointer) {
  // The finger id 7 differs from its index 0 in the touch list, so mixing up the two would fail
  // here.
  live().touchEvent(7, TouchPhase::Began, {300, 200});
  tick();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 7);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButton(1)) << "only the primary button is a finger";
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 300);
  live().touchEvent(7, TouchPhase::Ended, {300, 200});
  tick();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  {
    test::LogCapture log;
    // Only indices below touchCount() name a touch. Index 3 is past the end, so the call logs the
    // bad index and returns a Touch whose fingerId is 0.
    const Touch none = Input::getTouch(3);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_TRUE(log.contains("getTouch(3)"));
  }
}

TEST_F(InputSystemTest, WithoutAnInputSystemNothingIsPressed) {
  // Replaces the engine that SetUp gave an input system, and none is installed this time, so the
  // facade has to answer with neutral values by itself.
  restart();
  emptyScene();
  tick();
  EXPECT_FALSE(Input::getKey("space"));
  EXPECT_FALSE(Input::getButtonDown("Fire1"));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_FALSE(Input::getMouseButton(0));
}

// A short run as a player would feed it, frame by frame.
const std::vector<std::function<void(InputState&)>>& script() {
  // Built once on the first call and shared afterwards. Entry N is fed just before frame N, and an
  // empty entry is a frame without new events.
  static const std::vector<std::function<void(InputState&)>> s = {
      [](InputState& in) {
        in.setMousePresent(true);
        in.pointerEvent({640, 360});
      },
      [](InputState& in) { in.keyEvent("right", true); },
      [](InputState&) {},
      [](InputState& in) { in.keyEvent("space", true); },
      [](InputState& in) {
        // Pressed and released between two frames: down now, up next frame.
        in.keyEvent("space", false);
        // Both changes of p arrive before one frame, so the recording has to keep the spread-out
        // result: down in frame 4, up in frame 5.
        in.keyEvent("p", true);
        in.keyEvent("p", false);
      },
      [](InputState& in) { in.padAxisEvent("lefty", 0.8f); },
      [](InputState& in) {
        in.touchEvent(0, TouchPhase::Began, {100, 100});
      },
      [](InputState& in) {
        in.touchEvent(0, TouchPhase::Moved, {120, 90});
      },
      [](InputState& in) {
        in.touchEvent(0, TouchPhase::Ended, {120, 90});
        in.keyEvent("right", false);
      },
      [](InputState& in) {
        // About 1.4 units from where the first finger lifted and one frame later, so the tapCount
        // in the snapshot should grow.
        in.touchEvent(1, TouchPhase::Began, {121, 91});
      },  // a second tap there
      [](InputState& in) {
        in.touchEvent(1, TouchPhase::Ended, {121, 91});
        // Button 6 is the pad's Start button, which is bound to Pause, one of the buttons in the
        // snapshot.
        in.padButtonEvent(6, true);
        in.padAxisEvent("lefty", 0);
      },
      [](InputState& in) {
        in.padButtonEvent(6, false);
        in.pointerEvent({10, 20}, 1, true);
      },
  };
  return s;
}

constexpr int kRunFrames = 30;  // the input stops early; the smoothed axes go on settling

TEST_F(InputSystemTest, ARecordedRunReplaysToTheSameFrames) {
  RecordingHeader header;
  header.seed = 12345;
  header.frameTime = kFrame;
  // Started before the first tick so that frame 0 is part of the recording; the frame count
  // checked below relies on it.
  input().startRecording(header);
  std::vector<std::string> recorded;
  for (int f = 0; f < kRunFrames; ++f) {
    // Past the end of the script nothing is fed, yet the frame still runs and is recorded.
    if (f < static_cast<int>(script().size())) script()[static_cast<std::size_t>(f)](live());
    tick();
    recorded.push_back(facadeSnapshot());
  }
  ASSERT_NE(input().recorder(), nullptr);
  EXPECT_EQ(input().recorder()->frameCount(), kRunFrames);
  const std::string path = tempDir() + "/run.txt";
  // Writes the file and drops the recorder, so recorder() is null afterwards.
  ASSERT_TRUE(input().stopRecording(path));
  EXPECT_EQ(input().recorder(), nullptr);

  // A new engine starts with no held keys and with the axes at rest, as the recorded run did.
  // Carried-over state would make the first frames differ.
  restart();
  installInput(engine());
  emptyScene();
  std::string error;
  std::optional<InputPlayback> playback = InputPlayback::load(path, &error);
  ASSERT_TRUE(playback) << error;
  EXPECT_EQ(playback->header(), header);
  // The playback is moved into the system, so the local optional must not be used after this.
  input().setPlayback(std::move(*playback));
  std::vector<std::string> replayed;
  for (int f = 0; f < kRunFrames; ++f) {
    // The player's own keys do not reach a replay.
    live().keyEvent("escape", true);
    // Checked before each tick, with the check after the loop, this pins the end exactly:
    // unfinished through 30 frames, finished after the last.
    EXPECT_FALSE(input().playbackFinished());
    tick();
    replayed.push_back(facadeSnapshot());
  }
  EXPECT_TRUE(input().playbackFinished());
  for (int f = 0; f < kRunFrames; ++f) EXPECT_EQ(replayed[f], recorded[f]) << "frame " << f;
  // Space goes down in frame 3 and not in frame 2. Without this check, two runs of unchanging
  // snapshots would match as well.
  EXPECT_NE(recorded[3], recorded[2]) << "the run must actually change something";

  // Once the replay is cleared the player's input counts again.
  input().clearPlayback();
  live().keyEvent("escape", true);
  tick();
  // Escape was fed as pressed all through the replay, and the first frame after clearing must
  // still report a fresh down edge.
  EXPECT_TRUE(Input::getKeyDown("escape"));
}

TEST_F(InputSystemTest, StoppingWithoutARecordingFails) {
  test::LogCapture log;
  // With no recorder running there is nothing to write, so the call returns false and logs the
  // reason.
  EXPECT_FALSE(input().stopRecording(tempDir() + "/none.txt"));
  EXPECT_TRUE(log.contains("without a recording"));
}

}  // namespace
}  // namespace eng
