#pragma once
// ParallaxZu: an endless strip of mirrored background tiles.
//
// The strip's first tile is its child "1". Before the first frame it goes to
// the recycle line L, left of the view by offsetMultiplier widths of the game
// bounds, and mirrored copies follow it until the strip spans six widths (at
// most 30 copies, always an even number of tiles, so the mirror pattern
// survives recycling). Each physics step every tile wholly left of L moves to
// the right end. The strip itself stays put: put it under a ParallaxLayer to
// give it a depth.
//
// The game bounds are the box collider of "GameBgrBounds" (a disabled one is
// fine: only its size and place are read), kept on the camera.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

#include <cstddef>
#include <deque>

namespace eng {
class BoxCollider2D;
class Renderer;
class SceneObject;
}  // namespace eng

namespace starlane {

class ParallaxZu : public eng::Component {
  STARLANE_COMPONENT(ParallaxZu, eng::Component)
 public:
  static constexpr const char* kGameBoundsName = "GameBgrBounds";
  static constexpr const char* kFirstTileName = "1";
  static constexpr int kMaxCopies = 30;
  static constexpr float kSpanInWidths = 6;

  eng::Vec3 speed;  // kept for scene files; the strip's depth comes from its parent
  float minX = 0;   // left edge of all tiles, as of the last step
  float maxX = 0;   // right edge of all tiles
  float minY = 0, maxY = 0;
  eng::Bounds rendererBounds;
  eng::Ref<eng::SceneObject> gameBounds;
  int offsetMultiplier = 3;
  eng::Ref<eng::BoxCollider2D> gameBoundsCollider;
  eng::Ref<eng::BoxCollider2D> myCollider;
  std::deque<eng::Ref<eng::SceneObject>> bgrQueue;  // left to right

  static void declareFields(eng::FieldList& f);

  void onStart() override;
  void onPhysicsStep() override;

  // Width of the game bounds, and the recycle line, in world units.
  float boundsWidth() const;
  float recycleLine() const;
  // Recomputes minX and maxX from the tiles' renderers.
  void recomputeExtent();
  // The same from the first and last tile: the queue runs left to right without gaps,
  // and the other tiles' bounds (every step, as their layer moves) are what a step cost.
  void extentFromEnds();

 private:
  static eng::Bounds tileBounds(const eng::SceneObject& tile);
  // The same for bgrQueue[i], without looking for its renderer again.
  eng::Bounds queuedTileBounds(std::size_t i);
  // Moves a tile in x so that its left edge lands on `left`.
  static void placeLeftEdgeAt(eng::SceneObject& tile, const eng::Bounds& bounds, float left);

  // bgrQueue's renderers in the same order, found once: the extent is worked out
  // every step. Refilled whenever the two part.
  std::deque<eng::Ref<eng::Renderer>> tileRenderers_;
};

}  // namespace starlane
