/*
 * Runs a program on a pseudo-terminal and keeps a grid of cells showing what it has drawn. Bytes
 * come in through readSome, which logs them and passes them to feed; feed splits them into
 * characters, control codes and escape sequences, and put, newLine and csi change the grid.
 * Nothing reads in the background, so the screen moves on only inside waitFor, settle and wait. A
 * test sends keys, calls one of these, and then looks at the rows.
 */
#include "tests/support/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace qv::test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit at all. Less than a whole
// millisecond counts as 0.
int MsLeft(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

PtySession::PtySession(const std::vector<std::string>& argv, int columns, int rows, const std::vector<std::string>& env)
    : columns_(columns), rowCount_(rows), cells_(static_cast<std::size_t>(rows),
                                                 std::vector<std::string>(static_cast<std::size_t>(columns), " ")) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // putenv keeps the pointer it is given; the strings in env outlive it here, since the child
    // goes straight on to execv or _exit.
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null. If it fails, _exit leaves the child
    // without running the exit handlers or flushing the buffers copied from the test.
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
}

PtySession::~PtySession() {
  // A status other than -1 means wait has already reaped the program, and its pid may by now
  // belong to another process.
  if (pid_ > 0 && status_ == -1) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) ::close(fd_);
}

void PtySession::send(std::string_view keys) {
  while (!keys.empty()) {
    // The terminal may take part of the keys, so the loop sends on from where the write stopped.
    // An error other than EINTR drops the rest.
    ssize_t n = ::write(fd_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtySession::readSome(int ms) {
  pollfd fd{fd_, POLLIN, 0};
  // A quiet terminal and one that hung up both give false; callers cannot tell them apart from
  // this result.
  if (::poll(&fd, 1, ms) <= 0) return false;
  char buf[4096];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n <= 0) return false;  // the program ended: the terminal hangs up
  output_.append(buf, static_cast<std::size_t>(n));
  feed(std::string_view(buf, static_cast<std::size_t>(n)));
  return true;
}

bool PtySession::waitFor(std::string_view text, int ms) {
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  // The screen is searched before any read, so text already there is found at once. Rows are
  // joined by line ends, so a phrase that runs over two rows is not matched by its plain words.
  while (screen().find(text) == std::string::npos) {
    if (MsLeft(end) == 0) return false;
    readSome(std::min(MsLeft(end), 50));
  }
  settle(30, 500);  // the rest of the screen that came with it
  return true;
}

void PtySession::settle(int quietMs, int ms) {
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  // Any output starts the quiet time afresh: a program that draws every 100 ms keeps a 150 ms
  // settle going until ms runs out.
  while (MsLeft(end) > 0 && readSome(std::min(quietMs, MsLeft(end)))) {
  }
}

void PtySession::feed(std::string_view bytes) {
  for (char c : bytes) {
    // pending_ lives on between calls, so a sequence cut in two by the end of a read is finished
    // by the next one. ESC [ 2 ; 5 H is six bytes: the H ends it, and csi gets the three between,
    // "2;5".
    if (!pending_.empty() && pending_[0] == '\x1B') {
      pending_ += c;
      if (pending_.size() == 2 && c != '[') {  // ESC and one character: nothing drawn
        pending_.clear();
      } else if (pending_.size() > 2 && c >= '@' && c <= '~') {
        csi(c, pending_.substr(2, pending_.size() - 3));
        pending_.clear();
      }
      continue;
    }
    if (!pending_.empty()) {  // the rest of a UTF-8 character
      pending_ += c;
      unsigned char lead = static_cast<unsigned char>(pending_[0]);
      // The lead byte tells the length: 0xE2 starts a character of 3 bytes, 0xF0 one of 4. The
      // whole character goes into one cell.
      std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (pending_.size() == length) {
        put(pending_);
        pending_.clear();
      }
      continue;
    }
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\x1B' || u >= 0xC0) {
      pending_ = c;
    } else if (c == '\r') {
      column_ = 0;
    } else if (c == '\n') {
      // A line feed keeps the column; the carriage return beside it is what goes back to the left
      // edge.
      newLine();
    } else if (c == '\b') {
      if (column_ > 0) --column_;
    } else if (u >= ' ' && u != 0x7F) {
      put(std::string(1, c));
    }
  }
}

void PtySession::csi(char final, const std::string& parameters) {
  if (!parameters.empty() && parameters[0] == '?') return;  // modes: the screen, the cursor
  std::vector<int> n;
  std::size_t start = 0;
  // Running while start is at most the size makes an empty field count as 0: "" gives {0}, ";5"
  // gives {0, 5}.
  while (start <= parameters.size()) {
    std::size_t end = parameters.find(';', start);
    if (end == std::string::npos) end = parameters.size();
    n.push_back(std::atoi(parameters.substr(start, end - start).c_str()));
    start = end + 1;
  }
  auto blank = [&](int row, int from, int to) {
    for (int c = from; c < to; ++c) cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = " ";
  };
  switch (final) {
    case 'H':
    case 'f':
      // Positions count from 1 and a missing or zero one means 1, so "2;5" sets row_ 1 and column_
      // 4. The clamp keeps the cursor inside the grid that put and blank index.
      row_ = std::clamp((n.empty() || n[0] == 0 ? 1 : n[0]) - 1, 0, rowCount_ - 1);
      column_ = std::clamp((n.size() < 2 || n[1] == 0 ? 1 : n[1]) - 1, 0, columns_ - 1);
      break;
    case 'K': blank(row_, column_, columns_); break;
    case 'J':
      blank(row_, column_, columns_);
      for (int r = row_ + 1; r < rowCount_; ++r) blank(r, 0, columns_);
      break;
    default: break;  // colours and the rest draw nothing
  }
}

void PtySession::put(const std::string& cell) {
  if (column_ >= columns_) return;  // the reader turns wrapping off: past the edge nothing shows
  cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_++)] = cell;
}

void PtySession::newLine() {
  if (row_ + 1 < rowCount_) {
    ++row_;
    return;
  }
  // On the bottom row the screen scrolls: the top row goes and a blank one comes in, so the row
  // count and row_ stay as they are.
  cells_.erase(cells_.begin());
  cells_.emplace_back(static_cast<std::size_t>(columns_), " ");
}

std::vector<std::string> PtySession::rows() const {
  std::vector<std::string> out;
  // Blank rows are kept as empty strings, so an index in the result is the terminal's row.
  for (const std::vector<std::string>& row : cells_) {
    std::string line;
    for (const std::string& cell : row) line += cell;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string PtySession::screen() const {
  std::string all;
  for (const std::string& row : rows()) all += row + "\n";
  return all;
}

void PtySession::resize(int columns, int rows) {
  columns_ = columns;
  rowCount_ = rows;
  // The grid starts blank at the new size, so the program has to draw again before a test can find
  // anything.
  cells_.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns), " "));
  row_ = column_ = 0;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(fd_, TIOCSWINSZ, &size);
}

void PtySession::signal(int number) { ::kill(pid_, number); }

int PtySession::wait(int ms) {
  Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  // A program can be reaped once, so the status is kept and a later call returns it without asking
  // the kernel again.
  while (status_ == -1) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = status;
      break;
    }
    if (MsLeft(end) == 0) break;
    if (!readSome(std::min(MsLeft(end), 20))) ::usleep(5000);  // keep reading: a full terminal would stop it
  }
  // What the program wrote just before it ended may still be unread.
  settle(20, 200);
  return status_;
}

// -1 is wait's answer for a program still running. An exit with code 3 arrives as status 768, and
// a death by signal matches no code.
bool ExitedWith(int status, int code) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

}  // namespace qv::test
