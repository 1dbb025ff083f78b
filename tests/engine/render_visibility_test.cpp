// Became-visible and became-invisible calls as the camera moves and renderers, objects and cameras
// are switched on and off; computed headless from the same culling rules the drawing uses.

#include "engine/core/scene_file.h"
#include "render_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Logs "V" and "I" as its object's renderer turns visible and invisible.
class VisibilityProbe : public Component {
  STARLANE_COMPONENT(VisibilityProbe, Component)
 public:
  std::string log;
  bool visibleAtStart = false;
  bool started = false;
  void onBecameVisible() override { log += "V"; }
  void onBecameInvisible() override { log += "I"; }
  void onStart() override {
    started = true;
    if (auto* r = getComponent<Renderer>()) visibleAtStart = r->isVisible();
  }
};

class VisibilityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    engine().registry().add<VisibilityProbe>();
  }
  VisibilityProbe* probeOn(SpriteRenderer* r) { return r->object().addComponent<VisibilityProbe>(); }
};

// One enemy ahead of a scrolling camera; each row acts, runs one frame and reads the calls.
// The view is 4.27 units wide; the 0.28-unit scout at x = 3 comes into view once the camera
// passes x = 0.73.
TEST_F(VisibilityTest, TransitionsWhileTheCameraMoves) {
  Camera* cam = addCamera({0, 0, -10});
  SpriteRenderer* enemy = addSprite("enemy_scout", {3, 0, 0}, 8, "Enemy");
  VisibilityProbe* probe = probeOn(enemy);
  SceneObject& obj = enemy->object();

  struct Row {
    const char* what;
    std::function<void()> act;
    const char* calls;
    bool visible;
  };
  const Row rows[] = {
      {"placed ahead of the view: never seen, nothing sent", [] {}, "", false},
      {"camera scrolls but not far enough", [&] { cam->transform().setPosition({0.5f, 0, -10}); }, "", false},
      {"enemy scrolls in", [&] { cam->transform().setPosition({1, 0, -10}); }, "V", true},
      {"still in view: nothing new", [&] { cam->transform().setPosition({2, 0, -10}); }, "", true},
      {"camera leaves it behind", [&] { cam->transform().setPosition({6, 0, -10}); }, "I", false},
      {"still out: nothing new", [&] { cam->transform().setPosition({7, 0, -10}); }, "", false},
      {"back in view", [&] { cam->transform().setPosition({3, 0, -10}); }, "V", true},
      {"renderer disabled counts as invisible", [&] { enemy->setEnabled(false); }, "I", false},
      {"renderer enabled again", [&] { enemy->setEnabled(true); }, "V", true},
      {"object deactivated: it hears nothing", [&] { obj.setActive(false); }, "", false},
      {"object reactivated in view: seen anew", [&] { obj.setActive(true); }, "V", true},
      {"deactivated, moved out and back while inactive", [&] {
         obj.setActive(false);
         obj.transform().setPosition({30, 0, 0});
         obj.setActive(true);
       }, "", false},
      {"moved back into view", [&] { obj.transform().setPosition({3, 0, 0}); }, "V", true},
      {"its layer leaves the culling mask", [&] { cam->cullingMask = ~(1 << 8); }, "I", false},
      {"its layer comes back", [&] { cam->cullingMask = -1; }, "V", true},
      {"camera disabled", [&] { cam->setEnabled(false); }, "I", false},
      {"camera enabled", [&] { cam->setEnabled(true); }, "V", true},
      {"beyond the far clip plane", [&] { cam->farClipPlane = 5; }, "I", false},
      {"far clip plane restored", [&] { cam->farClipPlane = 1000; }, "V", true},
      {"sprite removed: nothing to draw", [&] { enemy->sprite = SpriteRef(); }, "I", false},
      {"sprite back", [&] { enemy->sprite = SpriteRef::named("enemy_scout"); }, "V", true},
      {"out and in within one frame: no calls", [&] {
         cam->transform().setPosition({20, 0, -10});
         cam->transform().setPosition({3, 0, -10});
       }, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    probe->log.clear();
    row.act();
    tick();
    EXPECT_EQ(probe->log, row.calls);
    EXPECT_EQ(enemy->isVisible(), row.visible);
  }
}

// Writes its object's name and the call into one log shared by every object.
class SharedVisibilityLog : public Component {
  STARLANE_COMPONENT(SharedVisibilityLog, Component)
 public:
  static std::string& log() {
    static std::string text;
    return text;
  }
  void onBecameVisible() override { log() += name() + "V "; }
  void onBecameInvisible() override { log() += name() + "I "; }
};

// A pool switches its shots on and off in any order; they still hear in the order they were made.
TEST_F(VisibilityTest, PooledRenderersHearInTheOrderTheyWereMadeWhateverOrderTheyCameOn) {
  addCamera();
  std::vector<SpriteRenderer*> shots;
  for (const char* n : {"A", "B", "C", "D"}) {
    shots.push_back(addSprite("enemy_bullet", {0, 0, 0}, 0, n));
    shots.back()->object().addComponent<SharedVisibilityLog>();
  }
  SharedVisibilityLog::log().clear();
  tick();
  EXPECT_EQ(SharedVisibilityLog::log(), "AV BV CV DV ");
  for (SpriteRenderer* s : shots) s->object().setActive(false);
  tick();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    SharedVisibilityLog::log().clear();
    for (int i : {3, 1, 0, 2}) shots[static_cast<std::size_t>(i)]->object().setActive(true);
    tick();
    EXPECT_EQ(SharedVisibilityLog::log(), "AV BV CV DV ");
    SharedVisibilityLog::log().clear();
    // Renderers switched off stay unseen; those moved away report it, in the same order.
    shots[2]->setEnabled(false);
    shots[0]->setEnabled(false);
    shots[3]->object().transform().setPosition({50, 0, 0});
    shots[1]->object().transform().setPosition({50, 0, 0});
    tick();
    EXPECT_EQ(SharedVisibilityLog::log(), "AI BI CI DI ");
    shots[2]->setEnabled(true);
    shots[0]->setEnabled(true);
    for (SpriteRenderer* s : shots) {
      s->object().setActive(false);
      s->object().transform().setPosition({0, 0, 0});
    }
    tick();
  }
  EXPECT_FALSE(shots[0]->isVisible());
  shots[0]->object().setActive(true);
  EXPECT_TRUE(shots[0]->isVisible());
}

