/*
 * Tests the input code mostly without an engine, from key names over the per-frame state to the
 * bindings file. Events fed to an InputState wait until beginFrame() latches them, and the getters
 * then describe that one frame, so the tests alternate between feeding, calling beginFrame() and
 * checking. Buttons and axes are worked out from the latched keys and stick values through an
 * InputBindings, which is either the built-in defaults or loaded from JSON. Loading reports its
 * problems through the log, which a small capture class collects.
 */
#include "engine/core/log.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/input/keys.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>


namespace eng {
namespace {
using test::assetDir;

constexpr float kDt = 0.1f;  // round numbers for the axis speeds (3 units/s -> 0.3 a frame)

// Captures log lines for the duration of a test.
class LogCapture {
 public:
  // Registers this object's address with the log, so it must stay in place while capturing. The
  // destructor clears the sink instead of restoring an earlier one, so two captures must not
  // overlap.
  LogCapture() { Log::setSink(&LogCapture::sink, this); }
  ~LogCapture() { Log::setSink(nullptr, nullptr); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != l.npos; });
  }

 private:
  // Static because the sink is a plain function with a user pointer, through which the object
  // comes back. The line is copied into a string, as the view need not outlive the call.
  static void sink(LogLevel, std::string_view line, void* user) {
    static_cast<LogCapture*>(user)->lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

// ---- key names ----

TEST(Keys, EveryKeyNameRoundTripsAndIsUnique) {
  std::set<std::string> seen;
  // All values from 1 to kKeyCount - 1 need a name, so Key::None, whose name is empty, has to lie
  // outside this range.
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    const std::string name(keyName(key));
    ASSERT_FALSE(name.empty()) << "key " << i << " has no name";
    // insert() returns false in second when the name is already in the set, so two keys that share
    // a name are reported by that name.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(keyFromName(name), key) << name;
  }
}

TEST(Keys, NamesTheGameUses) {
  struct Case {
    const char* name;
    Key key;
  };
  // Besides plain names this pins two leniencies of the lookup: case is ignored, and spaces around
  // the name are dropped.
  const Case cases[] = {
      {"a", Key::A},
      {"z", Key::Z},
      {"0", Key::Digit0},
      {"space", Key::Space},
      {"return", Key::Return},
      {"enter", Key::Enter},
      {"escape", Key::Escape},
      {"menu", Key::Menu},
      {"home", Key::Home},
      {"f1", Key::F1},
      {"f12", Key::F12},
      {"left shift", Key::LeftShift},
      {"up", Key::Up},
      {"Left Ctrl", Key::LeftCtrl},  // hand-written files may capitalise
      {" p ", Key::P},
      {"joystick button 0", padButtonKey(PadButton::A)},
      {"joystick button 15", Key::JoystickButton15},
      {"mouse 0", Key::Mouse0},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
  EXPECT_EQ(padButtonKey(1), Key::JoystickButton1);
  // The inverse of padButtonKey(). A key that is not a pad button gives -1, which padButtonKey()
  // in turn maps to Key::None.
  EXPECT_EQ(padButtonIndex(Key::JoystickButton6), PadButton::Start);
  EXPECT_EQ(padButtonIndex(Key::Space), -1);
}

TEST(Keys, UnknownNamesAndIndicesAreRejected) {
  // Near misses on purpose: numbers one past the last pad button (15), mouse button and function
  // key, and "left  shift" with two inner spaces, since spaces are trimmed only at the ends.
  for (const char* name : {"", "spacebar", "joystick button 16", "mouse 3", "f13", "left  shift"})
    EXPECT_FALSE(keyFromName(name).has_value()) << name;
  // An index outside the range, negative ones included, gives Key::None instead of a neighbouring
  // key.
  EXPECT_EQ(padButtonKey(16), Key::None);
  EXPECT_EQ(padButtonKey(-1), Key::None);
  EXPECT_EQ(mouseButtonKey(3), Key::None);
  EXPECT_EQ(keyName(Key::None), "");
  EXPECT_FALSE(padAxisFromName("leftz").has_value());
  EXPECT_EQ(padAxisFromName("lefty"), PadAxis::LeftY);
}

// ---- key edges ----

struct Edge {
  // The three answers an InputState gives about one key in one frame, in the order held, down, up
  // used by the braced values below.
  bool held, down, up;
  bool operator==(const Edge&) const = default;
};

Edge edge(const InputState& in, std::string_view key) {
  return {in.getKey(key), in.getKeyDown(key), in.getKeyUp(key)};
}

// Lets gtest print both edges in words when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edge& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

TEST(InputState, KeyDownHeldUpAcrossFrames) {
  // Down and up are true for exactly one frame, while held lasts from the frame that latches the
  // press to the one that latches the release.
  InputState in;
  in.keyEvent("space", true);
  EXPECT_EQ(edge(in, "space"), (Edge{false, false, false})) << "nothing counts before the frame latches it";
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "space"), (Edge{true, true, false}));
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "space"), (Edge{true, false, false}));
  in.keyEvent("space", false);
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "space"), (Edge{false, false, true}));
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "space"), (Edge{false, false, false}));
}

