// The reader's sound player: SDL2's audio, one device opened on first use,
// one sound at a time. With no audio device every call quietly does nothing:
// a machine without sound must never crash or block the reader.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>

namespace qv {

class SdlSound {
 public:
  SdlSound() = default;
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Stops the sound playing and starts this one (a WAVE file's bytes) in the
  // background. A file SDL cannot read stops the old sound and plays nothing.
  void play(const QByteArray& wave);
  void stop();

  // Opens the device if that was not tried yet; false when there is none.
  bool open();
  // Bytes still waiting to be played.
  std::uint32_t queuedBytes() const;
  // Why there is no device ("" while there is one or none was tried).
  const std::string& problem() const { return problem_; }

 private:
  bool tried_ = false;
  bool initialised_ = false;
  std::uint32_t device_ = 0;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  std::uint8_t channels_ = 0;
  std::string problem_;
};

}  // namespace qv
