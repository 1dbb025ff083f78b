#pragma once
// Every engine module in its frame order: input latches first, physics
// steps, tweens and bullets move after the routines, audio follows, and
// rendering computes visibility and draws last.

namespace eng {

class Engine;

// `headless`: audio goes to the silent backend (otherwise to the device
// opener set with setAudioDeviceOpener, falling back to silence).
void installEngineModules(Engine& engine, bool headless);

}  // namespace eng