// Several changes of one key between two frames come out one per frame, in order.
TEST(InputState, ChangesWithinOneFrameAreSpreadOverFrames) {
  struct Case {
    const char* what;
    // Whether the key is already held, with its down edge past, before the events are fed.
    bool startHeld;
    std::vector<bool> events;  // fed between two frames
    // The expected edge for successive frames. All events are fed before the first of them, so
    // later entries show what was still waiting.
    std::vector<Edge> frames;
  };
  // A frame takes at most one real change per key. For "double tap" the four events fill four
  // frames, down, up, down, up, and the fifth shows the key at rest. Events that repeat the
  // current state take no frame, so three presses in a row give one down edge and a release
  // without a press gives nothing.
  const Case cases[] = {
      {"tap", false, {true, false}, {{true, true, false}, {false, false, true}, {false, false, false}}},
      {"release and press again",
       true,
       {false, true},
       {{false, false, true}, {true, true, false}, {true, false, false}}},
      {"double tap",
       false,
       {true, false, true, false},
       {{true, true, false},
        {false, false, true},
        {true, true, false},
        {false, false, true},
        {false, false, false}}},
      {"key repeat", false, {true, true, true}, {{true, true, false}, {true, false, false}}},
      {"release never pressed", false, {false}, {{false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState in;
    if (c.startHeld) {
      in.keyEvent(Key::Z, true);
      // The first frame latches the press and the second lets its down edge pass, leaving the key
      // simply held.
      in.beginFrame(kDt);
      in.beginFrame(kDt);
    }
    for (bool down : c.events) in.keyEvent(Key::Z, down);
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      in.beginFrame(kDt);
      EXPECT_EQ(edge(in, "z"), c.frames[f]) << "frame " << f;
    }
  }
}

TEST(InputState, OneKeyWaitingDoesNotHoldBackOthers) {
  InputState in;
  // The release of x has to wait a frame. Shift, fed after it, must still come through in the
  // first frame, so the waiting is per key and not one queue for all of them.
  in.keyEvent("x", true);
  in.keyEvent("x", false);
  in.keyEvent("left shift", true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getKeyDown("x"));
  EXPECT_TRUE(in.getKeyDown("left shift"));
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getKeyUp("x"));
  EXPECT_TRUE(in.getKey("left shift"));
}

TEST(InputState, PadButtonsAreJoystickButtonKeys) {
  InputState in;
  // One pad event is visible in two ways: as the key "joystick button 1" and through the BButton
  // binding that lists this key.
  in.padButtonEvent(1, true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getKeyDown("joystick button 1"));
  EXPECT_TRUE(in.getButtonDown("BButton"));
  EXPECT_FALSE(in.getKey("joystick button 0"));
}

TEST(InputState, UnknownNamesWarnOnceAndReadAsNothing) {
  // Declared before the state so that the capture is in place for whatever the calls below log.
  LogCapture log;
  InputState in;
  // Events with unknown names or numbers are dropped with a warning and must not disturb the frame
  // that follows.
  in.keyEvent("spcae", true);
  in.padAxisEvent("leftz", 1);
  in.padButtonEvent(20, true);
  in.beginFrame(kDt);
  // getButton() and getButtonDown() share the memory of what was already warned about, so these
  // two calls give one line together.
  EXPECT_FALSE(in.getButton("Fire3"));
  EXPECT_FALSE(in.getButtonDown("Fire3"));
  EXPECT_EQ(in.getAxis("Sideways"), 0);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
  // Counts the lines that contain the text. The callers pass the name with its quotes, which ties
  // the match to the quoted name in the message.
  const auto count = [&](std::string_view text) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [&](const std::string& l) { return l.find(text) != l.npos; });
  };
  EXPECT_EQ(count("'spcae'"), 1);
  EXPECT_EQ(count("'leftz'"), 1);
  EXPECT_EQ(count("'20'"), 1);
  EXPECT_EQ(count("'Fire3'"), 1) << "asked twice, warned once";
  EXPECT_EQ(count("'Sideways'"), 1);
}

