// Level event triggers in a headless level built in code: the ship's level
// with the sound manager, the shared text "UI_Text" (with its blinker), a
// tinted "BackgroundPlane", an upgrade pool and a listener. Triggers are
// placed in the level and woken by moving an "ActivationDetector" onto them.

#include "core/level/event_script.h"

#include "audio/pooled_audio_player.h"
#include "audio/sound_fx_manager.h"
#include "core/level/level_components.h"
#include "effects/blink_x_times.h"
#include "effects/effect_components.h"
#include "effects/sprite_tinter.h"
#include "engine/audio/audio_source.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_file.h"
#include "player/ship_level.h"
#include "progress/pref_keys.h"

#include <functional>
#include <string>
#include <vector>

namespace starlane::test {
namespace {

using eng::Color;
using eng::Prefs;
using eng::World;

// Counts the messages the triggers send by name, and when the last one came.
class MessageCounter : public eng::Component {
  STARLANE_COMPONENT(MessageCounter, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  int waves = 0;
  int boosts = 0;
  // Negative until a first message arrives, a value the game clock does not give.
  float lastWaveTime = -1;
  void OnWave() {
    ++waves;
    lastWaveTime = eng::Time::time();
  }
  void OnBoost() { ++boosts; }
};
// Messages are sent by the text of their name, so a handler has to be listed here to be found.
STARLANE_MESSAGES(MessageCounter, STARLANE_MSG(OnWave), STARLANE_MSG(OnBoost))

constexpr float kTextZ = 0.5f;
// Differs from the z of 0 that the triggers are placed at, so a pickup that took over the
// trigger's z would be noticed.
constexpr float kUpgradeZ = 0.25f;
constexpr float kTintTime = 1;

// Runs triggers as the game does, by contact. start() loads the level and makes the detector,
// place() adds a configured trigger, reach() moves the detector onto it and leave() takes it away
// again. A test calls start() first, or builds its own detector and listener as the bare level
// test does, because place() and reach() rely on the scene and the detector being there.
class EventScriptTest : public ShipLevelTest {
 protected:
  void SetUp() override {
    ShipLevelTest::SetUp();
    auto upgrade = named("Upgrade");
    upgrade->transform().setLocalPosition({0, 0, kUpgradeZ});
    upgrade->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("item_weapon_main");
    // The pool built later copies this template, so it has to be registered before the level is
    // built.
    upgradeTemplate = engine().templates().add("Upgrade", std::move(upgrade));
    // Only registers the recipe: the lambda runs when the level is loaded, and by then
    // upgradeTemplate is set.
    engine().registerScene("Level1", [this](eng::Scene& s) {
      buildLevel(s);
      buildTriggerWorld(s);
    });
  }

  void buildTriggerWorld(eng::Scene& s) {
    auto fx = named("SoundFX");
    fx->addComponent<eng::AudioSource>();
    fx->addComponent<SoundFxManager>();
    s.addRoot(std::move(fx));

    auto text = named("UI_Text");
    text->transform().setLocalPosition({0.3f, 0.2f, kTextZ});
    text->addComponent<eng::TextMesh>();
    text->addComponent<BlinkXTimes>()->intervalInSeconds = 0.1f;
    s.addRoot(std::move(text));

    auto background = named("BackgroundPlane");
    background->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("ship_stand");
    background->addComponent<SpriteTinter>()->tweenDuration = kTintTime;
    s.addRoot(std::move(background));

    // One copy and no growth, so a single drop exhausts the pool and the next request comes back
    // empty.
    addPool(s, "ObjectPool ItemUpgrades", upgradeTemplate, 1)->canGrow = false;
    s.addRoot(named("Listener"))->addComponent<MessageCounter>();
  }

  // Starts level 1 with the detector far to the left of every trigger.
  void start() {
    startLevel();
    // Made after the level is loaded, so that the load does not remove it.
    detector = World::createObject("ActivationDetector");
    detector->setTag("ActivationDetector");
    auto* box = detector->addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.1f, 3});
    detector->transform().setPosition({-5, 0, 0});
    // The ship gets a counter of its own, which separates a message sent to the ship alone from
    // one sent to every object.
    shipCounter = ship()->object().addComponent<MessageCounter>();
    tick();
  }

