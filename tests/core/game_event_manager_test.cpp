// The event hub: state changes per trigger, subscriber order and duplicates,
// the start wait, and what RemoveAllDelegates leaves alone.

#include "core/game_event_manager.h"

#include "engine/core/world.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace starlane {
namespace {

using eng::SceneObject;

// Records every call into one shared log, so order across receivers shows.
class Listener : public eng::Component {
  STARLANE_COMPONENT(Listener, eng::Component)
 public:
  // Must be set before an event can reach the listener, because each handler writes through it
  // unchecked; make() does this.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnGameStart() { log->push_back(tag + ":start"); }
  void OnGameInitialize() { log->push_back(tag + ":init"); }
  void OnPause() { log->push_back(tag + ":pause"); }
  // Logs the state as seen during the call instead of the tag, which shows whether the trigger had
  // already changed it.
  void OnRecordState() { log->push_back(GameEventManager::state); }
  void OnMonoStarted(SceneObject* o) { log->push_back(tag + ":mono:" + (o ? o->name() : "none")); }
  void OnAllStarted(SceneObject* o) { log->push_back(tag + ":all:" + (o ? o->name() : "none")); }
  // A handler that raises another event inside the first one.
  void OnStartThenInitialize() {
    // Logged before the nested trigger, so that whatever the inner event adds comes after this
    // entry.
    log->push_back(tag + ":start");
    GameEventManager::TriggerGameInitialize();
  }
};

// Gives each test two listeners, a and b, on objects of their own, both writing to one log. Tests
// subscribe them, raise triggers and compare the whole log, so a missing, extra or misplaced call
// shows up alike.
class GameEventManagerTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    emptyScene();
    a = make("a");
    b = make("b");
  }
  Listener* make(const std::string& name) {
    auto* l = eng::World::createObject(name)->addComponent<Listener>();
    l->log = &log;
    l->tag = name;
    return l;
  }
  // Subscribes to both halves of the start wait: the event for each single report and the one
  // raised when nothing is left to wait for.
  void subscribeStartWait(Listener* l) {
    GameEventManager::MonoStarted.subscribe(l, &Listener::OnMonoStarted);
    GameEventManager::MonoAllObjectWaitingHadBeenStarted.subscribe(l, &Listener::OnAllStarted);
  }
  std::vector<std::string> log;
  Listener* a = nullptr;
  Listener* b = nullptr;
};