// ---- named buttons ----

TEST(InputState, ButtonIsHeldWhileAnyBoundKeyIs) {
  // Down and up belong to the button as a whole: down when the first of its keys is pressed, up
  // when the last is released.
  InputState in;
  in.keyEvent("space", true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  in.padButtonEvent(PadButton::A, true);  // a second Fire1 key while the first is held
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButton("Fire1"));
  EXPECT_FALSE(in.getButtonDown("Fire1"));
  // Space goes up, but pad button A still holds Fire1, so the button must not report an up edge.
  in.keyEvent("space", false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButton("Fire1"));
  EXPECT_FALSE(in.getButtonUp("Fire1"));
  in.padButtonEvent(PadButton::A, false);
  in.beginFrame(kDt);
  EXPECT_FALSE(in.getButton("Fire1"));
  EXPECT_TRUE(in.getButtonUp("Fire1"));
}

TEST(InputState, ButtonTappedWithinOneFrameIsNotLost) {
  InputState in;
  // The press and the release are spread over two frames at key level, and the button built on the
  // key has to show both.
  in.keyEvent("z", true);
  in.keyEvent("z", false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButtonUp("Fire1"));
}

// A page that takes a press (a rebind, a back key) keeps it from everyone who reads after it.
TEST(InputState, AUsedUpPressReadsAsNothingToItsReleaseAndTheNextPressCounts) {
  const Edge none{false, false, false};
  InputState in;
  in.keyEvent("space", true);
  in.beginFrame(kDt);
  in.keyEvent("escape", true);
  // Fire1 is already held by space, so using up z later must take away only z's share of the
  // button.
  in.keyEvent("z", true);  // a second Fire1 key
  in.beginFrame(kDt);
  ASSERT_TRUE(in.getButtonDown("Cancel"));
  // Takes effect at once, within the frame that latched the press, so whoever reads later in this
  // frame sees no edge and no held key.
  in.useUp(Key::Escape);
  in.useUp(Key::Z);
  EXPECT_EQ(edge(in, "escape"), none);
  EXPECT_FALSE(in.getButtonDown("Cancel"));
  EXPECT_FALSE(in.getButton("Cancel"));
  EXPECT_TRUE(in.getButton("Fire1")) << "space still holds it";
  // The key is still physically down here. The mark has to last until the release, not just for
  // the frame in which it was set.
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "escape"), none);
  in.keyEvent("escape", false);
  // z is never released in this test, yet Fire1 must go up now: a used-up key does not hold its
  // button.
  in.keyEvent("space", false);
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "escape"), none) << "its release is not reported";
  EXPECT_FALSE(in.getButtonUp("Cancel"));
  EXPECT_TRUE(in.getButtonUp("Fire1")) << "a key not used up goes up as ever";
  // The release has ended the used-up press, so this new one counts in full again.
  in.keyEvent("escape", true);
  in.beginFrame(kDt);
  EXPECT_EQ(edge(in, "escape"), (Edge{true, true, false}));
  EXPECT_TRUE(in.getButtonDown("Cancel"));
}

