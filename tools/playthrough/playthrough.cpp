#include "tools/playthrough/playthrough.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tools/playthrough/page_choices.h"

namespace qv::play {
namespace {

constexpr std::int32_t kTicksPerSeed = 60;  // the reader seeds its dice from the tick count / 60
constexpr int kIntroPages = 4;              // at most: presents, title, credits
constexpr std::int32_t kRunnerScreenWidth = 1024;  // the runner's own screen, unless told
constexpr std::int32_t kRunnerScreenHeight = 768;

// The chooser's own generator (the reader's dice keep theirs): splitmix64.
class Chooser {
 public:
  explicit Chooser(std::uint64_t seed) : state_(seed) {}
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};


// Where a message box was first seen: the playthrough, and how many boxes
// that playthrough had raised before it. The first sightings of all the
// threads, in this order, are the order of a single thread's report.
struct Sighted {
  std::int32_t playthrough = 0;
  std::int64_t before = 0;
  bool operator<(const Sighted& o) const {
    return playthrough != o.playthrough ? playthrough < o.playthrough : before < o.before;
  }
};

// What one thread's playthroughs came to: the report's counts, and for
// each of its messages where this thread saw it first.
struct Tally {
  PlaythroughReport report;
  std::vector<Sighted> sighted;  // one per report.messages
};

// One reader after another, each started as from a new state file; the
// engine is the reader's own on the headless backend, its recording off.
// A thread keeps one, with its own reader and backend.
class Runs {
 public:
  Runs(const Book& book, const std::vector<char>& endings, const PlaythroughOptions& options, Tally& tally)
      : book_(book), endings_(endings), options_(options), report_(tally.report), sighted_(tally.sighted) {
    report_.options = options;
    report_.hits.assign(static_cast<std::size_t>(book.paragraphCount) + 1, 0);
    choices_.reserve(64);
    replay_.actions.reserve(256);
  }

  // Playthrough `index` of the run, which starts at tickCount.
  void play(std::int32_t index, std::uint32_t tickCount) {
    playthrough_ = index;
    boxes_ = 0;
    start(tickCount);
    Chooser chooser(tickCount);
    if (!passIntro()) return;
    for (std::int32_t step = 0;; ++step) {
      std::int16_t at = reader_->nav.current;
      if (at >= 1 && static_cast<std::size_t>(at) < report_.hits.size()) ++report_.hits[static_cast<std::size_t>(at)];
      if (at >= 0 && static_cast<std::size_t>(at) < endings_.size() && endings_[static_cast<std::size_t>(at)]) {
        ++report_.endings[at];
        noteValues(report_.endingValues[at]);
        return;
      }
      if (step >= options_.stepLimit) {
        ++report_.stepLimitReached;
        return;
      }
      ReadChoices(*platform_, *reader_, choices_);
      if (!chooseOne(chooser)) {
        ++report_.deadEnds[at];
        return;
      }
      ++report_.steps;
    }
  }

 private:
  void start(std::uint32_t tickCount) {
    window_.reset();
    reader_.reset();
    platform_.reset();
    HeadlessOptions h;
    h.screenWidth = options_.screenWidth;
    h.screenHeight = options_.screenHeight;
    h.tickCount = tickCount;
    h.record = false;
    platform_.emplace(book_, h);
    reader_.emplace(book_, *platform_);
    window_.emplace(*reader_);
    replay_.tickCount = tickCount;
    replay_.actions.clear();
    // What start-up does when it has just created the state file.
    reader_->soundSwitch = 1;
    OpenMainWindow(*reader_, *window_);
    noteMessages();
  }

  // The intro's pages follow each other on the timer; the credits page's
  // Next leads to the book.
  bool passIntro() {
    for (int i = 0; i < kIntroPages && platform_->timerMilliseconds(kIntroTimer) > 0; ++i) {
      platform_->fireTimer();
      act("timer");
    }
    return pressBar("Next");
  }

