#pragma once
// AttachChildObjectsToPath: at activation puts the path drivers of its
// children on its own object's path, so a column of enemies follows one
// curve, each at its own distance. A driver on the same object keeps the path
// it has.

#include "enemies/behavior_script.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {
class PathDriver;
}

namespace starlane {

class AttachChildObjectsToPath : public BehaviorScript {
  STARLANE_COMPONENT(AttachChildObjectsToPath, BehaviorScript)
 public:
  std::vector<eng::Ref<eng::PathDriver>> pathDrivers;  // of the object and its children, when created

  void onCreate() override;
  bool Activate() override;
};

}  // namespace starlane
