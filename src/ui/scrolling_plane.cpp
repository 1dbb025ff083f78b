/*
 * Moves the plane along y, where a larger y shows rows further down the list. The resting y taken
 * by AdjustPositions is the lower limit and the bottom bar sets the upper one, so that method must
 * run before any limit is used. While pressed, the plane follows the pointer. Release leaves a
 * speed that onUpdate applies and shrinks each frame until it is spent.
 */
#include "ui/scrolling_plane.h"

#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider2d.h"
#include "progress/pref_keys.h"
#include "ui/grid_layout.h"

#include <algorithm>
#include <limits>

#include <cmath>

namespace starlane {

void ScrollingPlane::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("bottomBar", &ScrollingPlane::bottomBar);
}

void ScrollingPlane::onStart() {
  PassThroughPlane::onStart();
  if (!adjusted_) AdjustPositions();
}

void ScrollingPlane::AdjustPositions() {
  adjusted_ = true;
  // Read before the restoring ease starts, or the eased position would become the top.
  v3TopPos = transform().position();
  planeZ = transform().position().z;
  const float stored = eng::Prefs::getFloat(pref_keys::kLastWorldSelectScrollYPos, 0);
  if (stored != 0 && std::isfinite(stored))
    eng::Tween::moveToY(&object(), stored, kRestoreSeconds).ease(eng::Ease::OutBack);
}

float ScrollingPlane::height() const {
  const auto* box = getComponent<eng::BoxCollider2D>();
  return box ? box->size().y * transform().lossyScale().y : 0;
}

float ScrollingPlane::LowestTopY() const {
  if (!bottomBar) return v3TopPos.y;
  // The max keeps the range from being empty: with the top at 0.8, the bar at -1 and a height of
  // 1, the bar gives -0.5, so a short list stays at 0.8.
  return std::max(v3TopPos.y, bottomBar->transform().position().y + height() / 2);
}

void ScrollingPlane::ScrollToShow(float low, float high) {
  const float y = transform().position().y;
  float floor = -std::numeric_limits<float>::infinity();
  if (bottomBar) floor = bottomBar->transform().position().y + ColliderHeight(*bottomBar) / 2;
  const float ceiling = v3TopPos.y;
  float shift = 0;
  // With the floor at -0.8 and low at -1, the plane rises by 0.2. The lower edge is tested first,
  // so it wins for a band that overruns both ends.
  if (low < floor)
    shift = floor - low;
  else if (high > ceiling)
    shift = ceiling - high;
  const float target = std::clamp(y + shift, v3TopPos.y, LowestTopY());
  if (std::abs(target - y) < 1e-4f) return;
  // Coasting would go on moving the plane against the new ease.
  bTranslating = false;
  eng::Tween::stopAll(&object());
  eng::Tween::moveToY(&object(), target, kShowSeconds).ease(eng::Ease::OutQuad);
}

// The average over the whole press: 0.5 units in 0.25 s with frames of 0.02 s gives 0.04 a frame.
// The negated test also turns away a NaN time.
float ScrollingPlane::ReleaseSpeed(float startY, float startTime, float endY, float endTime, float frameSeconds) {
  const float elapsed = endTime - startTime;
  if (!(elapsed > 0)) return 0;
  const float speed = frameSeconds * (endY - startY) / elapsed;
  return std::isfinite(speed) ? speed : 0;
}

void ScrollingPlane::onPointerDown() {
  pressed_ = true;
  bTranslating = false;
  v3StartPos = v3LastPos = GetHitPoint();
  fStartTime = eng::Time::time();
}

void ScrollingPlane::onPointerDrag() {
  if (!pressed_) return;
  const eng::Vec3 hit = GetHitPoint();
  v3Delta = {0, hit.y - v3LastPos.y, 0};
  if (v3Delta.y != 0) {
    eng::Tween::stopAll(&object());  // the finger wins over a restoring ease
    transform().translate(v3Delta);
  }
  v3LastPos = hit;
}

void ScrollingPlane::onPointerUp() {
  // A key on a button of the plane "releases" it too; only a real press flicks.
  if (!pressed_) return;
  pressed_ = false;
  const eng::Vec3 hit = GetHitPoint();
  mousePosDiff = ReleaseSpeed(v3StartPos.y, fStartTime, hit.y, eng::Time::time(), eng::Time::deltaTime());
  bTranslating = true;
}

void ScrollingPlane::onUpdate() {
  if (!bTranslating) return;
  transform().translate({0, mousePosDiff, 0});
  mousePosDiff *= kDecay;
  if (std::abs(mousePosDiff) < kStopSpeed) bTranslating = false;
  const float h = height();
  const float y = transform().position().y;
  // Out of range, the spring replaces the coasting speed: a gap of 0.2 gives 0.01 for the next
  // frame.
  if (y < v3TopPos.y) {
    mousePosDiff = (v3TopPos.y - y) / kSpring;  // spring back up
  } else if (bottomBar && bottomBar->transform().position().y < y - h / 2) {
    mousePosDiff = (bottomBar->transform().position().y + h / 2 - y) / kSpring;  // spring back down
  }
}

}  // namespace starlane