  // A trigger at world x, set up by `configure`, after its first frame.
  EventScript* place(float x, const std::function<void(EventScript&)>& configure = {}) {
    SceneObject* o = World::createObject("Event");
    o->transform().setPosition({x, 0, 0});
    auto* box = o->addComponent<eng::BoxCollider2D>();
    box->setIsTrigger(true);
    box->setSize({0.2f, 3});
    auto* e = o->addComponent<EventScript>();
    // Configured before the tick, so the trigger sees its options already set in its first frame.
    if (configure) configure(*e);
    tick();
    return e;
  }

  // Puts the detector on the trigger, just left of it (or right of it).
  void reach(const EventScript& e, bool fromRight = false) {
    const float x = e.transform().position().x;
    // The trigger is 0.2 wide and the detector 0.1, so they overlap while their centres are less
    // than 0.15 apart; an offset of 0.05 is well inside. For a trigger at 1.5 the detector lands
    // at 1.45, or at 1.55 from the right, and the event depends on that side.
    detector->transform().setPosition({fromRight ? x + 0.05f : x - 0.05f, 0, 0});
    // Gives the physics step and the trigger's reaction a few frames to happen before a test looks
    // at the result.
    tick(3);
  }
  void leave() {
    detector->transform().setPosition({-5, 0, 0});
    tick(3);
  }

  // A trigger that has run turns its collider off, so the collider doubles as the record of
  // whether it can still fire.
  static bool armed(const EventScript& e) { return e.getComponent<eng::Collider2D>()->enabled(); }
  MessageCounter* listener() const { return World::find("Listener")->getComponent<MessageCounter>(); }
  eng::TextMesh* sharedText() const { return World::find("UI_Text")->getComponent<eng::TextMesh>(); }
  SoundFxManager* fx() const { return SoundFxManager::mInstance.get(); }
  float musicVolumeOf(const eng::AudioClipRef& clip) const {
    PooledAudioPlayer* p = fx()->GetAudioPlayerPlaying(clip);
    // No volume is negative, so -1 makes a comparison fail clearly when the clip has no player.
    return p ? p->audioPlayer->volume() : -1;
  }

  // Silent, at a low rate so that long clips stay small.
  static eng::AudioClipRef clip(const std::string& name, float seconds) {
    eng::synth::PcmBuffer pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return eng::AudioClipRef::fromPcm(name, std::move(pcm));
  }

