/*
 * Keeps a list of voices that play() appends to and that stop() or the end of a clip removes from.
 * Time moves only in update(), which advances the unpaused voices, wraps the looping ones, then
 * drops those that have finished. An id no longer in the list makes the setters do nothing and
 * reads as inactive at position 0.
 */
#include "engine/audio/audio_backend.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Float frame times add up to a hair under the clip's length.
constexpr double kEndSlack = 1e-6;
}  // namespace

// An empty clip gets 0 and leaves no trace in the history.
VoiceId HeadlessAudioBackend::play(const AudioClipRef& clip, const VoiceParams& params) {
  if (!clip) return 0;
  Voice v;
  v.id = nextId_++;
  v.clip = clip;
  v.params = params;
  voices_.push_back(std::move(v));
  history_.push_back(clip->name());
  return voices_.back().id;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

// The pointer holds only until a voice is added or removed, since either can move the vector's
// elements.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::voice(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void HeadlessAudioBackend::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::setPaused(VoiceId voice, bool paused) {
  if (Voice* v = find(voice)) v->paused = paused;
}

void HeadlessAudioBackend::setVolume(VoiceId voice, float volume) {
  if (Voice* v = find(voice)) v->params.volume = volume;
}

void HeadlessAudioBackend::setLoop(VoiceId voice, bool loop) {
  if (Voice* v = find(voice)) v->params.loop = loop;
}

bool HeadlessAudioBackend::active(VoiceId voice) const { return this->voice(voice) != nullptr; }

float HeadlessAudioBackend::position(VoiceId voice) const {
  const Voice* v = this->voice(voice);
  return v ? static_cast<float>(v->position) : 0.0f;
}

void HeadlessAudioBackend::update(float unscaledDt) {
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const double length = v.clip->length();
    v.position += static_cast<double>(unscaledDt) * v.params.pitch;
    if (v.params.loop) {
      // A silent (empty) loop stays at 0 instead of dividing by nothing.
      if (length > 0) {
        // fmod, not a loop: a huge step (pitch or frame time) would subtract for ever.
        if (v.position >= length) v.position = std::fmod(v.position, length);
        // A 2 s loop at 1.9999995 counts as having reached its end; subtracting 2 leaves a tiny
        // negative, which the next line lifts to 0.
        if (v.position >= length - kEndSlack) v.position -= length;
        v.position = std::max(v.position, 0.0);
      } else {
        v.position = 0;
      }
    }
  }
  // Erasing waits until the loop above is done, as it would shift the elements being walked. A
  // paused voice stays even at its end, until it is resumed or stopped.
  std::erase_if(voices_, [](const Voice& v) {
    return !v.paused && !v.params.loop && v.position >= v.clip->length() - kEndSlack;
  });
}

int HeadlessAudioBackend::playingCount(std::string_view clipName) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [clipName](const Voice& v) {
    return !v.paused && v.clip->name() == clipName;
  }));
}

}  // namespace eng
