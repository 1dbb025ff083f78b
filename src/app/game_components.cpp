/*
 * Passes one registry through the register function of each game folder in turn, so a single call
 * makes their components known. A new group needs its own call in this list, or the registry does
 * not get it from here. The demo scenes have register functions of their own, which are not called
 * here.
 */
#include "app/game_components.h"

#include "ads/ads_components.h"
#include "ads/consent_components.h"
#include "audio/audio_registry.h"
#include "core/core_components.h"
#include "core/level/level_components.h"
#include "effects/effect_components.h"
#include "enemies/enemy_components.h"
#include "engine/core/registry.h"
#include "items/item_components.h"
#include "player/player_components.h"
#include "progress/progress_components.h"
#include "services/services_components.h"
#include "ui/controls_page.h"
#include "ui/ui_components.h"
#include "weapons/projectile_components.h"
#include "weapons/weapon_upgrade_components.h"

namespace starlane {

void registerGameComponents(eng::ComponentRegistry& registry) {
  registerCoreComponents(registry);
  registerLevelComponents(registry);
  registerProgressComponents(registry);
  // Adds the five sound classes, from SoundFxManager to RandomDelaySoundPlayback.
  registerAudioManagerComponents(registry);
  registerAdsComponents(registry);
  registerPlayerComponents(registry);
  registerWeaponComponents(registry);
  registerProjectileComponents(registry);
  registerEnemyComponents(registry);
  registerItemComponents(registry);
  registerEffectComponents(registry);
  registerConsentComponents(registry);
  registerServicesComponents(registry);
  registerControlsPageComponents(registry);
  registerUiComponents(registry);
}

}  // namespace starlane
