// The player's own keys: rebinding, refused conflicts, the saved form, and a game restarted on them.

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/input/control_bindings.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Each entry gives an id, the label used in messages, the binding behind it and a direction: 1 or
// -1 picks one side of an axis, 0 means a button. Keys in the last list are fixed to the action.
// Up and down share the Vertical axis but keep separate key lists.
std::vector<ControlAction> gameActions() {
  return {{"up", "Move up", "Vertical", 1},    {"down", "Move down", "Vertical", -1},
          {"left", "Move left", "Horizontal", -1}, {"right", "Move right", "Horizontal", 1},
          {"fire", "Fire", "Fire1", 0, {Key::Space}}, {"fire2", "Second fire", "Fire2", 0},
          {"pause", "Pause", "Pause", 0, {Key::P}},     {"back", "Back", "Cancel", 0}};
}

// The name must be one that keyFromName knows, since the result is dereferenced without a check.
Key key(const char* name) { return *keyFromName(name); }

TEST(ControlBindings, RebindingReplacesTheChosenKeyOrAddsOne) {
  ControlBindings c(InputBindings::defaults(), gameActions());
  ASSERT_TRUE(c.rebind("fire", Key::LeftCtrl, Key::F).ok);
  // The new key takes the slot of the one it replaces, so F stands where Left Ctrl was and the
  // order of the others is kept. With Key::None there is nothing to replace, and the key goes to
  // the end.
  EXPECT_EQ(c.keysOf("fire"), (std::vector<Key>{Key::Space, Key::F, Key::Z, key("joystick button 0")}));
  ASSERT_TRUE(c.rebind("fire", Key::None, Key::G).ok);
  EXPECT_EQ(c.keysOf("fire").back(), Key::G);
  // The axis direction behind the action changes, the other direction does not.
  ASSERT_TRUE(c.rebind("left", Key::A, Key::J).ok);
  EXPECT_EQ(c.bindings().axis("Horizontal")->negative.at(1), Key::J);
  EXPECT_EQ(c.bindings().axis("Horizontal")->positive, InputBindings::defaults().axis("Horizontal")->positive);
}

TEST(ControlBindings, RefusesWithAMessage) {
  struct Case {
    const char* action;
    Key key;
    const char* message;
  };
  const Case cases[] = {
      {"fire", Key::X, "X is already used by Second fire."},
      {"up", Key::Right, "Right is already used by Move right."},
      {"pause", key("joystick button 0"), "joystick button 0 is already used by Fire."},
      {"fire", Key::Mouse0, "The mouse is the pointer"},
      {"fire2", Key::P, "P is already used by Pause."},  // a key the game reads itself
      {"jump", Key::F, "There is no action \"jump\"."},
  };
  for (const Case& k : cases) {
    // Built anew for each row, so that the comparison with the defaults below judges this row's
    // refusal alone.
    ControlBindings c(InputBindings::defaults(), gameActions());
    ControlBindings::Result r = c.rebind(k.action, Key::None, k.key);
    EXPECT_FALSE(r.ok) << k.action;
    // rfind with position 0 can match only at the start, which makes this a prefix test; the mouse
    // row lists just the beginning of its message.
    EXPECT_EQ(r.message.rfind(k.message, 0), 0u) << r.message;
    EXPECT_EQ(c.bindings(), InputBindings::defaults()) << "a refused rebinding changed " << k.action;
  }
  // Keys shared with bindings no page lists (Submit also takes pad A) are not conflicts.
  ControlBindings c(InputBindings::defaults(), gameActions());
  EXPECT_TRUE(c.rebind("fire2", Key::None, Key::Return).ok);
}

TEST(ControlBindings, AFixedKeyStaysAndIsNeverReplaced) {
  ControlBindings c(InputBindings::defaults(), gameActions());
  ControlBindings::Result r = c.unbind("fire", Key::Space);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Space always stays with Fire.");
  ASSERT_TRUE(c.rebind("fire", Key::Space, Key::F).ok);  // "change Space" adds
  EXPECT_EQ(c.keysOf("fire").front(), Key::Space);
  EXPECT_EQ(c.keysOf("fire").back(), Key::F);
}

