/*
 * Fills a text dialog with one of two pages, high scores or achievements, and switches between
 * them in place. onCreate notes which page LocalGameServicesProxy was asked for, and onStart draws
 * it and raises the dialog's visible flags. ShowPage rewrites the title, the rows and the switch
 * button's label on each call, so nothing of the previous page stays behind. Button clicks are
 * told apart by object name, and both they and the back keys leave through Close.
 */
#include "ui/game_services_board.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/text_mesh.h"
#include "services/game_services_manager.h"
#include "services/local_game_services_proxy.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

#include <array>

namespace starlane {

namespace {

// What each score achievement is called on the board, in threshold order.
constexpr std::array<const char*, GameServicesManager::kAchievementScores.size()> kAchievementNames{
    "ROOKIE PILOT", "WINGMATE", "SHARPSHOOTER", "SQUADRON ACE", "STARLANE LEGEND"};

// A path that finds no object, or an object without a TextMesh, is passed over silently.
void setText(eng::SceneObject& root, const char* path, const std::string& text) {
  if (eng::SceneObject* o = root.find(path))
    if (auto* mesh = o->getComponent<eng::TextMesh>()) mesh->text = text;
}

void boardClick() {
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->PlayClickSound();
}

}  // namespace

// Uses the first leaderboard id alone and numbers the scores from 1 in the order the proxy returns
// them, without sorting them here.
std::string GameServicesBoard::LeaderboardText() {
  const std::vector<std::string> ids = LocalGameServicesProxy::leaderboardIds();
  const std::vector<int> scores = ids.empty() ? std::vector<int>{} : LocalGameServicesProxy::scores(ids.front());
  if (scores.empty()) return "No scores yet.\nWin a level to post your first one.";
  std::string out;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    if (i) out += '\n';
    out += std::to_string(i + 1) + ".   " + std::to_string(scores[i]);
  }
  return out;
}

std::string GameServicesBoard::AchievementNames() {
  std::string out;
  for (std::size_t i = 0; i < kAchievementNames.size(); ++i) {
    if (i) out += '\n';
    out += std::string(kAchievementNames[i]) + "  -  score " + std::to_string(GameServicesManager::kAchievementScores[i]);
  }
  return out;
}

// Writes one line per entry of kAchievementNames, so each state stands level with its name in the
// other column. With three ids, rows four and five show "-", because the index test runs before
// ids is read.
std::string GameServicesBoard::AchievementStates() {
  const std::vector<std::string> ids = LocalGameServicesProxy::achievementIds();
  std::string out;
  for (std::size_t i = 0; i < kAchievementNames.size(); ++i) {
    if (i) out += '\n';
    out += i < ids.size() && LocalGameServicesProxy::unlocked(ids[i]) ? "WON" : "-";
  }
  return out;
}

void GameServicesBoard::onCreate() {
  // No slide and no camera fit: it shows where the template puts it.
  showingAchievements = LocalGameServicesProxy::requestedPage == LocalGameServicesProxy::Page::Achievements;
}

void GameServicesBoard::onStart() {
  buttonController = getComponent<ButtonController>();
  ActivateButtonController();
  ShowPage(showingAchievements);
  SetDialogVisibleFlags(true);
  if (SoundFxManager* fx = SoundFxManager::mInstance.get()) fx->Play(fx->popupOpenSound);
}

void GameServicesBoard::ShowPage(bool achievements) {
  showingAchievements = achievements;
  eng::SceneObject& root = object();
  setText(root, "Title", achievements ? "ACHIEVEMENTS" : "BEST SCORES");
  setText(root, "Scores", achievements ? "" : LeaderboardText());
  setText(root, "Rows", achievements ? AchievementNames() : "");
  setText(root, "States", achievements ? AchievementStates() : "");
  setText(root, "SwitchButton/Text", achievements ? "SCORES" : "AWARDS");
}

void GameServicesBoard::onUpdate() {
  if (eng::Input::getKeyDown("escape") || eng::Input::getKeyDown("joystick button 1")) Close();
}

// Signing out closes the board even when there is no services manager. A button with another name
// is logged and otherwise ignored.
void GameServicesBoard::HandleButtonClick(GenericButton* button) {
  const std::string& name = button->object().name();
  eng::Log::info("GameServicesBoard::HandleButtonClick {}", name);
  if (name == "CloseButton") {
    boardClick();
    Close();
  } else if (name == "SwitchButton") {
    boardClick();
    ShowPage(!showingAchievements);
  } else if (name == "SignOutButton") {
    if (GameServicesManager* m = GameServicesManager::GetInstance()) m->OnLogoutButtonClicked();
    Close();
  }
}

// The visible flags are lowered before the object is handed over for destruction.
void GameServicesBoard::Close() {
  SetDialogVisibleFlags(false);
  eng::World::destroy(&object());
}

}  // namespace starlane
