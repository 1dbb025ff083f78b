#pragma once
// Text for the SDL renderer: DejaVu fonts through SDL2_ttf, one white texture per line, size and
// font (colour comes from the vertices), kept while in use.

#include "engine/core/math.h"
#include "engine/render/font_description.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

class SdlText {
 public:
  // Fonts come from `dataFontDir` when it holds them, else from the system (font_files.h).
  explicit SdlText(SDL_Renderer* renderer, std::string dataFontDir = {});
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool ready() const { return ready_; }

  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line
    int width = 0;
    int height = 0;
  };
  // The rendered line at that pixel size (rounded to whole pixels).
  Line line(std::string_view font, float pixelSize, std::string_view text);
  Vec2 measure(std::string_view font, float pixelSize, std::string_view text);
  float lineSkip(std::string_view font, float pixelSize);
  // Drops lines not used for a while; call once a frame.
  void endFrame();

 private:
  TTF_Font* font(std::string_view name, int pixelSize);
  // The font's file and symbols, found (and any problem logged) on first use.
  struct KnownFont {
    std::string path;  // "" when none
    FontDescription description;
  };
  const KnownFont& known(std::string_view name);

  SDL_Renderer* renderer_;
  std::string dataFontDir_;
  bool ready_ = false;
  std::uint64_t frame_ = 0;
  std::map<std::tuple<std::string, int>, TTF_Font*, std::less<>> fonts_;
  struct CachedLine {
    Line line;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, std::string>, CachedLine, std::less<>> lines_;
  // Widths measured (shaping a line is dear, and layout measures every line every frame).
  struct CachedWidth {
    int width = 0;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, std::string>, CachedWidth, std::less<>> widths_;
  std::map<std::string, KnownFont, std::less<>> known_;  // by font name
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace eng::sdl
