#pragma once
// SightedPilot: a pilot that plays by what is on screen, as a fair player
// does. Each frame it holds fire, lines up with the nearest awake enemy ahead
// and steps aside from the shots and hulls that would reach the ship in the
// next quarter second. It presses the keys a player would, through the live
// input, so the level runs as in a game; with the fixed frame time of the
// tests it is deterministic.
//
// The scripted pilots of level_pilots.h replay blind input; they win only
// the levels whose random fire happens to miss them.

#include "enemies/enemy_script.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "player/player_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace starlane::test {

class SightedPilot {
 public:
  explicit SightedPilot(PlayerScript& ship) : ship_(ship) {}
  ~SightedPilot() {
    for (auto& [name, down] : keys_)
      if (down) eng::inputSystem()->liveInput().keyEvent(name, false);
  }
  SightedPilot(const SightedPilot&) = delete;
  SightedPilot& operator=(const SightedPilot&) = delete;

  // Looks at the frame that was just drawn and sets the keys for the next one.
  void step() {
    look();
    const eng::Vec3 s = ship_.transform().position();
    const float stepLength = ship_.speed * frameTime();
    float best = 1e30f;
    int bestX = 0, bestY = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const float cost = costOf(s, dx, dy, stepLength);
        if (cost < best - 1e-6f) {
          best = cost;
          bestX = dx;
          bestY = dy;
        }
      }
    press("space", true);
    press("right", bestX > 0);
    press("left", bestX < 0);
    press("up", bestY > 0);
    press("down", bestY < 0);
  }

 private:
  struct Thing {
    eng::Vec3 at, velocity;  // velocity per frame
    eng::Vec3 half;          // half its box
    bool target;             // an awake enemy worth lining up with
  };

  static float frameTime() { return std::max(eng::Time::deltaTime(), 1.0f / 60); }

  static bool box(const eng::SceneObject& o, eng::Vec3& center, eng::Vec3& half) {
    auto* c = o.getComponent<eng::Collider2D>();
    if (!c || !c->isActiveAndEnabled()) return false;
    const eng::Bounds b = c->bounds();
    center = b.center;
    half = b.extents;
    return true;
  }

  void look() {
    things_.clear();
    std::map<const eng::SceneObject*, eng::Vec3> seen;
    auto add = [&](const eng::SceneObject& o, bool target) {
      eng::Vec3 at, half;
      if (!box(o, at, half)) return;
      auto last = last_.find(&o);
      const eng::Vec3 v = last == last_.end() ? eng::Vec3{} : at - last->second;
      seen[&o] = at;
      things_.push_back({at, v, half, target});
    };
    for (eng::SceneObject* o : eng::World::findAllWithTag("EnemyBullet")) add(*o, false);
    for (EnemyScript* e : eng::World::findObjectsOfType<EnemyScript>()) {
      if (e->isDead || !e->object().activeInHierarchy()) continue;
      add(e->object(), !e->asleep && e->hp > 0);
    }
    last_ = std::move(seen);
  }

  float costOf(eng::Vec3 s, int dx, int dy, float stepLength) const {
    const eng::Camera* cam = eng::Camera::main();
    const eng::Vec3 low = cam->viewportToWorldPoint({0, 0, 0});
    const eng::Vec3 high = cam->viewportToWorldPoint({1, 1, 0});
    const float diagonal = dx && dy ? 0.7071f : 1.0f;
    const eng::Vec3 move{dx * stepLength * diagonal, dy * stepLength * diagonal, 0};
    eng::Vec3 shipHalf{0.1f, 0.05f, 0};
    eng::Vec3 ignored;
    box(ship_.object(), ignored, shipHalf);

    float cost = 0;
    // Danger: anything whose box would come close to the ship's within the look-ahead.
    for (int k : kLookAhead) {
      const eng::Vec3 me = s + move * static_cast<float>(std::min(k, 8));
      const float weight = 12.0f / static_cast<float>(k);
      for (const Thing& t : things_) {
        const eng::Vec3 p = t.at + t.velocity * static_cast<float>(k);
        const float gapX = std::fabs(p.x - me.x) - (t.half.x + shipHalf.x);
        const float gapY = std::fabs(p.y - me.y) - (t.half.y + shipHalf.y);
        const float gap = std::max(gapX, gapY);
        if (gap < kMargin) cost += weight * (kMargin - gap) / kMargin;
      }
      // The ground and the view's edges.
      if (me.y < kFloor || me.y > high.y - 0.12f || me.x < low.x + 0.15f || me.x > high.x - 0.5f)
        cost += weight;
    }
    // Purpose: stay level with the nearest awake enemy ahead, and in the left half of the view.
    const eng::Vec3 next = s + move;
    const Thing* aim = nullptr;
    for (const Thing& t : things_)
      if (t.target && t.at.x > s.x + 0.15f && t.at.x < high.x && (!aim || t.at.x < aim->at.x)) aim = &t;
    if (aim) cost += 0.6f * std::fabs(next.y - std::max(aim->at.y, kFloor));
    const float home = low.x + (high.x - low.x) * 0.22f;
    cost += 0.25f * std::fabs(next.x - home);
    return cost;
  }

  void press(const std::string& name, bool down) {
    bool& was = keys_[name];
    if (was == down) return;
    was = down;
    eng::inputSystem()->liveInput().keyEvent(name, down);
  }

  static constexpr std::array<int, 5> kLookAhead{2, 4, 7, 11, 16};  // frames
  static constexpr float kMargin = 0.08f;
  static constexpr float kFloor = -0.72f;  // the ship keeps clear of the ground guns' bases

  PlayerScript& ship_;
  std::vector<Thing> things_;
  std::map<const eng::SceneObject*, eng::Vec3> last_;
  std::map<std::string, bool> keys_;
};

}  // namespace starlane::test
