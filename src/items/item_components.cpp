/*
 * Adds the item, score and health component classes to the registry passed in. Each class is a
 * separate template call, so a new one needs its include and its own line here.
 */
#include "items/item_components.h"

#include "engine/core/registry.h"
#include "items/health_bar.h"
#include "items/health_text_bar.h"
#include "items/item_money_script.h"
#include "items/item_type_script.h"
#include "items/item_upgrade_script.h"
#include "items/rotating_gem_script.h"
#include "items/ui_score_script.h"

namespace starlane {

void registerItemComponents(eng::ComponentRegistry& registry) {
  registry.add<ItemUpgradeScript>();
  registry.add<ItemTypeScript>();
  registry.add<ItemMoneyScript>();
  registry.add<UiScoreScript>();
  registry.add<HealthBar>();
  registry.add<HealthTextBar>();
  registry.add<RotatingGemScript>();
}

}  // namespace starlane
