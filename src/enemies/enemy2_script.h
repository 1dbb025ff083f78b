#pragma once
// Enemy2Script: the seeker. It flies left and, every so often, turns to
// close in on the ship's height — straight, or diagonally up or down, with a
// pose for each. Once past the ship, or out of sight, it goes straight on.
// One that carries an upgrade shows it in a tint until it wakes.

#include "enemies/enemy_script.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace starlane {

class Enemy2Script : public EnemyScript {
  STARLANE_COMPONENT(Enemy2Script, EnemyScript)
 public:
  // Heights closer to the ship's than this count as level with it.
  static constexpr float kLevelTolerance = 0.03f;
  static constexpr float kSeekStep = 0.1f;         // added to seekDelay each frame
  static constexpr float kDiagonalFactor = 0.5f;   // share of the speed on each axis of a diagonal

  eng::SpriteRef goForwardSprite;
  eng::SpriteRef goUpSprite;
  eng::SpriteRef goDownSprite;
  float seekDelay = 0;
  float seekDelayMax = 2;  // with kSeekStep: a new heading every 21st frame
  eng::Vec2 seekDir{-1, 0};
  bool giveUpgrade = false;  // only the tint; drops follow shouldGiveUpgrade
  eng::Color upgradeHolderColor{1, 0.9215686f, 0.0156863f, 1};

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onUpdate() override;

 private:
  void ShowSprite(const eng::SpriteRef& sprite);
  void ChooseHeading();
};

}  // namespace starlane
