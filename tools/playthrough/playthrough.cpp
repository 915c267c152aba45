#include "tools/playthrough/playthrough.h"

#include <cstdio>
#include <optional>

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

// One reader after another, each started as from a new state file; the
// engine is the reader's own on the headless backend, its recording off.
class Runs {
 public:
  Runs(const Book& book, const std::vector<char>& endings, const PlaythroughOptions& options,
       PlaythroughReport& report)
      : book_(book), endings_(endings), options_(options), report_(report) {
    report_.options = options;
    report_.hits.assign(static_cast<std::size_t>(book.paragraphCount) + 1, 0);
    choices_.reserve(64);
    replay_.actions.reserve(256);
  }

  void play(std::uint32_t tickCount) {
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
      if (fresh) report_.messages.push_back({m.text, at, 0, replay_});
      ++report_.messages[it->second].count;
    }
    platform_->clearMessages();
  }

  const Book& book_;
  const std::vector<char>& endings_;
  const PlaythroughOptions& options_;
  PlaythroughReport& report_;
  std::optional<HeadlessPlatform> platform_;
  std::optional<Reader> reader_;
  std::optional<MainWindow> window_;
  std::vector<PageChoice> choices_;
  Replay replay_;
  std::map<std::pair<std::string, std::int16_t>, std::size_t> seen_;
};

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
  PlaythroughReport report;
  Runs runs(book, endings, options, report);
  for (std::int32_t i = 0; i < options.count; ++i)
    runs.play((options.firstSeed + static_cast<std::uint32_t>(i)) * static_cast<std::uint32_t>(kTicksPerSeed));
  return report;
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
