#include "engine/sdl/sdl_render.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sized_rasters.h"
#include "engine/sdl/still_backdrop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace eng::sdl {

namespace {
// A density not drawn for this many frames gives its memory back (a resize leaves old sizes behind).
// A minute, not less: explosions, shots and enemy kinds come back every few seconds, and
// rasterising them again is a stall in the middle of play.
constexpr std::uint64_t kKeepTextureFrames = 3600;

SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Fonts the game's data may carry (none as shipped: the system's DejaVu fonts are used).
std::string fontFolder() {
  const Engine* e = Engine::currentOrNull();
  return (e ? e->config().assetDir : Engine::defaultAssetDir()) + "/fonts";
}

SDL_Rect toSdlRect(const Rect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel's alpha at its maximum (a surface without alpha counts too).
bool surfaceOpaque(SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  if (f->Amask == 0) return f->palette == nullptr;
  if (f->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & f->Amask) != f->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Quads smaller than this many pixels are stretched even with sized rasters: cheap to filter,
// and often animated (pulses, flashes), so their sizes would churn rasters for nothing.
constexpr int kMinSizedPixels = 32 * 32;

// Atlas pages: 16 MiB each. Images up to a quarter of a page a side go on them (sprites, shots,
// particles, icons); skies and ground strips keep textures of their own.
constexpr int kAtlasPageSide = 2048;
constexpr int kAtlasMaxImageSide = kAtlasPageSide / 4;

// The caches' clean-ups walk every entry: often enough is once a second.
constexpr std::uint64_t kEvictEveryFrames = 60;
}  // namespace

// A quad to copy from a sized raster: source and destination the same size.
struct SdlRenderBackend::SizedCopy {
  SizedRasters::Raster* raster = nullptr;
  SDL_Rect src{}, dst{};
  SDL_Color color{};
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontFolder())) {
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (renderer_ && !software_) useAtlas(kAtlasPageSide);
}

void SdlRenderBackend::useAtlas(int pageSide) {
  if (pageSide <= 0) atlas_.reset();
  else atlas_ = std::make_unique<TextureAtlas>(renderer_, pageSide);
}

int SdlRenderBackend::atlasPages() const { return atlas_ ? atlas_->pageCount() : 0; }

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [key, c] : textures_)
    if (c.texture && !c.atlas.page) SDL_DestroyTexture(c.texture);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* SdlRenderBackend::placeholderTexture() {
  if (placeholder_) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < 8; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 8; ++x) row[x] = ((x / 4 + y / 4) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  }
  placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

Vec2 SdlRenderBackend::measureLine(std::string_view font, float pixelSize, std::string_view line) {
  return text_->measure(font, pixelSize, line);
}

float SdlRenderBackend::lineSkip(std::string_view font, float pixelSize) { return text_->lineSkip(font, pixelSize); }

SDL_Texture* SdlRenderBackend::texture(const TextureId& id, bool* opaque) {
  SDL_Texture* tex = nullptr;
  find(id, tex, opaque);
  return tex;
}