TEST(ControlBindings, TheLastKeyOfAnActionStays) {
  ControlBindings c(InputBindings::defaults(), gameActions());
  for (Key k : c.keysOf("back")) {
    // The size is read again on each pass because every unbind shortens the list; the loop stops
    // removing when one key is left.
    if (c.keysOf("back").size() > 1) {
      EXPECT_TRUE(c.unbind("back", k).ok);
    }
  }
  ASSERT_EQ(c.keysOf("back").size(), 1u);
  ControlBindings::Result r = c.unbind("back", c.keysOf("back")[0]);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Back needs at least one key.");
}

TEST(ControlBindings, SavedFormHoldsOnlyTheChangesAndComesBack) {
  ControlBindings c(InputBindings::defaults(), gameActions());
  EXPECT_EQ(c.savedForm(), "{}");
  c.rebind("fire", Key::Space, Key::F);
  c.rebind("right", Key::D, Key::L);
  // An entry stores the full key list of a changed binding, not the difference. Space is fixed, so
  // F is appended, while L takes the slot of D. The negative side of Horizontal did not change and
  // has no entry.
  EXPECT_EQ(c.savedForm(), R"({"Fire1":["space","left ctrl","z","joystick button 0","f"],"Horizontal+":["right","l","joystick button 14"]})");

  ControlBindings back(InputBindings::defaults(), gameActions());
  // Applied to fresh defaults, so whatever the text leaves out keeps its default keys.
  back.applySavedForm(c.savedForm());
  EXPECT_EQ(back.bindings(), c.bindings());
  back.resetToDefaults();
  EXPECT_EQ(back.bindings(), InputBindings::defaults());
}

TEST(ControlBindings, ABrokenSavedFormFallsBackEntryByEntry) {
  // Must exist before the saved forms are applied. It spans all rows, so the check at the end
  // shows that at least one of them logged, not that each did.
  test::LogCapture log;
  struct Case {
    const char* text;
    std::vector<Key> fire;
  };
  const std::vector<Key> shipped = InputBindings::defaults().button("Fire1")->keys;
  // Damage is contained at the smallest level: text that isn't an object is ignored whole, an
  // entry without a usable list keeps the default keys, and within a list only the bad items go.
  // Unknown binding names do not stop Fire1 from loading.
  const Case cases[] = {
      {"not json", shipped},
      {"[1,2]", shipped},
      {R"({"Fire1": "f"})", shipped},
      {R"({"Fire1": []})", shipped},                         // no key at all: unplayable, so ignored
      {R"({"Fire1": ["f", "warp drive", 3, "mouse 0"]})", {Key::F}},  // the bad names are dropped
      {R"({"Nope": ["f"], "Vertical*": ["g"], "Fire1": ["h"]})", {Key::H}},
  };
  for (const Case& k : cases) {
    ControlBindings c(InputBindings::defaults(), gameActions());
    c.applySavedForm(k.text);
    EXPECT_EQ(c.bindings().button("Fire1")->keys, k.fire) << k.text;
  }
  EXPECT_TRUE(log.contains("controls:"));
}

class SavedKeysTest : public test::EngineTest {};

TEST_F(SavedKeysTest, FireOnARecordedKeyAfterRebindingSurvivesARestart) {
  {
    // This object ends with the block, so the saved prefs are the only way the new key can reach
    // the engine after the restart.
    ControlBindings c(InputBindings::defaults(), gameActions());
    ASSERT_TRUE(c.rebind("fire", Key::LeftCtrl, Key::F).ok);
    c.save(engine().prefs());
  }
  restart();  // the save is written and read back by a new engine
  // Installed after the restart, because engine() now refers to the new engine and its input has
  // to pick up the saved keys.
  InputSystem& input = installInput(engine());
  std::optional<InputPlayback> run = InputPlayback::parse(
      "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n"
      "2: key down f\n"
      "4: key up f; key down left ctrl\n"
      "end 6\n");
  ASSERT_TRUE(run);
  input.setPlayback(std::move(*run));
  std::vector<bool> fire;
  for (int frame = 0; frame < 6; ++frame) {
    engine().tick(1.0f / 60);
    fire.push_back(Input::getButton("Fire1"));
  }
  // F goes down in frame 2 and up in frame 4, so the button is held in frames 2 and 3. Left Ctrl
  // goes down in frame 4 and does nothing, which shows that F replaced it rather than joined it.
  EXPECT_EQ(fire, (std::vector<bool>{false, false, true, true, false, false}));
}

}  // namespace
}  // namespace eng
