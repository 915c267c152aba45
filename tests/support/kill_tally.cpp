/*
 * Times kills against a running save and sorts what they left behind. A SaveWatch has to exist
 * before the save begins, since inotify reports nothing that came earlier. For every kill, jitter
 * gives a delay for Pause to sleep, and count compares the file found with the two images. Those
 * counts steer the next delays, and check judges the totals.
 */
#include "tests/support/kill_tally.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "tests/support/scratch_directory.h"

namespace qv::test {

namespace {

// Where the file first differs from an image, for a readable failure.
std::string Describe(const std::string& file, const std::string& old, const std::string& fresh) {
  auto differs = [&file](const std::string& image) {
    std::size_t i = 0;
    while (i < file.size() && i < image.size() && file[i] == image[i]) ++i;
    return i;
  };
  return std::to_string(file.size()) + " bytes, like the old image up to byte " + std::to_string(differs(old)) +
         " and the new one up to byte " + std::to_string(differs(fresh));
}

constexpr int kShortestRange = 100;  // microseconds
constexpr int kKillsBetweenChanges = 10;

bool IsTheSave(const char* name) {
  const std::string state = kStateFileName;
  return name == state || name == "." + state + ".new";
}

}  // namespace

SaveWatch::SaveWatch(const std::string& directory) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0) ::inotify_add_watch(fd_, directory.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO);
}

SaveWatch::~SaveWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool SaveWatch::waitForTheSave(int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  alignas(inotify_event) char buf[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{fd_, POLLIN, 0};
    // Polls of 10 ms let the deadline be seen. When inotify could not start, fd_ is -1, which poll
    // ignores, so the wait runs out and returns false.
    if (::poll(&fd, 1, 10) <= 0) continue;
    ssize_t got = ::read(fd_, buf, sizeof buf);
    // One read can bring several events, each with a name field of len bytes behind it, so the
    // step is the header plus len.
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buf + at);
      if (event->len > 0 && IsTheSave(event->name)) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

KillTally::KillTally(std::string oldImage, std::string newImage, int save)
    : old_(std::move(oldImage)), new_(std::move(newImage)), range_(std::max(save, kShortestRange)) {}

int KillTally::jitter() {
  // Looked at on every tenth kill: with save 300, some old files and no new one, the delays grow
  // from 0-299 to 0-599 us. With neither image seen yet, the range doubles and halves back.
  if (++kills_ % kKillsBetweenChanges == 0) {
    if (news_ == 0) range_ *= 2;
    if (olds_ == 0) range_ = std::max(range_ / 2, kShortestRange);
  }
  return std::uniform_int_distribution<int>(0, range_ - 1)(random_);
}

void KillTally::count(const std::string& file) {
  if (file == old_) {
    ++olds_;
  } else if (file == new_) {
    ++news_;
  } else if (torn_++ == 0) {
    firstTorn_ = Describe(file, old_, new_);
  }
}

void KillTally::check(Miss miss) const {
  std::printf("kills up to %d us into the save: %d left the old image, %d the new one, %d a mix\n", range_, olds_,
              news_, torn_);
  EXPECT_EQ(torn_, 0) << "a torn file: " << firstTorn_;
  if (miss == Miss::IsNoted) {
    if (olds_ == 0) std::printf("note: every kill came after the save was done; this run proves nothing of a kill inside it\n");
    if (news_ == 0) std::printf("note: no kill came after the save was done\n");
    return;
  }
  EXPECT_GT(olds_, 0) << "no kill came before the save was done";
  EXPECT_GT(news_, 0) << "no kill came after the save was done";
}

std::string ImageTheSaveWritesOver(std::size_t size) {
  std::mt19937 random(1121);
  std::string image(size, '\0');
  for (char& c : image) c = static_cast<char>(random() & 0xFF);
  constexpr std::size_t kMagicOffset = 28;
  // The low byte of 1121 is 0x61, so 0x60 here spoils the number whatever the random bytes were.
  if (size > kMagicOffset) image[kMagicOffset] = 0x60;  // 1121 is 0x461
  return image;
}

void Pause(int microseconds) {
  // nanosleep takes less than a second in its nanoseconds: 1500000 becomes 1 s and 500000000 ns.
  timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000L};
  ::nanosleep(&pause, nullptr);
}

}  // namespace qv::test
