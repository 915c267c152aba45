// Sounds through SDL2: queued on one device, a new one replacing the one
// playing, silence where there is no device, and a sound heard in a
// PulseAudio null sink.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/sdl_sound.h"
#include "tests/qt/qt_reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// A WAVE file of a sine tone, mono, 16-bit.
QByteArray Tone(double seconds, int rate = 22050, double amplitude = 0.5) {
  // At the default rate, Tone(2.0) makes 44100 samples, or 88200 bytes of data.
  int samples = static_cast<int>(seconds * rate);
  QByteArray data;
  for (int i = 0; i < samples; ++i) {
    // An amplitude of 0.5 peaks near 16383. It must not exceed 1, or the value no longer fits in
    // 16 bits.
    auto v = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * M_PI * 440.0 * i / rate));
    // WAVE data is little-endian, so the low byte goes first whatever the machine's own byte
    // order; the two helpers below do the same for the header.
    data.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
  }
  auto u32 = [](QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](QByteArray& b, std::uint16_t v) {
    b.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
  };
  QByteArray wav("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus the samples. Tone(2.0) gives 88236.
  u32(wav, static_cast<std::uint32_t>(36 + data.size()));
  wav.append("WAVEfmt ");
  // The format chunk's length covers the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  u32(wav, 16);
  u16(wav, 1);  // PCM
  u16(wav, 1);  // mono
  u32(wav, static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of 2-byte samples, so 22050 gives 44100. The next two fields are
  // the bytes per frame and the bits per sample.
  u32(wav, static_cast<std::uint32_t>(rate * 2));
  u16(wav, 2);
  u16(wav, 16);
  wav.append("data");
  u32(wav, static_cast<std::uint32_t>(data.size()));
  return wav + data;
}

// Sets environment variables for one scope and puts the old values back.
class Environment {
 public:
  void set(const char* name, const QByteArray& value) {
    // Only the first set of a name saves its value, so setting it twice still restores the
    // original. An empty optional marks a variable that was not set at all, as distinct from one
    // set to nothing.
    if (!saved_.contains(name)) saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    qputenv(name, value);
  }
  ~Environment() {
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
      if (it.value()) qputenv(it.key().constData(), *it.value());
      else qunsetenv(it.key().constData());
    }
  }

 private:
  QMap<QByteArray, std::optional<QByteArray>> saved_;
};

TEST(QtSound, ANewSoundReplacesTheOnePlayingAndStopClearsIt) {
  // Declared before the sound and so destroyed after it, which keeps the driver setting in place
  // for the sound's whole life.
  Environment env;
  env.set("SDL_AUDIODRIVER", "dummy");
  SdlSound sound;
  QByteArray tone = Tone(2.0);
  sound.play(tone);
  ASSERT_TRUE(sound.open()) << sound.problem();
  std::uint32_t one = sound.queuedBytes();
  EXPECT_GT(one, 0u);
  sound.play(tone);
  // The limit below lies between one sound and two. If the first left 1000 bytes queued, a
  // replacement reads about 1000, while a sound added to it would read nearly 2000, over the limit
  // of 1500.
  EXPECT_GT(sound.queuedBytes(), 0u);
  // The device plays on meanwhile: a little less, never two sounds' worth.
  EXPECT_LT(sound.queuedBytes(), one * 3 / 2) << "the first sound was not stopped";
  sound.stop();
  EXPECT_EQ(sound.queuedBytes(), 0u);
  sound.play(tone);
  sound.play(QByteArray("not a wave file"));
  EXPECT_EQ(sound.queuedBytes(), 0u) << "an unreadable sound still stops the one playing";
}

TEST(QtSound, WithoutAnAudioDeviceSoundsAreSilentlySkipped) {
  Environment env;
  env.set("SDL_AUDIODRIVER", "no-such-driver");
  SdlSound sound;
  sound.play(Tone(0.5));
  EXPECT_FALSE(sound.open());
  EXPECT_FALSE(sound.problem().empty());
  EXPECT_EQ(sound.queuedBytes(), 0u);
  // Stopping with no device open must simply return.
  sound.stop();
}

TEST(QtSound, ThePagesSoundCommandsPlayAndStopTheBooksSounds) {
  Environment env;
  env.set("SDL_AUDIODRIVER", "dummy");
  ScratchDirectory dir;
  // Paragraph 8 plays sound 3, which the @sound line declares; paragraph 9 has the command that
  // must leave the queue empty.
  auto book = CompileFixture(MakeBookSource({nullptr, "<G>", "<G>", "<G>", "<G>", nullptr, nullptr,
                                              "A wolf howls. <A 3> <G>", "Quiet. <C> <G>"},
                                             "@sound 3 WOLFHOWL ../../resources/sounds/wolfhowl.wav\n"));
  QtReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.goTo(8);
  EXPECT_GT(run.platform().sound().queuedBytes(), 0u);
  run.goTo(9);
  EXPECT_EQ(run.platform().sound().queuedBytes(), 0u);
}