TEST(InputBindings, DesktopDefaults) {
  struct Case {
    const char* button;
    Key key;
    // False entries matter as much as true ones: they name keys that must stay out of the button's
    // list.
    bool bound;
  };
  const Case cases[] = {
      {"Fire1", Key::Space, true},
      {"Fire1", Key::LeftCtrl, true},
      {"Fire1", Key::Z, true},
      {"Fire1", padButtonKey(PadButton::A), true},
      {"Fire1", Key::Mouse0, false},  // the mouse is the pointer
      {"Fire2", Key::X, true},
      {"Fire2", Key::LeftAlt, true},
      {"Fire2", padButtonKey(PadButton::X), true},
      {"Fire2", padButtonKey(PadButton::Y), true},
      {"Fire2", padButtonKey(PadButton::B), false},  // the back key
      {"Pause", padButtonKey(PadButton::Start), true},
      {"Pause", Key::P, false},       // read as a key by the level controller: would toggle twice
      {"Pause", Key::Escape, false},  // releasing Escape leaves a level
      {"BButton", padButtonKey(PadButton::B), true},
  };
  // The table is checked against the built-in bindings alone. Another test compares the shipped
  // file with them, and together the two cover what the game loads.
  const InputBindings b = InputBindings::defaults();
  for (const Case& c : cases) {
    const ButtonBinding* button = b.button(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    const bool bound = std::find(button->keys.begin(), button->keys.end(), c.key) != button->keys.end();
    EXPECT_EQ(bound, c.bound) << c.button << " / " << keyName(c.key);
  }
}

// ---- axes ----

TEST(InputState, RawAxisFromKeysPadAndStick) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    // The stick position as fed, before the dead zone is applied.
    float stickX;
    float raw;
  };
  // Stick values up to the dead zone of 0.2 read as 0, and the rest is stretched to reach 1 at
  // full push: (0.6 - 0.2) / 0.8 = 0.5, and 0.2001 gives 0.0001 / 0.8 = 0.000125, with the sign
  // put back. Stretching avoids a jump at the edge of the zone. Keys and stick are not added up:
  // left with the stick at 0.6 gives -1, not -0.5.
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"right arrow", {Key::Right}, 0, 1},
      {"a", {Key::A}, 0, -1},
      {"both directions cancel", {Key::Left, Key::D}, 0, 0},
      {"d-pad right", {padButtonKey(PadButton::DpadRight)}, 0, 1},
      {"stick noise", {}, 0.1f, 0},
      {"stick at the dead zone", {}, 0.2f, 0},
      {"stick just past", {}, -0.2001f, -0.000125f},
      {"stick half way", {}, 0.6f, 0.5f},
      {"stick back half way", {}, -0.6f, -0.5f},
      {"stick full", {}, 1, 1},
      {"key beats a weaker stick", {Key::Left}, 0.6f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState in;
    for (Key k : c.keys) in.keyEvent(k, true);
    in.padAxisEvent("leftx", c.stickX);
    in.beginFrame(kDt);
    // The tolerance has to stay well below 0.000125, or the case just past the dead zone would
    // pass with a plain 0.
    EXPECT_NEAR(in.getAxisRaw("Horizontal"), c.raw, 1e-5f);
    EXPECT_EQ(in.getAxisRaw("Vertical"), 0);
  }
}

TEST(InputState, VerticalReadsArrowsWasdAndStick) {
  InputState in;
  in.keyEvent("w", true);
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
  // The key is let go in the same frame in which the stick moves, so the -1 that follows comes
  // from the stick alone. Its sign goes through unchanged.
  in.keyEvent("w", false);
  in.padAxisEvent(PadAxis::LeftY, -1);
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxisRaw("Vertical"), -1);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
}

