#include "ui/ui_components.h"

#include "engine/core/registry.h"
#include "ui/button_controller.h"
#include "ui/consent_dialog_screen.h"
#include "ui/counting_text.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/end_star_script.h"
#include "ui/first_screen_controller.h"
#include "ui/game_screen_controller.h"
#include "ui/game_services_board.h"
#include "ui/game_ui.h"
#include "ui/generic_button.h"
#include "ui/loading_screen_controller.h"
#include "ui/options_button.h"
#include "ui/options_dialog_controller.h"
#include "ui/pass_through_plane.h"
#include "ui/progress_bar.h"
#include "ui/rubber_button.h"
#include "ui/slider_bar.h"
#include "ui/small_dialogs.h"
#include "ui/title_screen_controller.h"
#include "ui/toggle_button.h"
#include "ui/tutorial_dialogs_controller.h"
#include "ui/tutorial_trigger.h"
#include "ui/util.h"
#include "ui/world_button.h"

namespace starlane {

void registerUiComponents(eng::ComponentRegistry& registry) {
  registry.add<Util>();
  registry.add<ScreenController>();
  registry.add<GenericButton>();
  registry.add<RubberButton>();
  registry.add<ButtonController>();
  registry.add<PassThroughPlane>();
  registry.add<SliderBar>();
  registry.add<ToggleButton>();
  registry.add<SoundToggleButton>();
  registry.add<MusicToggleButton>();
  registry.add<OptionsButton>();
  registry.add<CloseDialogButton>();
  registry.add<CountingText>();
  registry.add<TimeCountingText>();
  registry.add<EndStarScript>();
  registry.add<StarScript>();
  registry.add<GenericDialogController>();
  registry.add<YesNoDialogController>();
  registry.add<CantPlayLevelDialogController>();
  registry.add<TutorialDialogsController>();
  registry.add<TutorialTrigger>();
  registry.add<OptionsDialogController>();
  registry.add<EndLevelDialogController>();
  registry.add<LostLevelDialogController>();
  registry.add<GameScreenController>();
  registry.add<GameUI>();
  registry.add<TopBar>();
  registry.add<LoadingScreenController>();
  registry.add<FirstScreenController>();
  registry.add<ProgressBar>();
  registry.add<TitleScreenController>();
  registry.add<TitleBoardController>();
  registry.add<LevelSelectBoardController>();
  registry.add<WorldButton>();
  registry.add<GDPRDialogScreen>();
  registry.add<GameServicesBoard>();
}

}  // namespace starlane