const SdlRenderBackend::Cached* SdlRenderBackend::find(const TextureId& id, SDL_Texture*& tex, bool* opaque) {
  if (opaque) *opaque = false;
  tex = nullptr;
  if (!id.source) return nullptr;
  const SpriteSource& src = *id.source;
  if (src.placeholder) {
    tex = placeholderTexture();
    return nullptr;
  }
  // Fibonacci hashing of the address and level: sources sit at regular steps in memory.
  const std::uint64_t mix = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&src)) +
                           static_cast<std::uint64_t>(id.level + 16)) * 0x9E3779B97F4A7C15ull;
  Recent& recent = recent_[static_cast<std::size_t>(mix >> 56) % recent_.size()];
  Cached* hit = nullptr;
  if (recent.source == &src && recent.level == id.level && recent.path == src.path) {
    hit = recent.entry;
  } else if (auto it = textures_.find(std::pair<std::string_view, int>(src.path, id.level)); it != textures_.end()) {
    hit = &it->second;
    recent = {&src, id.level, src.path, hit};
  }
  if (hit) {
    hit->lastUsed = frame_;
    if (opaque) *opaque = hit->opaque;
    tex = hit->texture ? hit->texture : placeholderTexture();
    return hit->texture ? hit : nullptr;
  }
  // Capped after scaling too: a dense screen must not ask for more than the image limit.
  const float scale = std::min(densityScale(id.level),
                               Sprite::kMaxImageSide / std::max({src.width, src.height, 1.0f}));
  const int w = std::max(1, static_cast<int>(std::lround(src.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(src.height * scale)));
  SDL_Surface* surface = nullptr;
  if (src.svg) {
    const std::string& svg = svgText(src.path);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
  } else {
    surface = IMG_Load(src.path.c_str());
  }
  Cached c;
  c.lastUsed = frame_;
  if (!surface) {
    Log::error("SdlRenderBackend: cannot rasterise {}: {}", src.path, IMG_GetError());
  } else {
    c.opaque = surfaceOpaque(surface);
    if (atlas_ && surface->w <= kAtlasMaxImageSide && surface->h <= kAtlasMaxImageSide) c.atlas = atlas_->add(surface);
    c.texture = c.atlas.page ? c.atlas.page : SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (c.atlas.page) {
      // The page's modes are the atlas's.
    } else if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    } else {
      Log::error("SdlRenderBackend: cannot make a texture of {}: {}", src.path, SDL_GetError());
    }
  }
  Cached& stored = textures_[{src.path, id.level}] = c;
  if (opaque) *opaque = c.opaque;
  tex = c.texture ? c.texture : placeholderTexture();
  return c.texture ? &stored : nullptr;
}

const std::string& SdlRenderBackend::svgText(const std::string& path) {
  auto file = files_.find(path);
  if (file == files_.end()) {
    // Checked when the sprite loaded, but the file may have been swapped since.
    std::string text, problem;
    if (readRegularFile(path, Sprite::kMaxFileBytes, text, problem) != ReadStatus::Ok)
      Log::error("SdlRenderBackend: cannot read {}: {}", path, problem.empty() ? "it is gone" : problem);
    file = files_.emplace(path, std::move(text)).first;
  }
  return file->second;
}

void SdlRenderBackend::useSizedRasters(std::function<SDL_Surface*()> target) {
  sizedTarget_ = std::move(target);
  if (!sizedTarget_) {
    sized_.reset();
    still_.reset();
  } else if (!sized_) {
    sized_ = std::make_unique<SizedRasters>();
    still_ = std::make_unique<StillBackdrop>([this](const LeadDraw& d) { drawLead(d); },
                                             [this] { SDL_RenderFlush(renderer_); });
  }
}

std::size_t SdlRenderBackend::stillDraws() const { return still_ ? still_->keptDraws() : 0; }

std::size_t SdlRenderBackend::sizedRasterCount() const { return sized_ ? sized_->readyCount() : 0; }

void SdlRenderBackend::finishSizedRasters() {
  if (sized_) sized_->finishPending();
}

