// A program run on a pseudo-terminal of a given size, as a person's terminal
// runs it: keys are written to it, and what it draws is read back through a
// small terminal of the same size (cursor moves, erasing, line ends; the
// colours and other attributes are read past).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

class PtySession {
 public:
  // Starts argv[0] with the arguments, in the environment given as
  // NAME=VALUE (on top of the test's own).
  PtySession(const std::vector<std::string>& argv, int columns, int rows, const std::vector<std::string>& env = {});
  ~PtySession();  // ends the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void send(std::string_view keys);
  // Reads what the program draws until the screen holds text, or ms pass,
  // and then the rest of that screen; whether the text came.
  bool waitFor(std::string_view text, int ms = 5000);
  // Reads until the program has drawn nothing for quietMs (at most ms).
  void settle(int quietMs = 150, int ms = 3000);
  // The screen as it stands, a row a line, without trailing spaces.
  std::vector<std::string> rows() const;
  std::string screen() const;
  // Every byte the program wrote.
  const std::string& output() const { return output_; }
  // The terminal's new size; the kernel tells the program (SIGWINCH).
  void resize(int columns, int rows);
  void signal(int number);
  // Waits up to ms for the program to end; its wait status, or -1.
  int wait(int ms = 5000);

 private:
  bool readSome(int ms);
  void feed(std::string_view bytes);
  void csi(char final, const std::string& parameters);
  void put(const std::string& cell);
  void newLine();

  pid_t pid_ = -1;
  int fd_ = -1;
  int columns_;
  int rowCount_;
  std::vector<std::vector<std::string>> cells_;  // one UTF-8 character a cell
  int row_ = 0;
  int column_ = 0;
  std::string pending_;  // an escape sequence or a character not yet whole
  std::string output_;
  int status_ = -1;
};

// The wait status of a normal exit with code, as wait gives it.
bool ExitedWith(int status, int code);

}  // namespace qv::test
