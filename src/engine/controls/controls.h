#pragma once
// The on-screen touch controls: move sticks, buttons and the manager the game asks for them.

namespace eng {

class ComponentRegistry;

void registerControlsComponents(ComponentRegistry& registry);

}  // namespace eng
