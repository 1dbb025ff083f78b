#pragma once
// Small images packed into a few big textures. On a GPU a draw call costs far more than the
// quads in it, and a frame of sprites from dozens of images would be dozens of calls; with the
// images on one page, a run of sprites is one call whatever images they show.
//
// Each image sits in a one-pixel gutter that repeats its edge pixels, so filtering at its edges
// reads what a texture of its own clamps to: the same picture as drawing it alone.

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng::sdl {

// Where images go on square pages: rows ("shelves") filled left to right. A released image
// leaves a hole; a page whose every image is released is emptied for new ones.
class AtlasPacker {
 public:
  static constexpr int kGutter = 1;

  explicit AtlasPacker(int pageSide) : side_(pageSide) {}

  struct Slot {
    int page = -1;  // -1: no room (the image is bigger than a page)
    int x = 0;      // the image's top-left pixel, inside its gutter
    int y = 0;
    bool placed() const { return page >= 0; }
  };
  // A place for a w x h image (plus its gutter), on a new page when the others are full.
  Slot place(int w, int h);
  void release(const Slot& slot);

  int side() const { return side_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int imagesOn(int page) const { return pages_[static_cast<std::size_t>(page)].images; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // width taken from the left
  };
  struct Page {
    std::vector<Shelf> shelves;
    int top = 0;  // height taken by shelves
    int images = 0;
  };
  bool placeOn(Page& page, int w, int h, Slot& out);

  int side_;
  std::vector<Page> pages_;
};

// The packer's pages as SDL textures (ARGB, linear filtering, alpha blending).
class TextureAtlas {
 public:
  // Pages of pageSide pixels, or of the renderer's largest texture when that is smaller.
  TextureAtlas(SDL_Renderer* renderer, int pageSide);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  struct Entry {
    SDL_Texture* page = nullptr;  // owned by the atlas; null when the image did not go in
    AtlasPacker::Slot slot;
    int width = 0;
    int height = 0;
    // Texture coordinates across the image, 0..1, mapped onto the page.
    float u(float f) const { return u0 + f * du; }
    float v(float f) const { return v0 + f * dv; }
    float u0 = 0, v0 = 0, du = 1, dv = 1;
  };
  // Copies the image onto a page. An entry without a page when it is too big or the upload
  // failed: the caller gives the image a texture of its own.
  Entry add(SDL_Surface* image);
  void release(const Entry& entry);

  int pageSide() const { return packer_.side(); }
  int pageCount() const;  // pages with a texture

 private:
  SDL_Texture* page(int index);

  SDL_Renderer* renderer_;
  AtlasPacker packer_;
  std::vector<SDL_Texture*> pages_;  // owned, by packer page
};

}  // namespace eng::sdl
