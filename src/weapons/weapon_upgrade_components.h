#pragma once
// The weapon upgrades (the ship's four slots), by name, for scene files.

namespace eng {
class ComponentRegistry;
}

namespace starlane {
void registerWeaponComponents(eng::ComponentRegistry& registry);
}
