#pragma once
// LevelHost: what the actors of a level (the ship, enemies, weapons, pickups)
// ask of the level's controller.
//
// The controller sits above the actors, so they never include it; they reach
// the running one through this interface instead. `MainScript` implements it
// and makes itself the current host when it is created.

#include "engine/audio/audio_clip.h"
#include "engine/core/class_state.h"
#include "engine/core/ref.h"

#include <string>

namespace eng {
class Component;
}

namespace starlane {

class LevelHost {
 public:
  // The running level's controller, or null when none lives (an actor tested
  // on its own, the time between scenes). Valid until the end of the frame in
  // which the controller's object is destroyed; do not keep it across frames.
  static LevelHost* current();

  // The last life is gone: the level is lost.
  virtual void Die() = 0;
  // The boss is beaten: the level is won.
  virtual void GotoNextLevel() = 0;
  // Shows a centre message ("LIVES:2", "GAME OVER").
  virtual void ShowMessage(std::string message) = 0;
  virtual void MusicPlay(eng::AudioClipRef music, bool loop, bool waitForClipEnd, float delay,
                         float volume) = 0;
  virtual void MusicStop(bool fadeOut) = 0;
  // The particles that sweep the screen after a win.
  virtual void StartEndLevelParticle() = 0;
  // The debug bar; the ship hides it once play has begun.
  virtual void SetShowDebugGUI(bool show) = 0;
  // While set, every enemy in view takes blast damage each physics step.
  virtual void SetDamageEnemies(bool damage) = 0;

 protected:
  LevelHost() = default;
  ~LevelHost() = default;
  LevelHost(const LevelHost&) = default;
  LevelHost& operator=(const LevelHost&) = default;

  // Makes `host` the current one for as long as `owner` (the controller's own
  // component) lives; a destroyed owner reads as no host.
  static void setCurrent(eng::Component& owner, LevelHost& host);

 private:
  static inline eng::Ref<eng::Component> owner_;
  static inline LevelHost* host_ = nullptr;
  static void resetClassState();
  STARLANE_CLASS_STATE(resetClassState);
};

}  // namespace starlane
