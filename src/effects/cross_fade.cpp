/*
 * Runs a timed blend between two texture slots of the renderer's material. CrossFadeTo fills the
 * second slot and sets trigger; onUpdate then advances fader by frame time until it reaches 1,
 * moves the new image to the main slot and goes idle.
 */
#include "effects/cross_fade.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

#include <algorithm>

namespace starlane {

void CrossFade::declareFields(eng::FieldList& f) {
  Super::declareFields(f);
  f.add("newTexture", &CrossFade::newTexture)
      .add("newOffset", &CrossFade::newOffset)
      .add("newTiling", &CrossFade::newTiling)
      .add("BlendSpeed", &CrossFade::BlendSpeed);
}

void CrossFade::CrossFadeTo(eng::SpriteRef curTexture, eng::Vec2 offset, eng::Vec2 tiling) {
  newTexture = std::move(curTexture);
  newOffset = offset;
  newTiling = tiling;
  auto* r = getComponent<eng::Renderer>();
  if (!r) return;
  eng::Material& m = r->material();
  m.setTexture("_Texture2", newTexture);
  m.setTextureOffset("_Texture2", newOffset);
  m.setTextureScale("_Texture2", newTiling);
  // Set only once the material holds the new image; without a renderer no blend starts.
  trigger = true;
}

void CrossFade::onUpdate() {
  if (!trigger) return;
  auto* r = getComponent<eng::Renderer>();
  if (!r) return;
  eng::Material& m = r->material();
  // With BlendSpeed 3 and frames of 0.1 seconds, fader runs 0.3, 0.6, 0.9, 1.2; the material is
  // given at most 1.
  fader += eng::Time::deltaTime() * BlendSpeed;
  m.setFloat("_Blend", std::min(fader, 1.0f));
  if (fader < 1) return;
  trigger = false;
  fader = 0;
  m.setTexture("_MainTex", newTexture);
  m.setTextureOffset("_MainTex", newOffset);
  m.setTextureScale("_MainTex", newTiling);
  m.setFloat("_Blend", 0);
}

}  // namespace starlane
