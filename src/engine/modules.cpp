#include "engine/modules.h"

#include "engine/audio/audio_system.h"
#include "engine/controls/controls.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_picking.h"
#include "engine/motion/motion.h"
#include "engine/patterns/patterns.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"

namespace eng {

void installEngineModules(Engine& engine, bool headless) {
  installInput(engine);
  installPhysics(engine);
  installMotion(engine);
  installPatterns(engine);
  installAudio(engine, headless);
  installRender(engine);
  registerControlsComponents(engine.registry());
  installPointerPicking(engine);  // after input has latched, with cameras and colliders to pick from
}

}  // namespace eng
