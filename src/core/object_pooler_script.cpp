#include "core/object_pooler_script.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace starlane {

void ObjectPoolerScript::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("id", &ObjectPoolerScript::id)
      .add("pooledObject", &ObjectPoolerScript::pooledObject)
      .add("amount", &ObjectPoolerScript::amount)
      .add("canGrow", &ObjectPoolerScript::canGrow);
}

void ObjectPoolerScript::onStart() {
  if (!pooledObject) {
    if (amount > 0) eng::Log::warning("(ObjectPoolerScript {}) pooledObject value is null !", id);
    return;
  }
  for (int i = 0; i < amount; ++i) {
    eng::SceneObject* copy = eng::World::instantiate(*pooledObject);
    copy->setActive(false);
    copy->setParent(&object());
    pooledObjects.emplace_back(copy);
  }
}

eng::SceneObject* ObjectPoolerScript::Spawn() {
  if (!pooledObject) {
    eng::Log::warning("(ObjectPoolerScript {}) pooledObject value is null !", id);
    return nullptr;
  }
  if (amount <= 0) {
    eng::Log::warning("(ObjectPoolerScript {}) amount value is null or negative !", id);
    return nullptr;
  }
  for (const auto& ref : pooledObjects) {
    eng::SceneObject* copy = ref.get();  // a copy somebody destroyed is passed over
    if (copy && !copy->activeInHierarchy()) {
      copy->setActive(true);
      return copy;
    }
  }
  if (canGrow) {
    // Left at the top of the scene, unlike the copies made before the first frame.
    eng::SceneObject* copy = eng::World::instantiate(*pooledObject);
    pooledObjects.emplace_back(copy);
    copy->setActive(true);
    return copy;
  }
  eng::Log::warning("(ObjectPoolerScript {}) no more in pool", id);
  return nullptr;
}

void ObjectPoolerScript::DestroyAllObjects() { pooledObjects.clear(); }

}  // namespace starlane
