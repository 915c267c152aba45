// Random playthroughs: the real reader on the headless backend, started as
// from a new state file, choosing at random among what each page offers,
// until an ending, a page with no way on, or a step limit. What they reach
// is counted, and every message box is kept with a replay line that the
// scripted runner plays back exactly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv {
struct Book;
}

namespace qv::play {

struct PlaythroughOptions {
  std::int32_t count = 1000;
  // Playthrough i starts at the tick count (firstSeed + i) * 60: the reader
  // seeds its dice from the tick count divided by 60.
  std::uint32_t firstSeed = 0;
  std::int32_t stepLimit = 500;  // choices made, at most, in one playthrough
  // A tall screen: most pages then fit the window, and a playthrough spends
  // few steps on scrolling its choices into view.
  std::int32_t screenWidth = 1920;
  std::int32_t screenHeight = 1200;
  // Playthroughs at once, each on a reader and headless backend of its
  // own; 0: one for each core. The report is the same for any number.
  std::int32_t jobs = 1;
};

// The runner's --seed (the tick count) and its actions, one per line.
struct Replay {
  std::uint32_t tickCount = 0;
  std::vector<std::string> actions;
};

struct MessageSighting {
  std::string text;
  std::int16_t paragraph = 0;  // the page on which it was raised (the current paragraph then)
  std::int64_t count = 0;
  Replay first;  // the first playthrough that raised it, up to the action that did
};

// The values the variables had when playthroughs arrived at one page: for
// each variable, how often each pair of its two value bytes (held flag and
// value index, or a number's low and high byte) was seen, as
// held | index << 8.
struct ArrivalValues {
  std::vector<std::map<std::uint16_t, std::int64_t>> byVariable;
};

struct PlaythroughReport {
  PlaythroughOptions options;
  std::int64_t steps = 0;                    // choices made, in all playthroughs
  std::vector<std::int64_t> hits;            // by paragraph number: arrivals at its page
  std::map<std::int16_t, std::int64_t> endings;   // marked endings stopped at
  std::map<std::int16_t, ArrivalValues> endingValues;  // by ending: the variables readers arrive with
  std::map<std::int16_t, std::int64_t> deadEnds;  // pages without a choice, not marked
  std::int64_t stepLimitReached = 0;
  std::vector<MessageSighting> messages;  // in the order first seen
};

// endings: by paragraph number, true for a paragraph marked as an ending.
// The playthroughs are shared out among options.jobs threads in small runs
// of seeds and their counts merged as the seeds go, so that the report is
// byte for byte the one a single thread makes.
PlaythroughReport RunPlaythroughs(const Book& book, const std::vector<char>& endings,
                                  const PlaythroughOptions& options);

// The shell command line that replays it: the actions piped into
// reader-runner, started in a new directory (no state file, as the
// playthrough started). program and directory stand in for tests.
std::string ReplayLine(const Replay& replay, const std::string& bookPath, const PlaythroughOptions& options,
                       const std::string& program = "reader-runner",
                       const std::string& directory = "\"$(mktemp -d)\"");

}  // namespace qv::play
