#pragma once
// The objects that live for the whole run (the ad adapter, its listener, the
// game settings...): the first instance registers itself and moves its object
// out of the scene so loads keep it; every later one removes its own object.

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace starlane {

// True when `self` is (now) the run's instance; false when it is a copy, whose object is destroyed.
template <class T>
bool claimRunSingleton(eng::Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    eng::World::destroy(&self.object());
    return false;
  }
  instance = &self;
  eng::World::dontDestroyOnLoad(&self.object());
  return true;
}

}  // namespace starlane
