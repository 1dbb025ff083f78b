#pragma once
// ObjectPoolerScript: a named pool of copies of one template object.
//
// Shots, explosions, impacts and pickups are taken from a pool instead of being
// created during play. A copy is free while it is inactive in the hierarchy; a
// user gives it back simply by deactivating it. The pool keeps no other
// bookkeeping, so the oldest free copy is always handed out first.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class ObjectPoolerScript : public eng::Component {
  STARLANE_COMPONENT(ObjectPoolerScript, eng::Component)
 public:
  std::string id;                                         // used in log lines
  eng::Ref<eng::SceneObject> pooledObject;                // the template the pool copies
  int amount = 3;                                         // copies made before the first frame
  bool canGrow = true;                                    // Spawn may add a copy when all are in use
  std::vector<eng::Ref<eng::SceneObject>> pooledObjects;  // in creation order

  static void declareFields(eng::FieldList& f);

  void onStart() override;

  // An active copy, or null (with a warning) when none can be had. The copy's
  // enable steps have run; the caller places it.
  eng::SceneObject* Spawn();
  // Forgets every copy; the copies stay in the scene.
  void DestroyAllObjects();
};

}  // namespace starlane
