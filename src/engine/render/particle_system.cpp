/*
 * Spawns, moves and draws an emitter's particles, and reads its ranges, bursts and curve keys from
 * JSON. Each simulate() moves the live particles first, then advances the emitter's clock and
 * spawns what the rate and the bursts owe for that step. bounds() and draw() read the same
 * particles through the size and colour curves, and must agree on space and scale. Particles are
 * stored in world space or in the emitter's own, as worldSpace says, and the local ones pass
 * through the transform only when read.
 */
#include "engine/render/particle_system.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Loops a frame may complete; the bursts of any more are skipped, not queued.
constexpr int kMaxCyclesPerFrame = 4;
}  // namespace


// A single number becomes a range with equal ends, so 2 gives {2, 2} and each draw from it is 2.
bool FieldTraits<FloatRange>::load(const nlohmann::json& j, FloatRange& out, LoadContext& ctx) {
  if (j.is_number()) {
    out = {j.get<float>(), j.get<float>()};
    return true;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  ctx.error("expected a number or [min, max]");
  return false;
}

// The object form may leave out "time", which is then 0; the count must be an integer in both
// forms.
bool FieldTraits<ParticleBurst>::load(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
  if (j.is_object() && j.contains("count") && j["count"].is_number_integer()) {
    out.count = j["count"].get<int>();
    out.time = j.value("time", 0.0f);
    return true;
  }
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number_integer()) {
    out = {j[0].get<float>(), j[1].get<int>()};
    return true;
  }
  ctx.error("a burst is {\"time\": seconds, \"count\": n} or [time, count]");
  return false;
}

bool FieldTraits<FloatKey>::load(const nlohmann::json& j, FloatKey& out, LoadContext& ctx) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  ctx.error("a key is [t, value] with t in 0..1");
  return false;
}

bool FieldTraits<ColorKey>::load(const nlohmann::json& j, ColorKey& out, LoadContext& ctx) {
  if (j.is_array() && j.size() == 2 && j[0].is_number()) {
    out.t = j[0].get<float>();
    return FieldTraits<Color>::load(j[1], out.value, ctx);
  }
  ctx.error("a colour key is [t, colour] with t in 0..1");
  return false;
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::declareFields(FieldList& f) {
  Super::declareFields(f);
  // The key "rotation" fills startRotation; the other keys match their members' names.
  f.add("duration", &ParticleSystem::duration)
      .add("looping", &ParticleSystem::looping)
      .add("playOnAwake", &ParticleSystem::playOnAwake)
      .add("rate", &ParticleSystem::rate)
      .add("bursts", &ParticleSystem::bursts)
      .add("lifetime", &ParticleSystem::lifetime)
      .add("speed", &ParticleSystem::speed)
      .add("size", &ParticleSystem::size)
      .add("sizeOverLife", &ParticleSystem::sizeOverLife)
      .add("color", &ParticleSystem::color)
      .add("colorOverLife", &ParticleSystem::colorOverLife)
      .add("gravity", &ParticleSystem::gravity)
      .add("spread", &ParticleSystem::spread)
      .add("radius", &ParticleSystem::radius)
      .add("rotation", &ParticleSystem::startRotation)
      .add("spin", &ParticleSystem::spin)
      .add("sprite", &ParticleSystem::sprite)
      .add("worldSpace", &ParticleSystem::worldSpace)
      .add("maxParticles", &ParticleSystem::maxParticles)
      .add("unscaledTime", &ParticleSystem::unscaledTime)
      .add("seed", &ParticleSystem::seed);
}

void ParticleSystem::onRendererCreate() {
  if (RenderSystem* rs = renderSystem()) rs->addParticles(*this, slot_);
}

void ParticleSystem::onRendererDestroy() {
  if (RenderSystem* rs = renderSystem()) rs->removeParticles(*this, slot_);
}

// An emitter still playing when it is enabled again goes on from where it was; one that was
// stopped or has finished starts over.
void ParticleSystem::onRendererEnable() {
  if (playOnAwake && !playing_) play();
}

// Seeding waits for the first draw, so that a seed loaded from data counts; changing it after that
// has no effect. The result can be exactly 1, as the cast to float rounds the highest draws up.
float ParticleSystem::random01() {
  if (!rngSeeded_) {
    rngSeeded_ = true;
    rng_.seed(seed != 0 ? static_cast<std::uint32_t>(seed)
                        : static_cast<std::uint32_t>(lifecycle().serial * 2654435761u + 17u));
  }
  return static_cast<float>(static_cast<double>(rng_()) / 4294967296.0);
}

// Resumes a paused cycle without rewinding and leaves an emitting one alone. Otherwise, as after
// stop() or once a one-shot has passed its duration, the cycle starts from 0. Live particles are
// kept in each case.
void ParticleSystem::play() {
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_ && isEmitting()) return;
  playing_ = true;
  rewind();
}