bool SdlRenderBackend::findSized(const DrawCommand& c, const Vertex* v, SizedCopy& out) {
  // Axis-aligned in place and in the texture, one colour, a big enough area of the image.
  if (v[0].position.y != v[1].position.y || v[3].position.y != v[2].position.y || v[0].position.x != v[3].position.x ||
      v[1].position.x != v[2].position.x || v[0].uv.y != v[1].uv.y || v[3].uv.y != v[2].uv.y ||
      v[0].uv.x != v[3].uv.x || v[1].uv.x != v[2].uv.x)
    return false;
  const SDL_Color col = toSdl(v[0].color);
  for (int k = 1; k < 4; ++k) {
    const SDL_Color o = toSdl(v[k].color);
    if (o.r != col.r || o.g != col.g || o.b != col.b || o.a != col.a) return false;
  }
  const float du = v[1].uv.x - v[0].uv.x, dv = v[3].uv.y - v[0].uv.y;
  const float uMin = std::min(v[0].uv.x, v[1].uv.x), uMax = std::max(v[0].uv.x, v[1].uv.x);
  const float vMin = std::min(v[0].uv.y, v[3].uv.y), vMax = std::max(v[0].uv.y, v[3].uv.y);
  if (du == 0 || dv == 0 || uMin < -1e-4f || vMin < -1e-4f || uMax > 1 + 1e-4f || vMax > 1 + 1e-4f) return false;
  const int x0 = static_cast<int>(std::lround(std::min(v[0].position.x, v[1].position.x)));
  const int x1 = static_cast<int>(std::lround(std::max(v[0].position.x, v[1].position.x)));
  const int y0 = static_cast<int>(std::lround(std::min(v[0].position.y, v[3].position.y)));
  const int y1 = static_cast<int>(std::lround(std::max(v[0].position.y, v[3].position.y)));
  const int w = x1 - x0, h = y1 - y0;
  if (w * h < kMinSizedPixels) return false;
  // The whole image at the scale this quad shows it, mirrored as the quad shows it.
  SizedRasters::Key key{c.texture.source->path, static_cast<int>(std::lround(float(w) / std::fabs(du))),
                        static_cast<int>(std::lround(float(h) / std::fabs(dv))),
                        du * (v[1].position.x - v[0].position.x) < 0, dv * (v[3].position.y - v[0].position.y) < 0};
  if (key.width < w || key.height < h || key.width > Sprite::kMaxImageSide || key.height > Sprite::kMaxImageSide)
    return false;
  SizedRasters::Raster* raster = sized_->find(key, svgText(key.path), frame_);
  if (!raster) return false;
  const float sx = key.flipX ? 1 - uMax : uMin, sy = key.flipY ? 1 - vMax : vMin;
  const SDL_Rect src{std::clamp(static_cast<int>(std::lround(sx * float(key.width))), 0, key.width - w),
                     std::clamp(static_cast<int>(std::lround(sy * float(key.height))), 0, key.height - h), w, h};
  out.raster = raster;
  out.src = src;
  out.dst = {x0, y0, w, h};
  out.color = col;
  out.mode = c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  return true;
}

bool SdlRenderBackend::copyMirrored(SDL_Texture* tex, const SDL_Vertex* v) {
  const SDL_FPoint a = v[0].position, b = v[1].position, d = v[3].position;
  // Axis-aligned quads only (sprites and backgrounds): v0-v1 along x, v0-v3 along y.
  if (a.y != b.y || a.x != d.x || v[2].position.x != b.x || v[2].position.y != d.y || a.x == b.x || a.y == d.y)
    return false;
  const SDL_FPoint t0 = v[0].tex_coord, tx = v[1].tex_coord, ty = v[3].tex_coord;
  if (t0.y != tx.y || t0.x != ty.x) return false;  // texture turned within the quad
  const bool flipX = (tx.x - t0.x) * (b.x - a.x) < 0, flipY = (ty.y - t0.y) * (d.y - a.y) < 0;
  if (!flipX && !flipY) return false;
  const SDL_Color c = v[0].color;
  for (int k = 1; k < 4; ++k)
    if (v[k].color.r != c.r || v[k].color.g != c.g || v[k].color.b != c.b || v[k].color.a != c.a) return false;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const float u0 = std::min(t0.x, tx.x), u1 = std::max(t0.x, tx.x), w0 = std::min(t0.y, ty.y), w1 = std::max(t0.y, ty.y);
  const SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(w0 * th)), int(std::lround((u1 - u0) * tw)),
                     int(std::lround((w1 - w0) * th))};
  const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, d.y), std::fabs(b.x - a.x), std::fabs(d.y - a.y)};
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

