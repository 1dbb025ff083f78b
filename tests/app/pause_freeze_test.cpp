// A pause freezes the whole picture: Level1 in full flight (shots, enemies,
// the shield blinking, the pilot still pressing keys) draws the same frame a
// second later, once the pause board has come in.

#include "app/game_test.h"
#include "core/level/main_script.h"
#include "engine/core/time.h"
#include "engine/input/input_recording.h"
#include "engine/input/input_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "level_pilots.h"
#include "player/player_shield_script.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>

namespace starlane {
namespace {

// What differs between two frames, or "" when nothing does.
std::string difference(const eng::DrawList& a, const eng::DrawList& b) {
  if (a.vertices.size() != b.vertices.size())
    return "quads " + std::to_string(a.quadCount()) + " then " + std::to_string(b.quadCount());
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    const eng::Vertex& u = a.vertices[i];
    const eng::Vertex& v = b.vertices[i];
    if (u.position != v.position || u.uv != v.uv || u.color != v.color)
      return "quad " + std::to_string(i / 4) + " moved or changed colour";
  }
  if (a.texts.size() != b.texts.size()) return "texts " + std::to_string(a.texts.size()) + " then " +
                                               std::to_string(b.texts.size());
  for (std::size_t i = 0; i < a.texts.size(); ++i) {
    const eng::TextDraw& s = a.texts[i];
    const eng::TextDraw& t = b.texts[i];
    if (s.text != t.text || s.position != t.position || s.color != t.color || s.pixelSize != t.pixelSize)
      return "text \"" + s.text + "\" became \"" + t.text + "\"";
  }
  return "";
}

class PauseFreezeTest : public test::GameTest {};

TEST_F(PauseFreezeTest, APausedFrameAndOneASecondLaterAreTheSame) {
  std::string error;
  auto playback = eng::InputPlayback::parse(test::pilotInput(test::Pilot::Win, 3000), &error);
  ASSERT_TRUE(playback) << error;
  eng::inputSystem()->setPlayback(std::move(*playback));
  ASSERT_TRUE(engine().loadSceneNow("Level1"));
  run(12);  // enemies about, the pilot firing and weaving
  // A long shield: late in it the blink waits are far below a frame.
  eng::SceneObject* ship = eng::World::findWithTag("Player");
  ASSERT_NE(ship, nullptr);
  auto* shield = ship->getComponentInChildren<PlayerShieldScript>(true);
  ASSERT_NE(shield, nullptr);
  shield->Activate(400);
  run(3);

  MainScript::GetInstance()->GamePauseEnable();
  ASSERT_EQ(eng::Time::timeScale(), 0);
  // What the pause itself shows, its board, slides in on real time: let it settle.
  tick(60);
  eng::DrawList paused, later;
  eng::renderSystem()->buildFrame(paused);
  ASSERT_GT(paused.quadCount(), 20u);
  for (int frame = 1; frame <= 60; ++frame) {
    tick();  // the pilot's keys keep coming
    eng::renderSystem()->buildFrame(later);
    ASSERT_EQ(difference(paused, later), "") << "frame " << frame << " of the pause";
  }
}

}  // namespace
}  // namespace starlane
