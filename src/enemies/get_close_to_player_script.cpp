/*
 * Each frame builds a fresh target from the ship's position, adds a sine wobble and an x offset,
 * fits the result to the screen bounds and takes one capped step towards it. The phase in
 * m_degrees carries over between frames, while the target is worked out anew. Activation only
 * enables the component; onUpdate does the rest until isDead is set.
 */
#include "enemies/get_close_to_player_script.h"

#include "core/screen_bounds.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "player/player_script.h"

#include <cmath>
#include <numbers>

namespace starlane {

// Sent by name, this message enables the component directly, without going through Activate and
// its base check.
STARLANE_MESSAGES(GetCloseToPlayerScript, STARLANE_MSG(GetCloseToPlayer))

void GetCloseToPlayerScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("xOffset", &GetCloseToPlayerScript::xOffset)
      .add("m_speed", &GetCloseToPlayerScript::m_speed)
      .add("m_amplitude", &GetCloseToPlayerScript::m_amplitude)
      .add("m_minAplitude", &GetCloseToPlayerScript::m_minAplitude)
      .add("m_maxAmplitude", &GetCloseToPlayerScript::m_maxAmplitude)
      .add("m_period", &GetCloseToPlayerScript::m_period)
      .add("m_minPeriod", &GetCloseToPlayerScript::m_minPeriod)
      .add("m_maxPeriod", &GetCloseToPlayerScript::m_maxPeriod);
}

bool GetCloseToPlayerScript::Activate() {
  if (!Super::Activate()) return false;
  setEnabled(true);
  return true;
}

eng::Vec3 GetCloseToPlayerScript::BaseTarget() const {
  if (PlayerScript* ship = playerScript.get()) return ship->transform().position();
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return transform().position();
  // In a menu scene with no ship: the pointer, in the world.
  eng::Vec3 pointer = cam->screenToWorldPoint(eng::Input::mousePosition());
  // The pointer's own depth is replaced with the enemy's, so the target lies in the enemy's plane.
  pointer.z = transform().position().z;
  return pointer;
}

void GetCloseToPlayerScript::onUpdate() {
  if (isDead) return;
  const float dt = eng::Time::deltaTime();
  eng::Vec3 target = BaseTarget();
  target.x += dt * m_speed;
  // A phase of 350 with a 0.05 s frame and a period of 1 reaches 368 and wraps to 8. The period
  // must not be zero, as it divides here.
  m_degrees = std::fmod(m_degrees + dt * 360.0f / m_period, 360.0f);
  // fmod keeps the sign of its first argument, so a negative period would otherwise leave a
  // negative phase.
  if (m_degrees < 0) m_degrees += 360.0f;
  // Rolled every frame. A new amplitude can make the target jump, but the capped step below keeps
  // the enemy's own motion smooth.
  if (m_minAplitude != m_maxAmplitude && eng::Random::range(0, 100) < kAmplitudeChancePercent)
    m_amplitude = eng::Random::range(m_minAplitude, m_maxAmplitude);
  if (m_minPeriod != m_maxPeriod && eng::Random::range(0, 100) < kPeriodChancePercent)
    m_period = eng::Random::range(m_minPeriod, m_maxPeriod);
  // The same offset goes to x and y, so the target swings along a diagonal. At phase 90 with
  // amplitude 0.5 and xOffset 3 it adds 3.5 to x and 0.5 to y.
  const float s = m_amplitude * std::sin(m_degrees * std::numbers::pi_v<float> / 180.0f);
  target.x += s + xOffset;
  target.y += s;

  const eng::Vec3 topLeft = ScreenBounds::topLeftPosition;
  const eng::Vec3 bottomRight = ScreenBounds::bottomRightPosition;
  // Sideways, a target past the edge is pulled inside it: with the right edge at 8, 8.2 becomes
  // 7.5. Vertically it stops on the edge itself.
  if (target.x > bottomRight.x)
    target.x = bottomRight.x - kEdgeInset;
  else if (target.x < topLeft.x)
    target.x = topLeft.x + kEdgeInset;
  if (target.y < bottomRight.y)
    target.y = bottomRight.y;
  else if (target.y > topLeft.y)
    target.y = topLeft.y;
  targetPosition = target;

  const eng::Vec3 p = transform().position();
  eng::Vec3 to = target - p;
  to.z = 0;
  const float distance = to.length();
  const float step = dt * kMaxSpeed;
  // Within one step the enemy lands exactly on the target, which prevents overshoot and also
  // avoids dividing by a zero distance. Otherwise a 0.02 step over a gap of 0.5 covers 4% of it.
  transform().setPosition(distance <= step ? eng::Vec3(target.x, target.y, p.z) : p + to * (step / distance));
}

}  // namespace starlane
