/*
 * Runs a level button from its scene name to the launch of its level. onStart parses the number,
 * and Refresh copies the saved state for it into the children. A tap arrives in DoneZoomOut, which
 * launches an open level, buys a locked one through PlayUnlockSequence or shows the text from
 * LockedReason. Both successful paths end in a delayed LaunchLevel. Focus fading runs separately,
 * with highlighterAlpha holding the current value between tweens.
 */
#include "ui/world_button.h"

#include "ads/ads_controller.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "progress/level_manager.h"
#include "progress/pref_keys.h"
#include "ui/loading_screen_controller.h"
#include "ui/small_dialogs.h"
#include "ui/util.h"

#include <charconv>

namespace starlane {

// DoneZoomOut and PlayUnlockSequence request LaunchLevel by its name as a string, so a renamed
// method has to change here and in both invoke calls.
STARLANE_MESSAGES(WorldButton, STARLANE_MSG(LaunchLevel))

namespace {

int levelFromName(const std::string& name) {
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be a number: "12" gives 12, while "12a", an empty name or an overflowing
  // one gives 0.
  return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

void setChildText(eng::SceneObject* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getComponent<eng::TextMesh>()) t->text = text;
}

void setChildShown(eng::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace

void WorldButton::onCreate() {
  Super::onCreate();
  // The loop body runs at most once: it takes the first particle system found and keeps its object
  // inactive until PlayUnlockSequence needs it.
  for (eng::ParticleSystem* p : object().getComponentsInChildren<eng::ParticleSystem>(true)) {
    unlockingSequenceParticleSystem = p;
    p->stop(true);
    p->object().setActive(false);
    break;
  }
}

void WorldButton::onStart() {
  Super::onStart();
  // Refresh reads every value by levelNo, so the number has to be parsed before it runs.
  levelNo = levelFromName(object().name());
  clickCount = 0;
  Refresh();
}

void WorldButton::Refresh() {
  setChildText(Util::FindInChildren(&object(), "Text"), std::to_string(levelNo));
  const int best = LevelManager::GetBestScore(levelNo);
  setChildText(Util::FindInChildren(&object(), "ScoreText"), ScoreText(best));
  const int stars = LevelManager::GetNumberOfStars(levelNo);
  // Only the child whose number equals the count is shown: two stars show EndLevelStar2 alone, and
  // zero hides all three.
  if (eng::SceneObject* row = Util::FindInChildren(&object(), "Stars"))
    for (int i = 1; i <= 3; ++i) setChildShown(row->find("EndLevelStar" + std::to_string(i)), i == stars);
  // Level 1 counts as open whatever the save says.
  isLocked = levelNo != 1 && !LevelManager::IsUnlocked(levelNo);
  setChildShown(Util::FindInChildren(&object(), "LockIcon"), isLocked);
  setChildShown(Util::FindInChildren(&object(), "Text"), !isLocked);
  setChildShown(Util::FindInChildren(&object(), "CheckIcon"), LevelManager::IsBeaten(levelNo));
}

std::string WorldButton::ScoreText(int best) {
  if (best <= 0) return {};
  // 1000000 is still printed in full; 1000001 becomes 1,000 K.
  if (best <= kPlainScoreLimit) return std::to_string(best);
  return Util::FormatNumber(best, true);
}

void WorldButton::Highlight() {
  if (highlighter) highlighter->setActive(true);
  fadeHighlighterTo(1);
}

void WorldButton::Unhighlight() {
  // The highlighter stays up while it fades out.
  fadeHighlighterTo(0);
}

void WorldButton::fadeHighlighterTo(float alpha) {
  // The running fade is stopped first so that two tweens never write the alpha at once. The new
  // one starts from the current alpha: leaving focus at 0.4 fades from 40 to 0, without a jump.
  focusFade_.stop();
  if (!highlighter) return;
  focusFade_ = eng::Tween::value(&object(), highlighterAlpha * 100, alpha * 100, kFocusFadeSeconds)
                   .ignoreTimeScale()
                   .onFloat([this](float v) { setHighlighterAlpha(v / 100); });
}

void WorldButton::setHighlighterAlpha(float alpha) {
  highlighterAlpha = alpha;
  if (!highlighter) return;
  if (auto* sprite = highlighter->getComponent<eng::SpriteRenderer>()) sprite->color = eng::Color{1, 1, 1, alpha};
}

std::optional<int> WorldButton::PriceOf(int levelNumber) {
  const auto& prices = LevelManager::levelCoinsRequirement;
  if (levelNumber < 1 || levelNumber > static_cast<int>(prices.size())) return std::nullopt;
  // The list is indexed from zero, so level 1 uses entry 0; the range check above rejects 0 and
  // size + 1.
  return prices[static_cast<std::size_t>(levelNumber - 1)];
}

std::string WorldButton::LockedReason(int levelNumber, int coins) {
  // The previous level is checked before the price, so coins alone never open a level out of
  // order.
  if (levelNumber > 1 && !LevelManager::IsBeaten(levelNumber - 1))
    return "You must finish the\nprevious level before\nyou can unlock this.";
  const std::optional<int> price = PriceOf(levelNumber);
  if (!price) return "You must finish the\nprevious level before\nyou can unlock this.";
  // With a price of 50, 50 coins return an empty text, which DoneZoomOut takes as leave to buy,
  // and 49 return the message.
  if (coins >= *price) return {};
  return "Need " + std::to_string(*price) + " coins to unlock.\n\nPlay earlier levels\nto get more coins.";
}

void WorldButton::DoneZoomOut() {
  if (AdsController::isAdVisible) return;  // the tap was meant for the ad
  ++clickCount;
  if (!isLocked || clickCount > 5) {
    LevelManager::levelNo = levelNo;
    if (clickCount > 5) {
      // For level 4 this marks levels 1 to 3 unlocked and beaten, while level 4 itself is only
      // unlocked below.
      for (int n = 1; n < levelNo; ++n) {
        LevelManager::SetUnlocked(n);
        LevelManager::SetBeaten(n);
      }
      LevelManager::SetUnlocked(levelNo);
    }
    if (eng::SceneObject* plane = object().parent(); plane && plane->name() == "WorldScrollingPlane")
      eng::Prefs::setFloat(pref_keys::kLastWorldSelectScrollYPos, plane->transform().position().y);
    invoke("LaunchLevel", 0.3f);
    return;
  }
  eng::Log::info("cantPlayLevelDialog={}", cantPlayLevelDialog ? cantPlayLevelDialog->object().name() : "none");
  if (!cantPlayLevelDialog) return;
  LevelManager::clickedLevelButtonNumber = levelNo;
  HideDownState();
  const int coins = LevelManager::GetAvailableCoins();
  const std::string reason = LockedReason(levelNo, coins);
  if (reason.empty()) {
    // An empty reason implies that PriceOf returned a value, so the dereference holds.
    // LockedReason must keep that rule.
    LevelManager::RemoveCoins(*PriceOf(levelNo));
    PlayUnlockSequence();
    return;
  }
  cantPlayLevelDialog->Show(true, false, reason);
}

void WorldButton::PlayUnlockSequence() {
  // Has to come before Refresh, which works out isLocked again from LevelManager.
  LevelManager::SetUnlocked(levelNo);
  eng::Prefs::setInt(pref_keys::kLastUnlockedLevelNumber, levelNo);
  isLocked = false;
  Refresh();
  if (eng::SceneObject* lock = Util::FindInChildren(&object(), "LockIcon"))
    if (auto* anim = lock->getComponent<eng::Animator>()) anim->setBool("locked", false);
  if (unlockingSequenceParticleSystem) {
    unlockingSequenceParticleSystem->object().setActive(true);
    unlockingSequenceParticleSystem->play();
  }
  // The longer delay, against 0.3 for an open level, leaves time for the particles to be seen.
  invoke("LaunchLevel", 2.0f);
}

void WorldButton::LaunchLevel() { LoadingScreenController::LoadThroughLoadingScene(LevelManager::GetGameSceneName(levelNo)); }

void WorldButton::resetClassState() { cantPlayLevelDialog = {}; }

}  // namespace starlane
