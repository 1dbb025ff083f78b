/*
 * Finds image files by sprite name, checks and measures them, and hands out shared immutable
 * sprites. A load looks in the cache, then tries the file extensions, has the file checked,
 * applies the pivot table's entry and stores the result. One mutex guards the sprites, the missing
 * names and the pivot tables together. Only sizes are read here; no pixels are decoded. Sprites
 * cut from another at run time share its source but stay out of the cache.
 */
#include "engine/render/sprite.h"

#include "engine/core/engine.h"
#include "engine/core/file_io.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace eng {

namespace {

struct PivotEntry {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;  // by asset dir + name
  std::set<std::string, std::less<>> missing;
  std::map<std::string, std::map<std::string, PivotEntry, std::less<>>, std::less<>> tables;  // by asset dir
};

Cache& cache() {
  static Cache c;
  return c;
}

// Without a running engine the default folder is used, so sprites can be loaded before one exists.
std::string assetDir() {
  Engine* e = Engine::currentOrNull();
  return e ? e->config().assetDir : Engine::defaultAssetDir();
}

// "40", "40px", "40.5" -> 40.5; anything else (percentages, other units) -> 0.
float parseLength(const std::string& v) {
  char* end = nullptr;
  float f = std::strtof(v.c_str(), &end);
  if (end == v.c_str()) return 0;
  std::string unit(end);
  return unit.empty() || unit == "px" ? f : 0;
}

// The value of attribute `name` inside one tag's text, or "".
std::string attribute(const std::string& tag, const std::string& name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string::npos) {
    // The name must follow white space, so asking for width in <svg stroke-width="2" width="40">
    // passes over the first match, which follows a hyphen, and returns 40.
    bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    std::size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        char q = tag[p];
        std::size_t close = tag.find(q, p + 1);
        if (close != std::string::npos) return tag.substr(p + 1, close - p - 1);
      }
      return {};
    }
    // p is already past the matched name, so the search moves forward each time round.
    pos = p;
  }
  return {};
}

// Takes no lock itself: the caller must hold the cache's mutex. The returned reference stays valid
// while other folders are added, since map nodes do not move, but not past clearCache().
const std::map<std::string, PivotEntry, std::less<>>& pivotTable(const std::string& dir) {
  Cache& c = cache();
  auto it = c.tables.find(dir);
  if (it != c.tables.end()) return it->second;
  // The empty table goes in before the file is read, so a missing or broken file is tried once per
  // folder.
  auto& table = c.tables[dir];
  std::string path = (std::filesystem::path(dir) / "render/sprites.json").string();
  std::string text, problem;
  switch (readRegularFile(path, kMaxDataFileBytes, text, problem)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: return table;
    default:
      Log::error("{}: cannot be read: {}; sprites keep their centre pivots", path, problem);
      return table;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("expected an object of sprite names");
    for (auto e = j.begin(); e != j.end(); ++e) {
      PivotEntry entry;
      const auto& v = e.value();
      if (v.contains("pivot")) {
        const auto& p = v["pivot"];
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
          entry.pivot = {p[0].get<float>(), p[1].get<float>()};
        else
          Log::warning("{}: {}: 'pivot' must be [x, y] in 0..1", path, e.key());
      }
      if (v.contains("pixelsPerUnit") && v["pixelsPerUnit"].is_number() && v["pixelsPerUnit"].get<float>() > 0)
        entry.pixelsPerUnit = v["pixelsPerUnit"].get<float>();
      table[e.key()] = entry;
    }
  } catch (const std::exception& ex) {
    Log::error("{}: {}; sprites keep their centre pivots", path, ex.what());
    // Drops the entries read before the error, so a file counts whole or not at all.
    table.clear();
  }
  return table;
}

}  // namespace