bool SdlRenderBackend::paintsWholeWindow(const DrawList& frame, const DrawCommand& c, int outW, int outH) {
  if (c.blend != BlendMode::Alpha || c.count < 4) return false;
  for (std::uint32_t i = 0; i < c.count; ++i)
    if (toSdl(frame.vertices[c.first + i].color).a != 255) return false;  // blended after all
  // Asked only of quads drawn stretched: a sky copied from its raster must not keep its density
  // texture (several window sizes of memory) from being let go.
  std::optional<bool> opaqueTexture;
  auto textureOpaque = [&] {
    if (!opaqueTexture) {
      bool opaque = !c.texture.source;
      opaqueTexture = (!c.texture.source || texture(c.texture, &opaque)) && opaque;
    }
    return *opaqueTexture;
  };
  for (std::uint32_t q = 0; q + 3 < c.count; q += 4) {
    const Vertex* v = &frame.vertices[c.first + q];
    // Axis-aligned either way round, and over every pixel.
    const bool aligned = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                          v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x) ||
                         (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y &&
                          v[2].position.x == v[3].position.x && v[3].position.y == v[0].position.y);
    if (!aligned) continue;
    // A density texture may have soft edges where the raster at the drawn size has none. The
    // raster lands on whole pixels, so a sky placed a hair inside the window's edge (the camera's
    // sums are floats) still covers it.
    SizedCopy copy;
    if (sized_ && c.texture.source && c.texture.source->svg && !c.texture.source->placeholder &&
        findSized(c, v, copy)) {
      if (copy.raster->spans().opaque() && copy.dst.x <= 0 && copy.dst.y <= 0 && copy.dst.x + copy.dst.w >= outW &&
          copy.dst.y + copy.dst.h >= outH)
        return true;
      continue;
    }
    const float x0 = std::min(v[0].position.x, v[2].position.x), x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y), y1 = std::max(v[0].position.y, v[2].position.y);
    if (x0 <= 0 && y0 <= 0 && x1 >= float(outW) && y1 >= float(outH) && textureOpaque()) return true;
  }
  return false;
}

void SdlRenderBackend::drawQuads(const DrawList& frame, const DrawCommand& c) {
  const std::uint32_t quads = c.count / 4;
  const SpriteSource* src = c.texture.source;
  if (!sized_ || !src || !src->svg || src->placeholder) return drawStretched(frame, c, 0, quads);
  // In their order: the stretched quads before one that is copied are drawn first.
  std::uint32_t from = 0;
  SizedCopy copy;
  for (std::uint32_t q = 0; q < quads; ++q) {
    if (!findSized(c, &frame.vertices[c.first + q * 4], copy)) continue;
    if (q > from) drawStretched(frame, c, from, q);
    blitSized(copy);
    from = q + 1;
  }
  if (from < quads) drawStretched(frame, c, from, quads);
}

void SdlRenderBackend::blitSized(const SizedCopy& copy) {
  SDL_Surface* target = sizedTarget_();
  if (!target) return;
  ++drawCalls_;
  LeadDraw d;
  d.serial = copy.raster->serial();
  d.src = copy.src;
  d.dst = copy.dst;
  d.clip = clipOn_ ? toSdlRect(clip_) : SDL_Rect{0, 0, target->w, target->h};
  d.color = copy.color;
  d.mode = copy.mode;
  d.raster = copy.raster;
  const SpanRaster& spans = copy.raster->spans();
  d.paintsAll = spans.opaque() && copy.mode == SDL_BLENDMODE_BLEND && copy.color.a == 255 && d.clip.x <= 0 &&
                d.clip.y <= 0 && d.clip.x + d.clip.w >= target->w && d.clip.y + d.clip.h >= target->h &&
                d.dst.x <= 0 && d.dst.y <= 0 && d.dst.x + d.dst.w >= target->w && d.dst.y + d.dst.h >= target->h;
  still_->add(d);
}

