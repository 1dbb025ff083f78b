#pragma once
// An image kept as runs of opaque and of see-through pixels along each row, drawn into a 32-bit
// xRGB surface (the software renderer's window surface). Clear pixels cost nothing, opaque runs
// are copied whole and see-through runs are blended several pixels at a time. That is the work
// of SDL's run-length encoded alpha blit, which blends one pixel at a time and spent most of a
// frame on the translucent nebulae and the HUD bar; the pixels come out exactly the same.

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace eng::sdl {

// A blit's colour and alpha modulation (SDL's colour and alpha mods), blended or added.
struct SpanTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool add = false;
  bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255 && !add; }
};

class SpanRaster {
 public:
  SpanRaster() = default;
  // From `width` x `height` ARGB8888 pixels, rows `pitch` bytes apart (at most 65535 a side).
  SpanRaster(const std::uint32_t* pixels, int width, int height, int pitch);

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t bytes() const;
  // Every pixel fully opaque (and at least one).
  bool opaque() const { return opaque_; }

  // Whether blit() can write into surfaces of an SDL pixel format: 32 bits, R, G, B at bits 16, 8, 0.
  static bool canDrawInto(std::uint32_t sdlFormat);

  // Blends the part `src` of the image, its top-left corner at (dstX, dstY), into `target` (of a
  // format canDrawInto() accepts), writing no pixel outside `clip` (in target pixels) or the
  // target. Written pixels get alpha 255, as SDL's blit gives them. Tinted, faded or added, the
  // pixels are those of SDL's blit with the same modulation and blend mode (which also sets an
  // xRGB target's unused fourth byte to 0 over the whole part; here it is 255, as ever).
  void blit(const SDL_Rect& src, int dstX, int dstY, SDL_Surface* target, const SDL_Rect& clip,
            const SpanTint& tint = {}) const;

  // The image as an ARGB8888 surface (clear pixels all zero), for blits into other formats. The
  // caller owns it.
  SDL_Surface* toSurface() const;

 private:
  struct Run {
    std::uint16_t x = 0;
    std::uint16_t length = 0;
    bool opaque = false;
    std::uint32_t first = 0;  // index of its first pixel in pixels_
  };
  std::vector<std::uint32_t> pixels_;  // the runs' pixels, one run after another
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rows_;  // row y's runs are [rows_[y], rows_[y + 1])
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
};

// Blends n ARGB8888 pixels, none fully clear or fully opaque, over n xRGB ones in place: each
// channel d + (s - d) * a / 256, rounded down, alpha set to 255 (SDL's translucent-run formula).
// Eight pixels at a time where the processor has AVX2 (checked as the program starts), else four
// (SSE2); the same bytes either way.
void blendSeeThroughRun(std::uint32_t* dst, const std::uint32_t* src, int n);
bool canBlendWithAvx2();
// Off: the four-pixel blend even where AVX2 runs (tests and benchmarks compare the two).
void blendWithAvx2(bool on);

}  // namespace eng::sdl
