#pragma once
// CrossFade: blends its renderer's image into a new one over 1 / BlendSpeed
// seconds, through the material's "_Texture2" and "_Blend".
//
// When the blend ends the new image becomes "_MainTex" and the blend drops to
// 0, so the next cross-fade starts from what is on screen.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace starlane {

class CrossFade : public eng::Component {
  STARLANE_COMPONENT(CrossFade, eng::Component)
 public:
  eng::SpriteRef newTexture;
  eng::Vec2 newOffset;
  eng::Vec2 newTiling{1, 1};
  float BlendSpeed = 3;  // blends per second
  bool trigger = false;  // a blend is running
  float fader = 0;       // 0..1 through the running blend

  static void declareFields(eng::FieldList& f);

  void CrossFadeTo(eng::SpriteRef curTexture, eng::Vec2 offset, eng::Vec2 tiling);
  void onUpdate() override;
};

}  // namespace starlane