void SdlRenderBackend::drawLead(const LeadDraw& d) {
  if (!d.raster && d.paintsAll) {
    SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
    SDL_RenderClear(renderer_);
    ++windowClears_;
    return;
  }
  if (!d.raster) {
    // A fill under the clip it was given: drawn again later, the renderer's clip may have moved on.
    SDL_RenderSetClipRect(renderer_, &d.clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
    SDL_RenderFillRect(renderer_, &d.dst);
    const SDL_Rect now = toSdlRect(clip_);
    SDL_RenderSetClipRect(renderer_, clipOn_ ? &now : nullptr);
    return;
  }
  SDL_Surface* target = sizedTarget_();
  if (!target) return;
  // Straight into the renderer's own target: what the renderer has queued goes first.
  SDL_RenderFlush(renderer_);
  auto* raster = static_cast<SizedRasters::Raster*>(d.raster);
  if (!SDL_MUSTLOCK(target) && SpanRaster::canDrawInto(target->format->format)) {
    raster->spans().blit(d.src, d.dst.x, d.dst.y, target, d.clip,
                         {d.color.r, d.color.g, d.color.b, d.color.a, d.mode == SDL_BLENDMODE_ADD});
    return;
  }
  // Into another format: SDL's blit from the raster's surface.
  SDL_Surface* surface = raster->surface();
  if (!surface) return;
  SDL_SetClipRect(target, &d.clip);
  // Unchanged modes keep the surface's encoding; a change re-encodes it once.
  SDL_SetSurfaceBlendMode(surface, d.mode);
  SDL_SetSurfaceColorMod(surface, d.color.r, d.color.g, d.color.b);
  SDL_SetSurfaceAlphaMod(surface, d.color.a);
  SDL_Rect src = d.src, dst = d.dst;
  SDL_BlitSurface(surface, &src, target, &dst);
}

void SdlRenderBackend::drawStretched(const DrawList& frame, const DrawCommand& c, std::uint32_t firstQuad,
                                     std::uint32_t endQuad) {
  if (still_) still_->end();
  bool opaqueTexture = false;
  SDL_Texture* tex = nullptr;
  const Cached* entry = find(c.texture, tex, &opaqueTexture);
  if (c.texture.source && !tex) return;  // unreadable image: draw nothing rather than white boxes
  // On an atlas page the image's 0..1 is its part of the page.
  const TextureAtlas::Entry* onPage = entry && entry->atlas.page ? &entry->atlas : nullptr;
  vertices_.clear();
  indices_.clear();
  bool opaqueVertices = true;
  for (std::uint32_t q = firstQuad; q < endQuad; ++q) {
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = frame.vertices[c.first + q * 4 + static_cast<std::uint32_t>(k)];
      const SDL_FPoint uv = onPage ? SDL_FPoint{onPage->u(v.uv.x), onPage->v(v.uv.y)} : SDL_FPoint{v.uv.x, v.uv.y};
      vertices_.push_back({{v.position.x, v.position.y}, toSdl(v.color), uv});
      opaqueVertices = opaqueVertices && vertices_.back().color.a == 255;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  // Blending a fully opaque texel gives the texel itself, so an opaque sky or
  // ground is copied instead: the same pixels for far less work per pixel.
  SDL_BlendMode mode = c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (mode == SDL_BLENDMODE_BLEND && opaqueVertices && (tex ? opaqueTexture : true)) mode = SDL_BLENDMODE_NONE;
  if (atlas_) return queueGeometry(tex, mode, vertices_.data(), vertices_.size());
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  // SDL's software rasteriser reads outside a texture for a mirrored quad: far
  // outside when the quad runs off the window, and just outside even within it
  // (a crash once a big image has memory pages of its own). Mirrored quads are
  // copied flipped instead, in their order. Everything else, and every quad on
  // a GPU renderer, is drawn as given.
  if (software_ && tex) {
    auto risky = [](const SDL_Vertex* v) {
      return (v[1].position.x - v[0].position.x) * (v[1].tex_coord.x - v[0].tex_coord.x) < 0 ||
             (v[3].position.y - v[0].position.y) * (v[3].tex_coord.y - v[0].tex_coord.y) < 0;
    };
    bool any = false;
    for (std::size_t q = 0; q + 3 < vertices_.size() && !any; q += 4) any = risky(&vertices_[q]);
    if (any) {
      static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
      for (std::size_t q = 0; q + 3 < vertices_.size(); q += 4) {
        if (!risky(&vertices_[q]) || !copyMirrored(tex, &vertices_[q]))
          SDL_RenderGeometry(renderer_, tex, &vertices_[q], 4, kQuad, 6);
        ++drawCalls_;
      }
      return;
    }
  }
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
}

void SdlRenderBackend::queueGeometry(SDL_Texture* tex, int mode, const SDL_Vertex* v, std::size_t count) {
  if (!pending_.vertices.empty() && (pending_.texture != tex || pending_.mode != mode)) flushGeometry();
  pending_.texture = tex;
  pending_.mode = mode;
  for (std::size_t q = 0; q + 3 < count; q += 4) {
    const int base = static_cast<int>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), v + q, v + q + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) pending_.indices.push_back(base + i);
  }
}