// Sensitivity and gravity 3 per second at 0.1 s a frame: 0.3 per frame.
TEST(InputState, SmoothedAxisRisesFallsAndSnapsOnReversal) {
  // One frame: the key changes fed before it and the smoothed value expected after it.
  struct Step {
    std::vector<std::pair<Key, bool>> events;
    float expected;
  };
  // From 0.9 the next step would reach 1.2 and is held at the raw value 1. On reversal 0.7 is
  // dropped to 0 first and then moves by 0.3, giving -0.3 where plain movement would give 0.4.
  // After release the value falls by 0.3 a frame and stops at 0 without overshooting.
  const Step steps[] = {
      {{{Key::Right, true}}, 0.3f},
      {{}, 0.6f},
      {{}, 0.9f},
      {{}, 1.0f},  // capped at the raw value
      {{{Key::Right, false}}, 0.7f},
      {{}, 0.4f},
      {{{Key::Right, true}}, 0.7f},
      {{{Key::Right, false}, {Key::Left, true}}, -0.3f},  // through 0 at once, then on
      {{}, -0.6f},
      {{{Key::Left, false}}, -0.3f},
      {{}, 0.0f},
      {{}, 0.0f},  // rests at 0
  };
  InputState in;
  int frame = 0;
  for (const Step& s : steps) {
    // Both changes of the reversal step are fed before the same frame, so the raw value goes from
    // 1 to -1 with no frame at 0 between them.
    for (const auto& [key, down] : s.events) in.keyEvent(key, down);
    in.beginFrame(kDt);
    EXPECT_NEAR(in.getAxis("Horizontal"), s.expected, 1e-5f) << "frame " << frame;
    ++frame;
  }
}

TEST(InputState, SmoothedAxisFollowsAPartlyPushedStick) {
  InputState in;
  in.padAxisEvent("leftx", 0.6f);  // raw 0.5
  in.beginFrame(kDt);
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.3f, 1e-5f);
  // 0.3 + 0.3 would be 0.6, but the smoothed value stops at the raw 0.5.
  in.beginFrame(kDt);
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.5f, 1e-5f);
  // 0.15 lies inside the dead zone, so raw is 0 and the value falls from 0.5 to 0.2.
  in.padAxisEvent("leftx", 0.15f);  // noise: back to 0 with gravity
  in.beginFrame(kDt);
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.2f, 1e-5f);
}

// ---- touches and pointer ----

TEST(InputState, TouchPhasesAcrossFrames) {
  InputState in;
  // A new touch counts as a first tap, so tapCount starts at 1 and not at 0.
  in.touchEvent(7, TouchPhase::Began, {100, 50});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).tapCount, 1);

  // Two moves before one frame merge into one: the last position wins, and the delta runs from the
  // previous frame's (100, 50) to (120, 60), which is (20, 10).
  in.touchEvent(7, TouchPhase::Moved, {110, 55});
  in.touchEvent(7, TouchPhase::Moved, {120, 60});
  in.beginFrame(kDt);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).position, Vec2(120, 60));
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(20, 10));

  // No event for a finger that is still down means Stationary with a zero delta, not a repeat of
  // the last move.
  in.beginFrame(kDt);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0, 0));

  // A finished touch stays in the list for one frame, so that its last phase can be read, and is
  // gone in the next. Cancelled behaves like Ended in this.
  in.touchEvent(7, TouchPhase::Cancelled, {120, 60});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Cancelled);
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TouchBeganAndEndedBetweenFramesIsSeenInBoth) {
  InputState in;
  in.touchEvent(1, TouchPhase::Began, {10, 10});
  // The move is folded into the first frame: the phase stays Began, but the position is already
  // (12, 10). The end cannot share that frame and waits for the next.
  in.touchEvent(1, TouchPhase::Moved, {12, 10});
  in.touchEvent(1, TouchPhase::Ended, {14, 10});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, Vec2(12, 10));
  EXPECT_TRUE(in.pointerDown());
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).position, Vec2(14, 10));
  EXPECT_TRUE(in.pointerUp());
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TapCountGrowsForQuickTapsAtOnePlace) {
  struct Case {
    const char* what;
    // Frames from the one that reports the end to the one that reports the new touch. At 0.1 s a
    // frame, 1 means 0.1 s and 4 means 0.4 s.
    int framesBetween;
    Vec2 second;
    int tapCount;
  };
  // A tap counts as a repeat only if it is both soon and close: (102, 98) is less than 3 units
  // away, (200, 100) is 100 away.
  const Case cases[] = {
      {"quick, same place", 1, {102, 98}, 2},
      {"late", 4, {100, 100}, 1},  // 0.4 s after the first ended
      {"far", 1, {200, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputState in;
    in.touchEvent(0, TouchPhase::Began, {100, 100});
    in.beginFrame(kDt);
    in.touchEvent(0, TouchPhase::Ended, {100, 100});
    in.beginFrame(kDt);
    // Starts at 1 because the frame that latches the second touch, below, is itself one of the
    // frames between.
    for (int i = 1; i < c.framesBetween; ++i) in.beginFrame(kDt);
    in.touchEvent(0, TouchPhase::Began, c.second);
    in.beginFrame(kDt);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).tapCount, c.tapCount);
  }
}

