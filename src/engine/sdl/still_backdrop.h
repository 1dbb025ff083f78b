#pragma once
// The picture left by a frame's first draws (the window's clear and the raster blits before
// anything else), kept while those draws stay the same frame after frame. A sky, a far planet
// and a haze that move a pixel every few seconds then cost one copy of the window instead of a
// copy and a blend of every layer. Draws are compared whole (raster, part, place, colour,
// blending, clip), so the kept picture is, to the bit, what drawing them again would give.
//
// A prefix is kept once each of its draws has held kStillFrames frames in a row, so layers that
// move every frame or two are never worth a copy of the window, and only when it is two draws or
// more: copying back a lone clear or sky costs what drawing it does. One picture is kept (a window's
// worth of memory); a draw that differs from it, or a lead that ends before it does, throws it
// away and everything is drawn again.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace eng::sdl {

// One of a frame's first draws: a clear of the whole window (serial 0, colour, paintsAll), a
// clipped fill of dst (serial 0) or a blit of the raster with that serial.
struct LeadDraw {
  std::uint64_t serial = 0;
  SDL_Rect src{}, dst{}, clip{};
  SDL_Color color{};
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  void* raster = nullptr;  // the drawer's, to draw it with; not compared
  // Paints every pixel of the target opaquely, so what was there before no longer matters.
  bool paintsAll = false;
  bool operator==(const LeadDraw& o) const;
};

class StillBackdrop {
 public:
  static constexpr int kStillFrames = 4;

  // Draws one for real into the target (the owner's drawing, set once).
  explicit StillBackdrop(std::function<void(const LeadDraw&)> draw, std::function<void()> settle);

  // A frame starts drawing into `target` (32 bits a pixel; null when there is none).
  void begin(SDL_Surface* target);
  // The next draw of the frame's lead: drawn now, later, or never when the kept picture holds it.
  void add(const LeadDraw& d);
  // The lead is over (something else is drawn next, or the frame ends): the target holds
  // everything added. Later adds in the frame are drawn at once.
  void end();

  // How many of the lead's draws the kept picture holds (0: none kept).
  std::size_t keptDraws() const { return kept_.size(); }

 private:
  void keep(std::size_t count);
  void restore();
  void drop();
  void replay(std::size_t from, std::size_t to);

  std::function<void(const LeadDraw&)> draw_;
  std::function<void()> settle_;  // whatever the owner has queued reaches the target
  SDL_Surface* target_ = nullptr;
  bool leading_ = false;
  bool matching_ = false;  // every draw so far is in the kept picture, none drawn yet
  std::vector<LeadDraw> lead_, last_;  // this frame's lead so far, and the last frame's
  std::vector<int> held_, lastHeld_;  // frames in a row each of them has been the same
  std::vector<LeadDraw> kept_;            // the draws the kept picture holds
  std::vector<std::uint8_t> pixels_;  // the kept picture, rows pitch_ apart
  int w_ = 0, h_ = 0, pitch_ = 0;
  std::uint32_t format_ = 0;
};

}  // namespace eng::sdl
