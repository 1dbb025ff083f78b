// The pulsar: it drifts left on its bob and throws rings of shots all round,
// each ring turned half a gap from the one before.

#include "enemies/enemy_pulsar_script.h"

#include "enemy_level.h"
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace starlane::test {
namespace {

class PulsarTest : public EnemyLevelTest {};

TEST_F(PulsarTest, DriftsOnItsBobAndThrowsTurningRingsOfShots) {
  auto* p = makeEnemy<EnemyPulsarScript>({.position = {1.2f, 0.2f, 0}, .hp = 4});
  p->speed = 0.3f;
  p->pulseSeconds = 1;
  p->pulseShots = 6;
  p->enemyBulletTemplate = shotTemplate("PulseShot", "EnemyBullet", {-1, 0}, 0, 1)->getComponent<PlayerWeaponScript>();
  p->Activate();
  std::vector<std::vector<float>> rings;
  float low = 10, high = -10;
  // 130 frames are long enough for two pulses a second apart and too short for a third.
  for (int f = 0; f < 130; ++f) {
    std::set<const SceneObject*> old;
    // The shots present before the tick are noted so that those the tick adds can be told apart
    // and gathered as one ring.
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet")) old.insert(o);
    tick();
    low = std::min(low, p->transform().position().y);
    high = std::max(high, p->transform().position().y);
    std::vector<float> ring;
    for (SceneObject* o : eng::World::findAllWithTag("EnemyBullet"))
      if (!old.count(o) && o->name() == "PulseShot(Clone)") {
        const Vec2 d = o->getComponent<PlayerWeaponScript>()->direction;
        const float a = std::atan2(d.y, d.x) * eng::kRad2Deg;
        // Angles from atan2 run from -180 to 180, so -60 becomes 300. The small tolerance keeps a
        // shot at 0 that rounding made slightly negative at the front of the sorted ring instead
        // of sending it to 360.
        ring.push_back(a < -1e-3f ? a + 360 : a);
      }
    // The ring is sorted before it is stored, since the checks below compare neighbouring angles
    // and the smallest angle of each ring.
    if (!ring.empty()) rings.push_back((std::sort(ring.begin(), ring.end()), ring));
  }
  ASSERT_EQ(rings.size(), 2u) << "one ring a second, the first a second after waking";
  ASSERT_EQ(rings[0].size(), 6u);
  EXPECT_NEAR(rings[0][1] - rings[0][0], 60, 1e-3f);
  EXPECT_NEAR(rings[1][0] - rings[0][0], 30, 1e-3f) << "turned half a gap";
  EXPECT_NEAR(p->transform().position().x, 1.2f - 0.3f * 130 * kFrame, 1e-3f);
  EXPECT_GT(high - low, 0.15f) << "it bobs";
  hit(p, 10);
  tick(2);
  // Counted once the death has taken effect, so that a shot from a late pulse would raise the
  // number.
  const std::size_t shots = eng::World::findAllWithTag("EnemyBullet").size();
  tick(70);
  EXPECT_EQ(eng::World::findAllWithTag("EnemyBullet").size(), shots) << "a dead pulsar pulses no more";
}

}  // namespace
}  // namespace starlane::test