  bool pressBar(std::string_view name) {
    for (std::int32_t i = 0; i < kBarButtonCount; ++i) {
      if (name != kBarButtons[i].text) continue;
      const HeadlessPlatform::Control* c = platform_->control(reader_->bar.buttons[i]);
      if (c == nullptr || !c->enabled) return false;
      platform_->click(reader_->bar.buttons[i]);
      act(std::string("press ") + kBarButtons[i].text);
      return true;
    }
    return false;
  }

  // Picks among the choices until one can be made; false when none can.
  bool chooseOne(Chooser& chooser) {
    while (!choices_.empty()) {
      std::size_t i = chooser.pick(choices_.size());
      if (make(choices_[i])) return true;
      choices_[i] = choices_.back();  // it cannot be brought into view: drop it
      choices_.pop_back();
    }
    return false;
  }

  bool make(const PageChoice& c) {
    switch (c.kind) {
      case ChoiceKind::Bar:
        platform_->click(c.control);
        act(std::string("press ") + kBarButtons[c.bar].text);
        return true;
      case ChoiceKind::Button: {
        if (!bringIntoView(c.control)) return false;
        std::string action = ClickAction(*platform_, *reader_, c);
        platform_->click(c.control);
        act(std::move(action));
        return true;
      }
      case ChoiceKind::Answer: {
        if (!bringIntoView(c.control)) return false;
        platform_->typeText(c.control, c.text);
        platform_->pressEntryKey(c.control, vk::kReturn);
        act(std::string("type \"") + c.text + "\"");
        return true;
      }
    }
    return false;
  }

  // The runner clicks and types only into controls in view, and a control
  // is hidden only below the text area: the scroll bar's Bottom, which
  // reaches the page also where an entry box has the keys, shows them all.
  bool bringIntoView(ControlHandle control) {
    const HeadlessPlatform::Control* c = platform_->control(control);
    if (c == nullptr) return false;
    if (c->visible) return true;
    platform_->useScrollBar(scrollcode::kBottom);
    act("scroll Bottom");
    c = platform_->control(control);
    return c != nullptr && c->visible;
  }

  void noteValues(ArrivalValues& values) {
    const VariableStore& store = reader_->variables;
    values.byVariable.resize(static_cast<std::size_t>(store.variableCount));
    for (std::size_t v = 0; v < values.byVariable.size(); ++v) {
      auto bytes = static_cast<std::uint16_t>(store.valueBytes[2 * v] | store.valueBytes[2 * v + 1] << 8);
      ++values.byVariable[v][bytes];
    }
  }

  void act(std::string action) {
    replay_.actions.push_back(std::move(action));
    noteMessages();
  }

  void noteMessages() {
    if (platform_->messages().empty()) return;
    std::int16_t at = reader_->nav.current;
    for (const HeadlessPlatform::Message& m : platform_->messages()) {
      auto [it, fresh] = seen_.try_emplace({m.text, at}, report_.messages.size());
      if (fresh) {
        report_.messages.push_back({m.text, at, 0, replay_});
        sighted_.push_back({playthrough_, boxes_});
      }
      ++report_.messages[it->second].count;
      ++boxes_;
    }
    platform_->clearMessages();
  }

