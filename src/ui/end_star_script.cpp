/*
 * Plays the pop of a star or text in the won dialog, and the single pickup of a star in flight.
 * StartGlowing turns the renderers on, plays the object's own sound and chains two scale tweens
 * around the size saved in onCreate. StarScript answers the player's first touch with sound and
 * particles, then hides itself and leaves a delayed destroy to remove it.
 */
#include "ui/end_star_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace starlane {

// Saved before any pop sets the scale to zero, so a second StartGlowing, even in mid-pop, still
// ends at the scene's own size.
void EndStarScript::onCreate() { originalScale = transform().localScale(); }

void EndStarScript::setRenderersEnabled(bool on) {
  for (eng::Renderer* r : object().getComponents<eng::Renderer>()) r->setEnabled(on);
}

// One enabled renderer is enough; an object without renderers counts as hidden.
bool EndStarScript::IsShown() const {
  for (eng::Renderer* r : object().getComponents<eng::Renderer>())
    if (r->enabled()) return true;
  return false;
}

void EndStarScript::StartGlowing() {
  Show();
  auto* source = getComponent<eng::AudioSource>();
  eng::Log::info("StartGlowing{}", object().name());
  eng::Log::info("audioSource={}", source ? "yes" : "none");
  if (source)
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
  eng::SceneObject* self = &object();
  transform().setLocalScale({0, 0, originalScale.z});
  // With an x and y scale of 2 and the default scalingFactor of 4.5, the star grows from 0 to 9,
  // then settles back at 2.
  const eng::Vec2 home = originalScale.xy();
  eng::Tween::scaleToXY(self, home * scalingFactor, 0.2f).ignoreTimeScale().onComplete([self, home] {
    eng::Tween::scaleToXY(self, home, 0.3f).ignoreTimeScale();
  });
}

void StarScript::onStart() { hitParticleSystem = getComponentInChildren<eng::ParticleSystem>(true); }

void StarScript::onTriggerEnter(eng::Collider2D& other) {
  if (!other.object().compareTag("Player")) return;
  auto* source = getComponent<eng::AudioSource>();
  eng::Log::info("audioSource={}", source ? "yes" : "none");
  if (source)
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
  if (hitParticleSystem) hitParticleSystem->play();
  // Taken once: the collider goes with the first contact.
  if (auto* collider = getComponent<eng::Collider2D>()) collider->setEnabled(false);
  if (auto* r = getComponent<eng::Renderer>()) r->setEnabled(false);
  // The destroy is delayed because the sound source and the particles belong to this object and
  // would go with it.
  eng::World::destroy(&object(), 8);
}

}  // namespace starlane
