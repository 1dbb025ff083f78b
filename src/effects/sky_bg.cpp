/*
 * Scales a sprite to the size of a camera's view. onStart chooses the camera and fits once;
 * onLateUpdate compares the present view with fittedView_ and calls Fit again when they differ.
 */
#include "effects/sky_bg.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace starlane {

void SkyBG::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("m_Camera", &SkyBG::m_Camera);
}

void SkyBG::onStart() {
  // The main camera, as the interface camera above it shows no sky.
  if (!m_Camera) m_Camera = eng::Camera::main();
  if (!m_Camera) {
    const auto cams = eng::Camera::allCameras();
    if (!cams.empty()) m_Camera = cams.front();
  }
  Fit();
}

void SkyBG::onLateUpdate() {
  if (!m_Camera) return;
  const eng::Vec2 view{m_Camera->orthographicSize * 2 * m_Camera->aspect(), m_Camera->orthographicSize * 2};
  if (view != fittedView_) Fit();
}

void SkyBG::Fit() {
  if (!m_Camera) return;
  const auto* r = getComponent<eng::SpriteRenderer>();
  if (!r || !r->sprite) return;
  const eng::Vec2 size = r->sprite->size();
  // Stored after the sprite check, so a missing sprite is tried again on later frames, but before
  // the size check, so a sprite of no size is not.
  fittedView_ = {m_Camera->orthographicSize * 2 * m_Camera->aspect(), m_Camera->orthographicSize * 2};
  if (!(size.x > 0) || !(size.y > 0) || !(fittedView_.x > 0) || !(fittedView_.y > 0)) return;
  LeftMostOfScreen = m_Camera->viewportToWorldPoint({0, 0, 0});
  RightMostOfScreen = m_Camera->viewportToWorldPoint({1, 0, 0});
  const float width = eng::Vec3::distance(LeftMostOfScreen, RightMostOfScreen);
  // A sprite of 4 x 2 units in a view of 16 x 10 gets scale 4 across and 5 up.
  transform().setLocalScale({width / size.x, fittedView_.y / size.y, 1});
}

}  // namespace starlane
