#pragma once
// IButtonHandler: hears a button's events for a component that is not a
// screen (a link opener, a widget of its own). A button whose mButtonHandler
// is set reports to it instead of its screen; each hook does nothing (or
// answers false) until a subclass fills it in.

#include "engine/core/component.h"

namespace starlane {

class GenericButton;

class IButtonHandler : public eng::Component {
  STARLANE_COMPONENT(IButtonHandler, eng::Component)
 public:
  // True when the handler took the press itself: the button then schedules no click.
  virtual bool HandleButtonDown(GenericButton* /*button*/) { return false; }
  virtual void HandleButtonPreClick(GenericButton* button);
  virtual void HandleButtonClick(GenericButton* button);
  // True after the handler moved the focus itself.
  virtual bool HandleTabbingLeft(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingRight(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingUp(GenericButton* /*button*/) { return false; }
  virtual bool HandleTabbingDown(GenericButton* /*button*/) { return false; }
};

}  // namespace starlane