// Lifting the pause matters even here: simulate() does nothing while paused, so the remaining
// particles would hang in place instead of running out.
void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  paused_ = false;
  if (clearParticles) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  return playing_ && !paused_ && emission_ && (looping || time_ < duration);
}

void ParticleSystem::emit(int count) { spawn(count); }

// Particles beyond maxParticles are dropped, not owed for later. With a fixed seed the order of
// the random draws below decides the outcome, so reordering them changes how a seeded effect
// looks.
void ParticleSystem::spawn(int count) {
  const Transform& t = transform();
  const Vec3 origin = worldSpace ? t.position() : Vec3{};
  const float baseAngle = worldSpace ? t.eulerAngles().z : 0.0f;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The spread is centred on the base angle: with spread 90, a draw of 0.25 gives -22.5 degrees
    // from it.
    float angle = (baseAngle + (random01() - 0.5f) * spread) * kDeg2Rad;
    Vec3 dir{std::cos(angle), std::sin(angle), 0};
    // The square root spreads the points evenly over the disc: a quarter of the draws fall within
    // half the radius, which is a quarter of the area.
    float r = radius > 0 ? radius * std::sqrt(random01()) : 0.0f;
    float ra = random01() * 2 * kPi;
    p.position = origin + Vec3{r * std::cos(ra), r * std::sin(ra), 0};
    p.velocity = dir * random(speed);
    // The floor keeps age / lifetime from dividing by zero in bounds() and draw().
    p.lifetime = std::max(1e-3f, random(lifetime));
    p.size = random(size);
    p.rotation = random(startRotation);
    p.spin = random(spin);
    particles_.push_back(p);
  }
}

// Bursts are listed in time order; each fires once a cycle.
void ParticleSystem::fireBursts(float upTo) {
  while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= upTo) spawn(bursts[nextBurst_++].count);
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || dt <= 0) return;
  const Vec3 g{gravity.x, gravity.y, 0};
  for (Particle& p : particles_) {
    // Velocity changes before position: from rest, gravity -10 and dt 0.1 give a speed of -1 and a
    // move of -0.1.
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!isEmitting()) {
    // A finished one-shot stops playing once its last particle is gone.
    if (playing_ && !looping && time_ >= duration && particles_.empty()) playing_ = false;
    return;
  }
  const float from = time_;
  time_ += dt;
  float emitTime = dt;
  // A one-shot that ends within this step emits only for the part inside: duration 5, from 4.9 and
  // dt 0.3 leave 0.1 s.
  if (!looping && time_ > duration) emitTime = std::max(0.0f, duration - from);
  emitCarry_ += rate * emitTime;
  // Frame times do not add up exactly: 10 a second for half a second is 5, not 4.9999.
  int n = static_cast<int>(emitCarry_ + 1e-3f);
  // The fraction is carried over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
  // spawns one and keeps 0.12. The tolerance above can round up past the carry, hence the clamp at
  // 0.
  emitCarry_ = std::max(0.0f, emitCarry_ - static_cast<float>(n));
  spawn(n);
  if (looping && duration > 0) {
    // Bounded: a huge frame time would never subtract down (1e9 - 0.5 is 1e9 in a float).
    for (int cycle = 0; time_ >= duration && cycle < kMaxCyclesPerFrame; ++cycle) {
      // The old cycle's remaining bursts go out before the clock wraps. With duration 2, a step
      // from 1.9 to 2.2 fires those up to 2, wraps to 0.2, and the last call below fires the new
      // cycle's bursts up to 0.2.
      fireBursts(duration);
      time_ -= duration;
      nextBurst_ = 0;
    }
    if (time_ >= duration) time_ = std::fmod(time_, duration);
  }
  fireBursts(time_);
}

