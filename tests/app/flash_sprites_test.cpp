// Muzzle flashes and hit sparks, wherever a template draws one, are flash sprites: with reduced
// flashing they are drawn faint.

#include "app/game_test.h"
#include "engine/core/accessibility.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace starlane {
namespace {

// Goes through the game's templates, picks the sprites whose image names mark them as flashes, and
// draws each with reduced flashing off and then on. The setting is global, so it is set explicitly
// before each draw.
class FlashSpritesTest : public test::GameTest {};

// Returns the alpha of the first vertex drawn, because the softening shows in the draw list and
// not in the sprite's color. A sprite that draws nothing gives -1.
float alphaDrawn(const eng::SpriteRenderer& sprite) {
  eng::DrawList list;
  eng::DrawContext ctx;
  ctx.list = &list;
  sprite.draw(ctx);
  return list.vertices.empty() ? -1.0f : list.vertices.front().color.a;
}

TEST_F(FlashSpritesTest, EveryMuzzleFlashAndHitSparkDrawsFaintWithReducedFlashing) {
  int flashes = 0;
  for (const std::string& name : templateNames()) {
    eng::SceneObject* tpl = eng::World::templateNamed(name);
    if (!tpl) continue;
    for (eng::SpriteRenderer* sprite : tpl->getComponentsInChildren<eng::SpriteRenderer>(true)) {
      const std::string image = sprite->sprite.name();
      // rfind from position 0 matches only at the start of the name.
      if (image.rfind("muzzle_", 0) != 0 && image.rfind("impact_", 0) != 0) continue;
      ++flashes;
      ASSERT_TRUE(sprite->flash) << name << " draws " << image << " as no flash";
      const float alpha = sprite->color.a;
      eng::Accessibility::setReduceFlashing(false);
      EXPECT_FLOAT_EQ(alphaDrawn(*sprite), alpha) << name;
      eng::Accessibility::setReduceFlashing(true);
      EXPECT_FLOAT_EQ(alphaDrawn(*sprite), alpha * eng::Accessibility::kSoftenedFlash) << name;
    }
  }
  EXPECT_GE(flashes, 10) << "every ship shot has a muzzle flash";
}

}  // namespace
}  // namespace starlane
