/*
 * Registers the consent dialog's controller, the one type both its pages share, and the policy
 * link component.
 */
#include "ads/consent_components.h"

#include "ads/consent_dialog_controller.h"
#include "ads/consent_dialog_page.h"
#include "ads/policy_link.h"
#include "engine/core/registry.h"

namespace starlane {

void registerConsentComponents(eng::ComponentRegistry& registry) {
  registry.add<GDPRDialogController>();
  registry.add<GDPRDialog>();
  registry.add<PolicyLink>();
}

}  // namespace starlane
