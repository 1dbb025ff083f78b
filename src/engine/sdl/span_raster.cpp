/*
 * Splits an image once into runs of non-clear pixels, row by row, then draws those runs into
 * 32-bit surfaces as often as needed. The constructor copies the pixels and builds the tables that
 * blit() and toSurface() walk: rows_ gives a row's range in runs_, and a run's first points into
 * pixels_. After clipping, blit() hands each run to the tint code, a plain copy or the see-through
 * blend. That blend goes through the blendRun pointer, set at start-up from what the processor
 * supports and changed by blendWithAvx2().
 */
#include "engine/sdl/span_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace eng::sdl {

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;

// (d * (256 - a) + s * a) >> 8 never leaves 16 bits, so it is the same sum whether done packed
// (as SDL does) or channel by channel.
std::uint32_t blendOne(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t a = s >> 24;
  std::uint32_t rb = d & 0xFF00FFu, g = d & 0xFF00u;
  // Red and blue share one word. A difference below zero wraps, but adding d back and masking
  // cancels it, because each channel's full sum stays within 0 to 65535. With d 100, s 200 and a
  // 128: 100 + (100 * 128 >> 8) = 150.
  rb = (rb + ((((s & 0xFF00FFu) - rb) * a) >> 8)) & 0xFF00FFu;
  g = (g + ((((s & 0xFF00u) - g) * a) >> 8)) & 0xFF00u;
  return rb | g | kOpaque;
}
}  // namespace

namespace {
// Handles any n: whole groups of four go through SSE2 where it is compiled in, and the scalar loop
// takes the rest, or everything.
void blendRunSse2(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each channel widened to 16 bits.
  const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    // Each pixel's alpha in all four of its lanes.
    const __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
    const __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
    // The sum can reach 255 * 256 = 65280, which fits a lane only as an unsigned number, so the
    // shift must be the logical one.
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(dLo, _mm_sub_epi16(k256, aLo)), _mm_mullo_epi16(sLo, aLo)), 8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(dHi, _mm_sub_epi16(k256, aHi)), _mm_mullo_epi16(sHi, aHi)), 8);
    // The alpha lanes were blended along with the colours, so their result is overwritten with 255
    // here.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i) dst[i] = blendOne(dst[i], src[i]);
}

#if defined(__x86_64__) || defined(__i386__)
#define STARLANE_AVX2_BLEND 1
// Eight pixels at a time: the same sums as blendRunSse2, in each 128-bit half of the register.
__attribute__((target("avx2"))) void blendRunAvx2(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256(), k256 = _mm256_set1_epi16(256);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  // Unpacking and packing both work within each 128-bit half, so the pixels come back in their
  // original order with no extra permute.
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
    const __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF);
    const __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF);
    const __m256i lo = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(dLo, _mm256_sub_epi16(k256, aLo)), _mm256_mullo_epi16(sLo, aLo)), 8);
    const __m256i hi = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(dHi, _mm256_sub_epi16(k256, aHi)), _mm256_mullo_epi16(sHi, aHi)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  // Up to seven pixels are left. For n = 15, eight are done above, four in the SSE2 loop and three
  // one by one.
  blendRunSse2(dst + i, src + i, n - i);
}

// Must be true before blendRunAvx2 is called: that function alone is compiled for AVX2, and its
// instructions fault on a processor without it.
bool cpuRunsAvx2() {
  // The check also runs while globals are being initialised, when the compiler's processor data
  // may not be filled in yet.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
bool cpuRunsAvx2() { return false; }
#endif

// SDL's modulated blits: each colour times its modulation / 255, alpha likewise, colours then
// times that alpha / 255, and d = s + (255 - a) * d / 255 (or d + s, at most 255, added), every
// division rounded down. x / 255 for x up to 255 * 255 is (x + 1 + (x >> 8)) >> 8.
unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// The reference sums for one pixel, also used for the tails of tintRun. Source alpha 128 faded by
// 128 gives sA = 64; a colour of 200 becomes 50, and over a 100 beneath it the result is 50 + 191
// * 100 / 255 = 124.
void tintRunScalar(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanTint& t, bool keepAlpha) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const unsigned sA = div255((s >> 24) * t.a);
    const unsigned sR = div255(div255(((s >> 16) & 255u) * t.r) * sA);
    const unsigned sG = div255(div255(((s >> 8) & 255u) * t.g) * sA);
    const unsigned sB = div255(div255((s & 255u) * t.b) * sA);
    unsigned dR = (d >> 16) & 255u, dG = (d >> 8) & 255u, dB = d & 255u, dA = d >> 24;
    if (t.add) {
      dR = std::min(255u, sR + dR), dG = std::min(255u, sG + dG), dB = std::min(255u, sB + dB);
    } else {
      // No upper limit is needed: the source part is at most sA and the rest at most 255 - sA.
      // Adding has no such bound, hence its min.
      dR = sR + div255((255 - sA) * dR), dG = sG + div255((255 - sA) * dG), dB = sB + div255((255 - sA) * dB);
      // Only the blended case changes the target's alpha; adding leaves dA as it was read.
      dA = sA + div255((255 - sA) * dA);
    }
    dst[i] = (keepAlpha ? dA << 24 : kOpaque) | (dR << 16) | (dG << 8) | dB;
  }
}

