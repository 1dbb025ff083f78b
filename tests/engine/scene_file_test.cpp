// Scenes and templates from JSON: fields, references, includes and
// overrides, copies of templates, and errors that name the file, object and
// field instead of crashing.

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace eng::test {
namespace {

// Checks how scene and template JSON turns into objects, using a component with fields of the
// kinds needed: numbers, text, a colour, a vector, a list and references. The fixture makes a
// temporary asset folder; each test writes JSON into it, builds a second engine that reads from
// there, loads a scene and inspects the objects or the captured log. Sound files come first, then
// files whose errors are logged while the scene still loads, then those that make the load fail
// and leave the running scene in place.
class Gun : public Component {
  STARLANE_COMPONENT(Gun, Component)
 public:
  float rate = 1;
  int ammo = 10;
  std::string label = "gun";
  Color tint;
  Vec3 offset;
  std::vector<int> pattern;
  Ref<SceneObject> target;
  Ref<SceneObject> shot;
  Ref<Gun> partner;
  int runtimeOnly = 0;  // not a scene field: copies start at the default
  // The strings are the keys the JSON uses. A key that is not listed here is reported as an
  // unknown field, as "speed" is in the broken cases.
  static void declareFields(FieldList& f) {
    f.add("rate", &Gun::rate)
        .add("ammo", &Gun::ammo)
        .add("label", &Gun::label)
        .add("tint", &Gun::tint)
        .add("offset", &Gun::offset)
        .add("pattern", &Gun::pattern)
        .add("target", &Gun::target)
        .add("shot", &Gun::shot)
        .add("partner", &Gun::partner);
  }
};

class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().registry().add<Gun>();
    // The folders must exist before write() is called: an ofstream does not create directories, it
    // just fails to open.
    std::filesystem::create_directories(assets() + "/scenes");
    std::filesystem::create_directories(assets() + "/templates");
  }
  std::string assets() const { return tempDir() + "/assets"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before an
  // engine reads it. An existing file is replaced, which lets the case loops reuse Broken.json.
  void write(const std::string& rel, const std::string& text) { std::ofstream(assets() + "/" + rel) << text; }
  // An engine reading this test's asset folder.
  void useAssets() {
    EngineConfig cfg;
    cfg.assetDir = assets();
    cfg.prefsPath = prefsPath();
    custom = std::make_unique<Engine>(cfg);
    // Must come before a scene is loaded, or "Gun" would be as unknown to this engine as "Laser"
    // is below.
    custom->registry().add<Gun>();
  }
  // Null until useAssets() runs.
  std::unique_ptr<Engine> custom;
};

TEST_F(SceneFileTest, FieldsReferencesIncludesAndOverrides) {
  write("scenes/Base.json", R"({"objects": [
      {"name": "Ship", "tag": "Player", "position": [1, 2], "children": [
        {"name": "Gun", "components": [{"type": "Gun", "rate": 2.5, "target": "Enemy", "partner": "./."}]}]},
      {"name": "Enemy", "layer": 9}]})");
  // The override merges into the Gun that Base.json made: ammo goes from the default 10 to 3 while
  // rate stays 2.5. Positions may give two numbers, and z is then 0.
  write("scenes/Level.json", R"({"include": ["Base"],
      "objects": [{"name": "Extra", "active": false, "components": [{"type": "Gun", "tint": "#ff000080",
                   "pattern": [1, 2, 3], "offset": [0, 1, 2], "label": "extra", "target": "Ship/Gun"}]}],
      "override": {"Ship/Gun": {"components": [{"type": "Gun", "ammo": 3}]}, "Enemy": {"position": [5, 0]}}})");
  useAssets();
  LogCapture log;
  ASSERT_TRUE(custom->loadSceneNow("Level"));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  SceneObject* ship = custom->find("Ship");
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->tag(), "Player");
  Gun* gun = custom->find("Ship/Gun")->getComponent<Gun>();
  EXPECT_FLOAT_EQ(gun->rate, 2.5f);
  EXPECT_EQ(gun->ammo, 3);
  EXPECT_EQ(gun->target.get(), custom->find("Enemy"));
  // "./." in Base.json names the Gun on the very object that holds the field.
  EXPECT_EQ(gun->partner.get(), gun);
  EXPECT_EQ(custom->find("Enemy")->layer(), 9);
  EXPECT_EQ(custom->find("Enemy")->transform().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(custom->find("Extra"), nullptr);  // inactive objects are not found by name
  // Included roots come before the file's own: Ship is 0, Enemy 1 and Extra 2. Extra is inactive,
  // so it is reached by index.
  SceneObject* extra = custom->activeScene()->root(2);
  Gun* eg = extra->getComponent<Gun>();
  EXPECT_EQ(eg->label, "extra");
  // The last two digits of "#ff000080" are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(eg->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(eg->pattern, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(eg->target.get(), custom->find("Ship/Gun"));
}

