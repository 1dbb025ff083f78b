#include "progress/progress_components.h"

#include "engine/core/registry.h"

namespace starlane {

// The level progress store is class-wide and has no components; the game
// settings of this folder will add theirs here.
void registerProgressComponents(eng::ComponentRegistry& /*registry*/) {}

}  // namespace starlane
