/*
 * Makes the pool's inactive copies at start and hands them out on request, so play seldom has to
 * create an object. Users look a pool up by object name with Find and call Spawn, which scans the
 * list for a free copy and grows it if allowed. No call returns a copy: its active state is the
 * only record.
 */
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
    if (amount > 0) eng::Log::warning("(ObjectPoolerScript {}) pooledObject value is null ! on \"{}\"", id, name());
    return;
  }
  for (int i = 0; i < amount; ++i) {
    eng::SceneObject* copy = eng::World::instantiate(*pooledObject);
    copy->setActive(false);
    copy->setParent(&object());
    // The pool's object must stay active: under an inactive parent each of these copies would read
    // as free, even one in use.
    pooledObjects.emplace_back(copy);
  }
}

eng::SceneObject* ObjectPoolerScript::Spawn() {
  if (!pooledObject) {
    eng::Log::warning("(ObjectPoolerScript {}) pooledObject value is null ! on \"{}\"", id, name());
    return nullptr;
  }
  // An amount of 0 turns the pool off even when canGrow is set.
  if (amount <= 0) {
    eng::Log::warning("(ObjectPoolerScript {}) amount value is null or negative ! on \"{}\"", id, name());
    return nullptr;
  }
  for (const auto& ref : pooledObjects) {
    eng::SceneObject* copy = ref.get();  // a copy somebody destroyed is passed over
    if (copy && !copy->activeInHierarchy()) {
      copy->setActive(true);
      return copy;
    }
  }
  // With amount 3 and three copies in use, a fourth is made here and joins the end of the list, so
  // later searches reach it last.
  if (canGrow) {
    // Left at the top of the scene, unlike the copies made before the first frame.
    eng::SceneObject* copy = eng::World::instantiate(*pooledObject);
    pooledObjects.emplace_back(copy);
    copy->setActive(true);
    return copy;
  }
  eng::Log::warning("(ObjectPoolerScript {}) no more in pool on \"{}\"", id, name());
  return nullptr;
}

void ObjectPoolerScript::DestroyAllObjects() { pooledObjects.clear(); }

// An object of that name without a pool component counts as missing too.
ObjectPoolerScript* ObjectPoolerScript::Find(std::string_view poolName, const eng::Component& asker) {
  if (eng::SceneObject* o = eng::World::find(poolName))
    if (auto* pool = o->getComponent<ObjectPoolerScript>()) return pool;
  // Every enemy and shot of the level asks: one line says it all.
  if (reportedMissing_.insert(std::string(poolName)).second)
    eng::Log::error("{} on \"{}\": no pool \"{}\" in 'ObjectPools Container'; what it takes from it is skipped",
                    asker.typeName(), asker.name(), poolName);
  return nullptr;
}

}  // namespace starlane