TEST(InputState, TwoFingersKeepTheirOrderAndThePointerFollowsTheFirst) {
  InputState in;
  // The touch list follows the order in which the fingers came down, and the pointer takes its
  // position from the first.
  in.touchEvent(4, TouchPhase::Began, {10, 20});
  in.touchEvent(9, TouchPhase::Began, {300, 200});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 4);
  EXPECT_EQ(in.touch(1).fingerId, 9);
  EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));
  in.touchEvent(4, TouchPhase::Ended, {15, 20});
  // The first frame reports finger 4 as Ended and the second removes it. Only then does finger 9
  // move up to index 0 and take over the pointer, which stays held.
  in.beginFrame(kDt);
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.pointerPosition(), Vec2(300, 200));
  EXPECT_TRUE(in.pointerHeld());
}

TEST(InputState, MouseIsThePointerButNotFire1) {
  InputState in;
  EXPECT_FALSE(in.mousePresent());
  // Without a button argument the event only moves the pointer and presses nothing.
  in.pointerEvent({40, 30});
  in.beginFrame(kDt);
  EXPECT_EQ(in.pointerPosition(), Vec2(40, 30));
  EXPECT_FALSE(in.pointerHeld());

  in.pointerEvent({50, 35}, 0, true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.pointerPosition(), Vec2(50, 35));
  // Mouse button 0 drives the pointer but is left out of the Fire1 binding, so a click on the
  // screen does not also fire.
  EXPECT_FALSE(in.getButton("Fire1"));

  in.pointerEvent({60, 35}, 0, false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());

  in.pointerEvent({60, 35}, 1, true);  // the right button is not the primary one
  in.beginFrame(kDt);
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.getMouseButton(1));

  // Whether there is a mouse is fed by a call of its own and read after the next frame starts.
  in.setMousePresent(true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.mousePresent());
}

TEST(InputState, FingerLiftedKeepsThePointerWhereItWas) {
  InputState in;
  // Puts the mouse somewhere else first, so falling back to its place when the finger lifts would
  // show as (1, 1).
  in.pointerEvent({1, 1});
  in.touchEvent(0, TouchPhase::Began, {80, 90});
  in.beginFrame(kDt);
  in.touchEvent(0, TouchPhase::Ended, {85, 90});
  in.beginFrame(kDt);
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.pointerPosition(), Vec2(85, 90));
}

// ---- bindings file ----

class BindingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the six X characters in place and needs a writable buffer, which is why
    // pattern is a non-const string and is read back after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "input_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string write(const std::string& text) {
    const std::string path = (dir_ / "bindings.json").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned. A second call overwrites the same file.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(BindingsFile, ShippedFileMatchesTheBuiltInDefaults) {
  LogCapture log;
  const InputBindings shipped = InputBindings::load(assetDir() + "/input/bindings.json");
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  const InputBindings defaults = InputBindings::defaults();
  // The loops below look up only the defaults' names. Equal sizes are needed as well to notice an
  // extra entry in the shipped file.
  ASSERT_EQ(shipped.axes().size(), defaults.axes().size());
  ASSERT_EQ(shipped.buttons().size(), defaults.buttons().size());
  for (const AxisBinding& a : defaults.axes()) {
    ASSERT_NE(shipped.axis(a.name), nullptr) << a.name;
    EXPECT_EQ(*shipped.axis(a.name), a) << a.name;
  }
  for (const ButtonBinding& b : defaults.buttons()) {
    ASSERT_NE(shipped.button(b.name), nullptr) << b.name;
    EXPECT_EQ(*shipped.button(b.name), b) << b.name;
  }
}

