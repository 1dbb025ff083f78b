/*
 * Turns sprites into textured quads for the frame's draw list. Drawing picks a shape, derives its
 * local rectangle from size and pivot, tints it, and passes it to emitSpriteQuad directly or
 * through drawTiled, which cuts a wrapped texture into pieces at the image's edges. Corners go
 * from local space through the world transform to pixels, and the size they span there decides
 * which texture level is requested. The bounds use the same choice of shape, but keep their box
 * until the transform's stamp or the rectangle changes.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/accessibility.h"

#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kMaxTexturePixels = 4096;
constexpr int kMaxTileCells = 64;

}  // namespace

TextureId textureFor(const Sprite& sprite, float pixelsPerNativePixel) {
  const SpriteSource& src = sprite.source();
  int level = densityLevelFor(pixelsPerNativePixel);
  float largest = std::max(src.width, src.height);
  // Two levels double the side, so the cap is twice the log2 of the room left: 1024 pixels give
  // 4096 / 1024 = 4 and a cap of 4, 3000 pixels give floor(0.9) = 0. An image without size skips
  // the division.
  if (largest > 0) {
    // Largest level whose texture still fits.
    int cap = static_cast<int>(std::floor(2.0f * std::log2(kMaxTexturePixels / largest)));
    level = std::min(level, cap);
  }
  // Applied after the cap, so tiny quads and huge images alike stop at -8.
  level = std::max(level, -8);
  return {&src, level};
}

void emitSpriteQuad(DrawContext& ctx, const Sprite& sprite, const Affine& toWorld, Vec2 min, Vec2 max, Vec2 uvMin,
                    Vec2 uvMax, Color color, BlendMode blend) {
  // Order: top left, top right, bottom right, bottom left. Local y points up and image rows run
  // down, so max.y pairs with uvMin.y below.
  const Vec2 p[4] = {ctx.toPixels(toWorld.apply({min.x, max.y, 0})), ctx.toPixels(toWorld.apply({max.x, max.y, 0})),
                     ctx.toPixels(toWorld.apply({max.x, min.y, 0})), ctx.toPixels(toWorld.apply({min.x, min.y, 0}))};
  const Rect& r = sprite.rect();
  const SpriteSource& src = sprite.source();
  // Screen pixels per native image pixel, along the quad's longer stretch.
  float nativeW = std::fabs(uvMax.x - uvMin.x) * r.w, nativeH = std::fabs(uvMax.y - uvMin.y) * r.h;
  float top = (p[1] - p[0]).length(), side = (p[3] - p[0]).length();
  // The larger ratio wins, so the more stretched direction stays sharp: 100 x 50 native pixels
  // over 300 x 100 on screen give max(3, 2) = 3. An empty uv span counts as 0 instead of dividing
  // by zero.
  float scale = std::max(nativeW > 0 ? top / nativeW : 0.0f, nativeH > 0 ? side / nativeH : 0.0f);
  TextureId tex = textureFor(sprite, scale);
  // Goes from the sprite's rectangle to the whole source image: with r.x 64, r.w 32 and a source
  // 128 wide, f = 0.5 gives 80 / 128 = 0.625. The division is by native size, so the result holds
  // at every texture level.
  auto u = [&](float f) { return (r.x + f * r.w) / src.width; };
  auto v = [&](float f) { return (r.y + f * r.h) / src.height; };
  const Vertex corners[4] = {{p[0], {u(uvMin.x), v(uvMin.y)}, color},
                             {p[1], {u(uvMax.x), v(uvMin.y)}, color},
                             {p[2], {u(uvMax.x), v(uvMax.y)}, color},
                             {p[3], {u(uvMin.x), v(uvMax.y)}, color}};
  ctx.list->quad(tex, blend, corners);
}

void emitFlatQuad(DrawContext& ctx, const Affine& toWorld, Vec2 min, Vec2 max, Color color, BlendMode blend) {
  const Vertex corners[4] = {{ctx.toPixels(toWorld.apply({min.x, max.y, 0})), {0, 0}, color},
                             {ctx.toPixels(toWorld.apply({max.x, max.y, 0})), {1, 0}, color},
                             {ctx.toPixels(toWorld.apply({max.x, min.y, 0})), {1, 1}, color},
                             {ctx.toPixels(toWorld.apply({min.x, min.y, 0})), {0, 1}, color}};
  ctx.list->quad({}, blend, corners);
}

SpriteRenderer::SpriteRenderer() = default;

void SpriteRenderer::declareFields(FieldList& f) {
  Super::declareFields(f);
  f.add("sprite", &SpriteRenderer::sprite).add("color", &SpriteRenderer::color).add("flash", &SpriteRenderer::flash);
}

void SpriteRenderer::localRect(const Sprite& s, Vec2& min, Vec2& max) {
  Vec2 size = s.size();
  // The pivot is a fraction of the size: size (2, 1) with pivot (0.5, 0) spans (-1, 0) to (1, 1).
  min = {-s.pivot().x * size.x, -s.pivot().y * size.y};
  max = min + size;
}

bool SpriteRenderer::hasContent() const { return sprite || material_.texture("_MainTex"); }

Bounds SpriteRenderer::bounds() const {
  const Sprite* s = sprite.get();
  if (!s)
    if (const MaterialTexture* t = material_.texture("_MainTex")) s = t->sprite.get();
  const Transform& tf = transform();
  // With no shape the box has no extent and sits at the object's position.
  if (!s) return {tf.worldMatrix().t, {0, 0, 0}};
  Vec2 mn, mx;
  localRect(*s, mn, mx);
  const Affine& m = tf.worldMatrix();
  const std::uint64_t stamp = tf.worldStamp();
  BoundsCache& c = boundsCache_;
  // The rectangle is compared as well as the stamp, because assigning another sprite changes the
  // shape without moving the transform.
  if (c.stamp == stamp && c.min == mn && c.max == mx) return c.box;
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  // A rotation can make any corner the outermost one, so all four are transformed. Inside this
  // loop `c` is a corner; after it, `c` is the cache entry again.
  for (Vec3 c : {Vec3{mn.x, mn.y, 0}, Vec3{mx.x, mn.y, 0}, Vec3{mx.x, mx.y, 0}, Vec3{mn.x, mx.y, 0}}) {
    Vec3 w = m.apply(c);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  c = {stamp, mn, mx, {(lo + hi) * 0.5f, (hi - lo) * 0.5f}};
  return c.box;
}

namespace {

// Draws a material texture across [min, max] with its offset and tiling, wrapping around: the
// quad covers texture coordinates offset .. offset + tiling (v upwards, as the game sets them).
void drawTiled(DrawContext& ctx, const MaterialTexture& t, const Affine& m, Vec2 min, Vec2 max, Color color,
               BlendMode blend) {
  const Sprite& s = *t.sprite;
  float u0 = t.offset.x, u1 = t.offset.x + t.tiling.x;
  float v0 = t.offset.y, v1 = t.offset.y + t.tiling.y;
  // Negative tiling yields a reversed range; the cell loops and the interpolation below need it
  // ascending.
  if (u1 < u0) std::swap(u0, u1);
  if (v1 < v0) std::swap(v0, v1);
  // An empty range would divide by zero when pieces are placed.
  if (u1 - u0 < 1e-6f || v1 - v0 < 1e-6f) return;
  // Each whole number starts a new repeat of the image: offset 0.25 with tiling 2 covers 0.25 to
  // 2.25 and touches cells 0, 1 and 2.
  int cu0 = static_cast<int>(std::floor(u0)), cu1 = static_cast<int>(std::ceil(u1));
  int cv0 = static_cast<int>(std::floor(v0)), cv1 = static_cast<int>(std::ceil(v1));
  // Bounds the quads one texture can cost: 9 x 8 = 72 cells exceed 64, so the image is stretched
  // once over the rectangle instead.
  if ((cu1 - cu0) * (cv1 - cv0) > kMaxTileCells) {
    emitSpriteQuad(ctx, s, m, min, max, {0, 0}, {1, 1}, color, blend);
    return;
  }
  for (int cv = cv0; cv < cv1; ++cv)
    for (int cu = cu0; cu < cu1; ++cu) {
      // Clips the cell to the covered range. For 0.25 to 2.25 the pieces are 0.25..1, 1..2 and
      // 2..2.25, taking 37.5%, 50% and 12.5% of the width.
      float a0 = std::max(u0, static_cast<float>(cu)), a1 = std::min(u1, static_cast<float>(cu + 1));
      float b0 = std::max(v0, static_cast<float>(cv)), b1 = std::min(v1, static_cast<float>(cv + 1));
      if (a1 - a0 < 1e-6f || b1 - b0 < 1e-6f) continue;
      Vec2 qmin{lerp(min.x, max.x, (a0 - u0) / (u1 - u0)), lerp(min.y, max.y, (b0 - v0) / (v1 - v0))};
      Vec2 qmax{lerp(min.x, max.x, (a1 - u0) / (u1 - u0)), lerp(min.y, max.y, (b1 - v0) / (v1 - v0))};
      // Image rows run top-down, texture v bottom-up.
      Vec2 uvMin{a0 - static_cast<float>(cu), 1 - (b1 - static_cast<float>(cv))};
      Vec2 uvMax{a1 - static_cast<float>(cu), 1 - (b0 - static_cast<float>(cv))};
      emitSpriteQuad(ctx, s, m, qmin, qmax, uvMin, uvMax, color, blend);
    }
}

}  // namespace

void SpriteRenderer::draw(DrawContext& ctx) const {
  const MaterialTexture* mainTex = material_.texture("_MainTex");
  // The sprite, when set, gives the rectangle even if "_MainTex" supplies the image.
  const Sprite* shape = sprite ? sprite.get() : (mainTex ? mainTex->sprite.get() : nullptr);
  if (!shape) return;
  const Affine m = transform().localToWorld();
  Vec2 mn, mx;
  localRect(*shape, mn, mx);
  Color tint = Color::multiply(color, material_.color());
  // Must precede the alpha test, so that a flash reduced to nothing is skipped.
  if (flash) tint.a = Accessibility::flashAlpha(tint.a);
  if (tint.a <= 0) return;
  if (mainTex)
    drawTiled(ctx, *mainTex, m, mn, mx, tint, material_.blend);
  else
    emitSpriteQuad(ctx, *shape, m, mn, mx, {0, 0}, {1, 1}, tint, material_.blend);
  // Emitted after the main image over the same rectangle. Its alpha is a share of the tint's: 0.8
  // with a blend of 0.5 gives 0.4.
  if (const MaterialTexture* second = material_.texture("_Texture2")) {
    float blend = clamp01(material_.getFloat("_Blend"));
    if (blend > 0) {
      Color c = tint;
      c.a *= blend;
      drawTiled(ctx, *second, m, mn, mx, c, material_.blend);
    }
  }
}

}  // namespace eng