void SdlRenderBackend::flushGeometry() {
  if (pending_.vertices.empty()) return;
  const auto mode = static_cast<SDL_BlendMode>(pending_.mode);
  if (pending_.texture) SDL_SetTextureBlendMode(pending_.texture, mode);
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, pending_.texture, pending_.vertices.data(), static_cast<int>(pending_.vertices.size()),
                     pending_.indices.data(), static_cast<int>(pending_.indices.size()));
  ++drawCalls_;
  pending_.vertices.clear();
  pending_.indices.clear();
}

void SdlRenderBackend::drawText(const TextDraw& t) {
  if (still_) still_->end();
  auto lines = layoutText(t, [&](std::string_view l) { return text_->measure(t.font, t.pixelSize, l); },
                          text_->lineSkip(t.font, t.pixelSize));
  const float a = -t.rotation * kDeg2Rad;  // counter-clockwise on a y-down screen
  const float cs = std::cos(a), sn = std::sin(a);
  auto place = [&](Vec2 local) {
    Vec2 s{local.x * t.scale.x, local.y * t.scale.y};
    return Vec2{t.position.x + s.x * cs - s.y * sn, t.position.y + s.x * sn + s.y * cs};
  };
  const SDL_Color col = toSdl(t.color);
  for (const TextLine& l : lines) {
    SdlText::Line tex = text_->line(t.font, t.pixelSize, l.text);
    if (!tex.texture) continue;
    // Rasterised at whole pixel sizes: stretch to the measured size.
    const float w = l.size.x, h = static_cast<float>(tex.height) * t.pixelSize / std::round(std::max(1.0f, t.pixelSize));
    // Stretched by more than half a pixel, nearest sampling repeats whole pixel columns
    // ("ARRROWS" at a small window); a line drawn at its own size stays nearest and crisp.
    const bool resampled = std::abs(w * std::abs(t.scale.x) - static_cast<float>(tex.width)) > 0.5f ||
                           std::abs(h - static_cast<float>(tex.height)) > 0.5f;
    // Set only when it changes: on OpenGL every call binds the texture and sets its filters.
    const SDL_ScaleMode scale = resampled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(tex.texture, &now) != 0 || now != scale) SDL_SetTextureScaleMode(tex.texture, scale);
    const Vec2 p0 = place(l.offset), p1 = place(l.offset + Vec2{w, 0}), p2 = place(l.offset + Vec2{w, h}),
               p3 = place(l.offset + Vec2{0, h});
    SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {0, 0}}, {{p1.x, p1.y}, col, {1, 0}},
                       {{p2.x, p2.y}, col, {1, 1}}, {{p3.x, p3.y}, col, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex.texture, v, 4, idx, 6);
    ++drawCalls_;
  }
}

