#include "engine/audio/synth_music.h"

#include "engine/audio/synth_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

namespace eng::synth {

namespace {

constexpr float kMaxSongSeconds = 600.0f;

uint32_t hashCombine(uint32_t h, uint32_t v) {
  h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
  return h;
}

// One step of a track: "." rest, "-" holds the note before, "x" a hit (C4 for tuned layers), otherwise
// notes joined by '+', each optionally followed by ":velocity" for the whole step.
struct StepToken {
  enum Kind { Rest, Tie, Notes } kind = Rest;
  std::vector<float> hz;
  float velocity = 1;
};

StepToken parseToken(const std::string& token, const Reader& where) {
  StepToken t;
  if (token == ".") return t;
  if (token == "-") { t.kind = StepToken::Tie; return t; }
  t.kind = StepToken::Notes;
  std::string body = token;
  if (size_t colon = token.find(':'); colon != std::string::npos) {
    body = token.substr(0, colon);
    std::string vel = token.substr(colon + 1);
    char* end = nullptr;
    double v = std::strtod(vel.c_str(), &end);
    if (vel.empty() || *end != '\0' || !(v >= 0 && v <= 4))
      where.fail(fmt::format("\"{}\": velocity must be a number from 0 to 4", token));
    t.velocity = float(v);
  }
  size_t pos = 0;
  while (pos <= body.size()) {
    size_t plus = body.find('+', pos);
    std::string name = body.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
    float hz = 0;
    if (name == "x") hz = 261.6256f;
    else if (!parseNoteName(name, &hz)) where.fail(fmt::format("\"{}\" is not a note, '.', '-' or 'x'", name));
    t.hz.push_back(hz);
    if (plus == std::string::npos) break;
    pos = plus + 1;
  }
  return t;
}

std::vector<std::string> splitSteps(const Reader& r) {
  std::string text;
  if (r.value().is_string()) {
    text = r.value().get<std::string>();
  } else if (r.value().is_array()) {
    for (size_t i = 0; i < r.size(); ++i) {
      if (!r.value()[i].is_string()) r.at(i).fail("expected a text of steps");
      text += ' ';
      text += r.value()[i].get<std::string>();
    }
  } else {
    r.fail("expected a text of steps or an array of them");
  }
  std::vector<std::string> tokens;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) {
    if (tok != "|") tokens.push_back(tok);  // bar lines are for the reader
  }
  return tokens;
}

Instrument parseInstrument(const Reader& r, const std::string& name) {
  r.requireObject();
  Instrument ins;
  ins.name = name;
  if (r.has("layers")) {
    r.allowOnly({"layers"});
    Reader layers = r.child("layers");
    layers.requireArray();
    if (layers.size() == 0 || layers.size() > 8) layers.fail("needs 1 to 8 layers");
    for (size_t i = 0; i < layers.size(); ++i) ins.layers.push_back(parseLayer(layers.at(i), true));
  } else {
    ins.layers.push_back(parseLayer(r, true));
  }
  return ins;
}

Pattern parsePattern(const Reader& r, const std::string& name, const std::vector<Instrument>& instruments) {
  r.requireObject();
  r.allowOnly({"steps", "tracks"});
  Pattern p;
  p.name = name;
  Reader tracks = r.child("tracks");
  tracks.requireObject();
  if (tracks.value().empty()) tracks.fail("a pattern needs at least one track");

  struct Parsed {
    size_t instrument;
    std::vector<StepToken> steps;
    Reader where;
  };
  std::vector<Parsed> parsed;
  int longest = 0;
  for (auto it = tracks.value().begin(); it != tracks.value().end(); ++it) {
    if (!it.key().empty() && it.key()[0] == '_') continue;
    Reader tr = tracks.child(it.key().c_str());
    auto ins = std::find_if(instruments.begin(), instruments.end(),
                            [&](const Instrument& i) { return i.name == it.key(); });
    if (ins == instruments.end()) tr.fail("no instrument of this name");
    std::vector<StepToken> steps;
    for (const std::string& tok : splitSteps(tr)) steps.push_back(parseToken(tok, tr));
    if (steps.empty()) tr.fail("no steps");
    longest = std::max(longest, int(steps.size()));
    parsed.push_back({size_t(ins - instruments.begin()), std::move(steps), tr});
  }
  p.steps = r.integer("steps", longest, 1, 4096);
  for (Parsed& t : parsed) {
    int n = int(t.steps.size());
    if (n > p.steps || p.steps % n != 0)
      t.where.fail(fmt::format("{} steps do not fit a pattern of {} steps (use a divisor to repeat)", n, p.steps));
    PatternTrack track;
    track.instrument = t.instrument;
    std::vector<size_t> open;  // notes the next tie extends
    for (int s = 0; s < p.steps; ++s) {
      const StepToken& tok = t.steps[size_t(s % n)];
      if (tok.kind == StepToken::Tie) {
        for (size_t i : open) track.notes[i].length += 1;
        continue;
      }
      open.clear();
      if (tok.kind == StepToken::Rest) continue;
      for (float hz : tok.hz) {
        open.push_back(track.notes.size());
        track.notes.push_back({s, 1, hz, tok.velocity});
      }
    }
    p.tracks.push_back(std::move(track));
  }
  return p;
}

}  // namespace

