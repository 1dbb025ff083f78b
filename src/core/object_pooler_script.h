#pragma once
// ObjectPoolerScript: a named pool of copies of one template object.
//
// Shots, explosions, impacts and pickups are taken from a pool instead of being
// created during play. A copy is free while it is inactive in the hierarchy; a
// user gives it back simply by deactivating it. The pool keeps no other
// bookkeeping, so the oldest free copy is always handed out first.

#include "core/level_reset.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <set>
#include <string>
#include <string_view>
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

  // The pool on the scene object of that name ("ObjectPool Impacts"), or null.
  // A missing pool is an error of the level, logged once a level naming the
  // first object that asked (`asker`); what that object would take from the
  // pool is then skipped. The pool belongs to the scene: valid until it is
  // destroyed, so callers keep it in a Ref.
  static ObjectPoolerScript* Find(std::string_view poolName, const eng::Component& asker);

 private:
  static inline std::set<std::string, std::less<>> reportedMissing_;
  static void ResetStaticVariables() { reportedMissing_.clear(); }
  STARLANE_CLASS_STATE(ResetStaticVariables);
  STARLANE_LEVEL_RESET(ResetStaticVariables);
};

}  // namespace starlane
