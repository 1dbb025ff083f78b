/*
 * Adds the sprite and background component types to the registry it is given, one call for each
 * type.
 */
#include "effects/effect_components.h"

#include "effects/background_orientation_handler.h"
#include "effects/background_prop_spawner.h"
#include "effects/background_scroll_script.h"
#include "effects/blink_x_times.h"
#include "effects/camera_rendering_options_script.h"
#include "effects/cross_fade.h"
#include "effects/destroy_on_start.h"
#include "effects/parallax_layer.h"
#include "effects/parallax_zu.h"
#include "effects/pulsation_script.h"
#include "effects/random_animation_start.h"
#include "effects/randomize_start_rotation.h"
#include "effects/rotate_object.h"
#include "effects/rotation_script.h"
#include "effects/simple_pixelizer.h"
#include "effects/sky_bg.h"
#include "effects/sprite_fader_script.h"
#include "effects/sprite_tinter.h"
#include "engine/core/registry.h"

namespace starlane {

// The types appear only as template arguments, which is why their headers are included above. A
// new effect needs both its include and its add line here. The registry is borrowed for the call
// and not kept.
void registerEffectComponents(eng::ComponentRegistry& registry) {
  // Sprite effects.
  registry.add<SpriteTinter>();
  registry.add<BlinkXTimes>();
  registry.add<PulsationScript>();
  registry.add<SpriteFaderScript>();
  registry.add<RotateObject>();
  registry.add<RotationScript>();
  registry.add<RandomizeStartRotation>();
  registry.add<RandomAnimationStart>();
  registry.add<CrossFade>();
  registry.add<DestroyOnStart>();
  // Backgrounds.
  registry.add<ParallaxZu>();
  registry.add<ParallaxLayer>();
  registry.add<BackgroundScrollScript>();
  registry.add<BackgroundPropSpawner>();
  // SkyBG runs after ParallaxLayer because of their kExecutionOrder values, 9100 and 9000, not
  // because of the order of these lines.
  registry.add<SkyBG>();
  registry.add<CameraRenderingOptionsScript>();
  // Registered like the others, although its onStart switches it off while supportsImageEffects
  // returns false.
  registry.add<SimplePixelizer>();
  registry.add<BackgroundOrientationHandler>();
}

}  // namespace starlane
