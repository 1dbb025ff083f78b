#pragma once
// GDPRDialog: one page of the consent dialog (the question, or the
// confirmation of a refusal).
//
// Shown and hidden by its controller. A page with an animator plays its "On"
// and "Off" states as well; a hidden page is always deactivated, so its
// buttons can be neither clicked nor reached with the keys.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
}

namespace starlane {

class GDPRDialog : public eng::Component {
  STARLANE_COMPONENT(GDPRDialog, eng::Component)
 public:
  eng::Ref<eng::Animator> animator;  // optional

  static void declareFields(eng::FieldList& f);
  void onCreate() override;

  void Show();
  void Hide();
  void ResetAnimationParameters();
  bool IsShown() const;
};

}  // namespace starlane
