/*
 * Gathers the path drivers at creation; the first activation then gives the others the path of the
 * object's own driver.
 */
#include "enemies/attach_child_objects_to_path.h"

#include "engine/core/scene_object.h"
#include "engine/motion/path_driver.h"

namespace starlane {

void AttachChildObjectsToPath::onCreate() {
  Super::onCreate();
  pathDrivers.clear();
  for (eng::PathDriver* d : object().getComponentsInChildren<eng::PathDriver>(true)) pathDrivers.emplace_back(d);
}

bool AttachChildObjectsToPath::Activate() {
  if (!Super::Activate()) return false;
  const eng::PathDriver* own = getComponent<eng::PathDriver>();
  // No path to share, yet the activation still counts as done.
  if (!own) return true;
  for (const auto& ref : pathDrivers)
    if (eng::PathDriver* d = ref.get(); d && d != own) d->setPath(*own);
  return true;
}

}  // namespace starlane