  SceneObject* upgradeTemplate = nullptr;
  SceneObject* detector = nullptr;
  MessageCounter* shipCounter = nullptr;
};

TEST_F(EventScriptTest, TheDetectorFromTheLeftRunsTheEventOnceAndNothingElseDoes) {
  start();
  const eng::AudioClipRef bell = clip("bell", 2);
  EventScript* e = place(1.5f, [&](EventScript& t) {
    t.eventSound = bell;
    t.messageToSend = "OnWave";
  });

  // Another trigger-carrying object, and the detector coming from the right.
  SceneObject* stray = World::createObject("Stray");
  stray->addComponent<eng::BoxCollider2D>()->setIsTrigger(true);
  // The same spot the detector takes when it comes from the left, so position cannot be the reason
  // that nothing happens.
  stray->transform().setPosition({1.45f, 0, 0});
  tick(3);
  World::destroy(stray);
  // An approach from the right must also leave the trigger armed, or the run from the left below
  // could not work.
  reach(*e, true);
  EXPECT_EQ(listener()->waves, 0);
  EXPECT_TRUE(armed(*e));
  EXPECT_FALSE(fx()->IsPlaying(bell));

  leave();
  reach(*e);
  EXPECT_EQ(listener()->waves, 1);
  EXPECT_FALSE(armed(*e)) << "its collider is off, so it runs once";
  EXPECT_TRUE(fx()->IsPlaying(bell));

  leave();
  reach(*e);
  EXPECT_EQ(listener()->waves, 1);
}

TEST_F(EventScriptTest, TriggerMusicIsCappedByThePlayersMusicVolume) {
  // Stored before start(), because the level picks the volumes up as it loads. The two values
  // differ so that the cases can tell the music volume from the effect volume.
  Prefs::setFloat(pref_keys::kMusicVolume, 0.3f);
  Prefs::setFloat(pref_keys::kSoundVolume, 0.7f);
  start();
  ASSERT_FLOAT_EQ(EventScript::globalMusicVolume, 0.3f);

  struct Case {
    const char* name;
    float volume;
    bool loop;
    float delay;
    float playedAt;  // the volume the pooled player plays at
    float keptOnTrigger;
  };
  // A trigger keeps the smaller of its own volume and the player's 0.3: 1 becomes 0.3, while 0.2
  // and 0.25 stay. A looped clip plays at that kept value. A clip played once goes out as an
  // effect, so it sounds at 0.7 although the trigger keeps 0.3.
  const Case cases[] = {
      {"looped, capped", 1, true, 0, 0.3f, 0.3f},
      {"looped, under the cap", 0.2f, true, 0, 0.2f, 0.2f},
      {"once, at the effect volume", 1, false, 0, 0.7f, 0.3f},
      {"looped after a delay", 0.25f, true, 0.5f, 0.25f, 0.25f},
  };
  float x = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clip for each case, since the loops of earlier cases are still playing and the player
    // is looked up by clip.
    const eng::AudioClipRef music = clip(c.name, 30);
    EventScript* e = place(x, [&](EventScript& t) {
      t.setMusic = true;
      t.music = music;
      t.musicVolume = c.volume;
      t.musicLoop = c.loop;
      t.musicDelay = c.delay;
    });
    // Triggers stand 1.5 apart, far more than their widths, so the detector touches one at a time.
    x += 1.5f;
    reach(*e);
    if (c.delay > 0) {
      EXPECT_FALSE(fx()->IsPlaying(music)) << "not before its delay";
      run(c.delay);
    }
    ASSERT_TRUE(fx()->IsPlaying(music));
    EXPECT_EQ(fx()->GetAudioPlayerPlaying(music)->IsLooping(), c.loop);
    EXPECT_FLOAT_EQ(musicVolumeOf(music), c.playedAt);
    EXPECT_FLOAT_EQ(e->musicVolume, c.keptOnTrigger) << "the lowered volume stays on the trigger";
    leave();
  }
}

TEST_F(EventScriptTest, StartingMusicWinsOverStoppingItAndAStopFadesTheLastMusicOut) {
  start();
  const eng::AudioClipRef theme = clip("theme", 60);
  const eng::AudioClipRef boss = clip("boss", 60);
  auto loopOf = [](const eng::AudioClipRef& m, bool alsoStop) {
    return [m, alsoStop](EventScript& t) {
      t.setMusic = true;
      t.music = m;
      t.musicLoop = true;
      t.stopMusic = alsoStop;
      t.musicFadeOut = alsoStop;
    };
  };
  reach(*place(1.5f, loopOf(theme, false)));
  leave();
  // This trigger asks for both a start and a stop. The start wins and the old theme is not faded,
  // so two loops play side by side.
  reach(*place(3, loopOf(boss, true)));
  run(1);
  EXPECT_FLOAT_EQ(musicVolumeOf(theme), 1) << "with setMusic on, the stop is not done";
  EXPECT_FLOAT_EQ(musicVolumeOf(boss), 1);

  leave();
  reach(*place(4.5f, [](EventScript& t) {
    t.stopMusic = true;
    t.musicFadeOut = true;
  }));
  // The fade takes 8 s, so after 1 s the volume is 1 - 1/8 = 0.875. The tolerance covers the
  // frames that reach() has already run.
  run(1);
  EXPECT_NEAR(musicVolumeOf(boss), 0.875f, 0.02f) << "the music last started fades out";
  EXPECT_FLOAT_EQ(musicVolumeOf(theme), 1);
  // Makes 9 s in all, past the end of the fade, when the player gives up the clip.
  run(8);
  EXPECT_FALSE(fx()->IsPlaying(boss));
}

