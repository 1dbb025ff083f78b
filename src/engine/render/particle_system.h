#pragma once
// A particle emitter whose look and rates are data (scene or template fields; a template is
// how one effect is shared). Particles are sprites (default "particle_dot").
//
// Fields: duration (s), looping, playOnAwake, rate (particles/s), bursts [{"time", "count"}],
// lifetime [min, max] (s), speed [min, max] (units/s), size [min, max] (units),
// sizeOverLife [[t, factor], ...], color, colorOverLife [[t, "#rrggbbaa"], ...], gravity [x, y]
// (units/s^2), spread (degrees around the emitter's +x; 360 = every way), radius (emission circle),
// rotation [min, max] and spin [min, max] (degrees, degrees/s), sprite, worldSpace, maxParticles,
// unscaledTime, seed.
//
// Each emitter draws from its own random sequence, never the game's shared one.

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace eng {

struct FloatRange {
  float min = 0, max = 0;
};
template <>
struct FieldTraits<FloatRange> {
  static bool load(const nlohmann::json& j, FloatRange& out, LoadContext& ctx);
};

struct ParticleBurst {
  float time = 0;
  int count = 0;
};
template <>
struct FieldTraits<ParticleBurst> {
  static bool load(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx);
};

struct FloatKey {
  float t = 0;
  float value = 1;
};
template <>
struct FieldTraits<FloatKey> {
  static bool load(const nlohmann::json& j, FloatKey& out, LoadContext& ctx);
};

struct ColorKey {
  float t = 0;
  Color value;
};
template <>
struct FieldTraits<ColorKey> {
  static bool load(const nlohmann::json& j, ColorKey& out, LoadContext& ctx);
};

class ParticleSystem : public Renderer {
  STARLANE_COMPONENT(ParticleSystem, Renderer)
 public:
  ParticleSystem();  // out of line: many member initialisers
  static void declareFields(FieldList& f);

  struct Particle {
    Vec3 position;  // world, or local to the emitter when not worldSpace
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    float spin = 0;
  };

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float rate = 10;
  std::vector<ParticleBurst> bursts;
  FloatRange lifetime{1, 1};
  FloatRange speed{1, 1};
  FloatRange size{0.1f, 0.1f};
  std::vector<FloatKey> sizeOverLife;
  Color color = Color::white();
  std::vector<ColorKey> colorOverLife;
  Vec2 gravity{0, 0};
  float spread = 360;
  float radius = 0;
  FloatRange startRotation{0, 0};
  FloatRange spin{0, 0};
  SpriteRef sprite;
  bool worldSpace = true;
  int maxParticles = 1000;
  bool unscaledTime = false;
  int seed = 0;  // 0: differs per emitter

  void play();
  // Stops emitting; live particles run out. clear() removes them too.
  void stop(bool clearParticles = false);
  void pause() { paused_ = true; }
  void clear() { particles_.clear(); }
  // Sends out `count` particles at once, playing or not.
  void emit(int count);
  // Back to the start of the cycle (bursts fire again).
  void rewind() { time_ = 0; emitCarry_ = 0; nextBurst_ = 0; }
  void setEmissionEnabled(bool on) { emission_ = on; }
  bool emissionEnabled() const { return emission_; }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Playing with emission on and still inside its duration (or looping).
  bool isEmitting() const;
  // Emitting or with live particles.
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  float time() const { return time_; }
  void setTime(float t) { time_ = t; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds (the render system calls this once a frame).
  void simulate(float dt);

  Bounds bounds() const override;
  bool hasContent() const override { return !particles_.empty(); }
  void draw(DrawContext& ctx) const override;

  float sizeFactorAt(float t) const;
  Color colorAt(float t) const;

  // Place in the render system's list.
  std::size_t& renderSlot() { return slot_; }

 protected:
  void onRendererCreate() override;
  void onRendererEnable() override;
  void onRendererDestroy() override;

 private:
  void spawn(int count);
  float random01();
  float random(const FloatRange& r) { return lerp(r.min, r.max, random01()); }
  void fireBursts(float upTo);

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool rngSeeded_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool emission_ = true;
  float time_ = 0;
  float emitCarry_ = 0;
  std::size_t nextBurst_ = 0;
  std::size_t slot_ = 0;
  mutable SpriteRef drawSprite_;
  mutable bool drawSpriteResolved_ = false;
};

}  // namespace eng
