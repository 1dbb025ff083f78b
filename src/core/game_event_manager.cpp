/*
 * Raises the game's events and keeps the state text and start time that go with them. The triggers
 * for start, win and loss update the shared state before raising, so handlers already see the new
 * value. Objects that others must wait for are registered first and crossed off as they report.
 */
#include "core/game_event_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace starlane {

void GameEventManager::TriggerGameInitialize() { GameInitialize.raise(); }

void GameEventManager::TriggerGameStart() {
  state = GameStatePlaying;
  // Without a current engine the previous time stays, and the event is still raised.
  if (eng::Engine::currentOrNull()) timeWhenGameActionStarted = eng::Time::time();
  GameStart.raise();
}

// Pausing and unpausing only raise events; state keeps its value.
void GameEventManager::TriggerGamePause() { GamePause.raise(); }
void GameEventManager::TriggerGameUnpause() { GameUnpause.raise(); }
void GameEventManager::TriggerBossDefeat() { BossDefeat.raise(); }

void GameEventManager::TriggerGameOverLost() {
  state = GameStateGameOverLost;
  GameOverLost.raise();
}

void GameEventManager::TriggerGameOverWin() {
  state = GameStateGameOverWin;
  GameOverWin.raise();
}

void GameEventManager::AddMonoObjectStartedToWaitFor(eng::SceneObject* object) {
  if (!monoStartedEventObjectsToWaitFor) monoStartedEventObjectsToWaitFor.emplace();
  monoStartedEventObjectsToWaitFor->emplace_back(object);
}

void GameEventManager::TriggerMonoStartedEvent(eng::SceneObject* object) {
  // Raised before the list is checked, so an object that a handler registers here still delays the
  // all-started event.
  MonoStarted.raise(object);
  if (monoStartedEventObjectsToWaitFor) {
    auto& list = *monoStartedEventObjectsToWaitFor;
    // One entry per report: an object registered twice must report twice.
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == object) {
        // Erasing invalidates the iterator, so the loop must end here. With A listed twice and B
        // once, the list is empty after two reports from A and one from B.
        list.erase(it);
        break;
      }
  }
  // Runs on every report, registered or not, so a late report raises it again.
  if (!monoStartedEventObjectsToWaitFor || monoStartedEventObjectsToWaitFor->empty())
    MonoAllObjectWaitingHadBeenStarted.raise(nullptr);
}

void GameEventManager::RemoveAllDelegates() {
  GameStart.clear();
  GameOverLost.clear();
  BossDefeat.clear();
  GameOverWin.clear();
  GameInitialize.clear();
  GamePause.clear();
  GameUnpause.clear();
  MonoStarted.clear();
  MonoAllObjectWaitingHadBeenStarted.clear();
  dialogIsVisible = false;
}

void GameEventManager::resetClassState() {
  // Clears the subscribers and dialogIsVisible; the lines below reset what that call leaves alone.
  RemoveAllDelegates();
  timeSinceLastClick = 0;
  timeWhenGameActionStarted = 0;
  state = GameStateGenerating;
  monoStartedEventObjectsToWaitFor.reset();
}

}  // namespace starlane