#if defined(__SSE2__)
// Eight lanes of div255. At the largest product, 65025, the sum is 65025 + 1 + 254 = 65280, so it
// still fits 16 bits.
__m128i div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// opaqueRun promises that every source alpha is 255; the shortcut below relies on it and does not
// look at the pixels.
void tintRun(std::uint32_t* dst, const std::uint32_t* src, int n, const SpanTint& t, bool opaqueRun,
             bool keepAlpha) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
  const auto lane = [](unsigned v) { return static_cast<short>(v); };
  // _mm_set_epi16 takes the highest lane first, so this lines up with pixels whose bytes lie in
  // memory as B, G, R, A.
  const __m128i mod = _mm_set_epi16(lane(t.a), lane(t.r), lane(t.g), lane(t.b), lane(t.a), lane(t.r), lane(t.g),
                                    lane(t.b));
  // Adding is excluded because its result depends on the target even when the source is opaque.
  if (opaqueRun && t.a == 255 && !t.add) {
    // Opaque and unfaded, the sums come down to the modulated colour, whatever lies beneath.
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
      const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
  } else {
    // Selects lanes 3 and 7, the alphas of the two pixels.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // OR-ed into the result: zero leaves the computed alpha alone, kOpaque forces it to 255.
    const __m128i fourth = _mm_set1_epi32(keepAlpha ? 0 : static_cast<int>(kOpaque));
    // Two pixels, a channel in each 16-bit lane.
    const auto two = [&](__m128i s, __m128i d) {
      const __m128i s1 = div255x8(_mm_mullo_epi16(s, mod));
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s1, 0xFF), 0xFF);
      // The colours times the alpha; the alpha lane keeps the alpha.
      const __m128i s2 = _mm_or_si128(_mm_andnot_si128(alphaLane, div255x8(_mm_mullo_epi16(s1, a))),
                                      _mm_and_si128(alphaLane, s1));
      if (t.add)
        return _mm_or_si128(_mm_andnot_si128(alphaLane, _mm_min_epi16(_mm_add_epi16(s2, d), k255)),
                            _mm_and_si128(alphaLane, d));
      // The alpha lane of s2 holds a itself, so this one sum also yields the blended alpha, a +
      // (255 - a) * dA / 255.
      return _mm_add_epi16(s2, div255x8(_mm_mullo_epi16(_mm_sub_epi16(k255, a), d)));
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
      const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), fourth));
    }
  }
#endif
  // The scalar code rounds at the same steps as the lanes above, so a pixel's value does not
  // depend on where in the run it falls.
  tintRunScalar(dst + i, src + i, n - i, t, keepAlpha);
}

using BlendRun = void (*)(std::uint32_t*, const std::uint32_t*, int);
BlendRun widestBlend() {
#if defined(STARLANE_AVX2_BLEND)
  if (cpuRunsAvx2()) return blendRunAvx2;
#endif
  return blendRunSse2;
}
// Chosen once; blits run on the main thread only, and tests switch it between frames.
BlendRun blendRun = widestBlend();
}  // namespace

bool canBlendWithAvx2() { return cpuRunsAvx2(); }

// Switching on is a request: a processor without AVX2 still gets the four-pixel blend.
void blendWithAvx2(bool on) { blendRun = on ? widestBlend() : blendRunSse2; }

void blendSeeThroughRun(std::uint32_t* dst, const std::uint32_t* src, int n) { blendRun(dst, src, n); }