TEST_F(BindingsFile, BrokenFilesFallBackToDefaultsWithAClearError) {
  struct Case {
    const char* what;
    const char* text;
    // Has to be specific enough to tell the cases apart, since all of them end in the same default
    // bindings.
    const char* message;  // part of the logged error
  };
  // 1e400 is past the largest double, about 1.8e308, so it fails while the JSON is parsed. A dead
  // zone of 1 is valid JSON but would leave no stick travel to scale, so the loader has to refuse
  // it by value.
  const Case cases[] = {
      {"not json", "{ \"buttons\": ", "parse error"},
      {"number past the double range", R"({"axes": {"Horizontal": {"sensitivity": 1e400}}})", "number overflow"},
      {"unknown key", R"({"buttons": {"Fire1": ["spcae"]}})", "button 'Fire1': unknown key 'spcae'"},
      {"key not a string", R"({"buttons": {"Fire1": [32]}})", "not a key name"},
      {"unknown pad axis", R"({"axes": {"Horizontal": {"padAxes": ["leftz"]}}})",
       "unknown pad axis \"leftz\""},
      {"misspelt field", R"({"axes": {"Horizontal": {"postive": ["d"]}}})", "unknown field 'postive'"},
      {"dead zone of 1", R"({"axes": {"Horizontal": {"deadZone": 1}}})", "deadZone is 1"},
      {"unknown section", R"({"button": {}})", "unknown section 'button'"},
      {"not an object", "[1, 2]", "must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    const std::string path = write(c.text);
    const InputBindings b = InputBindings::load(path);
    // One bad entry discards the whole file. Nothing from it is mixed into the defaults.
    EXPECT_EQ(b, InputBindings::defaults());
    // Exactly one line per broken file. ASSERT stops here when there is none, which protects the
    // indexing below.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.message), std::string::npos) << log.lines()[0];
  }
}

TEST_F(BindingsFile, MissingFileFallsBackToDefaults) {
  LogCapture log;
  EXPECT_EQ(InputBindings::load((dir_ / "nope.json").string()), InputBindings::defaults());
  EXPECT_TRUE(log.contains("nope.json"));

  // A build without the file says so when the input system comes up.
  EngineConfig cfg;
  // Points the assets at the empty temporary directory, so that input/bindings.json cannot be
  // found below it.
  cfg.assetDir = dir_.string();
  // Keeps the preferences inside the temporary directory too, which TearDown removes.
  cfg.prefsPath = (dir_ / "prefs.json").string();
  Engine engine(cfg);
  installInput(engine);
  EXPECT_TRUE(log.contains("input/bindings.json"));
}

TEST_F(BindingsFile, CustomBindingsApplyAndGapsTakeDefaults) {
  LogCapture log;
  // Names Fire1, a new button and one axis. Whatever it leaves out, such as Pause and Vertical, is
  // filled in from the defaults.
  const InputBindings b = InputBindings::load(write(R"({
    // comments are allowed
    "buttons": { "Fire1": ["f", "joystick button 5"], "Dash": ["left shift"] },
    "axes": { "Horizontal": { "positive": ["l"], "negative": ["j"], "sensitivity": 10 } }
  })"));
  InputState in(b);
  in.keyEvent("f", true);
  in.keyEvent("left shift", true);
  // Space is a default Fire1 key but not in this file. It stays held to the end, so it would show
  // if the two key lists were merged.
  in.keyEvent("space", true);
  in.keyEvent("l", true);
  in.padButtonEvent(PadButton::Start, true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getButtonDown("Fire1"));
  EXPECT_TRUE(in.getButton("Dash"));
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 1);
  // 10 per second at 0.1 s a frame is a step of 1.0, so the axis is at full value after one frame,
  // where the default of 3 would give 0.3.
  EXPECT_NEAR(in.getAxis("Horizontal"), 1.0f, 1e-5f) << "sensitivity 10 per second";
  EXPECT_TRUE(in.getButton("Pause")) << "left out of the file, so the default binding";
  EXPECT_EQ(in.getAxisRaw("Vertical"), 0);
  ASSERT_NE(b.axis("Vertical"), nullptr);
  // Falling back to a default binding is not silent: the log names the button that was filled in.
  EXPECT_TRUE(log.contains("'Pause'"));
  // Space is no longer Fire1.
  in.keyEvent("f", false);
  in.beginFrame(kDt);
  EXPECT_FALSE(in.getButton("Fire1"));
}

}  // namespace
}  // namespace eng