bool Sprite::readImageSize(const std::string& path, float& width, float& height, bool& svg) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The size must be found in the first 4096 bytes, so an SVG whose opening tag ends later has no
  // size. The buffer is then cut to what was read, as short files do not fill it.
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  // A PNG has an 8-byte signature, then the header chunk's length and type, 4 bytes each, which
  // puts the width at byte 16 and the height at 20. Both are big-endian: 00 00 01 40 is 320.
  if (head.size() >= 24 && head.compare(0, 8, kPng, 8) == 0) {
    auto be32 = [&](std::size_t at) {
      return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
             (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    width = static_cast<float>(be32(16));
    height = static_cast<float>(be32(20));
    svg = false;
    return width > 0 && height > 0;
  }
  std::size_t open = head.find("<svg");
  if (open == std::string::npos) return false;
  std::size_t close = head.find('>', open);
  if (close == std::string::npos) return false;
  std::string tag = head.substr(open, close - open);
  float w = parseLength(attribute(tag, "width"));
  float h = parseLength(attribute(tag, "height"));
  std::string viewBox = attribute(tag, "viewBox");
  if (!viewBox.empty()) {
    float vb[4] = {0, 0, 0, 0};
    std::string s = viewBox;
    for (char& ch : s)
      if (ch == ',') ch = ' ';
    char* p = s.data();
    // Each strtof leaves p after the number it read. "0,0,40,24" has become "0 0 40 24" and gives
    // 40 x 24, whatever width and height say; with fewer than four numbers the rest are 0 and the
    // two attributes stand.
    for (float& v : vb) v = std::strtof(p, &p);
    // The viewBox is the image's own pixel grid: 100 of its units are one world unit.
    if (vb[2] > 0 && vb[3] > 0) {
      w = vb[2];
      h = vb[3];
    }
  }
  svg = true;
  width = w;
  height = h;
  return w > 0 && h > 0;
}

// Why the image file cannot be used, or "" (and its size filled in).
std::string Sprite::checkImageFile(const std::string& path, SpriteSource& src) {
  std::string text, error;
  if (readRegularFile(path, kMaxFileBytes, text, error) != ReadStatus::Ok)
    return error.empty() ? "it cannot be read" : error;
  if (!readImageSize(path, src.width, src.height, src.svg))
    return "it has no size (an SVG needs a viewBox or width and height)";
  // Written as a negation so that a NaN side, which fails every comparison, is refused as well.
  if (!(src.width <= kMaxImageSide && src.height <= kMaxImageSide))
    return fmt::format("it is {} x {} px, more than {} px a side", src.width, src.height, kMaxImageSide);
  // The rasteriser draws a cut-off file without a word; the closing tag shows it is whole.
  if (src.svg && text.find("</svg>") == std::string::npos) return "the SVG is cut short (no closing </svg>)";
  return {};
}

std::shared_ptr<const Sprite> Sprite::load(std::string_view name) {
  if (name.empty()) return nullptr;
  const std::string dir = assetDir();
  // The folder is part of the key, so the same name under two asset folders gives two sprites.
  const std::string key = dir + "|" + std::string(name);
  Cache& c = cache();
  // Held through the file reads too, so two threads asking for one name load it once and get the
  // same object.
  std::lock_guard lock(c.mutex);
  if (auto it = c.sprites.find(key); it != c.sprites.end()) return it->second;
  if (c.missing.count(key)) return nullptr;

  auto src = std::make_shared<SpriteSource>();
  src->name = std::string(name);
  bool found = false;
  // An SVG wins over a PNG of the same name. The loop ends at the first file that exists, so a
  // refused SVG gives the placeholder even with a good PNG beside it.
  for (const char* ext : {".svg", ".png"}) {
    std::string path = (std::filesystem::path(dir) / "sprites" / (std::string(name) + ext)).string();
    std::error_code ec;  // a name too long for a path is no sprite, not an exception
    if (!std::filesystem::exists(path, ec)) continue;
    found = true;
    src->path = path;
    if (std::string problem = checkImageFile(path, *src); !problem.empty()) {
      Log::error("Sprite: {} is refused: {}; drawing a placeholder instead", path, problem);
      src->placeholder = true;
      src->svg = false;
      // Overwrites whatever size the check filled in, say 5000 x 5000. At the default scale the 64
      // pixel box is 0.64 units wide.
      src->width = src->height = kPlaceholderSide;
    }
    break;
  }
  if (!found) {
    Log::error("Sprite: no sprite named \"{}\" in {}/sprites", name, dir);
    c.missing.insert(key);
    return nullptr;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->name_ = std::string(name);
  sprite->rect_ = {0, 0, src->width, src->height};
  const auto& table = pivotTable(dir);
  if (auto it = table.find(name); it != table.end()) {
    sprite->pivot_ = it->second.pivot;
    sprite->pixelsPerUnit_ = it->second.pixelsPerUnit;
  }
  sprite->source_ = std::move(src);
  // Placeholders are cached like good sprites, so a corrected file is picked up only after
  // clearCache().
  c.sprites[key] = sprite;
  return sprite;
}

// The rectangle is taken as given, without clipping to the image. Each call makes a new object, so
// two SpriteRefs to equal cuts compare unequal. A scale of zero or less falls back to the default
// because size() divides by it.
std::shared_ptr<const Sprite> Sprite::create(const Sprite& image, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  sprite->name_ = image.name_;
  sprite->source_ = image.source_;
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return sprite;
}

// Sprites still held elsewhere live on through their shared pointers, but loading the name again
// gives a different object.
void Sprite::clearCache() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.sprites.clear();
  c.missing.clear();
  c.tables.clear();
}

SpriteRef SpriteRef::named(std::string_view name) { return SpriteRef(Sprite::load(name)); }

bool FieldTraits<SpriteRef>::load(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = SpriteRef();
    return true;
  }
  if (!j.is_string()) {
    ctx.error("expected a sprite name or null");
    return false;
  }
  out = SpriteRef::named(j.get<std::string>());
  // Fails only when no sprite comes back, by which time out is already empty; a refused file still
  // passes, as its placeholder is a sprite.
  if (!out) {
    ctx.error("no sprite named \"" + j.get<std::string>() + "\"");
    return false;
  }
  return true;
}

}  // namespace eng
