/*
 * Lists the UI component types with the engine's registry in a single function. Each entry passes
 * its type only as a template argument, so the header that declares the type has to be included
 * above. The list covers shared bases such as ScreenController and RubberButton as well as the
 * concrete screens, boards, dialogs and buttons built on them.
 */
#include "ui/ui_components.h"

#include "engine/core/registry.h"
#include "ui/button_controller.h"
#include "ui/consent_dialog_screen.h"
#include "ui/counting_text.h"
#include "ui/end_level_dialog_controller.h"
#include "ui/end_star_script.h"
#include "ui/first_screen_controller.h"
#include "ui/flight_controls_text.h"
#include "ui/game_screen_controller.h"
#include "ui/game_services_board.h"
#include "ui/game_ui.h"
#include "ui/game_won_screens.h"
#include "ui/generic_button.h"
#include "ui/gg_ui_button.h"
#include "ui/i_button_handler.h"
#include "ui/help_board_controller.h"
#include "ui/help_popup_controller.h"
#include "ui/help_screen_controller.h"
#include "ui/info_board_controller.h"
#include "ui/info_button.h"
#include "ui/keypad_toggle_button.h"
#include "ui/level_select_screen_controller.h"
#include "ui/loading_screen_controller.h"
#include "ui/on_screen_control_view.h"
#include "ui/options_button.h"
#include "ui/options_dialog_controller.h"
#include "ui/pass_through_plane.h"
#include "ui/pause_board_controller.h"
#include "ui/progress_bar.h"
#include "ui/promo_popup_controller.h"
#include "ui/rubber_button.h"
#include "ui/scrolling_plane.h"
#include "ui/slider_bar.h"
#include "ui/star_display_controller.h"
#include "ui/small_dialogs.h"
#include "ui/swiping_plane.h"
#include "ui/title_screen_controller.h"
#include "ui/toggle_button.h"
#include "ui/tutorial_dialogs_controller.h"
#include "ui/tutorial_trigger.h"
#include "ui/util.h"
#include "ui/win_board_controller.h"
#include "ui/world_button.h"
#include "ui/world_select_screen_controller.h"

namespace starlane {

// A new UI component needs two edits here: its include and its add line. The registry is only
// borrowed for the call; nothing here keeps a reference to it.
void registerUiComponents(eng::ComponentRegistry& registry) {
  // Other code calls Util through its static functions, but its onUpdate runs only on a component
  // instance, so the type needs an entry as well.
  registry.add<Util>();
  registry.add<ScreenController>();
  registry.add<GenericButton>();
  registry.add<IButtonHandler>();
  registry.add<GGUIButton>();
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
  registry.add<StarDisplayController>();
  registry.add<StarScript>();
  registry.add<GenericDialogController>();
  registry.add<YesNoDialogController>();
  registry.add<MessageDialogController>();
  registry.add<CantPlayLevelDialogController>();
  registry.add<TutorialDialogsController>();
  // The page it opens comes from sectionName, which its declareFields exposes under that same
  // name.
  registry.add<TutorialTrigger>();
  registry.add<OptionsDialogController>();
  registry.add<EndLevelDialogController>();
  registry.add<LostLevelDialogController>();
  registry.add<GameScreenController>();
  registry.add<GameUI>();
  registry.add<OnScreenControlView>();
  registry.add<FlightControlsText>();
  registry.add<TopBar>();
  registry.add<LoadingScreenController>();
  registry.add<FirstScreenController>();
  registry.add<ProgressBar>();
  registry.add<TitleScreenController>();
  registry.add<TitleBoardController>();
  registry.add<LevelSelectBoardController>();
  // Takes its level number from the name of its scene object rather than from a declared field, so
  // renaming such an object changes the level it stands for.
  registry.add<WorldButton>();
  registry.add<GDPRDialogScreen>();
  registry.add<GameServicesBoard>();
  registry.add<SwipingPlane>();
  registry.add<WorldSelectSwipingPlane>();
  registry.add<HelpBoardController>();
  registry.add<HelpScreenController>();
  registry.add<InfoBoardController>();
  registry.add<PauseBoardController>();
  // Looks up GameScreenController by type when its own reference is empty, so it relies on that
  // component being present in the scene.
  registry.add<WinBoardController>();
  registry.add<GameWonScreenController>();
  registry.add<WinGameScreenController>();
  registry.add<PromoPopupController>();
  registry.add<InfoButton>();
  registry.add<ScrollingPlane>();
  registry.add<LevelSelectScreenController>();
  registry.add<LevelButton>();
  registry.add<LoadingLevelSelectorScreenController>();
  registry.add<KeypadToggleButton>();
  // Hands its cantPlayLevelDialog reference to the static one in WorldButton when it starts, which
  // links these two entries at run time.
  registry.add<WorldSelectScreenController>();
  registry.add<HelpPopupController>();
}

}  // namespace starlane
