/*
 * Builds a row of background tiles at start and keeps moving its left end to the right as the game
 * bounds advance. onStart puts the first tile on the recycle line and appends flipped clones;
 * onPhysicsStep then takes tiles from the front of bgrQueue and puts them at its back. Both rely
 * on bgrQueue running left to right. When onStart gives up early the queue stays empty and the
 * physics step does nothing.
 */
#include "effects/parallax_zu.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace starlane {

void ParallaxZu::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("speed", &ParallaxZu::speed)
      .add("gameBounds", &ParallaxZu::gameBounds)
      .add("offsetMultiplier", &ParallaxZu::offsetMultiplier);
}

eng::Bounds ParallaxZu::tileBounds(const eng::SceneObject& tile) {
  const auto* r = tile.getComponent<eng::Renderer>();
  return r ? r->bounds() : eng::Bounds{tile.transform().position(), {}};
}

// A size mismatch empties the cache, and an entry whose renderer belongs to another object is
// looked up again, so bounds do not come from the wrong tile. bgrQueue[i] must be alive, as it is
// dereferenced unchecked.
eng::Bounds ParallaxZu::queuedTileBounds(std::size_t i) {
  const eng::SceneObject& tile = *bgrQueue[i];
  if (tileRenderers_.size() != bgrQueue.size()) tileRenderers_.assign(bgrQueue.size(), {});
  eng::Ref<eng::Renderer>& r = tileRenderers_[i];
  if (!r || &r->object() != &tile) r = tile.getComponent<eng::Renderer>();
  return r ? r->bounds() : eng::Bounds{tile.transform().position(), {}};
}

// Moves by the distance between edges, so the tile's position need not be its centre: with left
// edge 4 and position 7, a target of 10 gives position 13.
void ParallaxZu::placeLeftEdgeAt(eng::SceneObject& tile, const eng::Bounds& bounds, float left) {
  eng::Vec3 p = tile.transform().position();
  p.x += left - bounds.min().x;
  tile.transform().setPosition(p);
}

float ParallaxZu::boundsWidth() const { return gameBoundsCollider ? gameBoundsCollider->bounds().size().x : 0; }

// Bounds 20 wide centred on 0 with offsetMultiplier 3 put the line at 0 - 10 - 60 = -70.
float ParallaxZu::recycleLine() const {
  if (!gameBoundsCollider) return 0;
  const float w = boundsWidth();
  return gameBoundsCollider->bounds().center.x - w * 0.5f - w * static_cast<float>(offsetMultiplier);
}

void ParallaxZu::onStart() {
  if (!gameBounds) gameBounds = eng::World::find(kGameBoundsName);
  if (gameBounds) gameBoundsCollider = gameBounds->getComponent<eng::BoxCollider2D>();
  myCollider = getComponent<eng::BoxCollider2D>();
  eng::Log::info("ParallaxZu::Start rendererBounds=({}, {}) size ({}, {})", rendererBounds.center.x,
                 rendererBounds.center.y, rendererBounds.size().x, rendererBounds.size().y);

  eng::SceneObject* first = object().findChild(kFirstTileName);
  if (!first || !gameBoundsCollider) {
    eng::Log::warning("ParallaxZu::Start {}: no tile \"1\" or no game bounds, the strip stays as it is",
                      object().name());
    return;
  }
  const float width = tileBounds(*first).size().x;
  if (!(width > 0) || !(boundsWidth() > 0)) {
    // A tile or bounds of no width would never fill the strip.
    eng::Log::warning("ParallaxZu::Start {}: tile or game bounds of width 0, the strip stays as it is",
                      object().name());
    return;
  }

  eng::Vec3 p = first->transform().position();
  p.x = recycleLine();
  first->transform().setPosition(p);
  bgrQueue.emplace_back(first);
  recomputeExtent();

  const float span = kSpanInWidths * boundsWidth();
  int copies = 0;
  // An odd tile count forces another pass even when the span is reached. With bounds 20 wide the
  // span is 120; tiles 25 wide reach 125 with five, and a sixth is added to make the count even.
  do {
    eng::SceneObject* prev = bgrQueue.back().get();
    eng::SceneObject* tile =
        eng::World::instantiate(*first, prev->transform().position(), prev->transform().eulerAngles(), &object());
    tile->setName(std::to_string(bgrQueue.size() + 1));
    // Negating the previous tile's x scale makes the mirroring alternate. It is set before the
    // tile's bounds are read, because flipping can shift them about its position.
    eng::Vec3 s = prev->transform().localScale();
    s.x = -s.x;
    tile->transform().setLocalScale(s);
    placeLeftEdgeAt(*tile, tileBounds(*tile), tileBounds(*prev).max().x);
    bgrQueue.emplace_back(tile);
    ++copies;
    recomputeExtent();
  } while ((copies < kMaxCopies && maxX - minX < span) || bgrQueue.size() % 2 != 0);
}

void ParallaxZu::recomputeExtent() {
  // Start values that the first living tile replaces; with no such tile they stay, and minX is
  // above maxX.
  minX = 9999;
  maxX = -99999;
  for (std::size_t i = 0; i < bgrQueue.size(); ++i) {
    if (!bgrQueue[i]) continue;
    const eng::Bounds b = queuedTileBounds(i);
    minX = std::min(minX, b.min().x);
    maxX = std::max(maxX, b.max().x);
  }
}

void ParallaxZu::extentFromEnds() {
  if (bgrQueue.empty()) return;
  minX = queuedTileBounds(0).min().x;
  maxX = queuedTileBounds(bgrQueue.size() - 1).max().x;
}

void ParallaxZu::onPhysicsStep() {
  if (bgrQueue.empty() || !gameBoundsCollider) return;
  // Destroyed tiles must go before queuedTileBounds dereferences an entry. The shorter queue no
  // longer matches tileRenderers_, which makes the next lookup refill it.
  std::erase_if(bgrQueue, [](const eng::Ref<eng::SceneObject>& t) { return !t; });
  extentFromEnds();
  const float line = recycleLine();
  // The queue runs left to right, so the tiles to recycle are at its front.
  // The right end is worked out again after each move, or two tiles moved
  // in one step would land on the same place and leave a hole.
  for (std::size_t moved = 0; moved < bgrQueue.size(); ++moved) {
    // The queue keeps its length in this loop, so its bound lets a tile move at most once in a
    // step.
    eng::SceneObject* tile = bgrQueue.front().get();
    const eng::Bounds b = queuedTileBounds(0);
    if (b.max().x >= line) break;
    placeLeftEdgeAt(*tile, b, maxX);
    bgrQueue.pop_front();
    bgrQueue.emplace_back(tile);
    // Rotated in step with bgrQueue to keep the indices matched and save new lookups. front()
    // exists because queuedTileBounds has just sized the cache to the queue.
    tileRenderers_.push_back(tileRenderers_.front());
    tileRenderers_.pop_front();
    extentFromEnds();
  }
}

}  // namespace starlane