  const Book& book_;
  const std::vector<char>& endings_;
  const PlaythroughOptions& options_;
  PlaythroughReport& report_;
  std::vector<Sighted>& sighted_;
  std::int32_t playthrough_ = 0;
  std::int64_t boxes_ = 0;  // raised so far in this playthrough
  std::optional<HeadlessPlatform> platform_;
  std::optional<Reader> reader_;
  std::optional<MainWindow> window_;
  std::vector<PageChoice> choices_;
  Replay replay_;
  std::map<std::pair<std::string, std::int16_t>, std::size_t> seen_;
};

constexpr std::int32_t kSeedsATurn = 16;  // seeds a thread takes at once

// The threads' counts added up, and their messages in the order of their
// first sightings, each counted over all threads and replayed from its
// earliest: the report one thread playing every seed in order makes.
PlaythroughReport MergeTallies(std::vector<Tally>& tallies) {
  PlaythroughReport merged = std::move(tallies.front().report);
  std::vector<std::pair<Sighted, MessageSighting*>> firsts;
  auto sightings = [&firsts](Tally& t, PlaythroughReport& r) {
    for (std::size_t i = 0; i < r.messages.size(); ++i) firsts.emplace_back(t.sighted[i], &r.messages[i]);
  };
  sightings(tallies.front(), merged);
  for (std::size_t t = 1; t < tallies.size(); ++t) {
    PlaythroughReport& r = tallies[t].report;
    merged.steps += r.steps;
    merged.stepLimitReached += r.stepLimitReached;
    for (std::size_t p = 0; p < merged.hits.size() && p < r.hits.size(); ++p) merged.hits[p] += r.hits[p];
    for (const auto& [paragraph, n] : r.endings) merged.endings[paragraph] += n;
    for (const auto& [paragraph, values] : r.endingValues) {
      ArrivalValues& into = merged.endingValues[paragraph];
      if (into.byVariable.size() < values.byVariable.size()) into.byVariable.resize(values.byVariable.size());
      for (std::size_t v = 0; v < values.byVariable.size(); ++v)
        for (const auto& [bytes, n] : values.byVariable[v]) into.byVariable[v][bytes] += n;
    }
    for (const auto& [paragraph, n] : r.deadEnds) merged.deadEnds[paragraph] += n;
    sightings(tallies[t], r);
  }
  std::sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<MessageSighting> messages;
  std::map<std::pair<std::string, std::int16_t>, std::size_t> at;
  for (auto& [when, m] : firsts) {
    auto [it, fresh] = at.try_emplace({m->text, m->paragraph}, messages.size());
    if (fresh) {
      messages.push_back(std::move(*m));
    } else {
      messages[it->second].count += m->count;
    }
  }
  merged.messages = std::move(messages);
  return merged;
}

// The shell's single quotes: everything literal, a quote as '\''.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

PlaythroughReport RunPlaythroughs(const Book& book, const std::vector<char>& endings,
                                  const PlaythroughOptions& options) {
  std::int32_t turns = (std::max(options.count, 0) + kSeedsATurn - 1) / kSeedsATurn;
  std::int32_t jobs = options.jobs > 0 ? options.jobs : static_cast<std::int32_t>(std::thread::hardware_concurrency());
  jobs = std::clamp(jobs, 1, std::max(turns, 1));

  // Each thread takes the next few seeds in turn, so that a long playthrough
  // holds up only its own thread; a thread's seeds rise, so its first
  // sighting of a message is its earliest.
  std::atomic<std::int32_t> next{0};
  std::vector<Tally> tallies(static_cast<std::size_t>(jobs));
  std::vector<std::exception_ptr> failures(tallies.size());
  auto work = [&](std::size_t t) {
    try {
      Runs runs(book, endings, options, tallies[t]);
      for (;;) {
        std::int32_t first = next.fetch_add(kSeedsATurn);
        if (first >= options.count) return;
        for (std::int32_t i = first; i < std::min(options.count, first + kSeedsATurn); ++i)
          runs.play(i, (options.firstSeed + static_cast<std::uint32_t>(i)) * static_cast<std::uint32_t>(kTicksPerSeed));
      }
    } catch (...) {
      failures[t] = std::current_exception();
    }
  };
  if (jobs == 1) {
    work(0);
  } else {
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < tallies.size(); ++t) threads.emplace_back(work, t);
    for (std::thread& thread : threads) thread.join();
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return MergeTallies(tallies);
}

std::string ReplayLine(const Replay& replay, const std::string& bookPath, const PlaythroughOptions& options,
                       const std::string& program, const std::string& directory) {
  std::string line = "printf '%s\\n'";
  for (const std::string& a : replay.actions) line += " " + ShellQuote(a);
  line += " | " + program + " --book " + ShellQuote(bookPath) + " --seed " + std::to_string(replay.tickCount);
  if (options.screenWidth != kRunnerScreenWidth || options.screenHeight != kRunnerScreenHeight)
    line += " --screen " + std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight);
  return line + " --dir " + directory;
}

}  // namespace qv::play
