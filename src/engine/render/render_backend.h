#pragma once
// What turns a frame's draw list into pixels: the SDL renderer in the game, nothing in headless
// runs (the engine still culls, so visibility calls are the same either way).

#include "engine/core/math.h"

#include <string>
#include <string_view>

namespace eng {

class DrawList;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void draw(const DrawList& frame) = 0;
  // Writes what was last drawn as a PNG file.
  virtual bool saveScreenshot(const std::string& /*path*/) { return false; }
  // Size of one line of text in pixels; the default is the DejaVu fonts' average advance.
  virtual Vec2 measureLine(std::string_view font, float pixelSize, std::string_view line);
  // Distance between two baselines at lineSpacing 1.
  virtual float lineSkip(std::string_view font, float pixelSize);
};

}  // namespace eng