int Song::totalSteps() const {
  int total = 0;
  for (size_t i : order) total += patterns[i].steps;
  return total;
}

int64_t Song::loopFrames(int sampleRate) const {
  return int64_t(std::llround(double(totalSteps()) * stepSeconds() * sampleRate));
}

Song parseSong(const Reader& root) {
  Song song;
  song.bpm = root.requireNumber("bpm", 20, 400);
  song.stepsPerBeat = root.integer("stepsPerBeat", 4, 1, 16);
  song.swing = root.number("swing", 0, 0, 0.5f);
  song.loop = root.boolean("loop", true);

  Reader instruments = root.child("instruments");
  instruments.requireObject();
  for (auto it = instruments.value().begin(); it != instruments.value().end(); ++it) {
    if (!it.key().empty() && it.key()[0] == '_') continue;
    song.instruments.push_back(parseInstrument(instruments.child(it.key().c_str()), it.key()));
  }
  if (song.instruments.empty()) instruments.fail("a track needs at least one instrument");

  Reader patterns = root.child("patterns");
  patterns.requireObject();
  for (auto it = patterns.value().begin(); it != patterns.value().end(); ++it) {
    if (!it.key().empty() && it.key()[0] == '_') continue;
    song.patterns.push_back(parsePattern(patterns.child(it.key().c_str()), it.key(), song.instruments));
  }

  Reader order = root.child("order");
  order.requireArray();
  if (order.size() == 0) order.fail("the order is empty");
  for (size_t i = 0; i < order.size(); ++i) {
    Reader entry = order.at(i);
    if (!entry.value().is_string()) entry.fail("expected a pattern name");
    std::string name = entry.value().get<std::string>();
    auto p = std::find_if(song.patterns.begin(), song.patterns.end(),
                          [&](const Pattern& pat) { return pat.name == name; });
    if (p == song.patterns.end()) entry.fail(fmt::format("no pattern \"{}\"", name));
    song.order.push_back(size_t(p - song.patterns.begin()));
  }
  if (song.totalSteps() * song.stepSeconds() > kMaxSongSeconds)
    order.fail(fmt::format("the song is longer than {} seconds", kMaxSongSeconds));
  return song;
}

namespace {

// Where each entry of the order starts, and how far each pattern's longest tail reaches.
struct SongLayout {
  std::vector<int64_t> entryStart;
  std::vector<int64_t> patternFrames;
  int64_t songFrames = 0;  // before a loop is folded
};

int64_t noteStartFrame(const Song& song, double stepFrames, int step) {
  double s = step * stepFrames;
  if (step & 1) s += song.swing * stepFrames;
  return int64_t(std::llround(s));
}

SongLayout layOut(const Song& song, int sampleRate) {
  const double sr = sampleRate;
  const double stepSec = song.stepSeconds();
  const double stepFrames = stepSec * sr;
  SongLayout out;
  int stepCursor = 0;
  for (size_t idx : song.order) {
    out.entryStart.push_back(std::llround(stepCursor * stepFrames));
    stepCursor += song.patterns[idx].steps;
  }
  auto noteEnd = [&](const Layer& layer, const StepNote& n) {
    double gate = n.length * stepSec * layer.gate;
    return noteStartFrame(song, stepFrames, n.step) + std::llround(layer.offset * sr) +
           int64_t(std::ceil(layer.voiceSeconds(gate) * sr)) + std::llround(layer.echoSeconds() * sr) + 1 +
           (layer.echoSeconds() > 0 ? 256 : 0);
  };
  out.patternFrames.resize(song.patterns.size());
  out.songFrames = song.loopFrames(sampleRate);
  for (size_t pi = 0; pi < song.patterns.size(); ++pi) {
    const Pattern& p = song.patterns[pi];
    int64_t len = std::llround(p.steps * stepFrames);
    for (const PatternTrack& t : p.tracks) {
      for (const Layer& layer : song.instruments[t.instrument].layers) {
        for (const StepNote& n : t.notes) len = std::max<int64_t>(len, noteEnd(layer, n));
      }
    }
    out.patternFrames[pi] = len;
  }
  for (size_t e = 0; e < song.order.size(); ++e)
    out.songFrames = std::max<int64_t>(out.songFrames, out.entryStart[e] + out.patternFrames[song.order[e]]);
  return out;
}

}  // namespace