void SdlRenderBackend::draw(const DrawList& frame) {
  ++frame_;
  drawCalls_ = 0;
  if (sized_) sized_->collect(frame_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  auto coversWindow = [&](const SDL_Rect& r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= outW && r.y + r.h >= outH;
  };
  // A clear of the whole window is SDL_RenderClear, far cheaper than a filled
  // rectangle; it ignores the clip, so a camera with bars still gets a clipped
  // fill. A whole-window clear that nothing is drawn over before the next one
  // is skipped.
  bool clipCoversWindow = true;
  bool clearPending = false;
  SDL_Color clearColor{0, 0, 0, 255};
  if (still_) still_->begin(keepStill_ ? sizedTarget_() : nullptr);
  auto flushClear = [&] {
    if (!clearPending) return;
    clearPending = false;
    LeadDraw d;
    d.color = clearColor;
    d.paintsAll = true;  // a fill, whatever its alpha
    if (still_) still_->add(d);
    else drawLead(d);
  };
  for (const DrawCommand& c : frame.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Clip:
        flushGeometry();
        if (c.rect.w > 0 && c.rect.h > 0) {
          SDL_Rect r = toSdlRect(c.rect);
          SDL_RenderSetClipRect(renderer_, &r);
          clipCoversWindow = coversWindow(r);
          clip_ = c.rect;
          clipOn_ = true;
        } else {
          SDL_RenderSetClipRect(renderer_, nullptr);
          clipCoversWindow = true;
          clipOn_ = false;
        }
        break;
      case DrawCommand::Kind::Clear: {
        flushGeometry();  // what came before is under the clear
        SDL_Color col = toSdl(c.color);
        SDL_Rect r = toSdlRect(c.rect);
        if (clipCoversWindow && coversWindow(r)) {
          clearPending = true;
          clearColor = col;
          break;
        }
        flushClear();
        if (still_) {
          // A camera's clear beside bars: as still as the window's clear before it.
          LeadDraw d;
          d.dst = r;
          d.clip = clipOn_ ? toSdlRect(clip_) : SDL_Rect{0, 0, outW, outH};
          d.color = col;
          still_->add(d);
          break;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(renderer_, &r);
        break;
      }
      case DrawCommand::Kind::Quads:
        // Painted over at once, the clear is a whole screen of fill for nothing.
        if (clearPending && clipCoversWindow && paintsWholeWindow(frame, c, outW, outH)) clearPending = false;
        flushClear();
        drawQuads(frame, c);
        break;
      case DrawCommand::Kind::Text:
        flushGeometry();
        flushClear();
        drawText(frame.texts[c.first]);
        break;
    }
  }
  flushGeometry();
  flushClear();
  if (still_) still_->end();
  if (frame_ % kEvictEveryFrames == 0) evictUnused();
  text_->endFrame();
}

void SdlRenderBackend::evictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepTextureFrames) {
      recent_.fill({});
      if (it->second.atlas.page) atlas_->release(it->second.atlas);
      else if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::error("SdlRenderBackend: no frame to save: {}", SDL_GetError());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // The picture as the player sees it: fully opaque whatever blending left in the alpha channel.
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
  }
  // Encoded in memory, then written through a temporary file renamed into place, so a full disk
  // or a bad folder is an error and never a truncated picture.
  std::string error = ok ? std::string() : SDL_GetError();
  if (ok) {
    const std::size_t raw = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    std::string png(raw + raw / 64 + static_cast<std::size_t>(h) + 65536, '\0');  // above the worst case
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    ok = rw && IMG_SavePNG_RW(shot, rw, 0) == 0;
    if (ok) png.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    else error = SDL_GetError();
    if (rw) SDL_RWclose(rw);
    if (ok) {
      error = writeFileAtomically(path, png);
      ok = error.empty();
    }
  }
  if (!ok) Log::error("SdlRenderBackend: cannot write the screenshot {}: {}", path, error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace eng::sdl