TEST_F(EventScriptTest, ATimedTextDelaysTheRestOfTheEventUntilItIsCleared) {
  start();
  // Sets options from both sides of the wait. The checkpoint position and the text take effect on
  // contact; storing the checkpoint and sending the message wait until the text is cleared.
  EventScript* e = place(1.5f, [](EventScript& t) {
    t.setText = true;
    t.text = "WARNING";
    t.textDuration = 10;
    t.textColor = Color(1, 0.5f, 0, 1);
    t.textSize = 0.08f;
    t.textPosition = {-0.4f, 0.6f};
    t.setCheckpoint = true;
    t.setLevel = true;
    t.checkpointPosition = 12.5f;
    t.messageToSend = "OnWave";
  });
  reach(*e);
  // Read after the three frames of reach(), so it can lie slightly later than the moment the text
  // appeared. The tolerance of two frames below allows for that.
  const float shownAt = eng::Time::time();
  eng::TextMesh* text = sharedText();
  EXPECT_EQ(text->text, "WARNING");
  EXPECT_EQ(text->transform().localPosition(), (Vec3{-0.4f, 0.6f, kTextZ})) << "z is kept";
  EXPECT_FLOAT_EQ(text->characterSize, 0.08f);
  EXPECT_EQ(text->color, Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(mainScript()->checkpointPos, 12.5f) << "the checkpoint itself comes before the text";

  run(9.8f);
  EXPECT_EQ(text->text, "WARNING");
  EXPECT_EQ(listener()->waves, 0);
  EXPECT_FALSE(Prefs::hasKey(pref_keys::kSpawnPosition));

  // Brings the total to 10.1 s, just past the duration of 10.
  run(0.3f);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(listener()->waves, 1);
  EXPECT_NEAR(listener()->lastWaveTime - shownAt, 10, 2 * kFrame);
  EXPECT_FLOAT_EQ(Prefs::getFloat(pref_keys::kSpawnPosition, -1), 12.5f);
}

TEST_F(EventScriptTest, AnUntimedTextStaysAndTheRestOfTheEventRunsAtOnce) {
  start();
  EventScript* e = place(1.5f, [](EventScript& t) {
    t.setText = true;
    t.text = "BOSS AHEAD";
    // A duration of 0 means no wait and no clearing, so the message goes out on contact and the
    // text stays until something replaces it.
    t.textDuration = 0;
    t.messageToSend = "OnWave";
  });
  reach(*e);
  EXPECT_EQ(listener()->waves, 1);
  run(30);
  EXPECT_EQ(sharedText()->text, "BOSS AHEAD");
}

TEST_F(EventScriptTest, ABlinkingTextBlinksAndALaterTextIsShownAgain) {
  start();
  reach(*place(1.5f, [](EventScript& t) {
    t.setText = true;
    t.text = "DANGER";
    t.textDuration = 0;
    t.shouldBlinkText = true;
  }));
  auto* blinker = World::find("UI_Text")->getComponent<BlinkXTimes>();
  EXPECT_GT(blinker->numberOfTimesBlinked, 0);
  // The level's blinker has an interval of 0.1 s, so ten blinks are over within this time and the
  // count has stopped.
  run(1.5f);
  EXPECT_EQ(blinker->numberOfTimesBlinked, 10);
  EXPECT_FALSE(sharedText()->enabled()) << "a finished blink ends hidden";

  leave();
  // This trigger does not ask for blinking, yet it has to switch the text's renderer back on,
  // because the finished blink left it off.
  reach(*place(3, [](EventScript& t) {
    t.setText = true;
    t.text = "ALL CLEAR";
    t.textDuration = 0;
  }));
  EXPECT_EQ(sharedText()->text, "ALL CLEAR");
  EXPECT_TRUE(sharedText()->enabled());
}

TEST_F(EventScriptTest, TheBackgroundIsRetintedOnlyTowardsAVisibleColour) {
  start();
  auto* tinter = World::find("BackgroundPlane")->getComponent<SpriteTinter>();
  auto* sprite = World::find("BackgroundPlane")->getComponent<eng::SpriteRenderer>();
  const Color hidden{0.5f, 0, 0.5f, 0};
  const Color dusk{0.3f, 0.1f, 0.4f, 1};

  reach(*place(1.5f, [&](EventScript& t) {
    t.shouldTintBackground = true;
    t.backgroundTintColor = hidden;
  }));
  // Runs a little beyond the tween, so a tint that had been started would have reached its target.
  run(kTintTime + 0.1f);
  EXPECT_EQ(tinter->targetColorTint, hidden);
  EXPECT_EQ(sprite->color, Color::white()) << "alpha 0 records the target without tinting";

  leave();
  reach(*place(3, [&](EventScript& t) {
    t.shouldTintBackground = true;
    t.backgroundTintColor = dusk;
  }));
  run(kTintTime + 0.1f);
  EXPECT_NEAR(sprite->color.r, dusk.r, 1e-4f);
  EXPECT_NEAR(sprite->color.g, dusk.g, 1e-4f);
  EXPECT_NEAR(sprite->color.b, dusk.b, 1e-4f);
}

TEST_F(EventScriptTest, TheCheckpointIsStoredOnlyWithBothSetLevelAndSetCheckpoint) {
  struct Case {
    bool setCheckpoint;
    bool setLevel;
    float checkpointPos;
    bool stored;
  };
  for (const Case& c : {Case{false, false, 0, false}, Case{true, false, 7.5f, false},
                        Case{false, true, 0, false}, Case{true, true, 7.5f, true}}) {
    SCOPED_TRACE(testing::Message() << "setCheckpoint " << c.setCheckpoint << ", setLevel " << c.setLevel);
    // Preferences outlive a level load, so they are emptied to keep one case from deciding the
    // next. start() then loads a new level and replaces the detector.
    Prefs::deleteAll();
    start();
    reach(*place(1.5f, [&](EventScript& t) {
      t.setCheckpoint = c.setCheckpoint;
      t.setLevel = c.setLevel;
      t.checkpointPosition = 7.5f;
    }));
    // The position on the main script depends on setCheckpoint alone; the stored preference needs
    // setLevel as well, and setLevel by itself does neither.
    EXPECT_FLOAT_EQ(mainScript()->checkpointPos, c.checkpointPos);
    EXPECT_EQ(Prefs::hasKey(pref_keys::kSpawnPosition), c.stored);
    if (c.stored) {
      EXPECT_FLOAT_EQ(Prefs::getFloat(pref_keys::kSpawnPosition), 7.5f);
    }
  }
}

TEST_F(EventScriptTest, ADroppedPickupComesFromThePoolNextToTheTrigger) {
  start();
  auto* pool = World::find("ObjectPool ItemUpgrades")->getComponent<ObjectPoolerScript>();
  auto drop = [&](EventScript& t) {
    t.setUpgrade = true;
    t.upgradePool = pool;
    t.upgradePosition = {0.4f, -0.3f};
  };
  EventScript* first = place(1.5f, drop);
  // Moved after its first frame, so the drop has to use the position at the time of the event: 1.5
  // + 0.4 = 1.9 and 0.2 - 0.3 = -0.1.
  first->transform().setPosition({1.5f, 0.2f, 0});
  reach(*first);
  ASSERT_EQ(activeCopies("ObjectPool ItemUpgrades"), 1);
  SceneObject* pickup = pool->pooledObjects[0].get();
  const Vec3 p = pickup->transform().position();
  EXPECT_NEAR(p.x, 1.9f, 1e-5f);
  EXPECT_NEAR(p.y, -0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, kUpgradeZ) << "the pickup keeps its own z";

  // The only copy is out and the pool may not grow; a trigger without a pool drops nothing.
  leave();
  EventScript* second = place(3, drop);
  reach(*second);
  leave();
  EventScript* noPool = place(4.5f, [](EventScript& t) { t.setUpgrade = true; });
  // The warning quotes the object's name, so a distinct one shows which trigger wrote it.
  noPool->object().setName("Drop Without Pool");
  eng::test::LogCapture logs;
  reach(*noPool);
  EXPECT_TRUE(logs.contains("EventScript on \"Drop Without Pool\": setUpgrade is on but 'upgradePool' is empty"));
  EXPECT_EQ(activeCopies("ObjectPool ItemUpgrades"), 1);
  EXPECT_EQ(pool->pooledObjects.size(), 1u);
  // Both triggers are used up although neither dropped anything; an empty pool does not leave a
  // trigger armed for another try.
  EXPECT_FALSE(armed(*second));
  EXPECT_FALSE(armed(*noPool));
}

TEST_F(EventScriptTest, MessagesGoToEveryObjectOrToTheShipAlone) {
  start();
  reach(*place(1.5f, [](EventScript& t) { t.messageToSendPlayer = "OnBoost"; }));
  EXPECT_EQ(shipCounter->boosts, 1);
  EXPECT_EQ(listener()->boosts, 0);

  leave();
  reach(*place(3, [](EventScript& t) { t.messageToSend = "OnWave"; }));
  // The ship is one of the objects in the scene, so a message for everyone reaches it too.
  EXPECT_EQ(shipCounter->waves, 1);
  EXPECT_EQ(listener()->waves, 1);
}

TEST_F(EventScriptTest, AScrollHoldStopsTheCameraForItsTime) {
  start();
  reach(*place(1.5f, [](EventScript& t) { t.pauseScreenScrollTime = 2; }));
  EXPECT_FALSE(ship()->camScrollEnabled);
  const float heldAt = cameraX();
  // Stops short of the 2 s hold; the 0.2 s that follow carry the clock past it.
  run(1.9f);
  EXPECT_FLOAT_EQ(cameraX(), heldAt);
  run(0.2f);
  EXPECT_TRUE(ship()->camScrollEnabled);
  run(1);
  EXPECT_GT(cameraX(), heldAt);
}

TEST_F(EventScriptTest, TheFirstScrollHoldToEndReleasesTheCamera) {
  start();
  auto hold = [](float seconds) { return [seconds](EventScript& t) { t.pauseScreenScrollTime = seconds; }; };
  // Both triggers are placed before the first hold begins, because place() runs a frame and would
  // otherwise shift the timing.
  EventScript* longHold = place(1.5f, hold(5));
  EventScript* shortHold = place(3, hold(2));
  reach(*longHold);
  const float firstStarted = eng::Time::time();
  // The three frames left out are those reach() runs next, so the short hold starts about 1 s
  // after the long one.
  run(1 - 3 * kFrame);
  reach(*shortHold);
  EXPECT_FALSE(ship()->camScrollEnabled);
  // Runs up to 2.9 s after the first hold began, whatever time has passed so far. The short hold,
  // begun at 1 s and lasting 2 s, is then about to end, while the long one would last until 5 s.
  run(3 - (eng::Time::time() - firstStarted) - 0.1f);
  EXPECT_FALSE(ship()->camScrollEnabled);
  run(0.2f);
  EXPECT_TRUE(ship()->camScrollEnabled) << "the 2 s hold ends 3 s after the first began";
  // Goes beyond 5 s, where the long hold ends as well, and shows that the camera stays released.
  run(3);
  EXPECT_TRUE(ship()->camScrollEnabled);
}

TEST_F(EventScriptTest, APausedGameClockHoldsTheTextWait) {
  start();
  reach(*place(1.5f, [](EventScript& t) {
    t.setText = true;
    t.text = "HOLD";
    t.textDuration = 2;
    t.messageToSend = "OnWave";
  }));
  mainScript()->GamePauseEnable();
  // More than twice the text's duration, but the wait counts game time, which stands still while
  // paused. Nearly the whole 2 s are still to come after the resume.
  run(5);
  EXPECT_EQ(sharedText()->text, "HOLD");
  EXPECT_EQ(listener()->waves, 0);
  mainScript()->GamePauseResume();
  run(2.1f);
  EXPECT_EQ(sharedText()->text, "");
  EXPECT_EQ(listener()->waves, 1);
}

TEST_F(EventScriptTest, InALevelWithoutItsObjectsEveryOptionIsSkippedQuietly) {
  // Used instead of start(), so there is no ship, main script, shared text, background or sound
  // manager. Only the detector and the listener are made by hand.
  emptyScene("Bare");
  detector = World::createObject("ActivationDetector");
  detector->setTag("ActivationDetector");
  auto* box = detector->addComponent<eng::BoxCollider2D>();
  box->setIsTrigger(true);
  box->setSize({0.1f, 3});
  detector->transform().setPosition({-5, 0, 0});
  World::createObject("Listener")->addComponent<MessageCounter>();

  EventScript* e = place(1.5f, [&](EventScript& t) {
    t.eventSound = clip("bell", 1);
    t.setCheckpoint = true;
    t.setLevel = true;
    t.checkpointPosition = 3;
    t.setMusic = true;
    t.music = clip("theme", 5);
    t.shouldTintBackground = true;
    t.backgroundTintColor = Color(1, 0, 0, 1);
    t.setText = true;
    t.text = "NOBODY HOME";
    t.textDuration = 1;
    t.setUpgrade = true;
    t.messageToSend = "OnWave";
    t.messageToSendPlayer = "OnBoost";
    t.pauseScreenScrollTime = 1;
  });
  // Confirms that the trigger found neither of these in its first frame, so the options below
  // really run without them.
  EXPECT_FALSE(e->mainScript);
  EXPECT_FALSE(e->uiTextMesh);
  reach(*e);
  EXPECT_FALSE(armed(*e));
  run(1.1f);
  EXPECT_EQ(listener()->waves, 1) << "the text's wait still holds the rest of the event";
  // Storing the checkpoint needs only the preferences, so it works even without a main script to
  // hold the position.
  EXPECT_FLOAT_EQ(Prefs::getFloat(pref_keys::kSpawnPosition, -1), 3);
}

TEST_F(EventScriptTest, AScenesTriggersAndEffectsLoadByName) {
  // The scene data names its components by type, so the types have to be registered before the
  // object is built.
  registerLevelComponents(engine().registry());
  registerEffectComponents(engine().registry());
  const nlohmann::json j = {
      {"name", "Event"},
      {"components",
       {{{"type", "EventScript"},
         {"setText", true},
         {"text", "STAGE CLEAR"},
         {"textDuration", 3},
         {"textColor", {1, 0, 0, 1}},
         {"textPosition", {0.1, 0.2}},
         {"shouldTintBackground", true},
         {"backgroundTintColor", "#336699ff"},
         {"pauseScreenScrollTime", 4},
         {"upgradePosition", {0.5, -0.5}},
         {"messageToSendPlayer", "EnableShield"}},
        {{"type", "SpriteTinter"}, {"targetColorTint", {0, 0, 1, 1}}, {"tweenDuration", 2}},
        {{"type", "BlinkXTimes"}, {"intervalInSeconds", 0.2}, {"numberOfTimesToBlink", 4}}}}};
  std::vector<std::string> errors;
  std::unique_ptr<SceneObject> o = eng::SceneFile::buildObject(j, "test", engine(), &errors);
  // The message is only evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_TRUE(o);
  auto* e = o->getComponent<EventScript>();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->setText);
  EXPECT_EQ(e->text, "STAGE CLEAR");
  EXPECT_FLOAT_EQ(e->textDuration, 3);
  EXPECT_EQ(e->textColor, Color(1, 0, 0, 1));
  EXPECT_EQ(e->textPosition, (Vec2{0.1f, 0.2f}));
  EXPECT_TRUE(e->shouldTintBackground);
  // The green part of the colour text is hexadecimal 66, which is 102, and 102 / 255 = 0.4.
  EXPECT_NEAR(e->backgroundTintColor.g, 0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(e->pauseScreenScrollTime, 4);
  EXPECT_EQ(e->upgradePosition, (Vec2{0.5f, -0.5f}));
  EXPECT_EQ(e->messageToSendPlayer, "EnableShield");
  EXPECT_FLOAT_EQ(e->musicVolume, 1) << "what the scene leaves out keeps its default";
  EXPECT_FLOAT_EQ(e->textSize, 0.05f);
  ASSERT_TRUE(o->getComponent<SpriteTinter>());
  EXPECT_FLOAT_EQ(o->getComponent<SpriteTinter>()->tweenDuration, 2);
  ASSERT_TRUE(o->getComponent<BlinkXTimes>());
  EXPECT_EQ(o->getComponent<BlinkXTimes>()->numberOfTimesToBlink, 4);
}

}  // namespace
}  // namespace starlane::test
