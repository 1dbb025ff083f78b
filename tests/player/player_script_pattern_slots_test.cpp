// Slots whose upgrade carries a shot-pattern controller: they fire by
// themselves from the fitting on, the ship's shot requests pass them by, and
// replacing the upgrade silences them. The main slot is never passed by.

#include "engine/patterns/shot_pattern.h"
#include "player/ship_level.h"
#include "weapons/player_pattern_shot_ctrl.h"

#include <map>

namespace starlane::test {
namespace {

// Counts the volleys it is told to fire, per upgrade it rides on.
class CountingPattern : public eng::ShotPattern {
  // Lets the engine create the pattern by type, so a fitted copy of the upgrade carries its own
  // CountingPattern.
  STARLANE_COMPONENT(CountingPattern, eng::ShotPattern)
 public:
  // Shared by all copies, since a test sets up the template while the fitted copy does the
  // shooting. It outlives a test, so SetUp clears it. Reading a slot that never fired inserts and
  // returns 0.
  static inline std::map<std::string, int> volleys;
  std::string slot;
  // The slot name is set on the template but counted by the fitted copy, so it has to be declared
  // as a field to travel with the copy.
  static void declareFields(eng::FieldList& f) {
    Super::declareFields(f);
    f.add("slot", &CountingPattern::slot);
  }
  void shoot() override { ++volleys[slot]; }
};

class PlayerPatternSlotsTest : public ShipLevelTest {
 protected:
  // The base fixture goes first because the templates below are built from its shots.
  void SetUp() override {
    ShipLevelTest::SetUp();
    CountingPattern::volleys.clear();
    patternMain = withController(
        addUpgradeTemplate<WeaponUpgradeScript>("PatternMain", mainShot, "item_weapon_main"), "main");
    patternAccessory = withController(
        addUpgradeTemplate<AccesoryWeaponUpgradeScript>("PatternPod", accessoryShot, "item_weapon_accessory"),
        "accessory");
    patternRear = withController(
        addUpgradeTemplate<RearWeaponUpgradeScript>("PatternRear", rearShot, "item_weapon_rear"), "rear");
    patternSide = withController(
        addUpgradeTemplate<SideWeaponUpgradeScript>("PatternSide", sideShot, "item_weapon_side"), "side");
  }

  // The upgrade fires a volley every 0.25 s once its controller runs.
  template <class Upgrade>
  Upgrade* withController(Upgrade* upgrade, const std::string& slot) {
    auto* pattern = upgrade->object().template addComponent<CountingPattern>();
    pattern->slot = slot;
    // The entry pairs the pattern on this same upgrade with its interval in seconds.
    upgrade->object().template addComponent<PlayerPatternShotCtrl>()->entries = {{pattern, 0.25f}};
    return upgrade;
  }

  // Starts level 1 and gives the pattern upgrades the pools of their slots, so
  // a shot request that did not pass them by would fire their shots.
  PlayerScript* start() {
    PlayerScript* s = startLevel(1);
    // The pools are taken from the plain upgrades after each level start, so a test that starts
    // several levels never keeps one from an earlier level.
    patternMain->weaponPool = mainBasic->weaponPool;
    patternAccessory->weaponPool = accessoryGun->weaponPool;
    patternRear->weaponPool = rearGun->weaponPool;
    patternSide->weaponPool = sideGun->weaponPool;
    return s;
  }

  // The name is also the key into the volley counts, so it must match the string given to
  // withController.
  struct Slot {
    const char* name;
    std::function<void(PlayerScript&, bool withPattern)> fit;
  };
  std::vector<Slot> slots() {
    return {
        {"accessory",
         [this](PlayerScript& s, bool p) { s.SetCurrentAccesoryWeaponUpgrade(p ? patternAccessory : accessoryGun); }},
        {"rear", [this](PlayerScript& s, bool p) { s.SetCurrentRearWeaponUpgrade(p ? patternRear : rearGun); }},
        {"side", [this](PlayerScript& s, bool p) { s.SetCurrentSideWeaponUpgrade(p ? patternSide : sideGun); }},
    };
  }