SpanRaster::SpanRaster(const std::uint32_t* pixels, int width, int height, int pitch)
    : width_(std::clamp(width, 0, 65535)), height_(std::max(0, height)) {
  // One entry more than there are rows, so the last row's end is found like any other's.
  rows_.reserve(static_cast<std::size_t>(height_) + 1);
  for (int y = 0; y < height_; ++y) {
    rows_.push_back(static_cast<std::uint32_t>(runs_.size()));
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * pitch);
    // For alphas 0, 255, 255, 128, 0, 64 this stores runs at x 1 (length 2, opaque), 3 and 5
    // (length 1 each), and four pixels in pixels_. The colour of a clear pixel is not kept.
    for (int x = 0; x < width_;) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      // Opaque pixels must not end up in a see-through run: the blend divides by 256, so white at
      // alpha 255 over black would give 254.
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < width_ && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      runs_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), opaque,
                       static_cast<std::uint32_t>(pixels_.size())});
      pixels_.insert(pixels_.end(), row + x, row + end);
      x = end;
    }
  }
  rows_.push_back(static_cast<std::uint32_t>(runs_.size()));
  // If each run spans the full width, no row can hold two, so as many runs as rows means every row
  // is covered. The size checks keep an empty image from passing.
  opaque_ = width_ > 0 && height_ > 0 && runs_.size() == static_cast<std::size_t>(height_) &&
            std::all_of(runs_.begin(), runs_.end(), [&](const Run& r) { return r.opaque && r.length == width_; });
  pixels_.shrink_to_fit();
  runs_.shrink_to_fit();
}

std::size_t SpanRaster::bytes() const {
  return pixels_.size() * sizeof(std::uint32_t) + runs_.size() * sizeof(Run) + rows_.size() * sizeof(std::uint32_t);
}

bool SpanRaster::canDrawInto(std::uint32_t sdlFormat) {
  // Both formats put the channels where the packed sums here expect them; only the fourth byte
  // differs in meaning.
  return sdlFormat == SDL_PIXELFORMAT_RGB888 || sdlFormat == SDL_PIXELFORMAT_ARGB8888;
}

void SpanRaster::blit(const SDL_Rect& src, int dstX, int dstY, SDL_Surface* target, const SDL_Rect& clip,
                      const SpanTint& tint) const {
  // The source part inside the image, then what of it lands inside the clip and the target.
  int sx0 = std::max(src.x, 0), sy0 = std::max(src.y, 0);
  int sx1 = std::min(src.x + src.w, width_), sy1 = std::min(src.y + src.h, height_);
  // Source columns cut off on the left move the target position right by as much, so the remaining
  // pixels stay in place.
  dstX += sx0 - src.x;
  dstY += sy0 - src.y;
  const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
  const int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
  if (dstX < cx0) sx0 += cx0 - dstX, dstX = cx0;
  if (dstY < cy0) sy0 += cy0 - dstY, dstY = cy0;
  // Needs the final sx0 and dstX. For a 100 wide part at dstX -10 and a clip from 0 to 80, sx0
  // becomes 10, dstX 0 and sx1 90.
  sx1 = std::min(sx1, sx0 + (cx1 - dstX));
  sy1 = std::min(sy1, sy0 + (cy1 - dstY));
  // Also catches an empty raster, whose rows_ may have no entries to index.
  if (sx0 >= sx1 || sy0 >= sy1) return;
  const int shift = dstX - sx0;  // target x of source x
  const bool plain = tint.plain();
  const bool keepAlpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = sy0; y < sy1; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(dstY + y - sy0) * target->pitch);
    const Run* r = runs_.data() + rows_[static_cast<std::size_t>(y)];
    const Run* end = runs_.data() + rows_[static_cast<std::size_t>(y) + 1];
    // Runs are in x order: skip those ending before the part, stop at the first past it.
    for (; r != end && r->x + r->length <= sx0; ++r) {
    }
    for (; r != end && r->x < sx1; ++r) {
      const int from = std::max<int>(r->x, sx0), to = std::min<int>(r->x + r->length, sx1);
      // A run cut on the left starts further into its pixels: with x 5, first 40 and from 10,
      // reading begins at index 45.
      const std::uint32_t* in = pixels_.data() + r->first + (from - r->x);
      // The tint is tested first, since even an opaque run cannot be copied as it stands once it
      // is coloured, faded or added.
      if (!plain) tintRun(out + from + shift, in, to - from, tint, r->opaque, keepAlpha);
      else if (r->opaque) std::memcpy(out + from + shift, in, static_cast<std::size_t>(to - from) * 4);
      else blendSeeThroughRun(out + from + shift, in, to - from);
    }
  }
}

SDL_Surface* SpanRaster::toSurface() const {
  // An empty image still gives a 1 x 1 clear surface, so null means only that SDL could not create
  // one.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width_, 1), std::max(height_, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto* base = static_cast<std::uint8_t*>(s->pixels);
  // The runs skip clear pixels, so the gaps between them must already be zero before the runs are
  // copied in.
  for (int y = 0; y < s->h; ++y) std::memset(base + static_cast<std::ptrdiff_t>(y) * s->pitch, 0, std::size_t(s->w) * 4);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (std::uint32_t i = rows_[static_cast<std::size_t>(y)]; i < rows_[static_cast<std::size_t>(y) + 1]; ++i)
      std::memcpy(row + runs_[i].x, pixels_.data() + runs_[i].first, std::size_t(runs_[i].length) * 4);
  }
  return s;
}

}  // namespace eng::sdl
