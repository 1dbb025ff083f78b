/*
 * Plays and stops the particle system on its object. Start schedules its own end by invoking Hide
 * by name, while onUpdate calls Hide once when the level clock reaches timeToHide.
 */
#include "weapons/burst_particle_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace starlane {

STARLANE_MESSAGES(BurstParticleScript, STARLANE_MSG(Start), STARLANE_MSG(Hide))

void BurstParticleScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("timeToHide", &BurstParticleScript::timeToHide);
}

eng::ParticleSystem* BurstParticleScript::particles() const { return getComponent<eng::ParticleSystem>(); }

void BurstParticleScript::onStart() {
  eng::ParticleSystem* ps = particles();
  if (!ps) return;
  ps->sortingLayerName = kSortingLayer;
  ps->stop();
}

void BurstParticleScript::Start(float durationInSeconds) {
  if (eng::ParticleSystem* ps = particles()) ps->play();
  // Cancelled first so that the end of an earlier burst can't cut this one short.
  cancelInvoke("Hide");
  invoke("Hide", durationInSeconds);
}

void BurstParticleScript::Hide() {
  if (eng::ParticleSystem* ps = particles()) ps->stop();
}

void BurstParticleScript::onUpdate() {
  // With timeToHide at 5, updates return early until 5 s after the level's load; zeroing the field
  // then makes this a one-time stop.
  if (timeToHide == 0 || eng::Time::timeSinceLevelLoad() < static_cast<float>(timeToHide)) return;
  timeToHide = 0;
  Hide();
}

}  // namespace starlane
