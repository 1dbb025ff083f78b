/*
 * Reads a song description into index-linked instruments, patterns and a playing order, then mixes
 * it as interleaved stereo floats. Parsing resolves names to vector indices, so instruments are
 * read before patterns and patterns before the order. The layout step turns steps into frames and
 * measures how far tails ring; the mixer uses it to clip each pattern and to fold the tail of a
 * looping song back onto its start. Voices are rendered on first use and kept up to a byte limit,
 * and those dropped are rendered again from the same seed, so a song can be mixed piece by piece.
 */
#include "engine/audio/synth_music.h"

#include "engine/audio/synth_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <tuple>

namespace eng::synth {

namespace {

// Checked against the steps of the order alone; tails ringing past the last step are not counted.
constexpr float kMaxSongSeconds = 600.0f;

// The result depends on the order of the calls as well as the values. Changing the formula changes
// the seed of every note.
uint32_t hashCombine(uint32_t h, uint32_t v) {
  h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
  return h;
}

// One step of a track: "." rest, "-" holds the note before, "x" a hit (C4 for tuned layers), otherwise
// notes joined by '+', each optionally followed by ":velocity" for the whole step.
struct StepToken {
  // hz and velocity are only meaningful for Notes; a Rest or Tie leaves them at their defaults.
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
  // The velocity is cut off before the names are split, so "C4+E4:0.5" gives two pitches that
  // share velocity 0.5.
  if (size_t colon = token.find(':'); colon != std::string::npos) {
    body = token.substr(0, colon);
    std::string vel = token.substr(colon + 1);
    char* end = nullptr;
    double v = std::strtod(vel.c_str(), &end);
    // An empty text needs its own test because strtod would stop at its terminator and look
    // successful. The negated range test also rejects NaN.
    if (vel.empty() || *end != '\0' || !(v >= 0 && v <= 4))
      where.fail(fmt::format("\"{}\": velocity must be a number from 0 to 4", token));
    t.velocity = float(v);
  }
  size_t pos = 0;
  // The test is <= so that a trailing '+' is still looked up as an empty name instead of being
  // dropped; substr accepts a position equal to the size.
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

// Steps are separated by whitespace, so a bar line is only dropped when it stands alone; "C4|"
// stays one token.
std::vector<std::string> splitSteps(const Reader& r) {
  std::string text;
  if (r.value().is_string()) {
    text = r.value().get<std::string>();
  } else if (r.value().is_array()) {
    for (size_t i = 0; i < r.size(); ++i) {
      if (!r.value()[i].is_string()) r.at(i).fail("expected a text of steps");
      // The space keeps the last step of one array element from joining the first step of the
      // next.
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

// Accepts two forms: an object with a "layers" array, or an object that is itself the single
// layer.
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

// Works in two passes: all tracks are parsed first, because the longest one gives the default
// pattern length, and only then is each track repeated to fill that length.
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
    // Kept so that the second pass can still report a length error at the track it belongs to.
    Reader where;
  };
  std::vector<Parsed> parsed;
  int longest = 0;
  for (auto it = tracks.value().begin(); it != tracks.value().end(); ++it) {
    // Keys starting with '_' are passed over before the instrument lookup, so they need no
    // instrument of that name.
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
  // An explicit "steps" may exceed the longest track, which then repeats; a value below it is
  // rejected in the loop that follows.
  p.steps = r.integer("steps", longest, 1, 4096);
  for (Parsed& t : parsed) {
    int n = int(t.steps.size());
    // A 4-step track in a 16-step pattern plays four times; a 6-step track is refused because it
    // would be cut off in its third round.
    if (n > p.steps || p.steps % n != 0)
      t.where.fail(fmt::format("{} steps do not fit a pattern of {} steps (use a divisor to repeat)", n, p.steps));
    PatternTrack track;
    track.instrument = t.instrument;
    // Holds indices rather than pointers, since adding to track.notes may move its elements.
    std::vector<size_t> open;  // notes the next tie extends
    for (int s = 0; s < p.steps; ++s) {
      const StepToken& tok = t.steps[size_t(s % n)];
      // A tie lengthens every note of the last chord, and does nothing after a rest or at the
      // pattern's start. It also works across a track's repeat: "- C4" in a 4-step pattern puts C4
      // at step 1 with length 2 and another at step 3 with length 1.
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

// Rounds once, from the total, so that rounding errors of single steps do not add up. With steps
// of 0.125 s, 64 steps at 48000 Hz make 384000 frames.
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
  // Tested after the loop, so an object holding nothing but '_' keys is refused too.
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
    // Patterns may be listed repeatedly or not at all. The index taken below relies on fail() not
    // returning when the name is unknown.
    auto p = std::find_if(song.patterns.begin(), song.patterns.end(),
                          [&](const Pattern& pat) { return pat.name == name; });
    if (p == song.patterns.end()) entry.fail(fmt::format("no pattern \"{}\"", name));
    song.order.push_back(size_t(p - song.patterns.begin()));
  }
  if (song.totalSteps() * song.stepSeconds() > kMaxSongSeconds)
    order.fail(fmt::format("the song is longer than {} seconds", kMaxSongSeconds));
  return song;
}

// Where each entry of the order starts, and how far each pattern's longest tail reaches.
struct SongLayout {
  // Parallel to Song::order, whereas patternFrames is parallel to Song::patterns and is reached
  // through the order's values.
  std::vector<int64_t> entryStart;
  std::vector<int64_t> patternFrames;
  int64_t songFrames = 0;  // before a loop is folded
};

namespace {

// Swing delays the odd steps, counted from the pattern's start. With 6000 frames per step and
// swing 0.5, step 3 starts at 18000 + 3000 = 21000.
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
    // Computed from the step count instead of adding rounded lengths, which would drift. With
    // 5512.5 frames per step and 3-step patterns, the third entry starts at 33075, not at 2 *
    // 16538 = 33076.
    out.entryStart.push_back(std::llround(stepCursor * stepFrames));
    stepCursor += song.patterns[idx].steps;
  }
  // The end is counted from the pattern's start and must not be too small, because the mixer clips
  // every pattern to this length. The 256 frames for an echo also appear in the reach computed by
  // Impl, so change both together.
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
    // Starts from the pattern's own length, so a pattern of rests still takes its full time.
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

// A looping song is exactly as long as its steps because its tail is folded in; otherwise the tail
// makes it longer.
int64_t songFrames(const Song& song, int sampleRate) {
  return song.loop ? song.loopFrames(sampleRate) : layOut(song, sampleRate).songFrames;
}

// A note sounds the same wherever it plays (drum hits, arpeggio notes, repeated chords), so each
// distinct note is rendered once and added wherever it plays, its echo made as it is added. Its
// noise seed is its place in the order notes are first met (patterns, tracks, layers, notes), fixed
// before any is rendered, so a note sounds the same whichever piece of the song asks for it first.
struct SongMixer::Impl {
  // Holds what decides a note's samples. The start step is left out, so the same note at different
  // steps shares one voice.
  struct NoteKey {
    size_t instrument, layer;
    int length;
    float hz, velocity;
    bool operator<(const NoteKey& o) const {
      return std::tie(instrument, layer, length, hz, velocity) <
             std::tie(o.instrument, o.layer, o.length, o.hz, o.velocity);
    }
  };
  struct Voice {
    // The place in first-met order, stored because the map itself is sorted by key. It goes into
    // the noise seed.
    uint32_t index = 0;
    // Empty until the note is first needed, and again after forgetOldest drops it; the rest of the
    // entry stays.
    std::optional<std::vector<float>> dry;  // with room for its echo; the repeats are made as it is added
    int64_t reach = 0;  // frames from the note's start to the end of its last echo
    uint64_t lastUsed = 0;
    size_t bytes = 0;
    // Where it sounds in the finished (folded) mix, by start.
    std::vector<std::pair<int64_t, int64_t>> sounds;
  };

  // A reference, read during every mix, so the song must outlive the mixer and stay unchanged.
  const Song& song;
  int sampleRate;
  uint32_t seed;
  double stepFrames;
  int64_t loopFrames;
  SongLayout layout;
  std::map<NoteKey, Voice> voices;
  // A limit in bytes that may be exceeded: the voice just rendered is kept even if it is larger
  // than this on its own.
  size_t keepAtMost;
  uint64_t uses = 0;
  size_t keptBytes = 0;
  int64_t cursor = 0;  // where the piece being mixed starts
  // This buffer and the two below are reused between calls, so one mixer cannot run two mixes at
  // once.
  std::vector<float> window;  // one pattern's share of a piece
  std::vector<float> folded;  // what rings past the loop's end, before it is added at the start
  std::vector<float> echoes;  // a note's echo repeats, one after another

  Impl(const Song& s, int rate, uint32_t sd, size_t keep)
      : song(s), sampleRate(rate), seed(sd), stepFrames(s.stepSeconds() * rate), loopFrames(s.loopFrames(rate)),
        layout(layOut(s, rate)), keepAtMost(keep) {
    // Registers and numbers every note before anything is rendered; voiceOf and addUnfolded look
    // notes up with at(), which throws for an unknown key.
    forEachUsedPattern([&](size_t pi) {
      for (const PatternTrack& t : song.patterns[pi].tracks)
        for (size_t li = 0; li < song.instruments[t.instrument].layers.size(); ++li)
          for (const StepNote& n : t.notes) {
            auto [it, added] = voices.try_emplace(keyOf(t.instrument, li, n));
            if (!added) continue;
            const Layer& layer = song.instruments[t.instrument].layers[li];
            it->second.index = uint32_t(voices.size() - 1);
            // The last repeat starts echoShift frames in and lasts about as long as the voice. A
            // voice of 4801 frames with three repeats 0.25 s apart at 48000 Hz reaches 4801 + 256
            // + 36000 = 41057.
            it->second.reach = int64_t(voiceFrames(layer, n)) + (layer.echo.time > 0 && layer.echo.repeats > 0
                                                                      ? 256 + echoShift(layer, layer.echo.repeats)
                                                                      : 0);
          }
    });
    // Every place each note sounds, so the one wanted last can go first when too many are kept.
    const int64_t folded = song.loop ? loopFrames : layout.songFrames;
    forEachUsedPattern([&](size_t pi) {
      for (size_t e = 0; e < song.order.size(); ++e) {
        if (song.order[e] != pi) continue;
        const int64_t start = layout.entryStart[e], end = start + layout.patternFrames[pi];
        for (const PatternTrack& t : song.patterns[pi].tracks)
          for (size_t li = 0; li < song.instruments[t.instrument].layers.size(); ++li)
            for (const StepNote& n : t.notes) {
              Voice& v = voices.at(keyOf(t.instrument, li, n));
              const int64_t from = start + noteStartFrame(song, stepFrames, n.step);
              // Clipped to the pattern's frames just as addUnfolded clips its window.
              const int64_t to = std::min(end, from + v.reach);
              if (from >= to || folded <= 0) continue;
              if (!song.loop) {
                v.sounds.emplace_back(from, to);
              } else if (to - from >= folded) {
                v.sounds.emplace_back(0, folded);
              } else {
                // A span crossing the loop's end is split in two. With a loop of 1000 frames, 900
                // to 1200 becomes 900 to 1000 and 0 to 200.
                const int64_t a = from % folded, b = a + (to - from);
                v.sounds.emplace_back(a, std::min(b, folded));
                if (b > folded) v.sounds.emplace_back(0, b - folded);
              }
            }
      }
    });
    // nextSound stops at the first span that starts too late, which is only right when they are
    // sorted.
    for (auto& [key, v] : voices) std::sort(v.sounds.begin(), v.sounds.end());
  }

  // The first frame from `pos` on where the note is wanted again, or never.
  static int64_t nextSound(const Voice& v, int64_t pos) {
    // A note sounding at `pos` gives `pos` itself. For spans 0 to 200 and 900 to 1000, position
    // 100 gives 100, 250 gives 900, and 1000 gives the maximum, meaning never.
    int64_t next = std::numeric_limits<int64_t>::max();
    for (const auto& [from, to] : v.sounds) {
      if (from >= next) break;
      if (to > pos) next = std::max(from, pos);
    }
    return next;
  }

  double gateSeconds(const Layer& layer, const StepNote& n) const { return n.length * song.stepSeconds() * layer.gate; }
  // The lead-in before the layer starts is part of the buffer. An offset of 0.01 s and a voice of
  // 0.2 s at 48000 Hz need 480 + 9600 + 1 = 10081 frames.
  size_t voiceFrames(const Layer& layer, const StepNote& n) const {
    const double sr = sampleRate;
    return size_t(std::llround(layer.offset * sr) + std::ceil(layer.voiceSeconds(gateSeconds(layer, n)) * sr) + 1);
  }
  // Rounds the whole distance for repeat k, so repeats do not drift from the echo time.
  int64_t echoShift(const Layer& layer, int k) const { return std::llround(double(k) * layer.echo.time * sampleRate); }

  template <typename F>
  void forEachUsedPattern(F&& f) const {
    // Visits each used pattern once, by index and not by playing order. Note numbers, and with
    // them the seeds, depend on this sequence.
    for (size_t pi = 0; pi < song.patterns.size(); ++pi)
      if (std::find(song.order.begin(), song.order.end(), pi) != song.order.end()) f(pi);
  }

  static NoteKey keyOf(size_t insIdx, size_t li, const StepNote& n) {
    return {insIdx, li, n.length, n.hz, n.velocity};
  }

  // Renders the note if it is not held. The reference lasts only until the next call, which may
  // drop this voice to make room.
  const std::vector<float>& voiceOf(size_t insIdx, size_t li, const StepNote& n) {
    Voice& v = voices.at(keyOf(insIdx, li, n));
    v.lastUsed = ++uses;
    if (v.dry) return *v.dry;
    const Layer& layer = song.instruments[insIdx].layers[li];
    // startFrame stays 0: the voice begins at its own buffer's start and is placed in time when
    // addEchoes adds it.
    NoteEvent ev;
    ev.gateSeconds = gateSeconds(layer, n);
    ev.hz = n.hz;
    ev.velocity = n.velocity;
    std::vector<float> voice(voiceFrames(layer, n), 0.0f);
    // Nothing about the song position enters the seed, so a voice rendered again after being
    // dropped has the same samples.
    uint32_t h = hashCombine(hashCombine(hashCombine(seed, uint32_t(insIdx)), uint32_t(li)), v.index);
    renderNote(layer, ev, sampleRate, h, voice.data(), voice.size());
    v.dry.emplace(withEchoRoom(layer, std::move(voice)));
    v.bytes = v.dry->size() * sizeof(float);
    keptBytes += v.bytes;
    // Called once the new bytes are counted, with this voice exempt because the caller is about to
    // read it.
    forgetOldest(v);
    return *v.dry;
  }

  // The note wanted again last goes first, the least recently used of those wanted equally soon
  // (the same samples come back if it sounds again: a note's seed is fixed).
  void forgetOldest(const Voice& keep) {
    while (keptBytes > keepAtMost) {
      Voice* victim = nullptr;
      int64_t victimNext = 0;
      for (auto& [key, other] : voices) {
        if (!other.dry || &other == &keep) continue;
        const int64_t next = nextSound(other, cursor);
        // If one voice is next needed at frame 48000 and another at 96000, the second is dropped;
        // a voice never needed again goes before both.
        if (!victim || next > victimNext || (next == victimNext && other.lastUsed < victim->lastUsed)) {
          victim = &other;
          victimNext = next;
        }
      }
      // Only the exempt voice is left, so the total stays over the limit instead of looping
      // forever.
      if (!victim) return;
      victim->dry.reset();
      keptBytes -= victim->bytes;
    }
  }

  // The unfolded mix of frames [at, at + count) added into `out`, which the caller zeroes: each
  // pattern's notes summed on their own first, then the patterns in order, as a whole-song mix adds them.
  void addUnfolded(int64_t at, float* out, size_t count) {
    const int64_t stop = at + int64_t(count);
    forEachUsedPattern([&](size_t pi) {
      const Pattern& p = song.patterns[pi];
      for (size_t e = 0; e < song.order.size(); ++e) {
        if (song.order[e] != pi) continue;
        const int64_t start = layout.entryStart[e];
        // The range includes the pattern's tail, so it can overlap the entries after it, and both
        // are added.
        const int64_t from = std::max(at, start), to = std::min(stop, start + layout.patternFrames[pi]);
        if (from >= to) continue;
        const size_t frames = size_t(to - from);
        // Float sums depend on their order, so adding notes straight into `out` could change the
        // samples slightly.
        window.assign(frames * 2, 0.0f);
        for (const PatternTrack& t : p.tracks) {
          const Instrument& ins = song.instruments[t.instrument];
          for (size_t li = 0; li < ins.layers.size(); ++li) {
            for (const StepNote& n : t.notes) {
              // Negative when the note began before this piece. With the pattern at 10000, the
              // piece at 12000 and the note 1500 frames in, noteAt is -500 and the note's first
              // 500 frames fall outside.
              const int64_t noteAt = noteStartFrame(song, stepFrames, n.step) - (from - start);
              // Only notes that sound in this piece are rendered (or kept) for it.
              if (noteAt >= int64_t(frames) || noteAt + voices.at(keyOf(t.instrument, li, n)).reach <= 0) continue;
              addEchoes(ins.layers[li], voiceOf(t.instrument, li, n), sampleRate, window.data(), frames, noteAt,
                        echoes);
            }
          }
        }
        float* dst = out + 2 * (from - at);
        for (size_t i = 0; i < frames * 2; ++i) dst[i] += window[i];
      }
    });
  }

  void mix(int64_t at, float* out, size_t count) {
    // Set before any voice is rendered, since forgetOldest judges from here which notes are needed
    // soonest.
    cursor = at;
    std::fill(out, out + 2 * count, 0.0f);
    addUnfolded(at, out, count);
    // A loop of zero frames must stop here, because `pass` would never grow in the loop below.
    if (!song.loop || loopFrames <= 0) return;
    // What rings past the end of the loop sounds again at its start when the clip repeats.
    for (int64_t pass = loopFrames; at + pass < layout.songFrames; pass += loopFrames) {
      // A tail longer than the loop folds more than once. With a loop of 1000 frames and 2300 in
      // all, mixing from 0 adds 1000 frames for the first pass and 300 for the second.
      const size_t n = size_t(std::min<int64_t>(int64_t(count), layout.songFrames - (at + pass)));
      folded.assign(n * 2, 0.0f);
      addUnfolded(at + pass, folded.data(), n);
      for (size_t i = 0; i < n * 2; ++i) out[i] += folded[i];
    }
  }
};

SongMixer::SongMixer(const Song& song, int sampleRate, uint32_t seed, size_t keptBytes)
    : impl_(std::make_unique<Impl>(song, sampleRate, seed, keptBytes)) {}
SongMixer::~SongMixer() = default;

int64_t SongMixer::frames() const {
  return impl_->song.loop ? impl_->loopFrames : impl_->layout.songFrames;
}

// `at` and `count` are in frames, and `out` must hold two floats for each. Pieces past the end are
// refused, not wrapped, even for a looping song.
void SongMixer::mix(int64_t at, float* out, size_t count) {
  const int64_t total = frames();
  if (at < 0 || at + int64_t(count) > total) throw std::out_of_range("a piece outside the song");
  impl_->mix(at, out, count);
}

// Mixes the song as one piece, so the buffer has two floats per frame and any loop tail is already
// folded in.
std::vector<float> renderSong(const Song& song, int sampleRate, uint32_t seed) {
  SongMixer mixer(song, sampleRate, seed);
  std::vector<float> out(size_t(mixer.frames()) * 2);
  mixer.mix(0, out.data(), size_t(mixer.frames()));
  return out;
}

}  // namespace eng::synth
