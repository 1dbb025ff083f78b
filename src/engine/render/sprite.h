#pragma once
// Sprites: SVG (or PNG) images under assets/sprites/, named by file name without extension.
//
// A sprite is a rectangle of a source image with a pivot and a pixels-per-unit scale: a 40 x 24
// viewBox at 100 pixels per unit is 0.40 x 0.24 world units. The pivot is the viewBox centre
// unless assets/render/sprites.json gives one ({"health_bar_fill": {"pivot": [0, 0.5]}}, 0..1
// from the bottom-left). Images load once per process and are shared; the backend rasterises
// them at the density the screen needs.
//
// Scene files name sprites by asset name: "sprite": "ship_stand" (null for none).

#include "engine/core/fields.h"
#include "engine/core/math.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// An image file and its native size in pixels (the SVG viewBox).
struct SpriteSource {
  std::string path;
  std::string name;
  float width = 0;
  float height = 0;
  bool svg = true;
  // The file was refused (too large, cut short, no size): drawn as a checked box, not the image.
  bool placeholder = false;
};

class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;
  static constexpr float kPlaceholderSide = 64;

  const std::string& name() const { return name_; }
  const SpriteSource& source() const { return *source_; }
  const std::shared_ptr<const SpriteSource>& sourcePtr() const { return source_; }
  // The part of the source this sprite shows, in source pixels from its top-left corner.
  const Rect& rect() const { return rect_; }
  // 0..1 across the rectangle, from its bottom-left corner.
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }

  // Rasterised images never exceed this many pixels a side; a larger view box is refused.
  static constexpr float kMaxImageSide = 4096;
  // Image files larger than this are refused unread.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // The sprite of that asset name, loaded on first use; null (logged once) when there is none.
  // A file that is there but unusable (too large, cut short, without a size) is logged once, naming
  // the file, and gives a placeholder of kPlaceholderSide pixels that draws as a checked box.
  static std::shared_ptr<const Sprite> load(std::string_view name);
  // A sprite over part of another sprite's image, as code makes them at run time.
  static std::shared_ptr<const Sprite> create(const Sprite& image, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                              float pixelsPerUnit = kDefaultPixelsPerUnit);
  // Reads the native size of an image file; false when it is not an SVG or PNG it can size.
  static bool readImageSize(const std::string& path, float& width, float& height, bool& svg);
  // Forgets every loaded sprite and the pivot table (tests with their own asset folders).
  static void clearCache();

 private:
  static std::string checkImageFile(const std::string& path, SpriteSource& src);

  std::string name_;
  std::shared_ptr<const SpriteSource> source_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

// A sprite reference as components hold it.
class SpriteRef {
 public:
  SpriteRef() = default;
  SpriteRef(std::shared_ptr<const Sprite> s) : sprite_(std::move(s)) {}  // NOLINT: a loaded sprite is a reference
  // By asset name; empty for none.
  static SpriteRef named(std::string_view name);

  const Sprite* get() const { return sprite_.get(); }
  const Sprite* operator->() const { return sprite_.get(); }
  const Sprite& operator*() const { return *sprite_; }
  explicit operator bool() const { return sprite_ != nullptr; }
  bool operator==(const SpriteRef& o) const { return sprite_ == o.sprite_; }
  std::string name() const { return sprite_ ? sprite_->name() : std::string(); }

 private:
  std::shared_ptr<const Sprite> sprite_;
};

template <>
struct FieldTraits<SpriteRef> {
  static bool load(const nlohmann::json& j, SpriteRef& out, LoadContext& ctx);
};

}  // namespace eng