int64_t songFrames(const Song& song, int sampleRate) {
  return song.loop ? song.loopFrames(sampleRate) : layOut(song, sampleRate).songFrames;
}

std::vector<float> renderSong(const Song& song, int sampleRate, uint32_t seed) {
  const double sr = sampleRate;
  const double stepSec = song.stepSeconds();
  const double stepFrames = stepSec * sr;
  const int64_t loopFrames = song.loopFrames(sampleRate);
  const SongLayout layout = layOut(song, sampleRate);
  const std::vector<int64_t>& entryStart = layout.entryStart;
  const std::vector<int64_t>& patternFrames = layout.patternFrames;
  const int64_t songFrames = layout.songFrames;
  auto noteStart = [&](int step) { return noteStartFrame(song, stepFrames, step); };

  std::vector<float> out(size_t(songFrames) * 2, 0.0f);
  std::vector<float> patternBuf;
  // A note sounds the same wherever it plays (drum hits, arpeggio notes, repeated chords), so each
  // distinct note is rendered once, echo included, for the whole song and copied where it plays.
  struct NoteKey {
    size_t instrument, layer;
    int length;
    float hz, velocity;
    bool operator<(const NoteKey& o) const {
      return std::tie(instrument, layer, length, hz, velocity) <
             std::tie(o.instrument, o.layer, o.length, o.hz, o.velocity);
    }
  };
  std::map<NoteKey, EchoTaps> noteCache;
  auto voiceOf = [&](size_t insIdx, size_t li, const StepNote& n) -> const EchoTaps& {
    NoteKey key{insIdx, li, n.length, n.hz, n.velocity};
    auto it = noteCache.find(key);
    if (it != noteCache.end()) return it->second;
    const Layer& layer = song.instruments[insIdx].layers[li];
    NoteEvent ev;
    ev.gateSeconds = n.length * stepSec * layer.gate;
    ev.hz = n.hz;
    ev.velocity = n.velocity;
    size_t frames = size_t(std::llround(layer.offset * sr) + std::ceil(layer.voiceSeconds(ev.gateSeconds) * sr) + 1);
    std::vector<float> voice(frames, 0.0f);
    uint32_t h = hashCombine(hashCombine(hashCombine(seed, uint32_t(insIdx)), uint32_t(li)), uint32_t(noteCache.size()));
    renderNote(layer, ev, sampleRate, h, voice.data(), voice.size());
    return noteCache.emplace(key, makeTaps(layer, std::move(voice))).first->second;
  };

  // Patterns repeat in the order; each is rendered once and copied where it plays.
  for (size_t pi = 0; pi < song.patterns.size(); ++pi) {
    if (std::find(song.order.begin(), song.order.end(), pi) == song.order.end()) continue;
    const Pattern& p = song.patterns[pi];
    const size_t frames = size_t(patternFrames[pi]);
    patternBuf.assign(frames * 2, 0.0f);
    for (const PatternTrack& t : p.tracks) {
      const Instrument& ins = song.instruments[t.instrument];
      for (size_t li = 0; li < ins.layers.size(); ++li) {
        for (const StepNote& n : t.notes) {
          addTaps(ins.layers[li], voiceOf(t.instrument, li, n), sampleRate, patternBuf.data(), frames,
                  noteStart(n.step));
        }
      }
    }
    for (size_t e = 0; e < song.order.size(); ++e) {
      if (song.order[e] != pi) continue;
      float* dst = out.data() + 2 * entryStart[e];
      for (size_t i = 0; i < frames * 2; ++i) dst[i] += patternBuf[i];
    }
  }

  if (song.loop) {
    // What rings past the end of the loop sounds again at its start when the clip repeats.
    for (int64_t i = loopFrames; i < songFrames; ++i) {
      int64_t j = i % loopFrames;
      out[size_t(2 * j)] += out[size_t(2 * i)];
      out[size_t(2 * j + 1)] += out[size_t(2 * i + 1)];
    }
    out.resize(size_t(loopFrames) * 2);
  }
  return out;
}

}  // namespace eng::synth
