/*
 * Plays a WAVE file's bytes by converting the whole sound to the device's own format and queueing
 * the result for SDL to play in the background. open() makes the one attempt at a device and
 * records the rate, format and channel count it granted, which play() needs for every conversion.
 * stop() empties the queue, so a new sound replaces the old one instead of following it.
 */
#include "platform/qt/sdl_sound.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <vector>

namespace qv {

namespace {
// The book's sounds are mono at 11,025 or 22,050 Hz: ask for that and let
// the device say what it really takes.
constexpr int kWantedFrequency = 22050;
constexpr int kDeviceSamples = 1024;
}  // namespace

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  // SDL counts the users of a subsystem, so this must match exactly one successful
  // SDL_InitSubSystem, even when no device could be opened afterwards.
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::open() {
  // A failed attempt is remembered too: later calls return false at once and problem_ keeps the
  // first reason.
  if (tried_) return device_ != 0;
  tried_ = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program handles its own signals
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = SDL_GetError();
    return false;
  }
  initialised_ = true;
  SDL_AudioSpec want{};
  want.freq = kWantedFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE |
                                    SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    problem_ = SDL_GetError();
    return false;
  }
  frequency_ = have.freq;
  format_ = have.format;
  channels_ = have.channels;
  SDL_PauseAudioDevice(device_, 0);  // plays whatever is queued from now on
  return true;
}

void SdlSound::play(const QByteArray& wave) {
  stop();
  if (!open() || wave.isEmpty()) return;
  SDL_RWops* rw = SDL_RWFromConstMem(wave.constData(), static_cast<int>(wave.size()));
  if (rw == nullptr) return;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw whether or not the load succeeds, so no path here frees it.
  if (SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length) == nullptr) return;

  SDL_AudioStream* stream =
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, format_, channels_, frequency_);
  if (stream != nullptr) {
    // The flush releases the tail the converter holds back while waiting for more input; without
    // it the end of the sound could be missing.
    if (SDL_AudioStreamPut(stream, samples, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
      std::vector<Uint8> converted(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
      int got = SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
      if (got > 0) SDL_QueueAudio(device_, converted.data(), static_cast<Uint32>(got));
    }
    SDL_FreeAudioStream(stream);
  }
  SDL_FreeWAV(samples);
}

void SdlSound::stop() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

std::uint32_t SdlSound::queuedBytes() const { return device_ != 0 ? SDL_GetQueuedAudioSize(device_) : 0; }

}  // namespace qv