TEST_F(SceneFileTest, TemplateCopiesTakeSceneFieldsAndRemapInternalReferences) {
  // Root and child point at each other, by paths that start at the template's root, while shot
  // points at another template. The first two must be remapped in a copy, the last must not.
  write("templates/Turret.json", R"({"name": "Turret", "components": [{"type": "Gun", "ammo": 7, "target": "Turret/Barrel",
      "shot": {"template": "Shot"}}], "children": [{"name": "Barrel", "components": [{"type": "Gun", "target": "Turret"}]}]})");
  write("templates/Shot.json", R"({"name": "Shot"})");
  write("scenes/S.json", R"({"objects": [{"name": "Outside"}]})");
  useAssets();
  custom->loadSceneNow("S");
  SceneObject* tpl = custom->templates().get("Turret");
  ASSERT_NE(tpl, nullptr);
  // Changed on the template itself, so a copy that took every member instead of the declared
  // fields would show 99.
  tpl->getComponent<Gun>()->runtimeOnly = 99;
  SceneObject* copy = custom->instantiate(*tpl, Vec3{3, 0, 0}, Vec3{});
  EXPECT_EQ(copy->name(), "Turret(Clone)");
  Gun* g = copy->getComponent<Gun>();
  EXPECT_EQ(g->ammo, 7);
  EXPECT_EQ(g->runtimeOnly, 0);
  EXPECT_EQ(g->target.get(), copy->findChild("Barrel"));  // into the copy, not the template
  EXPECT_EQ(copy->findChild("Barrel")->getComponent<Gun>()->target.get(), copy);
  EXPECT_EQ(g->shot.get(), custom->templates().get("Shot"));  // outside references stay
  EXPECT_EQ(copy->transform().position(), (Vec3{3, 0, 0}));
}

// Each error here is confined to one field, component, object or override, so the load still
// returns true and the log is the only sign of it.
TEST_F(SceneFileTest, BrokenFilesReportFileObjectAndFieldAndStillLoad) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Gun", "rate": "fast"}]}]})", "object 'A' component 'Gun' field 'rate': expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gun", "speed": 1}]}]})", "unknown field 'speed'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Laser"}]}]})", "unknown component type 'Laser'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gun", "target": "Nowhere"}]}]})", "no object at \"Nowhere\""},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "'layer' must be an integer from 0 to 31"},
      {R"({"objects": [{"name": "A", "template": "Missing"}]})", "no template"},
      {R"({"override": {"Ghost": {"active": false}}})", "no object at \"Ghost\""},
  };
  useAssets();
  for (const Case& c : cases) {
    write("scenes/Broken.json", c.text);
    // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
    LogCapture log;
    EXPECT_TRUE(custom->loadSceneNow("Broken")) << c.text;
    EXPECT_TRUE(log.contains("Broken.json")) << c.text;
    EXPECT_TRUE(log.contains(c.expected)) << c.text << " -> " << (log.lines.empty() ? "" : log.lines.front());
  }
}

TEST_F(SceneFileTest, AFileThatCannotBeUsedFailsTheLoadAndTheRunningSceneStays) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The include cases cover a scene that includes itself, a loop one level down, and a sound file
  // whose include cannot be parsed. The last must fail as a whole rather than load "Half" alone.
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"objects": [ {"name": )", "not valid JSON"},
      {R"([1, 2])", "a scene file is a JSON object"},
      {R"({"include": ["Broken"], "objects": [{"name": "Twice"}]})", "\"Broken\" includes itself"},
      {R"({"include": ["Loop"]})", "\"Loop\" includes itself"},  // Loop includes Loop
      {R"({"include": ["Garbled"], "objects": [{"name": "Half"}]})", "Garbled.json: not valid JSON"},
  };
  write("scenes/S.json", R"({"objects": [{"name": "Keep"}]})");
  write("scenes/Loop.json", R"({"include": ["Loop"]})");
  write("scenes/Garbled.json", "{");
  useAssets();
  ASSERT_TRUE(custom->loadSceneNow("S"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("scenes/Broken.json", c.text);
    LogCapture log;
    EXPECT_FALSE(custom->loadSceneNow("Broken"));
    EXPECT_TRUE(log.contains(c.expected)) << (log.lines.empty() ? "" : log.lines.front());
    // Taking the failure also clears it, so the one found after the tick below must come from the
    // second load.
    EXPECT_NE(custom->takeSceneLoadFailure().find("\"Broken\""), std::string::npos);

    // Asked for during a frame, the same: the scene that was running keeps running.
    EXPECT_TRUE(custom->loadScene("Broken"));
    // loadScene returned true although the content is unusable: its result says only that the
    // request was taken. The failure is read after the frame.
    custom->tick(1.0f / 60);
    EXPECT_NE(custom->find("Keep"), nullptr);
    EXPECT_EQ(custom->activeScene()->name(), "S");
    EXPECT_NE(custom->takeSceneLoadFailure(), "");
    EXPECT_EQ(custom->takeSceneLoadFailure(), "") << "taken once";
  }
}

TEST_F(SceneFileTest, MissingSceneIsRefusedAndTheRunningSceneStays) {
  write("scenes/S.json", R"({"objects": [{"name": "Keep"}]})");
  useAssets();
  custom->loadSceneNow("S");
  LogCapture log;
  EXPECT_FALSE(custom->loadScene("Nope"));
  // Common Linux file systems allow 255 bytes in a name. With 300 even looking the file up is an
  // error, which the throwing std::filesystem calls would raise as an exception.
  EXPECT_FALSE(custom->loadScene(std::string(300, 'n')));  // too long for a file name: refused, no throw
  EXPECT_FALSE(custom->loadSceneNow(std::string(300, 'n')));
  // Gives a load that was wrongly accepted the chance to replace the scene before the check.
  custom->tick(1.0f / 60);
  EXPECT_NE(custom->find("Keep"), nullptr);
  EXPECT_TRUE(log.contains("no scene named \"Nope\""));
}

}  // namespace
}  // namespace eng::test
