// render_icon IN.svg OUT.png SIZE
// Renders the launcher icon at one size, the same rasteriser the game draws its sprites with.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 4 || std::from_chars(argv[3], argv[3] + std::strlen(argv[3]), size).ec != std::errc() || size < 1 ||
      size > 4096) {
    std::fprintf(stderr, "usage: render_icon IN.svg OUT.png SIZE (1 to 4096 pixels)\n");
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon) {
    std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  const bool ok = icon->w == size && icon->h == size && IMG_SavePNG(icon, argv[2]) == 0;
  if (!ok) std::fprintf(stderr, "render_icon: cannot write %s (%dx%d): %s\n", argv[2], icon->w, icon->h, SDL_GetError());
  SDL_FreeSurface(icon);
  return ok ? 0 : 1;
}
