/*
 * Records input events as text, plays them back and compares what the game would read. Events go
 * into an InputState, whose listener, an InputRecorder, notes them per frame; InputPlayback parses
 * the text and feeds the same events into a second InputState. On both sides the events of a frame
 * go in before beginFrame(), and the state is read after it. The other tests fix the text format,
 * the error messages with their line numbers, and the handling of files that cannot be read or
 * written. Tests that expect log output swap the global log sink and put it back.
 */
#include "engine/input/input_recording.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace eng {
namespace {

// Everything the game can read in one frame, as text so a mismatch shows what differs.
std::string snapshot(const InputState& in) {
  // Two frames count as equal when these texts are equal. fmt prints a float in the shortest form
  // that reads back to the same value, so even a small difference in an axis or a position shows
  // up.
  std::string s;
  for (int i = 1; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    // A key released in this frame has getKeyUp set but no longer getKey, so all three states are
    // asked. Idle keys are left out to keep a mismatch readable.
    if (in.getKey(k) || in.getKeyDown(k) || in.getKeyUp(k))
      s += fmt::format("{}:{}{}{} ", keyName(k), int(in.getKey(k)), int(in.getKeyDown(k)),
                       int(in.getKeyUp(k)));
  }
  // Buttons and axes are written even when idle, which also compares values that should be at
  // rest.
  for (const ButtonBinding& b : in.bindings().buttons())
    s += fmt::format("{}:{}{}{} ", b.name, int(in.getButton(b.name)), int(in.getButtonDown(b.name)),
                     int(in.getButtonUp(b.name)));
  for (const AxisBinding& a : in.bindings().axes())
    s += fmt::format("{}:{}/{} ", a.name, in.getAxisRaw(a.name), in.getAxis(a.name));
  for (const Touch& t : in.touches())
    s +=
        fmt::format("touch{}:{},{} {} {} ", t.fingerId, t.position.x, t.position.y, int(t.phase), t.tapCount);
  s += fmt::format("pointer:{},{} {}{}{} mouse:{}", in.pointerPosition().x, in.pointerPosition().y,
                   int(in.pointerHeld()), int(in.pointerDown()), int(in.pointerUp()), int(in.mousePresent()));
  return s;
}

// Each test gets its own folder, removed afterwards. The aliases further down reuse this fixture
// under separate suite names.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "input_recording_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

using RecordingRoundTrip = TempDir;

TEST_F(RecordingRoundTrip, ReplayGivesTheSameFrames) {
  // What a backend feeds before each frame, with taps that begin and end between two frames.
  const std::vector<std::function<void(InputState&)>> script = {
      [](InputState& in) {
        in.setMousePresent(true);
        in.pointerEvent({640.25f, 360});
      },
      [](InputState& in) {
        // Press and release both arrive before the same beginFrame(), so the recording must keep
        // the two events and their order, not just the state at the end of the frame.
        in.keyEvent("space", true);
        in.keyEvent("space", false);
      },
      [](InputState& in) {
        in.keyEvent("left shift", true);
        in.padAxisEvent("leftx", 0.6f);
      },
      [](InputState& in) {
        // A value with several decimals shows whether a float survives the trip through text.
        in.padAxisEvent("lefty", -0.3333f);
        in.padButtonEvent(PadButton::Start, true);
      },
      [](InputState&) {},
      [](InputState& in) {
        in.padButtonEvent(PadButton::Start, false);
        in.padAxisEvent("leftx", 0);
      },
      [](InputState& in) {
        in.touchEvent(3, TouchPhase::Began, {100.5f, 200});
      },
      [](InputState& in) {
        in.touchEvent(3, TouchPhase::Moved, {130, 210});
        in.keyEvent("left shift", false);
      },
      [](InputState& in) {
        in.touchEvent(3, TouchPhase::Ended, {130, 210});
      },
      [](InputState& in) {
        // A whole tap within one frame, one frame after finger 3 lifted and one unit away from it
        // on both axes. The snapshot includes tapCount, so the replay has to arrive at the same
        // count as the live run.
        in.touchEvent(5, TouchPhase::Began, {131, 209});
        in.touchEvent(5, TouchPhase::Ended, {131, 209});
      },
      [](InputState& in) {
        in.pointerEvent({10, 20}, 0, true);
        in.pointerEvent({11, 21}, 0, false);
      },
      [](InputState& in) {
        // A pad button given by its key name instead of through padButtonEvent, and a cancelled
        // touch that had no Began before it.
        in.keyEvent("joystick button 1", true);
        in.touchEvent(6, TouchPhase::Cancelled, {0, 0});
      },
      [](InputState&) {},
      [](InputState&) {},
  };
  // 1/60 has no exact decimal form, so comparing the headers for equality below also checks that
  // the frame time is written with enough digits.
  const RecordingHeader header{4294967295u, 1.0f / 60.0f, 1280, 720};  // the largest --seed

  InputState live;
  InputRecorder recorder(header);
  // Has to be set before the first event. Besides the events, the recorder is told of every
  // beginFrame(), which is how it knows where a frame ends.
  live.setListener(&recorder);
  std::vector<std::string> liveFrames;
  for (const auto& feed : script) {
    feed(live);
    live.beginFrame(header.frameTime);
    liveFrames.push_back(snapshot(live));
  }
  const std::string path = (dir_ / "run.input").string();
  ASSERT_TRUE(recorder.write(path));

  std::string error;
  const std::optional<InputPlayback> playback = InputPlayback::load(path, &error);
  ASSERT_TRUE(playback) << error;
  EXPECT_EQ(playback->header(), header);
  // The script has 14 entries and the last two feed nothing, so the count is right only if
  // trailing empty frames are recorded too.
  EXPECT_EQ(playback->frameCount(), static_cast<int>(script.size()));

  InputState replayed;
  for (int f = 0; f < playback->frameCount(); ++f) {
    playback->feed(f, replayed);
    // The frame time comes from the loaded file, as it would in a real replay, and not from the
    // header constant above.
    replayed.beginFrame(playback->header().frameTime);
    EXPECT_EQ(snapshot(replayed), liveFrames[static_cast<std::size_t>(f)]) << "frame " << f;
  }
}

TEST(InputRecording, RecorderWritesOneLinePerFrameWithEvents) {
  InputState in;
  InputRecorder recorder({7, 0.02f, 800, 600});
  in.setListener(&recorder);
  // Frame 0 has no events. The key and the pad button that follow belong to frame 1, frame 2 is
  // empty again, and the touch falls into frame 3.
  in.beginFrame(0.02f);
  in.keyEvent("left shift", true);
  in.padButtonEvent(0, true);
  in.beginFrame(0.02f);
  in.beginFrame(0.02f);
  in.touchEvent(2, TouchPhase::Began, {10.5f, 20});
  in.beginFrame(0.02f);
  // Empty frames get no line; the jump from 1 to 3 stands for frame 2. The closing "end 4" is the
  // number of frames, one more than the last frame's index.
  EXPECT_EQ(recorder.text(),
            "starlane-input 1 seed=7 frame-time=0.02 screen=800x600\n"
            "1: key down left shift; pad down 0\n"
            "3: touch 2 began 10.5 20\n"
            "end 4\n");
}

TEST(InputRecording, HandWrittenFileParses) {
  // The parser is looser than the recorder: comments and blank lines may come before or after the
  // header, lines may end in CRLF, spaces around the separators and a trailing semicolon are
  // ignored, and key names may be in any case.
  const char* text =
      "# a script may write this\r\n"
      "starlane-input 1 seed=3 frame-time=0.0166667 screen=1920x1080\r\n"
      "\n"
      "0: mouse present\n"
      "  2 : key down Left Shift ;key down joystick button 3;\n"
      "2: axis lefty -0.25\n"  // a second line for the same frame adds to it
      "5: pointer move 1 2; pointer down 0 3 4; pointer up 2 5 6\n"
      "9: touch 11 began 1.5 2.5; touch 11 moved 3 4; touch 11 ended 3 4; touch 12 cancelled 0 0\n"
      "# the run goes on without input\n"
      "end 30\n";
  std::string error;
  const std::optional<InputPlayback> p = InputPlayback::parse(text, &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->header(), (RecordingHeader{3, 0.0166667f, 1920, 1080}));
  // The last event is in frame 9, but the end line extends the run to 30 frames.
  EXPECT_EQ(p->frameCount(), 30);
  EXPECT_EQ(p->eventsAt(0), (std::vector<InputEvent>{InputEvent::mousePresence(true)}));
  EXPECT_TRUE(p->eventsAt(1).empty());
  // Both lines for frame 2 are joined in file order. "joystick button 3" is the same key that
  // padButtonKey(3) gives.
  EXPECT_EQ(p->eventsAt(2), (std::vector<InputEvent>{InputEvent::keyEvent(Key::LeftShift, true),
                                                     InputEvent::keyEvent(padButtonKey(3), true),
                                                     InputEvent::padAxis(PadAxis::LeftY, -0.25f)}));
  // The button numbers 0 and 2 in the text become the keys Mouse0 and Mouse2.
  EXPECT_EQ(p->eventsAt(5), (std::vector<InputEvent>{InputEvent::pointerMove({1, 2}),
                                                     InputEvent::pointerButton(Key::Mouse0, true, {3, 4}),
                                                     InputEvent::pointerButton(Key::Mouse2, false, {5, 6})}));
  EXPECT_EQ(p->eventsAt(9), (std::vector<InputEvent>{InputEvent::touch(11, TouchPhase::Began, {1.5f, 2.5f}),
                                                     InputEvent::touch(11, TouchPhase::Moved, {3, 4}),
                                                     InputEvent::touch(11, TouchPhase::Ended, {3, 4}),
                                                     InputEvent::touch(12, TouchPhase::Cancelled, {0, 0})}));
}

TEST(InputRecording, WithoutAnEndLineTheLastEventFrameIsTheLast) {
  const std::optional<InputPlayback> p =
      InputPlayback::parse("starlane-input 1 seed=0 frame-time=0.02 screen=10x10\n4: key down p\n");
  ASSERT_TRUE(p);
  // Frames count from 0, so an event in frame 4 makes 5 frames, the first four of them empty.
  EXPECT_EQ(p->frameCount(), 5);

  InputState in;
  for (int f = 0; f < p->frameCount(); ++f) {
    p->feed(f, in);
    in.beginFrame(p->header().frameTime);
    // The key is down from frame 4 on, and the press must show in that frame and no earlier.
    EXPECT_EQ(in.getKeyDown("p"), f == 4) << "frame " << f;
  }
}

TEST(InputRecording, ErrorsNameTheLine) {
  const std::string header = "starlane-input 1 seed=1 frame-time=0.02 screen=640x480\n";
  struct Case {
    std::string text;
    const char* expected;  // the start of the message, or a part of it after the line
  };
  // Comments and blank lines count towards the line number. Several rows sit just past a limit:
  // seed 4294967296 is one more than 32 bits hold, frame 2147483647 would need a frame count
  // beyond int, and 1e-300 is too small for a float and is refused instead of becoming 0. "end 5"
  // covers frames 0 to 4, so an event in frame 5 contradicts it.
  const Case cases[] = {
      {"", "line 1: the file is empty"},
      {"seed=1\n", "line 1: the first line must be the header"},
      {"starlane-input 2 seed=1 frame-time=0.02 screen=640x480\n", "line 1: unsupported version '2'"},
      {"starlane-input 1 seed=1 screen=640x480\n", "line 1: the header has no frame-time="},
      {"starlane-input 1 seed=1 frame-time=0 screen=640x480\n", "line 1: frame-time must be above 0"},
      {"starlane-input 1 seed=1 frame-time=1e9 screen=640x480\n", "line 1: frame-time must be above 0 and at most 1"},
      {"starlane-input 1 seed=1 frame-time=1e-300 screen=640x480\n", "line 1: frame-time '1e-300' is not a number"},
      {"starlane-input 1 seed=1 frame-time=0.02 screen=640\n", "line 1: screen '640' must be"},
      {"starlane-input 1 seed=1 frame-time=0.02 screen=99999x480\n", "line 1: screen '99999x480' must be"},
      {"starlane-input 1 seed=4294967296 frame-time=0.02 screen=640x480\n", "line 1: seed '4294967296'"},
      {"starlane-input 1 seed=1 seed=2 frame-time=0.02 screen=640x480\n", "line 1: the header gives seed= twice"},
      {header + "2147483647: key down a\n", "line 2: frame '2147483647' is not a frame number"},
      {header + "end 2147483647\n", "line 2: frame count 2147483647 is not 0 to"},
      {"starlane-input 1 seed=x frame-time=0.02 screen=640x480\n", "line 1: seed 'x'"},
      {"starlane-input 1 seed=1 frame-time=0.02 screen=640x480 fps=60\n",
       "line 1: unknown header field 'fps'"},
      {"# note\n" + header + "3: kye down space\n", "line 3: unknown event 'kye'"},
      {header + "1: key down spcae\n", "line 2: unknown key 'spcae'"},
      {header + "1: key press space\n", "line 2: 'key' needs down or up, not 'press'"},
      {header + "1: key down\n", "line 2: expected 'key down|up <key name>'"},
      {header + "1: pad down 16\n", "line 2: pad button 16 is not 0 to 15"},
      {header + "1: axis leftx 1.5\n", "line 2: axis value 1.5 is outside -1 to 1"},
      {header + "1: axis leftx fast\n", "line 2: axis value 'fast' is not a number"},
      {header + "1: axis leftz 0.5\n", "line 2: unknown pad axis 'leftz'"},
      {header + "1: pointer down 3 1 1\n", "line 2: mouse button 3 is not 0 to 2"},
      {header + "1: pointer move 1\n", "line 2: expected 'pointer move <x> <y>'"},
      {header + "1: touch 1 stationary 0 0\n", "line 2: 'stationary' is not an event"},
      {header + "1: touch 1 lifted 0 0\n", "line 2: unknown touch phase 'lifted'"},
      {header + "1: touch one began 0 0\n", "line 2: finger id 'one' is not a whole number"},
      {header + "1: mouse here\n", "line 2: expected 'mouse present' or 'mouse absent'"},
      {header + "key down space\n", "line 2: expected '<frame>: <event>; <event>...'"},
      {header + "-1: key down space\n", "line 2: frame '-1' is not a frame number"},
      {header + "5: key down a\n\n3: key up a\n", "line 4: frame 3 comes after frame 5"},
      {header + "5: key down a\nend 5\n", "line 3: end 5 leaves out frame 5"},
      {header + "end 5\n6: key down a\n", "line 3: nothing may follow the 'end' line"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputPlayback::parse(c.text, &error).has_value()) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the expected text may be cut short.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "for:\n" << c.text << "got: " << error;
  }
}

using RecordingFiles = TempDir;

TEST_F(RecordingFiles, LoadLogsThePathAndTheLine) {
  std::vector<std::string> lines;
  // The sink is a plain function pointer, so the lambda cannot capture anything and gets the
  // vector through the user pointer. The sink must be replaced before lines goes out of scope.
  Log::setSink([](LogLevel, std::string_view line,
                  void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(line); },
               &lines);
  const std::string bad = (dir_ / "bad.input").string();
  std::ofstream(bad) << "starlane-input 1 seed=1 frame-time=0.02 screen=64x48\n0: key down nokey\n";
  std::string error;
  EXPECT_FALSE(InputPlayback::load(bad, &error).has_value());
  // The error argument is optional; without it the failure still reaches the log.
  EXPECT_FALSE(InputPlayback::load((dir_ / "missing.input").string()).has_value());
  Log::setSink(nullptr, nullptr);

  // The returned error holds the line but not the path. The logged text has both, and each failed
  // load logs a single line.
  EXPECT_EQ(error, "line 2: unknown key 'nokey'");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(bad), std::string::npos);
  EXPECT_NE(lines[0].find("line 2"), std::string::npos);
  EXPECT_NE(lines[1].find("missing.input"), std::string::npos);
}