TEST_F(VisibilityTest, VisibleToAnyCameraCounts) {
  Camera* main = addCamera({0, 0, -10});
  Camera* gui = addCamera({100, 0, -10}, 1.2f, "Untagged", "GUICamera");
  SpriteRenderer* s = addSprite("coin", {0, 0, 0});
  VisibilityProbe* p = probeOn(s);
  tick();
  EXPECT_EQ(p->log, "V");
  // Out of the main camera but into the other one: still visible, nothing sent.
  s->object().transform().setPosition({100, 0, 0});
  tick();
  EXPECT_EQ(p->log, "V");
  EXPECT_TRUE(s->isVisibleFrom(*gui));
  EXPECT_FALSE(s->isVisibleFrom(*main));
  gui->setEnabled(false);
  tick();
  EXPECT_EQ(p->log, "VI");
}

TEST_F(VisibilityTest, EveryComponentOfTheObjectHearsItEvenDisabledOnes) {
  addCamera();
  SpriteRenderer* s = addSprite("coin", {0, 0, 0});
  VisibilityProbe* a = probeOn(s);
  VisibilityProbe* b = probeOn(s);
  b->setEnabled(false);
  SceneObject* child = World::createObject("Child", &s->object());
  auto* childProbe = child->addComponent<VisibilityProbe>();
  tick();
  EXPECT_EQ(a->log, "V");
  EXPECT_EQ(b->log, "V");
  EXPECT_EQ(childProbe->log, "");  // children have their own renderers
}

