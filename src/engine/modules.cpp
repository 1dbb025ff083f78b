#include "engine/modules.h"

#include "engine/audio/audio_system.h"
#include "engine/controls/controls.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_picking.h"
#include "engine/motion/motion.h"
#include "engine/patterns/patterns.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace eng {

void installEngineModules(Engine& engine, bool headless) {
  installInput(engine);
  installPhysics(engine);
  installMotion(engine);
  installPatterns(engine);
  installAudio(engine, headless);
  RenderSystem& render = installRender(engine);
  // Interface buttons follow the pointer: input counts pixels from the bottom, the interface from the top.
  render.setGuiPointerSource([] {
    const Vec3 p = Input::mousePosition();
    return GuiPointer{{p.x, static_cast<float>(Screen::height()) - p.y}, Input::getMouseButton(0)};
  });
  registerControlsComponents(engine.registry());
  installPointerPicking(engine);  // after input has latched, with cameras and colliders to pick from
}

}  // namespace eng
