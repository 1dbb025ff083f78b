#include "engine/sdl/sdl_render.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng::sdl {

namespace {
// A density not drawn for this many frames gives its memory back (a resize leaves old sizes behind).
constexpr std::uint64_t kKeepFrames = 300;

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
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer)
    : renderer_(renderer), text_(std::make_unique<SdlText>(renderer, fontFolder())) {}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [key, c] : textures_)
    if (c.texture) SDL_DestroyTexture(c.texture);
}

Vec2 SdlRenderBackend::measureLine(std::string_view font, float pixelSize, std::string_view line) {
  return text_->measure(font, pixelSize, line);
}

float SdlRenderBackend::lineSkip(std::string_view font, float pixelSize) { return text_->lineSkip(font, pixelSize); }

SDL_Texture* SdlRenderBackend::texture(const TextureId& id) {
  if (!id.source) return nullptr;
  const SpriteSource& src = *id.source;
  auto key = std::make_pair(src.path, id.level);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  const float scale = densityScale(id.level);
  const int w = std::max(1, static_cast<int>(std::lround(src.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(src.height * scale)));
  SDL_Surface* surface = nullptr;
  if (src.svg) {
    auto file = files_.find(src.path);
    if (file == files_.end()) {
      std::ifstream in(src.path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      file = files_.emplace(src.path, ss.str()).first;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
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
    c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    } else {
      Log::error("SdlRenderBackend: cannot make a texture of {}: {}", src.path, SDL_GetError());
    }
  }
  textures_[key] = c;
  return c.texture;
}

void SdlRenderBackend::drawQuads(const DrawList& frame, const DrawCommand& c) {
  SDL_Texture* tex = texture(c.texture);
  if (c.texture.source && !tex) return;  // unreadable image: draw nothing rather than white boxes
  const SDL_BlendMode mode = c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  else SDL_SetRenderDrawBlendMode(renderer_, mode);
  vertices_.clear();
  indices_.clear();
  const std::uint32_t quads = c.count / 4;
  for (std::uint32_t q = 0; q < quads; ++q) {
    const int base = static_cast<int>(vertices_.size());
    for (int k = 0; k < 4; ++k) {
      const Vertex& v = frame.vertices[c.first + q * 4 + static_cast<std::uint32_t>(k)];
      vertices_.push_back({{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
}

void SdlRenderBackend::drawText(const TextDraw& t) {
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
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawCommand& c : frame.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Clip:
        if (c.rect.w > 0 && c.rect.h > 0) {
          SDL_Rect r = toSdlRect(c.rect);
          SDL_RenderSetClipRect(renderer_, &r);
        } else {
          SDL_RenderSetClipRect(renderer_, nullptr);
        }
        break;
      case DrawCommand::Kind::Clear: {
        SDL_Color col = toSdl(c.color);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_Rect r = toSdlRect(c.rect);
        SDL_RenderFillRect(renderer_, &r);
        break;
      }
      case DrawCommand::Kind::Quads:
        drawQuads(frame, c);
        break;
      case DrawCommand::Kind::Text:
        drawText(frame.texts[c.first]);
        break;
    }
  }
  evictUnused();
  text_->endFrame();
}

void SdlRenderBackend::evictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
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
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) Log::error("SdlRenderBackend: cannot write the screenshot {}: {}", path, SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace eng::sdl
