#pragma once
// The scripted pilots of tools/level_input.py, in the recorded-input format,
// shared by the tests that play the levels to their end.

#include <map>
#include <string>
#include <vector>

namespace starlane::test {

enum class Pilot { Win, Lose };

// The pilots of tools/level_input.py, in the recorded-input format: after the
// 2 s level start, the winner holds fire and swaps up and down every 1.1 s;
// the loser flies right for 1.2 s and then swaps every 0.7 s without firing.
// Both first press Return, which closes the controls page of a fresh save.
inline std::string pilotInput(Pilot pilot, int frames) {
  const int start = 120;
  const int half = pilot == Pilot::Win ? 66 : 42;
  std::map<int, std::vector<std::string>> events;
  auto key = [&](int frame, const char* name, bool down) {
    events[frame].push_back(std::string("key ") + (down ? "down " : "up ") + name);
  };
  // Closes the first flight's controls page; nothing hears it once the page was seen.
  key(1, "return", true);
  key(2, "return", false);
  if (pilot == Pilot::Win) {
    key(start, "space", true);
  } else {
    key(start, "right", true);
    key(start + 72, "right", false);
  }
  const char* held = nullptr;
  bool up = true;
  for (int f = start; f < frames - 1; f += half) {
    if (held) key(f, held, false);
    held = up ? "up" : "down";
    key(f, held, true);
    up = !up;
  }
  if (held) key(frames - 1, held, false);

  std::string text = "starlane-input 1 seed=1 frame-time=0.016666668 screen=1280x720\n";
  for (const auto& [frame, list] : events) {
    text += std::to_string(frame) + ":";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "; " : " ") + list[i];
    text += "\n";
  }
  text += "end " + std::to_string(frames) + "\n";
  return text;
}

}  // namespace starlane::test
