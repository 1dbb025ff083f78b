#pragma once

namespace eng {
class ComponentRegistry;
}

namespace starlane {

// The consent dialog and its pages.
void registerConsentComponents(eng::ComponentRegistry& registry);

}  // namespace starlane
