#pragma once
// SVG images rasterised at exactly the pixel size a quad is drawn at, for SDL's software renderer,
// which pays for every stretched pixel: copying an image at its own size is a plain blit, while
// stretching one filters every pixel on the way, and big layers (sky, nebulae, ground) are most
// of a frame. The rasters are runs of pixels (span_raster.h), drawn straight into the renderer's
// target: clear runs cost nothing, opaque runs are copied whole, see-through runs are blended.
//
// A size asked for on kSteadyFrames frames in a row is rasterised on a worker thread (at most
// kMaxPending at once, so a new scene never starts a crowd of threads) and handed out from the
// frame it is ready. Until then, and for sizes that change every frame (a pulsing sprite, a
// window being dragged larger), the caller draws its density texture stretched, as before.

#include "engine/sdl/span_raster.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Surface;

namespace eng::sdl {

class SizedRasters {
 public:
  static constexpr std::uint64_t kSteadyFrames = 8;
  static constexpr int kMaxPending = 2;
  // Unused this many frames, a raster gives its memory back.
  static constexpr std::uint64_t kKeepFrames = 300;

  struct Key {
    std::string path;
    int width = 0;
    int height = 0;
    bool flipX = false;  // the pixels stored mirrored, so the copy needs no flip
    bool flipY = false;
    auto operator<=>(const Key&) const = default;
  };

  SizedRasters() = default;
  ~SizedRasters();
  SizedRasters(const SizedRasters&) = delete;
  SizedRasters& operator=(const SizedRasters&) = delete;

  // A ready raster. Its surface, for blits the runs cannot do, is made on first use.
  class Raster {
   public:
    explicit Raster(SpanRaster spans);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    const SpanRaster& spans() const { return spans_; }
    // Never the same for two rasters of a process, so a raster is told apart from one made
    // later at the same address.
    std::uint64_t serial() const { return serial_; }
    // Blending, run-length encoded; owned by the raster; null if it cannot be made.
    SDL_Surface* surface();

   private:
    SpanRaster spans_;
    std::uint64_t serial_;
    SDL_Surface* surface_ = nullptr;
  };

  // The raster of `key` if it is ready (owned by this cache, valid until collect() drops it after
  // kKeepFrames unused), else null, and the wish is counted. `svg` is the image's text, copied
  // for the worker when it starts.
  Raster* find(const Key& key, const std::string& svg, std::uint64_t frame);
  // Once a frame: takes finished rasters in and drops the long unused.
  void collect(std::uint64_t frame);
  // Waits for every raster in flight and takes them in (tests; a frame must not wait).
  void finishPending();
  std::size_t readyCount() const;

 private:
  struct Entry {
    std::unique_ptr<Raster> raster;
    std::future<std::unique_ptr<Raster>> pending;
    std::uint64_t firstWanted = 0;  // start of the current run of frames asking for it
    std::uint64_t lastWanted = 0;
    bool failed = false;  // the image would not rasterise at this size: never asked again
  };
  void takeIn(const Key& key, Entry& e);

  std::map<Key, Entry> entries_;
  int pending_ = 0;
};

}  // namespace eng::sdl