  WeaponUpgradeScript* patternMain = nullptr;
  AccesoryWeaponUpgradeScript* patternAccessory = nullptr;
  RearWeaponUpgradeScript* patternRear = nullptr;
  SideWeaponUpgradeScript* patternSide = nullptr;
};

TEST_F(PlayerPatternSlotsTest, APatternUpgradeFiresWithoutInputAndShotRequestsPassItsSlotBy) {
  for (const Slot& slot : slots()) {
    SCOPED_TRACE(slot.name);
    // Each pass starts a new level but the counts are static, so the exact numbers below need a
    // fresh map.
    CountingPattern::volleys.clear();
    PlayerScript* s = start();
    slot.fit(*s, true);
    // No frame has run yet: the first volley comes from the fitting itself.
    EXPECT_EQ(CountingPattern::volleys[slot.name], 1) << "fitting starts it";
    run(1.1f);
    // Volleys fall at 0, 0.25, 0.5, 0.75 and 1.0 s, which makes 5; the extra 0.1 s keeps the last
    // one clear of the frame boundary.
    EXPECT_EQ(CountingPattern::volleys[slot.name], 5) << "every 0.25 s, no fire input";

    ShotProbe::handedOut.clear();
    s->LaunchProjectile();
    // Level 1 leaves the two untested slots empty, so with the pattern slot passed by only the
    // main weapon answers.
    EXPECT_EQ(ShotProbe::handedOut, std::vector<std::string>{"main"});
  }
}

TEST_F(PlayerPatternSlotsTest, ReplacingOrEmptyingAPatternSlotStopsItsController) {
  for (bool refill : {true, false}) {
    for (const Slot& slot : slots()) {
      SCOPED_TRACE(std::string(slot.name) + (refill ? ", replaced" : ", emptied"));
      CountingPattern::volleys.clear();
      PlayerScript* s = start();
      slot.fit(*s, true);
      run(0.3f);
      // Taken right before the change with no frame in between, so a later volley can only come
      // from a controller still running.
      const int fired = CountingPattern::volleys[slot.name];
      if (refill) {
        slot.fit(*s, false);
      } else if (std::string(slot.name) == "accessory") {
        s->SetCurrentAccesoryWeaponUpgrade(nullptr);
      } else if (std::string(slot.name) == "rear") {
        s->SetCurrentRearWeaponUpgrade(nullptr);
      } else {
        s->SetCurrentSideWeaponUpgrade(nullptr);
      }
      // Long enough for about four more volleys at 0.25 s if the controller had survived.
      run(1);
      EXPECT_EQ(CountingPattern::volleys[slot.name], fired);

      ShotProbe::handedOut.clear();
      s->LaunchProjectile();
      // Replaced gives the plain upgrade plus main, 2 shots; emptied leaves main alone, 1 shot.
      EXPECT_EQ(ShotProbe::handedOut.size(), refill ? 2u : 1u) << "a plain upgrade fires on requests again";
    }
  }
}

TEST_F(PlayerPatternSlotsTest, APatternSlotFallsSilentWhileTheShipIsDeadAndAfterTheBoss) {
  PlayerScript* s = start();
  s->SetCurrentAccesoryWeaponUpgrade(patternAccessory);
  // With the shield up the damage would not reach the health, and the ship would not die.
  dropShield();
  s->object().sendMessage("ApplyDamageMessageReceiver", 1000.0f);
  const int atDeath = CountingPattern::volleys["accessory"];
  run(1.5f);  // the death sequence, before the respawn
  EXPECT_EQ(CountingPattern::volleys["accessory"], atDeath);
  run(0.5f);
  // 2 s after the hit in all. An assert, because the count below means nothing if the ship is
  // still gone.
  ASSERT_TRUE(s->canMove) << "respawned";
  EXPECT_GT(CountingPattern::volleys["accessory"], atDeath) << "it fires again once the ship is back";

  s->object().sendMessage("BossDefeated");
  const int atVictory = CountingPattern::volleys["accessory"];
  run(1);
  EXPECT_EQ(CountingPattern::volleys["accessory"], atVictory);
}

TEST_F(PlayerPatternSlotsTest, TheMainSlotIsNeverPassedByNorStartsAController) {
  PlayerScript* s = start();
  s->SetCurrentWeaponUpgrade(patternMain);
  run(0.5f);
  // Half a second would have shown at least two volleys had the controller started.
  EXPECT_EQ(CountingPattern::volleys["main"], 0);
  ShotProbe::handedOut.clear();
  s->LaunchProjectile();
  EXPECT_EQ(ShotProbe::handedOut, std::vector<std::string>{"main"});
}

}  // namespace
}  // namespace starlane::test
