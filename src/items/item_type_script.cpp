/*
 * Switches a pickup type between its floating and collected looks. Respawn() and Earned() are
 * opposites that work on the sprite and on the child emitter, and either part may be absent.
 * Creation looks for the emitter first and then calls Respawn(), which needs it to switch it off.
 */
#include "items/item_type_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

void ItemTypeScript::onCreate() {
  // Only a child's emitter: deactivating one on this object would hide the type itself.
  for (eng::SceneObject* child : object().children())
    if (auto* emitter = child->getComponentInChildren<eng::ParticleSystem>(true)) {
      particleSystem = emitter;
      break;
    }
  Respawn();
}

void ItemTypeScript::Respawn() {
  if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
  if (eng::ParticleSystem* emitter = particleSystem.get()) {
    emitter->setEmissionEnabled(false);
    emitter->stop();
    emitter->object().setActive(false);
  }
}

void ItemTypeScript::Earned() {
  if (auto* sprite = getComponent<eng::SpriteRenderer>()) sprite->setEnabled(false);
  if (eng::ParticleSystem* emitter = particleSystem.get()) {
    // Respawn() left the emitter's object inactive, so it is activated before the emitter is
    // rewound and played.
    emitter->object().setActive(true);
    emitter->rewind();
    emitter->setEmissionEnabled(true);
    emitter->play();
  }
  if (auto* source = getComponent<eng::AudioSource>())
    if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
}

}  // namespace starlane