TEST_F(GameEventManagerTest, TriggersWithoutSubscribersOnlyChangeTheState) {
  struct Case {
    void (*trigger)();
    std::string stateAfter;
  };
  const std::string generating = GameEventManager::GameStateGenerating;
  const std::vector<Case> cases = {
      {&GameEventManager::TriggerGameInitialize, generating},
      {&GameEventManager::TriggerGamePause, generating},
      {&GameEventManager::TriggerGameUnpause, generating},
      {&GameEventManager::TriggerBossDefeat, generating},
      {&GameEventManager::TriggerGameStart, "GameStatePlaying"},
      {&GameEventManager::TriggerGameOverLost, "GameStateGameOverLost"},
      {&GameEventManager::TriggerGameOverWin, "GameStateGameOverWin"},
  };
  for (const Case& c : cases) {
    // Puts every case on the same starting state, so the rows that expect generating really say
    // that the trigger leaves the state as it found it, whatever the row before did.
    GameEventManager::state = generating;
    c.trigger();
    EXPECT_EQ(GameEventManager::state, c.stateAfter);
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(GameEventManagerTest, TheStateChangesBeforeSubscribersRun) {
  // The handler logs the state it sees. Were the state assigned after the subscribers ran, the log
  // would hold the earlier value.
  GameEventManager::GameOverWin.subscribe(a, &Listener::OnRecordState);
  GameEventManager::TriggerGameOverWin();
  EXPECT_EQ(log, std::vector<std::string>{"GameStateGameOverWin"});
}

TEST_F(GameEventManagerTest, GameStartRecordsTheGameTime) {
  // Moves the clock away from 0, which is also the initial value of the recorded time, so a start
  // that recorded nothing would fail.
  run(0.5f);
  GameEventManager::TriggerGameStart();
  EXPECT_NEAR(GameEventManager::timeWhenGameActionStarted, 0.5f, 1e-4f);
}

TEST_F(GameEventManagerTest, PauseAndUnpauseLeaveThePlayingState) {
  GameEventManager::TriggerGameStart();
  GameEventManager::TriggerGamePause();
  // Pausing is not a state of its own: neither trigger touches the state, so nothing has to be
  // restored on unpause.
  GameEventManager::TriggerGameUnpause();
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStatePlaying);
}

TEST_F(GameEventManagerTest, SubscribersRunInOrderAndDuplicatesRunOncePerEntry) {
  // Subscribed in the order b, a, b, which differs from the order the listeners were made in, so
  // only the subscription order can explain the log.
  GameEventManager::GameStart.subscribe(b, &Listener::OnGameStart);
  GameEventManager::GameStart.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameStart.subscribe(b, &Listener::OnGameStart);
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:start", "b:start"}));

  // One unsubscribe takes out the latest equal pair only.
  log.clear();
  // Taking out the first b entry instead would leave a, b; the log b, a shows that the last one
  // went.
  GameEventManager::GameStart.unsubscribe(b, &Listener::OnGameStart);
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:start"}));
}

TEST_F(GameEventManagerTest, UnsubscribeMatchesReceiverAndHandlerTogether) {
  GameEventManager::GameStart.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameStart.unsubscribe(b, &Listener::OnGameStart);  // other receiver
  GameEventManager::GameStart.unsubscribe(a, &Listener::OnPause);      // other handler
  // Neither call above matched on both parts, so the single entry is still listed.
  EXPECT_EQ(GameEventManager::GameStart.size(), 1u);
  GameEventManager::GameStart.unsubscribe(a, &Listener::OnGameStart);
  GameEventManager::GameStart.unsubscribe(a, &Listener::OnGameStart);  // not listed: nothing
  EXPECT_TRUE(GameEventManager::GameStart.empty());
}

TEST_F(GameEventManagerTest, UnsubscribeThenSubscribeKeepsExactlyOneEntry) {
  for (int i = 0; i < 3; ++i) {
    // On the first pass there is nothing to remove, which is allowed. That makes this pair of
    // calls usable from code that may run repeatedly without piling up entries.
    GameEventManager::GamePause.unsubscribe(a, &Listener::OnPause);
    GameEventManager::GamePause.subscribe(a, &Listener::OnPause);
  }
  GameEventManager::TriggerGamePause();
  EXPECT_EQ(log, std::vector<std::string>{"a:pause"});
}

TEST_F(GameEventManagerTest, ANestedTriggerRunsToCompletionInsideTheHandler) {
  GameEventManager::GameStart.subscribe(a, &Listener::OnStartThenInitialize);
  GameEventManager::GameStart.subscribe(b, &Listener::OnGameStart);
  GameEventManager::GameInitialize.subscribe(b, &Listener::OnGameInitialize);
  // The outer event reaches a, whose handler raises GameInitialize; b's init handler runs to its
  // end inside that call, and only then does the outer event go on to b. An inner event is not
  // queued until the outer one is finished.
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:init", "b:start"}));
}

TEST_F(GameEventManagerTest, AReceiverDestroyedWithoutUnsubscribingIsSkipped) {
  GameEventManager::GameStart.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameStart.subscribe(b, &Listener::OnGameStart);
  eng::World::destroy(&a->object());
  // The object is gone after this frame, so a must not be used from here on. Its entry was never
  // unsubscribed, and the trigger has to step over it and still reach b.
  tick();
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(log, std::vector<std::string>{"b:start"});
}

TEST_F(GameEventManagerTest, RemoveAllDelegatesSilencesEveryEventAndKeepsTheRest) {
  // One handler serves all seven events because only an empty log matters later, not which event
  // wrote to it.
  GameEventManager::GameStart.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameOverLost.subscribe(a, &Listener::OnGameStart);
  GameEventManager::BossDefeat.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameOverWin.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameInitialize.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GamePause.subscribe(a, &Listener::OnGameStart);
  GameEventManager::GameUnpause.subscribe(a, &Listener::OnGameStart);
  subscribeStartWait(a);
  // Leaves one object waiting in the list, to be found again after the removal.
  GameEventManager::AddMonoObjectStartedToWaitFor(&b->object());
  GameEventManager::TriggerGameOverWin();
  GameEventManager::dialogIsVisible = true;
  GameEventManager::timeSinceLastClick = 4;
  // The win trigger above has already reached a, so its entry is dropped before the part that
  // expects silence.
  log.clear();

  GameEventManager::RemoveAllDelegates();

  GameEventManager::TriggerGameStart();
  GameEventManager::TriggerGameOverLost();
  GameEventManager::TriggerBossDefeat();
  // The last trigger here that sets the state; the initialize, pause and unpause calls after it
  // leave it alone, so the check below expects the win state.
  GameEventManager::TriggerGameOverWin();
  GameEventManager::TriggerGameInitialize();
  GameEventManager::TriggerGamePause();
  GameEventManager::TriggerGameUnpause();
  // Reports a, which is not registered. Reporting b would take it off the list and spoil the size
  // check below.
  GameEventManager::TriggerMonoStartedEvent(&a->object());
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(GameEventManager::dialogIsVisible);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGameOverWin);
  EXPECT_EQ(GameEventManager::timeSinceLastClick, 4);
  // The has_value check is an ASSERT because the next line dereferences the optional.
  ASSERT_TRUE(GameEventManager::monoStartedEventObjectsToWaitFor.has_value());
  EXPECT_EQ(GameEventManager::monoStartedEventObjectsToWaitFor->size(), 1u);
}

