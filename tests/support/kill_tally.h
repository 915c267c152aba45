// Many kills during a save at exit: when the save begins (seen in the
// directory), a kill after a random delay, and what the state file held
// afterwards: the old image, the new one, or a mix of the two (torn).
#pragma once

#include <random>
#include <string>

namespace qv::test {

// Watches a directory for the first sign of a save: the state file
// written or a file of the save's own (its hidden new copy) made.
class SaveWatch {
 public:
  explicit SaveWatch(const std::string& directory);
  ~SaveWatch();
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;
  // false when no save began within the time.
  bool waitForTheSave(int timeoutMs);

 private:
  int fd_ = -1;
};

class KillTally {
 public:
  // save: about how long a save takes, in microseconds.
  KillTally(std::string oldImage, std::string newImage, int save);

  // A delay before the kill, in microseconds, drawn evenly from 0 to about
  // the save's time. The range follows what the kills find, as a busy
  // machine stretches and shrinks the time: wider while no kill has come
  // after the save, narrower while none has come inside it.
  int jitter();
  void count(const std::string& file);
  // Fails the test on a torn file. When the kills missed the save (no file
  // came out old, or none new, which leaves the run proving nothing) it
  // fails too, or only says so where the save can end before a watcher
  // woken by its first write gets to kill (a loaded or sanitized machine).
  enum class Miss : bool { Fails, IsNoted };
  void check(Miss miss = Miss::Fails) const;

 private:
  std::string old_, new_;
  int range_;
  int olds_ = 0, news_ = 0, torn_ = 0;
  int kills_ = 0;
  std::string firstTorn_;
  std::mt19937 random_{20261218};
};

// A file of size random bytes with a wrong magic number: no state image,
// so that the save writes over all of it (the variables, every snapshot,
// the reached flags) and a torn file cannot pass for either image.
std::string ImageTheSaveWritesOver(std::size_t size);

// Sleeps for the delay in microseconds.
void Pause(int microseconds);

}  // namespace qv::test
