/*
 * Supplies the fallback click hooks, which only write to the log; the click hook accepts a null
 * button and logs an empty name.
 */
#include "ui/i_button_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "ui/generic_button.h"

namespace starlane {

void IButtonHandler::HandleButtonPreClick(GenericButton* /*button*/) {
  eng::Log::info("IButtonHandler::HandleButtonPreClick");
}

void IButtonHandler::HandleButtonClick(GenericButton* button) {
  eng::Log::info("{}", button ? button->object().name() : std::string());
}

}  // namespace starlane
