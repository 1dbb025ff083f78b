/*
 * Turns lines of text into white SDL textures and measures them, caching both results by font
 * name, whole pixel size and text. Drawing and measuring share one path: known() finds the font's
 * file, font() opens it at a size, and the font description's apply() rewrites the text before
 * SDL_ttf sees it, so both work on the same string. endFrame() advances the counter that stamps
 * cache entries and drops stale ones, while opened fonts stay until destruction.
 */
#include "engine/sdl/sdl_text.h"

#include "engine/core/log.h"
#include "engine/sdl/font_files.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr std::uint64_t kKeepTextFrames = 120;
// Rounds to the nearest whole size, then clamps: 13.4 gives 13, 0.3 gives 1 and 900 gives 512. The
// lower bound also keeps later divisions by this size away from zero.
int pixelSizeOf(float px) { return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPixelSize); }
}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string dataFontDir)
    : renderer_(renderer), dataFontDir_(std::move(dataFontDir)) {
  // SDL_ttf counts its users, so every text module starts and stops it once.
  if (TTF_Init() != 0) {
    Log::error("SdlText: SDL_ttf failed to start: {}; no text is drawn", TTF_GetError());
    return;
  }
  ready_ = true;
}

// The renderer must outlive this object, since destroying a renderer frees its textures too. Fonts
// are closed before TTF_Quit, which shuts down the library they belong to.
SdlText::~SdlText() {
  for (auto& [key, cached] : lines_)
    if (cached.line.texture) SDL_DestroyTexture(cached.line.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

const SdlText::KnownFont& SdlText::known(std::string_view name) {
  auto it = known_.find(name);
  if (it != known_.end()) return it->second;
  FontFile file = findFontFile(name, dataFontDir_);
  if (!file.problem.empty()) Log::error("SdlText: font \"{}\": {}; drawn without its symbols", name, file.problem);
  if (file.path.empty())
    Log::error("SdlText: no font \"{}\" and no substitute on this system; install fonts-dejavu-core", name);
  else if (!file.exact)
    Log::warning("SdlText: no font \"{}\"; using {}", name, file.path);
  // A name without a file is stored as well, with an empty path, so its problem is logged once.
  // Map nodes don't move, so returned references survive later insertions.
  return known_.emplace(std::string(name), KnownFont{file.path, std::move(file.description)}).first->second;
}

TTF_Font* SdlText::font(std::string_view name, int pixelSize) {
  if (auto it = fonts_.find(std::make_tuple(name, pixelSize)); it != fonts_.end()) return it->second;
  const std::string& path = known(name).path;
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && !path.empty() && !warned_.count(path)) {
    warned_[path] = true;
    Log::error("SdlText: cannot open {}: {}", path, TTF_GetError());
  }
  // A null is kept too, so a font that failed to open is not tried again every frame.
  fonts_[std::make_tuple(std::string(name), pixelSize)] = f;
  return f;
}

// The cache keeps ownership of the returned texture: callers must not destroy it or hold it across
// endFrame(), which may drop it.
SdlText::Line SdlText::line(std::string_view fontName, float pixelSize, std::string_view text) {
  if (!ready_ || text.empty()) return {};
  const int px = pixelSizeOf(pixelSize);
  // Looked up without copying the strings: every line on screen, every frame.
  if (auto it = lines_.find(std::make_tuple(fontName, px, text)); it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line;
  }
  Line l;
  if (TTF_Font* f = font(fontName, px)) {
    const std::string s = known(fontName).description.apply(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      l.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      l.width = surface->w;
      l.height = surface->h;
      SDL_FreeSurface(surface);
      if (l.texture) SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    }
  }
  lines_[std::make_tuple(std::string(fontName), px, std::string(text))] = {l, frame_};
  return l;
}

Vec2 SdlText::measure(std::string_view fontName, float pixelSize, std::string_view text) {
  const int px = pixelSizeOf(pixelSize);
  TTF_Font* f = ready_ ? font(fontName, px) : nullptr;
  // Without a font the size is estimated from bytes, not characters: 10 bytes at size 20 give 120
  // by 23.28.
  if (!f) return {static_cast<float>(text.size()) * 0.6f * pixelSize, 1.164f * pixelSize};
  auto it = widths_.find(std::make_tuple(fontName, px, text));
  if (it == widths_.end()) {
    int w = 0, h = 0;
    const std::string s = known(fontName).description.apply(text);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    it = widths_.emplace(std::make_tuple(std::string(fontName), px, std::string(text)), CachedWidth{w, frame_}).first;
  }
  it->second.lastUsed = frame_;
  const int w = it->second.width;
  // Measured at whole pixel sizes; scale back to the size asked for.
  float k = pixelSize / static_cast<float>(px);
  // Asked for 13.4, a line is measured at 13, so a width of 130 becomes 134.
  return {static_cast<float>(w) * k, static_cast<float>(TTF_FontLineSkip(f)) * k};
}

float SdlText::lineSkip(std::string_view fontName, float pixelSize) {
  const int px = pixelSizeOf(pixelSize);
  TTF_Font* f = ready_ ? font(fontName, px) : nullptr;
  if (!f) return 1.164f * pixelSize;
  return static_cast<float>(TTF_FontLineSkip(f)) * pixelSize / static_cast<float>(px);
}

void SdlText::endFrame() {
  ++frame_;
  // A walk over every cached line: twice a second is soon enough.
  if (frame_ % 30 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used in frame 10 survives the sweep at 120 (age 110) and goes at 150 (age 140).
    if (frame_ - it->second.lastUsed > kKeepTextFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(widths_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepTextFrames; });
}

}  // namespace eng::sdl
