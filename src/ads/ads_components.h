#pragma once

namespace eng {
class ComponentRegistry;
}

namespace starlane {

// The ad adapter, its listeners, the wait overlay and the house ads' view.
void registerAdsComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
