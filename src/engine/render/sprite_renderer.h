#pragma once
// Draws one sprite at its object's transform, tinted by `color` and the material's "_Color".
// Mirroring is a negative scale. A material "_MainTex" replaces the sprite's image (with its
// offset and tiling, wrapping around), and "_Texture2" fades in over it by "_Blend".

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
  STARLANE_COMPONENT(SpriteRenderer, Renderer)
 public:
  SpriteRenderer();  // out of line: many member initialisers
  static void declareFields(FieldList& f);

  SpriteRef sprite;
  Color color = Color::white();
  // A flash of light (a muzzle flash, a hit spark): drawn faint while the player has asked for
  // reduced flashing (accessibility.h).
  bool flash = false;

  Bounds bounds() const override;
  bool hasContent() const override;
  void draw(DrawContext& ctx) const override;

  // Local-space corners of the sprite (pivot at the origin), before the object's transform.
  static void localRect(const Sprite& s, Vec2& min, Vec2& max);

 private:
  // Every camera asks for the bounds every frame, and most sprites never move: the box is
  // kept until the world matrix or the sprite's rectangle changes.
  struct BoundsCache {
    std::uint64_t stamp = 0;  // Transform::worldStamp() it was made at; 0: none
    Vec2 min, max;            // the local rectangle it was made from
    Bounds box;
  };
  mutable BoundsCache boundsCache_;
};

struct Affine;

// Puts part of a sprite into the frame: the local rectangle [min, max] (before `toWorld`) shows
// the part [uvMin, uvMax] of the sprite's rectangle (0..1, top-left origin). The texture density
// follows the size the quad has on screen.
void emitSpriteQuad(DrawContext& ctx, const Sprite& sprite, const Affine& toWorld, Vec2 min, Vec2 max, Vec2 uvMin,
                    Vec2 uvMax, Color color, BlendMode blend);
// A flat-coloured quad.
void emitFlatQuad(DrawContext& ctx, const Affine& toWorld, Vec2 min, Vec2 max, Color color, BlendMode blend);
// The texture of a sprite's image at the density that shows `pixelsPerNativePixel` without blur.
TextureId textureFor(const Sprite& sprite, float pixelsPerNativePixel);

}  // namespace eng
