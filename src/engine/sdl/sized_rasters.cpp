#include "engine/sdl/sized_rasters.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace eng::sdl {

namespace {
// The value of attribute `name` in an element's text, if it has one.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const char before = at > 0 ? tag[at - 1] : ' ';
    std::size_t eq = at + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (!(before == ' ' || before == '\n' || before == '\t') || eq >= tag.size() || tag[eq] != '=') continue;
    std::size_t q = eq + 1;
    while (q < tag.size() && tag[q] == ' ') ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
    const std::size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(q + 1, end - q - 1));
  }
  return std::nullopt;
}

// The image drawn into exactly w x h, stretched on either axis as the quad stretches it: the
// root element sized w x h with its view box filled (the loader itself only scales uniformly).
// Empty when the root element is not one this can restate.
std::string stretchedTo(const std::string& svg, int w, int h) {
  const std::size_t open = svg.find("<svg");
  const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return {};
  const std::string_view tag(svg.data() + open, close - open);
  std::string viewBox = attribute(tag, "viewBox").value_or("");
  if (viewBox.empty()) {
    // Without a view box the width and height are the user space; they must be plain numbers.
    const auto width = attribute(tag, "width"), height = attribute(tag, "height");
    char* endW = nullptr;
    char* endH = nullptr;
    if (!width || !height) return {};
    const double vw = std::strtod(width->c_str(), &endW), vh = std::strtod(height->c_str(), &endH);
    if (!(vw > 0 && vh > 0) || (*endW && std::strcmp(endW, "px") != 0) || (*endH && std::strcmp(endH, "px") != 0))
      return {};
    viewBox = fmt::format("0 0 {} {}", vw, vh);
  }
  // The root element again, without the attributes restated here.
  std::string root = "<svg";
  std::size_t pos = 4;
  while (pos < tag.size()) {
    std::size_t start = tag.find_first_not_of(" \t\r\n", pos);
    if (start == std::string_view::npos) break;
    std::size_t eq = tag.find('=', start);
    if (eq == std::string_view::npos) {
      root.append(" ").append(tag.substr(start));  // a closing '/' and the like
      break;
    }
    std::size_t q = tag.find_first_of("\"'", eq);
    std::size_t end = q == std::string_view::npos ? q : tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return {};
    std::string_view name = tag.substr(start, eq - start);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    if (name != "width" && name != "height" && name != "viewBox" && name != "preserveAspectRatio")
      root.append(" ").append(tag.substr(start, end + 1 - start));
    pos = end + 1;
  }
  root += fmt::format(" width=\"{}\" height=\"{}\" viewBox=\"{}\" preserveAspectRatio=\"none\"", w, h, viewBox);
  return svg.substr(0, open) + root + svg.substr(close);
}

// Runs on a worker: nanosvg and surfaces need no renderer, only the texture upload does.
std::unique_ptr<SizedRasters::Raster> rasterise(const std::string& original, int w, int h, bool flipX, bool flipY) {
  const std::string svg = stretchedTo(original, w, h);
  if (svg.empty()) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s || (s->w != w || s->h != h)) {
    SDL_FreeSurface(s);
    return {};  // a copy 1:1 needs exactly the asked size
  }
  auto* px = static_cast<Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  if (flipX)
    for (int y = 0; y < h; ++y) std::reverse(px + y * stride, px + y * stride + w);
  if (flipY)
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + w, px + (h - 1 - y) * stride);
  auto raster = std::make_unique<SizedRasters::Raster>(SpanRaster(px, w, h, s->pitch));
  SDL_FreeSurface(s);
  return raster;
}
}  // namespace

SizedRasters::Raster::Raster(SpanRaster spans) : spans_(std::move(spans)) {
  static std::atomic<std::uint64_t> made{0};  // rasters are made on worker threads
  serial_ = ++made;
}

SizedRasters::Raster::~Raster() { SDL_FreeSurface(surface_); }

SDL_Surface* SizedRasters::Raster::surface() {
  if (surface_) return surface_;
  surface_ = spans_.toSurface();
  if (surface_) {
    // Encoded on its first blit, for the target's format.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface_, 1);
  }
  return surface_;
}

SizedRasters::~SizedRasters() { finishPending(); }

SizedRasters::Raster* SizedRasters::find(const Key& key, const std::string& svg, std::uint64_t frame) {
  Entry& e = entries_[key];
  if (e.lastWanted + 1 < frame || e.firstWanted == 0) e.firstWanted = frame;
  e.lastWanted = frame;
  if (e.raster) return e.raster.get();
  if (!e.failed && !e.pending.valid() && pending_ < kMaxPending && frame - e.firstWanted + 1 >= kSteadyFrames) {
    e.pending = std::async(std::launch::async, rasterise, std::string(svg), key.width, key.height, key.flipX, key.flipY);
    ++pending_;
  }
  return nullptr;
}

void SizedRasters::takeIn(const Key& key, Entry& e) {
  e.raster = e.pending.get();
  --pending_;
  if (!e.raster) {
    e.failed = true;
    Log::developer("SizedRasters: no raster of {} at {}x{}; it stays stretched", key.path, key.width, key.height);
  }
}

void SizedRasters::collect(std::uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (e.pending.valid() && e.pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      takeIn(it->first, e);
    if (!e.pending.valid() && frame - e.lastWanted > kKeepFrames) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SizedRasters::finishPending() {
  for (auto& [key, e] : entries_)
    if (e.pending.valid()) takeIn(key, e);
}

std::size_t SizedRasters::readyCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.raster != nullptr; }));
}

}  // namespace eng::sdl