// Linear between keys and flat outside them; the keys must be in rising t. Keys [0, 1] and [1, 0]
// give 0.75 at t 0.25. Two keys at the same t make a step, with the earlier value holding at t
// itself.
float ParticleSystem::sizeFactorAt(float t) const {
  if (sizeOverLife.empty()) return 1;
  if (t <= sizeOverLife.front().t) return sizeOverLife.front().value;
  for (std::size_t i = 1; i < sizeOverLife.size(); ++i)
    if (t <= sizeOverLife[i].t) {
      const FloatKey &a = sizeOverLife[i - 1], &b = sizeOverLife[i];
      float span = b.t - a.t;
      return span > 0 ? lerp(a.value, b.value, (t - a.t) / span) : b.value;
    }
  return sizeOverLife.back().value;
}

Color ParticleSystem::colorAt(float t) const {
  if (colorOverLife.empty()) return Color::white();
  if (t <= colorOverLife.front().t) return colorOverLife.front().value;
  for (std::size_t i = 1; i < colorOverLife.size(); ++i)
    if (t <= colorOverLife[i].t) {
      const ColorKey &a = colorOverLife[i - 1], &b = colorOverLife[i];
      float span = b.t - a.t;
      return span > 0 ? Color::lerp(a.value, b.value, (t - a.t) / span) : b.value;
    }
  return colorOverLife.back().value;
}

Bounds ParticleSystem::bounds() const {
  const Affine m = transform().localToWorld();
  // With no particles the box is a point at the emitter.
  if (particles_.empty()) return {m.t, {0, 0, 0}};
  float scale = worldSpace ? 1.0f : std::fabs(transform().lossyScale().x);
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const Particle& p : particles_) {
    Vec3 c = worldSpace ? p.position : m.apply(p.position);
    // 1.4143 is just over the square root of 2, so h reaches the corners of a turned square: size
    // 2 at scale 1 gives 1.4143.
    float h = 0.5f * p.size * sizeFactorAt(p.age / p.lifetime) * scale * 1.4143f;  // room for any rotation
    lo = {std::min(lo.x, c.x - h), std::min(lo.y, c.y - h), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x + h), std::max(hi.y, c.y + h), std::max(hi.z, c.z)};
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void ParticleSystem::draw(DrawContext& ctx) const {
  // The image is settled at the first draw and kept; the members are mutable because draw() is
  // const.
  if (!drawSpriteResolved_) {
    drawSpriteResolved_ = true;
    drawSprite_ = sprite ? sprite : SpriteRef::named("particle_dot");
  }
  const Affine m = transform().localToWorld();
  const float scale = worldSpace ? 1.0f : std::fabs(transform().lossyScale().x);
  const float angleOffset = worldSpace ? 0.0f : transform().eulerAngles().z;
  const Color tint = Color::multiply(color, material_.color());
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float s = p.size * sizeFactorAt(life) * scale;
    Color c = Color::multiply(tint, colorAt(life));
    if (s <= 0 || c.a <= 0) continue;
    Vec3 centre = worldSpace ? p.position : m.apply(p.position);
    Affine q = Affine::trs(centre, {0, 0, p.rotation + angleOffset}, {s, s, 1});
    if (drawSprite_)
      emitSpriteQuad(ctx, *drawSprite_, q, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, c, material_.blend);
    else
      emitFlatQuad(ctx, q, {-0.5f, -0.5f}, {0.5f, 0.5f}, c, material_.blend);
  }
}

}  // namespace eng