TEST_F(RecordingFiles, OnlyRegularFilesUpToTheCapAreRead) {
  const std::string fifo = (dir_ / "fifo.input").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string huge = (dir_ / "huge.input").string();
  std::ofstream(huge) << "starlane-input 1 seed=1 frame-time=0.02 screen=64x48\n";
  // One byte over the cap, so the refusal comes from the size; the header at the start of the file
  // is valid.
  std::filesystem::resize_file(huge, InputPlayback::kMaxFileBytes + 1);  // sparse: costs no disk
  const std::pair<std::string, const char*> cases[] = {
      {dir_.string(), "it is a directory"},
      {fifo, "it is a FIFO"},  // would block for ever waiting for a writer
      {"/dev/zero", "it is a device"},  // endless
      {huge, "more than the 67108864 bytes allowed"},
      {(dir_ / "missing.input").string(), "there is no such file"},
  };
  Log::setSink([](LogLevel, std::string_view, void*) {}, nullptr);
  for (const auto& [path, expected] : cases) {
    std::string error;
    EXPECT_FALSE(InputPlayback::load(path, &error).has_value()) << path;
    EXPECT_NE(error.find(expected), std::string::npos) << path << " gave: " << error;
  }
  Log::setSink(nullptr, nullptr);
}

TEST_F(RecordingFiles, AFullDiskFailsTheWriteAndLeavesTheOldFile) {
  const std::string path = (dir_ / "run.input").string();
  std::ofstream(path) << "old";
  InputRecorder recorder;
  // Calls the listener methods directly, without an InputState. 2000 frames with one event each
  // give far more text than the 1024 bytes allowed below.
  for (int i = 0; i < 2000; ++i) {
    recorder.onInputEvent(InputEvent::keyEvent(Key::Space, i % 2 == 0));
    recorder.onBeginFrame(0.02f);
  }
  // A file size limit fails writes as a full disk does (EFBIG instead of ENOSPC).
  struct sigaction ignore {}, previous {};
  // By default SIGXFSZ ends the process. When it is ignored, the write call returns an error that
  // the recorder can handle.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  // Copying the old limits keeps the hard limit as it was, so the soft limit can be raised again
  // afterwards without privileges.
  rlimit small = old;
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  Log::setSink([](LogLevel, std::string_view, void*) {}, nullptr);
  const bool written = recorder.write(path);
  Log::setSink(nullptr, nullptr);
  // The limit applies to the whole process, so it is lifted before any check runs, and the
  // signal's old action returns only once no write can hit the limit any more.
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(written);
  std::ifstream in(path);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The old content can survive only if the new text goes somewhere else first and takes the
  // file's place after it is complete.
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(RecordingFiles, WriteToAnUnwritablePathFailsCleanly) {
  InputRecorder recorder;
  Log::setSink([](LogLevel, std::string_view, void*) {}, nullptr);
  // Neither parent folder exists, and write() is expected to return false instead of creating
  // them.
  EXPECT_FALSE(recorder.write((dir_ / "no" / "such" / "dir.input").string()));
  Log::setSink(nullptr, nullptr);
}

}  // namespace
}  // namespace eng