// A PulseAudio daemon of the test's own with a null sink, recorded while a
// sound plays: the recording is not silence.
class PulseSink {
 public:
  // On failure problem says why, and the caller skips its test instead of failing it.
  bool start(std::string& problem) {
    for (const char* tool : {"pulseaudio", "parecord", "sox"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        problem = std::string(tool) + " is not installed (apt-get install pulseaudio pulseaudio-utils sox)";
        return false;
      }
    }
    // A runtime directory is meant to be open to its owner alone.
    QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_ = QProcessEnvironment::systemEnvironment();
    // Home and runtime directories of its own keep this daemon apart from one the user already
    // runs. PULSE_SERVER is removed because it would point to another server.
    env_.insert(QStringLiteral("HOME"), home_.path());
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env_.remove(QStringLiteral("PULSE_SERVER"));
    QProcess daemon;
    daemon.setProcessEnvironment(env_);
    // With -D the launched process exits once the daemon is up, so exit code 0 means it started.
    // With -n the default script is skipped and only the modules named here are loaded; the idle
    // time of -1 keeps the daemon alive without clients.
    daemon.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("-D"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
                  QStringLiteral("-n"), QStringLiteral("--load=module-native-protocol-unix"),
                  QStringLiteral("--load=module-null-sink sink_name=nullsink")});
    if (!daemon.waitForFinished(20000) || daemon.exitCode() != 0) {
      problem = "the PulseAudio daemon did not start: " + daemon.readAllStandardError().toStdString();
      return false;
    }
    // Set before the wait for the socket, so that the destructor also ends a daemon whose socket
    // never appeared.
    started_ = true;
    socket_ = runtime_.path() + QStringLiteral("/pulse/native");
    if (!QTest::qWaitFor([&] { return QFile::exists(socket_); }, 10000)) {
      problem = "no PulseAudio socket at " + socket_.toStdString();
      return false;
    }
    return true;
  }
  // The kill command needs the same environment to find this daemon, and it runs before the
  // temporary directories are removed.
  ~PulseSink() {
    if (!started_) return;
    QProcess kill;
    kill.setProcessEnvironment(env_);
    kill.start(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
    kill.waitForFinished(10000);
  }
  const QProcessEnvironment& environment() const { return env_; }
  QString server() const { return QStringLiteral("unix:") + socket_; }
  QString folder() const { return home_.path(); }

 private:
  QTemporaryDir home_;
  QTemporaryDir runtime_;
  QProcessEnvironment env_;
  QString socket_;
  bool started_ = false;
};

TEST(QtSound, APlayedSoundReachesAPulseAudioNullSink) {
  PulseSink sink;
  std::string problem;
  if (!sink.start(problem)) GTEST_SKIP() << problem;
  QString recording = sink.folder() + QStringLiteral("/heard.wav");
  QProcess recorder;
  recorder.setProcessEnvironment(sink.environment());
  // A sink's monitor is a source that carries whatever is played into the sink.
  recorder.start(QStringLiteral("parecord"), {QStringLiteral("--device=nullsink.monitor"),
                                              QStringLiteral("--file-format=wav"), recording});
  ASSERT_TRUE(recorder.waitForStarted(10000));
  // A started process is not yet a recording one, so it gets time to connect before the tone
  // begins.
  QTest::qWait(500);  // recording

  {
    // These variables steer SDL in the test process itself. The block closes the sound and
    // restores them before the recording is ended.
    Environment env;
    env.set("SDL_AUDIODRIVER", "pulseaudio");
    env.set("PULSE_SERVER", sink.server().toUtf8());
    env.set("XDG_RUNTIME_DIR", sink.environment().value(QStringLiteral("XDG_RUNTIME_DIR")).toUtf8());
    env.set("HOME", sink.folder().toUtf8());
    SdlSound sound;
    sound.play(Tone(1.0));
    ASSERT_TRUE(sound.open()) << sound.problem();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.queuedBytes() == 0; }, 5000)) << "the sound never played out";
    // An empty queue means only that the device has taken the last samples; the wait lets them
    // reach the recorder.
    QTest::qWait(500);
  }
  recorder.terminate();
  // The recorder must have ended before sox reads its file.
  ASSERT_TRUE(recorder.waitForFinished(10000));

  QProcess stat;
  stat.start(QStringLiteral("sox"), {recording, QStringLiteral("-n"), QStringLiteral("stat")});
  ASSERT_TRUE(stat.waitForFinished(10000));
  // The stat effect writes its report to standard error.
  QString report = QString::fromLocal8Bit(stat.readAllStandardError());
  QRegularExpressionMatch peak = QRegularExpression(QStringLiteral("Maximum amplitude:\\s+([0-9.]+)")).match(report);
  ASSERT_TRUE(peak.hasMatch()) << report.toStdString();
  // The tone peaks at 0.5 and silence at about 0, so 0.2 tells them apart with room for some loss
  // of level on the way.
  EXPECT_GT(peak.captured(1).toDouble(), 0.2) << "the sink heard silence: " << report.toStdString();
}

}  // namespace
}  // namespace qv::test