TEST_F(VisibilityTest, NewObjectsKnowTheirVisibilityBeforeTheirFirstFrameStep) {
  addCamera();
  // Made during a frame after the visibility pass, and by a scene load at its end.
  auto tpl = std::make_unique<SceneObject>("Shot");
  auto* r = tpl->addComponent<SpriteRenderer>();
  r->sprite = SpriteRef::named("enemy_bullet");
  tpl->addComponent<VisibilityProbe>();
  SceneObject* shotTemplate = engine().templates().add("Shot", std::move(tpl));

  SceneObject* inView = World::instantiate(*shotTemplate, Vec3{0.5f, 0, 0});
  SceneObject* outOfView = World::instantiate(*shotTemplate, Vec3{9, 0, 0});
  auto* pIn = inView->getComponent<VisibilityProbe>();
  auto* pOut = outOfView->getComponent<VisibilityProbe>();
  EXPECT_TRUE(inView->getComponent<SpriteRenderer>()->isVisible());
  EXPECT_FALSE(outOfView->getComponent<SpriteRenderer>()->isVisible());
  tick();
  ASSERT_TRUE(pIn->started);
  EXPECT_TRUE(pIn->visibleAtStart);
  EXPECT_FALSE(pOut->visibleAtStart);
  EXPECT_EQ(pIn->log, "V");
  EXPECT_EQ(pOut->log, "");
}

// A tile nobody listens to is left out of the pass; asking it, or giving its object a
// listener, must still give the answers a pass would.
TEST_F(VisibilityTest, RenderersNobodyListensToStillAnswerAndJoinWhenHeard) {
  addCamera({0, 0, -10});
  SpriteRenderer* tile = addSprite("coin", {9, 0, 0});
  tick();
  tile->object().transform().setPosition({0, 0, 0});
  tick();
  EXPECT_TRUE(tile->isVisible()) << "moved into view while left out";
  tile->object().transform().setPosition({9, 0, 0});
  tick();
  EXPECT_FALSE(tile->isVisible()) << "once asked, the pass keeps it";

  SpriteRenderer* prop = addSprite("coin", {9, 0, 0});
  tick();
  VisibilityProbe* late = probeOn(prop);
  prop->object().transform().setPosition({0, 0, 0});
  tick();
  EXPECT_EQ(late->log, "V") << "a listener added later hears the next change";
  prop->object().transform().setPosition({9, 0, 0});
  tick();
  EXPECT_EQ(late->log, "VI");
}

TEST_F(VisibilityTest, SceneFileObjectsAreCheckedInTheirFirstFrame) {
  std::string dir = tempDir() + "/assets";
  std::filesystem::create_directories(dir + "/scenes");
  {
    std::ofstream f(dir + "/scenes/Vis.json");
    f << R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 1.2}]},
      {"name": "Near", "position": [1, 0, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "enemy_drone"}, {"type": "VisibilityProbe"}]},
      {"name": "Far", "position": [5, 0, 0],
       "components": [{"type": "SpriteRenderer", "sprite": "enemy_drone"}, {"type": "VisibilityProbe"}]}
    ]})";
  }
  // Sprites come from the real assets; the scene from the temporary folder.
  std::filesystem::create_directories(dir + "/sprites");
  std::filesystem::copy_file(assetDir() + "/sprites/enemy_drone.svg",
                             dir + "/sprites/enemy_drone.svg");
  EngineConfig cfg = engine().config();
  cfg.assetDir = dir;
  Engine local(cfg);
  installRender(local);
  local.registry().add<VisibilityProbe>();
  ASSERT_TRUE(local.loadSceneNow("Vis"));
  local.tick(1.0f / 60);
  SceneObject* nearObj = local.find("Near");
  SceneObject* farObj = local.find("Far");
  ASSERT_TRUE(nearObj && farObj);
  EXPECT_TRUE(nearObj->getComponent<VisibilityProbe>()->visibleAtStart);
  EXPECT_EQ(nearObj->getComponent<VisibilityProbe>()->log, "V");
  EXPECT_EQ(farObj->getComponent<VisibilityProbe>()->log, "");
}

}  // namespace
}  // namespace eng::test
