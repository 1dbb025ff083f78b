#pragma once
// Draws the engine's draw lists with an SDL_Renderer: sprites rasterised from SVG at the density
// each draw needs (once per sprite and density, dropped after a while unused), quads as one
// geometry call per run of a texture, text through SdlText, screenshots as PNG.
//
// On a GPU, small images share atlas pages (texture_atlas.h) and quads are gathered across draw
// commands until the page, blend mode or anything else changes: a frame is a couple of dozen
// draw calls, not one per image. On SDL's own software rasteriser, where a call costs little
// beside its pixels, every command is drawn as given.

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/sdl/texture_atlas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng::sdl {

class SdlText;
class SizedRasters;
class StillBackdrop;
struct LeadDraw;

class SdlRenderBackend final : public RenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* renderer);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  void draw(const DrawList& frame) override;
  bool saveScreenshot(const std::string& path) override;
  Vec2 measureLine(std::string_view font, float pixelSize, std::string_view line) override;
  float lineSkip(std::string_view font, float pixelSize) override;

  // Draw calls (geometry and text lines) in the last frame.
  int lastDrawCalls() const { return drawCalls_; }
  std::size_t textureCount() const { return textures_.size(); }
  SDL_Renderer* renderer() const { return renderer_; }

  // The texture of a source at a density level, rasterised on first use (at most
  // Sprite::kMaxImageSide pixels a side). A placeholder source, or one that cannot be rasterised,
  // gets the shared checked placeholder; null only when even that cannot be made.
  // `opaque` (when given) tells whether every texel is fully opaque.
  SDL_Texture* texture(const TextureId& id, bool* opaque = nullptr);
  // Full-window clears since the window opened (the rest are clipped fills).
  int windowClears() const { return windowClears_; }

  // Small images on shared pages of pageSide pixels (0 turns it off; on by default on a GPU).
  // Set before the first draw.
  void useAtlas(int pageSide);
  int atlasPages() const;

  // Big axis-aligned quads of SVG images blitted from rasters made at their drawn size
  // (sized_rasters.h) into `target`, the software renderer's own surface (asked each frame: a
  // window's changes with its size); an empty function turns it off. For a window on SDL's
  // software renderer, where stretching is the dearest work of a frame. Off screen (headless
  // screenshots, compared from version to version) and on a GPU the density textures are
  // stretched as ever.
  void useSizedRasters(std::function<SDL_Surface*()> target);
  std::size_t sizedRasterCount() const;
  // With sized rasters, the picture of a frame's unchanging first draws is kept and copied back
  // instead of drawn again (still_backdrop.h); on unless turned off here (tests compare both).
  void keepStillBackdrop(bool on) { keepStill_ = on; }
  // How many of the frame's first draws the kept picture stands for (0: none).
  std::size_t stillDraws() const;
  // Waits for the sized rasters being made (tests).
  void finishSizedRasters();

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;  // its own, or its atlas page
    std::uint64_t lastUsed = 0;
    bool opaque = false;  // drawn without blending when its vertices are opaque too
    TextureAtlas::Entry atlas;  // where it sits when on a page
  };
  // The cache entry behind texture(); null for the placeholder and for no image.
  const Cached* find(const TextureId& id, SDL_Texture*& tex, bool* opaque);
  struct SizedCopy;
  void drawQuads(const DrawList& frame, const DrawCommand& c);
  // Quads [firstQuad, endQuad) of c through the density texture.
  void drawStretched(const DrawList& frame, const DrawCommand& c, std::uint32_t firstQuad, std::uint32_t endQuad);
  // The sized raster copy that draws quad v, when it is one and its raster is ready.
  bool findSized(const DrawCommand& c, const Vertex* v, SizedCopy& out);
  void blitSized(const SizedCopy& copy);
  // Draws one of the frame's first draws (a clear of the window or a sized blit) for real.
  void drawLead(const LeadDraw& d);
  const std::string& svgText(const std::string& path);
  // Whether the command paints every pixel of the window opaquely (an opaque sky):
  // then a whole-window clear just before it changes nothing anyone sees.
  bool paintsWholeWindow(const DrawList& frame, const DrawCommand& c, int outW, int outH);
  // A mirrored axis-aligned quad copied flipped; false when it is not one.
  bool copyMirrored(SDL_Texture* tex, const SDL_Vertex* quad);
  void drawText(const TextDraw& t);
  // Quads wait here until something else must be drawn: one geometry call per run.
  void queueGeometry(SDL_Texture* tex, int mode, const SDL_Vertex* v, std::size_t count);
  void flushGeometry();
  void evictUnused();
  // Magenta and black squares: impossible to miss, and never taken for real art.
  SDL_Texture* placeholderTexture();

  SDL_Renderer* renderer_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<SizedRasters> sized_;  // null unless sized rasters are used
  std::unique_ptr<StillBackdrop> still_;  // with sized_
  bool keepStill_ = true;
  std::unique_ptr<TextureAtlas> atlas_;  // null on the software renderer
  std::function<SDL_Surface*()> sizedTarget_;
  Rect clip_{};  // the clip now set on the renderer, for blits beside it
  bool clipOn_ = false;
  // By source path and level, found without copying the path: several lookups a draw call.
  struct TextureKeyHash {
    using is_transparent = void;
    std::size_t operator()(const std::pair<std::string_view, int>& k) const {
      return std::hash<std::string_view>()(k.first) ^ (static_cast<std::size_t>(k.second) * 0x9E3779B97F4A7C15ull);
    }
    std::size_t operator()(const std::pair<std::string, int>& k) const { return (*this)(std::pair<std::string_view, int>(k.first, k.second)); }
  };
  struct TextureKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.second == b.second && std::string_view(a.first) == std::string_view(b.first);
    }
  };
  std::unordered_map<std::pair<std::string, int>, Cached, TextureKeyHash, TextureKeyEqual> textures_;
  // The last entries found, by source and level: a frame asks for the same few dozen images,
  // and hashing their paths was a tenth of a GPU frame. The path is compared all the same, as
  // a source's address may be reused once it is gone. Emptied whenever an entry is dropped.
  struct Recent {
    const SpriteSource* source = nullptr;
    int level = 0;
    std::string path;
    Cached* entry = nullptr;
  };
  std::array<Recent, 256> recent_{};
  std::map<std::string, std::string> files_;                // SVG text by path, read once
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  struct Pending {
    SDL_Texture* texture = nullptr;
    int mode = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  } pending_;
  SDL_Texture* placeholder_ = nullptr;  // owned; shared by every refused image
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
  int windowClears_ = 0;
  bool software_ = false;  // SDL's own rasteriser, not a GPU
};

}  // namespace eng::sdl
