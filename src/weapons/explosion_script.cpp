#include "weapons/explosion_script.h"

#include "engine/core/scene_object.h"

namespace starlane {

STARLANE_MESSAGES(ExplosionScript, STARLANE_MSG(DestroyObjectEventProxy))

void ExplosionScript::DestroyObjectEventProxy() { startRoutine(DestroyObject()); }

eng::Routine ExplosionScript::DestroyObject() {
  // The animation event fires inside the animation step; the object goes on the next frame.
  co_await eng::nextFrame();
  if (object().activeInHierarchy()) object().setActive(false);
}

}  // namespace starlane
