/*
 * Packs 32-bit images into shared square textures and reports where each one landed. The packer
 * only does arithmetic on shelves and pages; the atlas holds a texture for each packer page at the
 * same index, made when an image first lands there. Adding reserves a slot, builds a copy framed
 * by the gutter and uploads it, and gives the slot back if a step after the reservation fails.
 * Releasing only lowers a page's image count, so space comes back a whole page at a time.
 */
#include "engine/sdl/texture_atlas.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng::sdl {

namespace {
// A shelf taller than this much over an image wastes a page's height on it: open a new one.
constexpr int kShelfSlack = 8;
}  // namespace

// Here w and h already include the gutter. The lowest shelf that fits wins: with shelves 20 and 24
// high, a height of 18 goes on the 20 one, while a height of 10 accepts at most 18 and opens its
// own.
bool AtlasPacker::placeOn(Page& page, int w, int h, Slot& out) {
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves)
    if (s.height >= h && s.height <= h + kShelfSlack && s.used + w <= side_ && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    // Fails before anything is changed, so place() can go on to the next page.
    if (page.top + h > side_) return false;
    page.shelves.push_back({page.top, h, 0});
    page.top += h;
    // Taken only after push_back, which may move the shelves in memory.
    best = &page.shelves.back();
  }
  // The slot points inside the gutter while the shelf advances by the full width: a first 16x16
  // image gets x = 1 and used becomes 18, so the next one starts at x = 19.
  out.x = best->used + kGutter;
  out.y = best->y + kGutter;
  best->used += w;
  ++page.images;
  return true;
}

AtlasPacker::Slot AtlasPacker::place(int w, int h) {
  Slot slot;
  const int gw = w + 2 * kGutter, gh = h + 2 * kGutter;
  // Refusing oversized images here means a fresh page always has room, which is why the last
  // placeOn() goes unchecked.
  if (w <= 0 || h <= 0 || gw > side_ || gh > side_) return slot;
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (placeOn(pages_[i], gw, gh, slot)) {
      slot.page = static_cast<int>(i);
      return slot;
    }
  pages_.emplace_back();
  placeOn(pages_.back(), gw, gh, slot);
  slot.page = static_cast<int>(pages_.size() - 1);
  return slot;
}

void AtlasPacker::release(const Slot& slot) {
  if (!slot.placed() || slot.page >= pageCount()) return;
  Page& page = pages_[static_cast<std::size_t>(slot.page)];
  // The page is reset in place, not erased, so the page numbers in other slots stay valid. Only a
  // count is kept, so each slot must be released just once.
  if (page.images > 0 && --page.images == 0) page = Page{};
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int pageSide) : renderer_(renderer), packer_([&] {
  SDL_RendererInfo info{};
  int side = pageSide;
  // When the query fails or reports no limit, the requested side stands. A request of 4096 against
  // a limit of 2048x8192 gives 2048.
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    side = std::min({side, info.max_texture_width, info.max_texture_height});
  return side;
}()) {}

TextureAtlas::~TextureAtlas() {
  for (SDL_Texture* t : pages_)
    if (t) SDL_DestroyTexture(t);
}

int TextureAtlas::pageCount() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](SDL_Texture* t) { return t != nullptr; }));
}

SDL_Texture* TextureAtlas::page(int index) {
  if (static_cast<std::size_t>(index) >= pages_.size()) pages_.resize(static_cast<std::size_t>(index) + 1, nullptr);
  // A reference into the vector, so a new texture is stored at once; after a failure the entry
  // stays null and the next image on this page tries again.
  SDL_Texture*& t = pages_[static_cast<std::size_t>(index)];
  if (!t) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, packer_.side(), packer_.side());
    if (!t) {
      Log::warning("TextureAtlas: cannot make a {} pixel page: {}", packer_.side(), SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

TextureAtlas::Entry TextureAtlas::add(SDL_Surface* image) {
  Entry e;
  // Only plain 32-bit images: a colour key or a palette is for a texture of its own to sort out.
  if (!image || image->w <= 0 || image->h <= 0 || SDL_HasColorKey(image) || image->format->palette ||
      image->format->BytesPerPixel != 4)
    return e;
  const int w = image->w, h = image->h, g = AtlasPacker::kGutter;
  const AtlasPacker::Slot slot = packer_.place(w, h);
  if (!slot.placed()) return e;
  SDL_Texture* tex = page(slot.page);
  // Each surface is made only if the step before it worked, so argb alone tells whether all of
  // them did.
  SDL_Surface* framed = tex ? SDL_CreateRGBSurfaceWithFormat(0, w + 2 * g, h + 2 * g, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
  SDL_Surface* argb = framed ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  bool ok = argb != nullptr;
  if (ok) {
    // The image in the middle, its edge rows and columns repeated into the gutter.
    auto src = [&](int x, int y) {
      x = std::clamp(x, 0, w - 1);
      y = std::clamp(y, 0, h - 1);
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
    };
    for (int y = 0; y < framed->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(framed->pixels) + y * framed->pitch);
      // Row 0 of the frame clamps to image row 0, which fills the top gutter; the bottom one
      // repeats the last row in the same way.
      const auto* inner = reinterpret_cast<const Uint8*>(argb->pixels) + std::clamp(y - g, 0, h - 1) * argb->pitch;
      std::memcpy(row + g, inner, static_cast<std::size_t>(w) * 4);
      for (int k = 0; k < g; ++k) {
        row[k] = src(0, y - g);
        row[w + g + k] = src(w - 1, y - g);
      }
    }
    // Starts at the gutter's corner, so the upload covers exactly the area reserved on the shelf.
    const SDL_Rect at{slot.x - g, slot.y - g, w + 2 * g, h + 2 * g};
    ok = SDL_UpdateTexture(tex, &at, framed->pixels, framed->pitch) == 0;
    if (!ok) Log::warning("TextureAtlas: cannot upload a {}x{} image: {}", w, h, SDL_GetError());
  }
  if (argb) SDL_FreeSurface(argb);
  if (framed) SDL_FreeSurface(framed);
  if (!ok) {
    packer_.release(slot);
    return e;
  }
  const float side = static_cast<float>(packer_.side());
  e.page = tex;
  e.slot = slot;
  e.width = w;
  e.height = h;
  // The coordinates leave the gutter out: a 16 pixel wide image at x = 1 on a 1024 page gets u0 =
  // 1/1024 and du = 16/1024.
  e.u0 = static_cast<float>(slot.x) / side;
  e.v0 = static_cast<float>(slot.y) / side;
  e.du = static_cast<float>(w) / side;
  e.dv = static_cast<float>(h) / side;
  return e;
}

void TextureAtlas::release(const Entry& entry) {
  // An entry from a failed add() holds no slot.
  if (!entry.page) return;
  packer_.release(entry.slot);
  // An emptied page keeps its texture for the next images: pages come and go with levels.
}

}  // namespace eng::sdl
