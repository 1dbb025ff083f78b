/*
 * Pairs a plain host pointer with a reference to its owner, because the pointer alone cannot tell
 * when the controller is gone.
 */
#include "core/level_host.h"

#include "engine/core/component.h"

namespace starlane {

LevelHost* LevelHost::current() { return owner_ ? host_ : nullptr; }

void LevelHost::setCurrent(eng::Component& owner, LevelHost& host) {
  owner_ = &owner;
  host_ = &host;
}

void LevelHost::resetClassState() {
  owner_.reset();
  host_ = nullptr;
}

}  // namespace starlane
