#pragma once
// GameEventManager: the running game's event hub and its state text.
//
// Everything here is class-wide and outlives scenes: a subscriber stays in a
// list until it unsubscribes or RemoveAllDelegates() runs. Subscribers are held
// weakly, so a receiver destroyed without unsubscribing is skipped rather than
// called through a dangling pointer.
//
//   GameEventManager::GameStart.subscribe(this, &GameScreenController::OnGameStart);
//   GameEventManager::TriggerGameStart();

#include "engine/core/class_state.h"
#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {
class SceneObject;
}

namespace starlane {

class GameEventManager;

// One event's subscribers, in subscription order; a pair may be listed twice.
template <class... A>
class GameEventList {
 public:
  // The handler's class picks T, so a derived receiver may pass an inherited handler.
  template <class T>
  void subscribe(std::type_identity_t<T>* receiver, void (T::*handler)(A...)) {
    entries_.push_back(makeEntry(receiver, handler));
  }
  // Removes the most recently added equal pair; nothing when it is not listed.
  template <class T>
  void unsubscribe(std::type_identity_t<T>* receiver, void (T::*handler)(A...)) {
    Entry probe = makeEntry(receiver, handler);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->sameAs(probe)) {
        entries_.erase(std::next(it).base());
        return;
      }
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  friend class GameEventManager;

  struct Entry {
    const void* receiver = nullptr;
    const std::type_info* handlerType = nullptr;
    std::shared_ptr<const void> handler;  // a copy of the member pointer, for equality
    bool (*sameHandler)(const void*, const void*) = nullptr;
    std::function<void(A...)> call;  // skips a receiver that is gone

    bool sameAs(const Entry& o) const {
      return receiver == o.receiver && *handlerType == *o.handlerType &&
             sameHandler(handler.get(), o.handler.get());
    }
  };

  template <class M>
  static bool equalMembers(const void* a, const void* b) {
    return *static_cast<const M*>(a) == *static_cast<const M*>(b);
  }

  template <class T>
  static Entry makeEntry(T* receiver, void (T::*handler)(A...)) {
    using M = void (T::*)(A...);
    Entry e;
    e.receiver = receiver;
    e.handlerType = &typeid(M);
    e.handler = std::make_shared<const M>(handler);
    e.sameHandler = &equalMembers<M>;
    eng::Ref<T> target(receiver);
    e.call = [target, handler](A... args) {
      if (T* t = target.get()) (t->*handler)(args...);
    };
    return e;
  }

  // Handlers may subscribe, unsubscribe or raise again; this raise still calls
  // the list as it stood when it began.
  void raise(A... args) {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) e.call(args...);
  }

  std::vector<Entry> entries_;
};

using GameEvent = GameEventList<>;
using MonoStartedEvent = GameEventList<eng::SceneObject*>;

class GameEventManager {
 public:
  static inline GameEvent GameStart;
  static inline GameEvent GameOverLost;
  static inline GameEvent BossDefeat;
  static inline GameEvent GameOverWin;
  static inline GameEvent GameInitialize;
  static inline GameEvent GamePause;
  static inline GameEvent GameUnpause;
  static inline MonoStartedEvent MonoStarted;
  static inline MonoStartedEvent MonoAllObjectWaitingHadBeenStarted;

  static inline const std::string GameStateGenerating = "GameStateGenerating";
  static inline const std::string GameStatePlaying = "GameStatePlaying";
  static inline const std::string GameStatePaused = "GameStatePaused";
  static inline const std::string GameStateGameOverLost = "GameStateGameOverLost";
  static inline const std::string GameStateSolving = "GameStateSolving";
  static inline const std::string GameStateGameOverWin = "GameStateGameOverWin";

  static inline bool dialogIsVisible = false;
  static inline float timeSinceLastClick = 0;
  static inline float timeWhenGameActionStarted = 0;
  static inline std::string state = GameStateGenerating;
  // Absent until the first registration.
  static inline std::optional<std::vector<eng::Ref<eng::SceneObject>>> monoStartedEventObjectsToWaitFor;

  static void TriggerGameInitialize();
  static void TriggerGameStart();
  static void TriggerGamePause();
  static void TriggerGameUnpause();
  static void TriggerBossDefeat();
  static void TriggerGameOverLost();
  static void TriggerGameOverWin();

  // Start wait: register when created, report before the first frame.
  static void AddMonoObjectStartedToWaitFor(eng::SceneObject* object);
  static void TriggerMonoStartedEvent(eng::SceneObject* object);

  // Empties every subscriber list and clears dialogIsVisible; the state, the
  // time records and the wait list stay.
  static void RemoveAllDelegates();

 private:
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
