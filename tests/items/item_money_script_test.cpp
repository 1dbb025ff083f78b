// Coins: drifting from where they were dropped, the pull to the ship after the
// per-frame delay, the grab, and the way back to the pool.

#include "items/item_money_script.h"

#include "items/item_level.h"

namespace starlane::test {
namespace {

// Places coins in a held level and steps them frame by frame, through drift, attraction, grab and
// return to the pool. placeCoin() gives a coin that still has to prepare itself in its first
// frame, while stillCoin() runs that frame and then cancels the drift, so that later movement
// comes from the pull or from an edge. Since stillCoin() ticks the whole level, the ship's state
// has to be set before it is called if it is to count for that frame.
class ItemMoneyScriptTest : public ItemLevelTest {
 protected:
  ItemMoneyScript* placeCoin(Vec3 position) {
    SceneObject* o = eng::World::createObject("Coin");
    o->addComponent<eng::SpriteRenderer>()->sprite = eng::SpriteRef::named("coin");
    std::vector<std::string> errors;
    // The animator needs this bool parameter because grabbed() reads it to tell whether the grab
    // was shown.
    const nlohmann::json j = {{"parameters", {{{"name", "Coin_Grab_Bool"}, {"type", "bool"}}}},
                              {"states", {{{"name", "Spin"}, {"clip", nullptr}}}}};
    o->addComponent<eng::Animator>()->controller =
        std::shared_ptr<const eng::AnimationSet>(eng::AnimationSet::parse(j, "Coin", errors));
    o->transform().setPosition(position);
    return o->addComponent<ItemMoneyScript>();
  }
  // A coin that stays where it is unless pulled.
  ItemMoneyScript* stillCoin(Vec3 position) {
    ItemMoneyScript* coin = placeCoin(position);
    // The first frame draws the random drift and may move the coin, so drift and position are set
    // after it. Set earlier, the drift would be overwritten.
    tick();
    // A constant leftward drift is taken off randomX when the coin moves, so this value, not 0,
    // makes it stand still sideways.
    coin->randomX = ItemMoneyScript::kLeftwardDrift;
    coin->randomY = 0;
    coin->object().transform().setPosition(position);
    return coin;
  }
  static bool grabbed(const ItemMoneyScript& coin) { return coin.getComponent<eng::Animator>()->getBool("Coin_Grab_Bool"); }
};

TEST_F(ItemMoneyScriptTest, ACoinIsPreparedBeforeItsFirstFrameAndKeepsItsDriftInThePool) {
  startHeldLevel();
  std::vector<ItemMoneyScript*> coins;
  for (int i = 0; i < 20; ++i) coins.push_back(placeCoin({0.5f, 0.6f, 0}));
  EXPECT_FALSE(coins[0]->ready);
  tick();
  for (ItemMoneyScript* c : coins) {
    EXPECT_TRUE(c->ready);
    EXPECT_GE(c->randomX, -0.25f);
    EXPECT_LE(c->randomX, 0.1f);
    EXPECT_GE(c->randomY, -0.05f);
    EXPECT_LE(c->randomY, 0.05f);
    EXPECT_GE(c->randomSmoothLerp, 3.0f);
    EXPECT_LE(c->randomSmoothLerp, 5.0f);
  }
  EXPECT_NE(coins[0]->randomX, coins[1]->randomX);

  ItemMoneyScript* c = coins[0];
  const float rx = c->randomX, ry = c->randomY, lerp = c->randomSmoothLerp;
  // Switching a coin off and on is what a trip through the pool does to it. The values drawn the
  // first time must survive.
  c->object().setActive(false);
  c->object().setActive(true);
  tick();
  EXPECT_EQ(c->randomX, rx);
  EXPECT_EQ(c->randomY, ry);
  EXPECT_EQ(c->randomSmoothLerp, lerp);
}

TEST_F(ItemMoneyScriptTest, ACoinDriftsByAFractionOfItsOffsetEachFrame) {
  startHeldLevel();
  // At a long frame the fraction is capped at the whole offset.
  for (float dt : {1.0f / 60, 0.5f}) {
    SCOPED_TRACE(dt);
    ItemMoneyScript* coin = placeCoin({0.5f, 0.6f, 0});
    // The coin draws its drift in this frame, so the start position is taken only afterwards.
    tick();
    const Vec3 before = coin->object().transform().position();
    tick(1, dt);
    // A randomSmoothLerp of 4 moves the coin by 4 / 60 = 0.067 of its offset in a short frame. At
    // half a second the product is 2 and is capped at 1.
    const float t = std::min(1.0f, coin->randomSmoothLerp * dt);
    const Vec3 moved = coin->object().transform().position() - before;
    EXPECT_NEAR(moved.x, (coin->randomX - 0.05f) * t, 1e-5f);
    EXPECT_NEAR(moved.y, coin->randomY * t, 1e-5f);
    eng::World::destroy(&coin->object());
  }
}

TEST_F(ItemMoneyScriptTest, TheDelayCounterReachesItsLimitAfterTwentyFramesAtAnyFrameRate) {
  startHeldLevel();
  for (float dt : {1.0f / 144, 1.0f / 60, 1.0f / 20}) {
    SCOPED_TRACE(dt);
    ItemMoneyScript* coin = stillCoin({0.5f, 0.6f, 0});
    // stillCoin() has already run a frame, which may have counted, so the counter starts again at
    // 0.
    coin->moveToPlayerDelay = 0;
    // The counter goes up by frames and not by seconds: 19 are too few and the 20th is enough, at
    // 144 as at 20 frames a second.
    tick(19, dt);
    EXPECT_LT(coin->moveToPlayerDelay, coin->moveToPlayerDelayMax);
    tick(1, dt);
    EXPECT_GE(coin->moveToPlayerDelay, coin->moveToPlayerDelayMax);
    tick(10, dt);
    EXPECT_NEAR(coin->moveToPlayerDelay, 2.0f, 1e-5f) << "it stops counting at the limit";
    eng::World::destroy(&coin->object());
  }
}

TEST_F(ItemMoneyScriptTest, AnAttractedCoinWaitsForItsDelayThenFliesToTheShipAndIsGrabbed) {
  PlayerScript* s = startHeldLevel();
  const int score = s->score;
  ItemMoneyScript* coin = stillCoin(shipPosition() + Vec3{0.305f, 0, 0});
  coin->playerMoneyAttractionRange = 0.5f;
  coin->moveToPlayerDelay = 0;
  tick();
  ASSERT_TRUE(coin->attracted);
  const Vec3 waiting = coin->object().transform().position();
  // The frame that attracted the coin counted as the first, so these 18 bring the count to 19.
  tick(18);
  EXPECT_EQ(coin->object().transform().position(), waiting) << "no pull before the 20th frame";
  tick();
  EXPECT_NEAR(eng::Vec2::distance(coin->object().transform().position().xy(), shipPosition().xy()), 0.305f - kFrame,
              1e-4f);
  int frames = 0;
  // The limit of 60 frames makes the test fail instead of hanging if the coin is never grabbed.
  while (!coin->earned && frames < 60) {
    tick();
    ++frames;
  }
  EXPECT_TRUE(coin->earned);
  // The first pull left the coin at 0.305 - 1/60 = 0.288. Twelve more bring it to 0.088, and the
  // 13th frame grabs it.
  EXPECT_EQ(frames, 13);
  EXPECT_TRUE(grabbed(*coin));
  EXPECT_EQ(s->score, score) << "a coin is worth no points";
}

TEST_F(ItemMoneyScriptTest, ACoinIsNeitherAttractedNorGrabbedWhileTheShipCannotMove) {
  PlayerScript* s = startHeldLevel();
  // This comes before the coin is made, because stillCoin() runs a frame in which a coin this
  // close could already be attracted.
  s->canMove = false;
  ItemMoneyScript* coin = stillCoin(shipPosition() + Vec3{0.05f, 0, 0});
  // 30 frames are more than the 20 of the delay, so waiting can't be what holds the coin back.
  tick(30);
  EXPECT_FALSE(coin->attracted);
  s->canMove = true;
  tick();
  EXPECT_TRUE(coin->attracted);
  EXPECT_FALSE(coin->earned);
  tick();
  EXPECT_TRUE(coin->earned) << "close enough to be grabbed without waiting";
}

// A coin drifts slowly but may stay in sight for many seconds: without limits
// one dropped high would sink under the HUD's bar, one dropped low into the
// ground. It only ever leaves on the left, back to its pool.
TEST_F(ItemMoneyScriptTest, ACoinBouncesOffTheHudsBarAndTheGroundButIsNotHeldOnTheLeft) {
  // A strip of ground under the left half of the view, its top at -0.94.
  addToLevel = [](eng::Scene& s) { addGround(s, "Ground", {-1, -1.095f, 0}, {3, 0.31f}); };
  startHeldLevel();
  // The bar takes 0.34 of a view 2.4 units high. The edge is read after this line, since it
  // depends on the share.
  ScreenBounds::hudShare = 0.34f / 2.4f;
  const float hudEdge = ScreenBounds::playAreaTop();
  const float top = ScreenBounds::topLeftPosition.y;
  const float bottom = ScreenBounds::bottomRightPosition.y;
  const float margin = ItemMoneyScript::kEdgeMargin;
  struct Case {
    const char* edge;
    Vec3 at;
    float driftY;
    float expectedY;
  };
  // The ground reaches from x = -2.5 to 0.5, so the coin at -0.8 is above it and the one at 0.8 is
  // not. The first coin is still below the bar, but nearer to it than the margin allows.
  const Case cases[] = {
      {"under the HUD", {0.5f, hudEdge - 0.02f, 0}, 0.05f, hudEdge - margin},
      {"above the view", {0.5f, top + 0.3f, 0}, 0.05f, hudEdge - margin},
      {"in the ground", {-0.8f, -1.0f, 0}, -0.05f, -0.94f + margin},
      {"below the view, no ground", {0.8f, bottom - 0.3f, 0}, -0.05f, bottom + margin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    ItemMoneyScript* coin = stillCoin(c.at);
    coin->randomY = c.driftY;
    tick();
    EXPECT_NEAR(coin->object().transform().position().y, c.expectedY, 1e-5f);
    EXPECT_EQ(coin->randomY, -c.driftY) << "the drift turns away from the edge";
    eng::World::destroy(&coin->object());
  }

  // Ten seconds of the steepest climb: it bounces and stays in the play area.
  ItemMoneyScript* climber = stillCoin({0.5f, 0, 0});
  // The largest drift and the fastest lerp climb 0.05 x 5 = 0.25 units a second. That is 2.5 units
  // in 600 frames, enough to reach the bar and turn back.
  climber->randomY = 0.05f;
  climber->randomSmoothLerp = 5;
  float highest = -10, lowest = 10;
  for (int i = 0; i < 600; ++i) {
    tick();
    const float y = climber->object().transform().position().y;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
  }
  EXPECT_LE(highest, hudEdge - margin + 1e-5f);
  // Without this lower limit the check above would also pass for a coin that never climbed.
  EXPECT_NEAR(highest, hudEdge - margin, 0.01f) << "it reached the bar's edge";
  EXPECT_GE(lowest, bottom + margin - 1e-5f);

  const float left = ScreenBounds::topLeftPosition.x;
  ItemMoneyScript* leaving = stillCoin({left - 0.3f, 0, 0});
  tick();
  EXPECT_LT(leaving->object().transform().position().x, left) << "no wall on the left";
}

TEST_F(ItemMoneyScriptTest, ACoinThatLeavesTheScreenGoesBackToItsPoolOneFrameLater) {
  startHeldLevel();
  ItemMoneyScript* coin = stillCoin(shipPosition() + Vec3{0.05f, 0, 0});
  tick(2);
  ASSERT_TRUE(coin->earned);
  // A colour other than white shows that the return to the pool resets it.
  coin->getComponent<eng::SpriteRenderer>()->color = eng::Color(1, 1, 0, 1);
  coin->object().transform().setPosition({50, 0, 0});
  // The first frame out of sight ends the grab animation but leaves the object active. The next
  // one switches it off and clears its state for reuse.
  tick();
  EXPECT_FALSE(grabbed(*coin));
  EXPECT_TRUE(coin->object().activeSelf());
  tick();
  EXPECT_FALSE(coin->object().activeSelf());
  EXPECT_FALSE(coin->attracted);
  EXPECT_FALSE(coin->earned);
  EXPECT_EQ(coin->moveToPlayerDelay, 0);
  EXPECT_EQ(coin->getComponent<eng::SpriteRenderer>()->color, eng::Color::white());
}

}  // namespace
}  // namespace starlane::test
