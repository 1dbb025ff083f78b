/*
 * Static access to the clock and the random generator of the current engine. No state lives here:
 * every call looks up Engine::current() anew, so an engine must be current before any of them is
 * used.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace eng {

namespace {
TimeState& t() { return Engine::current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(t().time); }
// Inside a physics step this returns the fixed step, so code that scales by deltaTime() fits
// either kind of update.
float Time::deltaTime() { return t().inPhysicsStep ? t().fixedDeltaTime : t().deltaTime; }
float Time::unscaledDeltaTime() { return t().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(t().unscaledTime); }
float Time::timeScale() { return t().timeScale; }
// Negative scales become 0, so -0.5 stores 0.
void Time::setTimeScale(float scale) { t().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return t().fixedDeltaTime; }
void Time::setFixedDeltaTime(float step) { t().fixedDeltaTime = step; }
float Time::realtimeSinceStartup() { return static_cast<float>(t().realtime); }
// With time at 12.5 and sceneLoadTime at 10 this gives 2.5.
float Time::timeSinceLevelLoad() { return static_cast<float>(t().time - t().sceneLoadTime); }
std::uint64_t Time::frameCount() { return t().frameCount; }
int Time::targetFrameRate() { return t().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { t().targetFrameRate = fps; }
std::int64_t Time::utcNowMs() { return Engine::current().utcNowMs(); }

float Random::value() { return Engine::current().random().value(); }
float Random::range(float min, float max) { return Engine::current().random().range(min, max); }
int Random::range(int min, int max) { return Engine::current().random().range(min, max); }
void Random::initState(std::uint32_t seed) { Engine::current().random().reseed(seed); }

}  // namespace eng