// ---- start wait ---------------------------------------------------------------

TEST_F(GameEventManagerTest, AllStartedFollowsOnlyTheLastRegisteredReport) {
  subscribeStartWait(a);
  GameEventManager::AddMonoObjectStartedToWaitFor(&a->object());
  GameEventManager::AddMonoObjectStartedToWaitFor(&b->object());

  // Takes a off the list, which still holds b, so only the single report is passed on.
  GameEventManager::TriggerMonoStartedEvent(&a->object());
  EXPECT_EQ(log, std::vector<std::string>{"a:mono:a"});

  // The list becomes empty with this report. The all-started event follows the single one and
  // carries no object, hence "none".
  GameEventManager::TriggerMonoStartedEvent(&b->object());
  EXPECT_EQ(log, (std::vector<std::string>{"a:mono:a", "a:mono:b", "a:all:none"}));
}

TEST_F(GameEventManagerTest, AnUnregisteredReportLeavesAWaitingListAlone) {
  subscribeStartWait(a);
  GameEventManager::AddMonoObjectStartedToWaitFor(&a->object());
  GameEventManager::TriggerMonoStartedEvent(&b->object());
  EXPECT_EQ(log, std::vector<std::string>{"a:mono:b"});
  // The report of b went out to the subscribers, but it removed nothing: a is still awaited.
  EXPECT_EQ(GameEventManager::monoStartedEventObjectsToWaitFor->size(), 1u);
}

TEST_F(GameEventManagerTest, AReportWithAnAbsentOrEmptyListRaisesAllStartedEveryTime) {
  subscribeStartWait(a);
  // An absent list counts as nothing to wait for, so the first report alone raises the all-started
  // event.
  ASSERT_FALSE(GameEventManager::monoStartedEventObjectsToWaitFor.has_value());
  GameEventManager::TriggerMonoStartedEvent(&b->object());
  EXPECT_EQ(log, (std::vector<std::string>{"a:mono:b", "a:all:none"}));

  // The list, once made, stays; empty again, a late report (the top bar) raises again.
  GameEventManager::AddMonoObjectStartedToWaitFor(&a->object());
  // Empties the list and raises the all-started event once; those entries are cleared so that the
  // log shows just the late report.
  GameEventManager::TriggerMonoStartedEvent(&a->object());
  log.clear();
  GameEventManager::TriggerMonoStartedEvent(&b->object());
  EXPECT_EQ(log, (std::vector<std::string>{"a:mono:b", "a:all:none"}));
  EXPECT_TRUE(GameEventManager::monoStartedEventObjectsToWaitFor.has_value());
}

TEST_F(GameEventManagerTest, AnObjectRegisteredTwiceMustReportTwice) {
  subscribeStartWait(a);
  // Each registration adds an entry and each report removes one, so the count goes from 2 to 1 to
  // 0 and only the second report ends the wait.
  GameEventManager::AddMonoObjectStartedToWaitFor(&a->object());
  GameEventManager::AddMonoObjectStartedToWaitFor(&a->object());
  GameEventManager::TriggerMonoStartedEvent(&a->object());
  EXPECT_EQ(log, std::vector<std::string>{"a:mono:a"});
  GameEventManager::TriggerMonoStartedEvent(&a->object());
  EXPECT_EQ(log.back(), "a:all:none");
}

// These members are static and the tests above change them, so the values seen here depend on
// their being reset between tests.
TEST_F(GameEventManagerTest, ClassStateStartsFreshInEveryTest) {
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGenerating);
  EXPECT_FALSE(GameEventManager::monoStartedEventObjectsToWaitFor.has_value());
  EXPECT_TRUE(GameEventManager::GameStart.empty());
  EXPECT_EQ(GameEventManager::timeWhenGameActionStarted, 0);
}

}  // namespace
}  // namespace starlane
