#include "effects/effect_components.h"

#include "effects/blink_x_times.h"
#include "effects/sprite_tinter.h"
#include "engine/core/registry.h"

namespace starlane {

void registerEffectComponents(eng::ComponentRegistry& registry) {
  registry.add<SpriteTinter>();
  registry.add<BlinkXTimes>();
}

}  // namespace starlane
