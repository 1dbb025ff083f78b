#include "engine/sdl/still_backdrop.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng::sdl {

namespace {
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

bool LeadDraw::operator==(const LeadDraw& o) const {
  return serial == o.serial && sameRect(src, o.src) && sameRect(dst, o.dst) && sameRect(clip, o.clip) &&
         color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
         mode == o.mode && paintsAll == o.paintsAll;
}

StillBackdrop::StillBackdrop(std::function<void(const LeadDraw&)> draw, std::function<void()> settle)
    : draw_(std::move(draw)), settle_(std::move(settle)) {}

void StillBackdrop::begin(SDL_Surface* target) {
  target_ = target && target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target) ? target : nullptr;
  // A new window surface (a resize) holds none of the kept picture.
  if (!target_ || target_->w != w_ || target_->h != h_ || target_->pitch != pitch_ ||
      target_->format->format != format_)
    drop();
  leading_ = target_ != nullptr;
  matching_ = leading_ && !kept_.empty();
  lead_.clear();
  held_.clear();
}

void StillBackdrop::add(const LeadDraw& d) {
  if (!leading_) return draw_(d);
  const std::size_t i = lead_.size();
  if (i == 0 && !d.paintsAll) {
    // Drawn over whatever the last frame left: nothing of it can be kept.
    end();
    return draw_(d);
  }
  lead_.push_back(d);
  held_.push_back(i < last_.size() && d == last_[i] ? lastHeld_[i] + 1 : 0);
  if (matching_) {
    if (i < kept_.size() && d == kept_[i]) {
      if (i + 1 == kept_.size()) restore();
      return;
    }
    // Changed: the picture is no use any more, and what it stood for is drawn after all.
    drop();
    replay(0, i);
  }
  // The target holds the draws before this one: keep that if they have all held still long
  // enough and this one has not.
  if (held_[i] < kStillFrames && i > std::max<std::size_t>(kept_.size(), 1) &&
      std::all_of(held_.begin(), held_.end() - 1, [](int n) { return n >= kStillFrames; }))
    keep(i);
  draw_(d);
}

void StillBackdrop::end() {
  if (!leading_) return;
  if (matching_) {
    // The lead stopped short of the kept picture.
    drop();
    replay(0, lead_.size());
  } else if (lead_.size() > std::max<std::size_t>(kept_.size(), 1) &&
             std::all_of(held_.begin(), held_.end(), [](int n) { return n >= kStillFrames; })) {
    keep(lead_.size());
  }
  leading_ = false;
  std::swap(last_, lead_);
  std::swap(lastHeld_, held_);
}

void StillBackdrop::keep(std::size_t count) {
  settle_();
  w_ = target_->w;
  h_ = target_->h;
  pitch_ = target_->pitch;
  format_ = target_->format->format;
  pixels_.resize(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(h_));
  std::memcpy(pixels_.data(), target_->pixels, pixels_.size());
  kept_.assign(lead_.begin(), lead_.begin() + static_cast<std::ptrdiff_t>(count));
}

void StillBackdrop::restore() {
  settle_();
  std::memcpy(target_->pixels, pixels_.data(), pixels_.size());
  matching_ = false;
}

void StillBackdrop::drop() {
  kept_.clear();
  matching_ = false;
}

void StillBackdrop::replay(std::size_t from, std::size_t to) {
  for (std::size_t j = from; j < to; ++j) draw_(lead_[j]);
}

}  // namespace eng::sdl
