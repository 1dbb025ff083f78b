/*
 * Collects the pickup: marks it earned, plays its grab effects, hides it, then hands it to the
 * ship as the current accessory upgrade.
 */
#include "weapons/accesory_weapon_upgrade_script.h"

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "player/player_script.h"

namespace starlane {

void AccesoryWeaponUpgradeScript::EarnedRoutine() {
  markEarned();
  // Without an animator the pickup is still hidden and fitted, but silently, since the sound sits
  // inside this branch.
  if (eng::Animator* animator = myAnimator.get()) {
    animator->setBool("Item_Grabbed_Bool", true);
    animator->setInteger("Item_Type_Int", 0);
    if (auto* source = getComponent<eng::AudioSource>())
      if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(source);
    animator->setEnabled(false);
  }
  hideAsCollected();
  if (PlayerScript* s = ship()) s->SetCurrentAccesoryWeaponUpgrade(this);
}

}  // namespace starlane
