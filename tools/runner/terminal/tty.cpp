#include "tools/runner/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace qv::runner {

namespace {

// Entering: the alternate screen, no cursor, no wrapping at the right edge.
constexpr char kEnter[] = "\x1B[?1049h\x1B[?25l\x1B[?7l";
// Leaving: every attribute off, wrapping and the cursor back, the normal screen.
constexpr char kLeave[] = "\x1B[0m\x1B[?7h\x1B[?25h\x1B[?1049l";

// A signal handler can reach only what is static, so the terminal's saved
// modes and the pipe that wakes the event loop live here, once for the
// program (there is one terminal).
struct SignalState {
  int out = -1;
  int in = -1;
  termios saved{};
  volatile std::sig_atomic_t taken = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile std::sig_atomic_t endingSignal = 0;
  struct sigaction previous[NSIG] = {};
};
SignalState g_signals;

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteAll(int fd, const char* text, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, text, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;  // the terminal is gone: nothing more can be shown
    text += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Only async-signal-safe calls: write and tcsetattr.
void Restore() {
  if (!g_signals.taken) return;
  g_signals.taken = 0;
  WriteAll(g_signals.out, kLeave, sizeof kLeave - 1);
  ::tcsetattr(g_signals.in, TCSAFLUSH, &g_signals.saved);
}

void Wake(char why) {
  int saved = errno;
  if (g_signals.wakeWrite >= 0) (void)!::write(g_signals.wakeWrite, &why, 1);
  errno = saved;
}

void OnResize(int) { Wake('W'); }
void OnContinue(int) { Wake('C'); }
void OnEnding(int signal) {
  g_signals.endingSignal = signal;
  Wake('E');
}
// A crash gives the terminal back, then the handler that was there before
// (the default, or a sanitizer's report) takes the signal again: for a fault
// returning repeats the faulting instruction; a signal sent (abort, kill) is
// sent once more.
void OnFatal(int signal, siginfo_t* info, void*) {
  Restore();
  ::sigaction(signal, &g_signals.previous[signal], nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &g_signals.previous[signal]);
}

void HandleFatal(int signal) {
  struct sigaction action {};
  action.sa_sigaction = OnFatal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, &g_signals.previous[signal]);
}

}  // namespace

Tty::Tty(int in, int out) : in_(in), out_(out) {
  if (::tcgetattr(in_, &g_signals.saved) != 0) return;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_signals.wakeRead = pipe[0];
  g_signals.wakeWrite = pipe[1];
  g_signals.in = in_;
  g_signals.out = out_;
  Handle(SIGWINCH, OnResize);
  Handle(SIGCONT, OnContinue);
  for (int s : kEndingSignals) Handle(s, OnEnding);
  for (int s : kFatalSignals) HandleFatal(s);
  take();
  ok_ = taken_;
}

Tty::~Tty() {
  giveBack();
  for (int s : {SIGWINCH, SIGCONT}) ::sigaction(s, &g_signals.previous[s], nullptr);
  for (int s : kEndingSignals) ::sigaction(s, &g_signals.previous[s], nullptr);
  for (int s : kFatalSignals) ::sigaction(s, &g_signals.previous[s], nullptr);
  if (g_signals.wakeRead >= 0) ::close(g_signals.wakeRead);
  if (g_signals.wakeWrite >= 0) ::close(g_signals.wakeWrite);
  g_signals.wakeRead = g_signals.wakeWrite = -1;
}

void Tty::take() {
  termios raw = g_signals.saved;
  // Keys as they come, no echo; Ctrl+C, Ctrl+Z and Ctrl+S arrive as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(in_, TCSAFLUSH, &raw) != 0) return;
  g_signals.taken = 1;
  taken_ = true;
  WriteAll(out_, kEnter, sizeof kEnter - 1);
}

void Tty::giveBack() {
  if (!taken_) return;
  taken_ = false;
  Restore();
}

TtySize Tty::size() const {
  winsize w{};
  TtySize s;
  if (::ioctl(out_, TIOCGWINSZ, &w) == 0 && w.ws_col > 0 && w.ws_row > 0) {
    s.columns = w.ws_col;
    s.rows = w.ws_row;
  }
  return s;
}

TtyEvent Tty::wait(std::int32_t timeoutMs) {
  for (;;) {
    pollfd fds[2] = {{in_, POLLIN, 0}, {g_signals.wakeRead, POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMs);
    if (n < 0 && errno == EINTR) continue;  // the pipe says why
    if (n <= 0) return TtyEvent::Timeout;
    if (fds[1].revents & POLLIN) {
      char why[16];
      ssize_t got = ::read(g_signals.wakeRead, why, sizeof why);
      bool resized = false;
      for (ssize_t i = 0; i < got; ++i) {
        if (why[i] == 'E') return TtyEvent::Ended;
        if (why[i] == 'C' && taken_) {  // the shell may have changed the modes while stopped
          taken_ = false;
          take();
        }
        resized = true;
      }
      if (resized) return TtyEvent::Resized;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return TtyEvent::Input;
  }
}

std::string Tty::read() {
  char buf[256];
  ssize_t n = ::read(in_, buf, sizeof buf);
  if (n <= 0) {
    // The terminal hung up: the program ends as if asked to.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) g_signals.endingSignal = SIGHUP;
    return {};
  }
  return std::string(buf, static_cast<std::size_t>(n));
}

void Tty::write(std::string_view text) { WriteAll(out_, text.data(), text.size()); }

void Tty::suspend() {
  giveBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction before {};
  ::sigaction(SIGTSTP, &stop, &before);
  ::raise(SIGTSTP);  // stopped here until the shell continues the program
  ::sigaction(SIGTSTP, &before, nullptr);
  take();
}

int Tty::endingSignal() const { return g_signals.endingSignal; }

}  // namespace qv::runner
