/*
 * Drives the reader on a headless platform and shows its page in the terminal. play() loops:
 * draw() paints the state, nextKey() waits for a key, onKey() acts on it. Whatever acts on the
 * platform while the run goes on is followed by afterAction(), which turns the platform's messages
 * and log into notices, the timer's due time and a newly flowed page. start() comes before play()
 * and finish() after it; outside play() tty_ is null, so nothing is drawn and Yes/No boxes answer
 * No.
 */
#include "tools/runner/terminal/terminal_session.h"

#include <algorithm>
#include <cstdio>

#include "page/control_bar.h"
#include "shell/commands.h"
#include "tools/runner/session.h"
#include "tools/runner/terminal/frame.h"

namespace qv::runner {

namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr std::int32_t kEscapeWaitMs = 40;

struct BarKeyName {
  int slot;
  const char* name;
};
// In the order the keys line shows them.
constexpr BarKeyName kBarKeyNames[] = {{kBarPrev, "Prev"},    {kBarNext, "Next"}, {kBarReturn, "Return"},
                                       {kBarRestart, "Restart"}, {kBarInfo, "Info"}, {kBarHelp, "Help"}};

}  // namespace

// platform_, reader_ and window_ are each built from the one before, so their order in the class
// must stay as it is.
TerminalSession::TerminalSession(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal)
    : platform_(book, PlatformOptions(options)), reader_(book, platform_), window_(reader_),
      pictures_(book, terminal.bookDirectory, terminal.drawPictures ? DetectArtStyle() : ArtStyle{}) {
  // The callback holds this, so the session must stay at one address for as long as the platform
  // may ask.
  platform_.setYesNoAsker([this](const std::string& text, const std::string& caption) { return askYesNo(text, caption); });
}

bool TerminalSession::start() {
  if (!StartReader(reader_, window_)) {
    for (const HeadlessPlatform::Message& m : platform_.messages()) std::fprintf(stderr, "reader-runner: %s\n", m.text.c_str());
    // Of the log, only failed file openings are printed, as the likely reason beside the messages.
    for (const std::string& line : platform_.log())
      if (line.rfind("file open", 0) == 0 && line.find("failed") != std::string::npos)
        std::fprintf(stderr, "reader-runner: %s\n", line.c_str());
    return false;
  }
  afterAction();
  return true;
}

void TerminalSession::afterAction() {
  // Only boxes with a plain OK wait as notices; Yes/No boxes were answered through askYesNo()
  // while the action ran.
  for (const HeadlessPlatform::Message& m : platform_.messages())
    if (m.style == MessageBoxStyle::Ok)
      notices_.push_back((m.caption == "(default)" ? std::string("Error") : m.caption) + ": " + m.text);
  platform_.clearMessages();
  // Read in order, so the last timer line decides: a set followed by a kill leaves nothing due.
  for (const std::string& line : platform_.log()) {
    if (line.rfind("timer set 1 ", 0) == 0) {
      timerDue_ = Clock::now() + std::chrono::milliseconds(platform_.timerMilliseconds(kIntroTimer));
    } else if (line == "timer kill 1") {
      timerDue_.reset();
    }
  }
  // A "timer set" line left in the log would start the countdown afresh at the next call, for
  // example on a change of size.
  platform_.clearLog();
  if (platform_.timerMilliseconds(kIntroTimer) == 0) timerDue_.reset();
  if (!platform_.windowExists()) return;
  // Without a terminal, as during start(), the default 80 by 24 stands in until play() calls this
  // again.
  size_ = tty_ != nullptr ? tty_->size() : TtySize{};
  flow_ = FlowPage(reader_, platform_, pictures_, PageColumns(size_));
  std::string text = flow_.text();
  // An action that leaves the text as it was keeps the reader's place; a different text starts at
  // the top.
  if (text != flowText_) top_ = 0;
  flowText_ = std::move(text);
  // Moves nothing but brings top_ back in range: at top_ 80 of 100 lines, a window grown from 20
  // to 30 page rows allows 70 at most.
  scrollBy(0);
}

std::string TerminalSession::keysLine() const {
  std::string keys;
  for (const BarKeyName& b : kBarKeyNames) {
    const HeadlessPlatform::Control* c = platform_.control(reader_.bar.buttons[b.slot]);
    if (c == nullptr || !c->enabled) continue;
    keys += std::string(BarKey(b.slot)) + " " + b.name + "  ";
  }
  return keys + "m Menu  ? Keys  q Quit";
}

// The first state that applies takes the line, the most pressing first: a question, a notice, a
// number being typed, a hint, the menu. Only when none applies is the line put together from what
// the page offers.
std::string TerminalSession::statusLine() const {
  if (!question_.empty()) return question_;
  if (!notices_.empty()) return notices_.front() + "  (any key)";
  if (!digits_.empty()) return "Choice " + digits_ + "_  (Enter chooses it, Backspace takes a digit back)";
  if (!hint_.empty()) return hint_;
  if (overlay_ == Overlay::Menu) return "A letter chooses; Esc goes back to the page";
  std::string status;
  std::size_t usable = 0;
  for (const FlowChoice& c : flow_.choices) usable += c.choice.enabled ? 1 : 0;
  if (usable == 1) status = "Press 1 to choose";
  if (usable > 1) status = "Choose 1-" + std::to_string(flow_.choices.size());
  if (hasEntryBox()) status += status.empty() ? "Enter: type your answer" : "; Enter: type your answer";
  // Speaks only on a line still empty, so a page that offers choices does not mention the timer.
  if (timerDue_) status += status.empty() ? "The next page comes by itself (Enter: at once)" : "";
  // True while lines remain below the window: with 45 lines and 20 rows it holds up to top_ 24 and
  // stops at 25.
  if (top_ + PageRows(size_) < static_cast<std::int32_t>(flow_.lines.size()))
    status += status.empty() ? "More below: Page Down or Space" : "  (more below: Page Down)";
  return status.empty() ? "? for the keys" : status;
}

void TerminalSession::draw() {
  if (tty_ == nullptr) return;
  Frame frame;
  frame.caption = platform_.windowSpec().caption == nullptr ? "" : platform_.windowSpec().caption;
  // Borrowed, not copied: flow_ must not be replaced before DrawFrame() is done.
  frame.flow = &flow_;
  frame.top = top_;
  if (overlay_ == Overlay::Keys) frame.overlay = KeysHelp();
  if (overlay_ == Overlay::Menu) frame.overlay = MenuLines();
  frame.keys = keysLine();
  frame.status = statusLine();
  if (!question_.empty()) frame.statusEnd = answer_;
  frame.statusStands = !question_.empty() || !notices_.empty();
  frame.cursor = typing_;
  tty_->write(DrawFrame(frame, size_));
}

bool TerminalSession::hasEntryBox() const {
  for (const FlowChoice& c : flow_.choices)
    if (c.choice.kind == ChoiceKind::EntryBox && c.choice.enabled) return true;
  return false;
}

void TerminalSession::scrollBy(std::int32_t lines) {
  // The highest first line that still fills the window, or 0 when the page is shorter than it.
  std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(flow_.lines.size()) - PageRows(size_));
  top_ = std::clamp(top_ + lines, 0, last);
}

// The next key, or nothing when the terminal or a signal ended the run.
// While waiting the terminal may change its size: the page is flowed again.
std::optional<Key> TerminalSession::nextKey() {
  for (;;) {
    std::size_t used = 0;
    Key key = ReadKey(pendingBytes_, false, &used);
    if (key.kind == KeyKind::None && !pendingBytes_.empty()) {
      // An ESC alone, or the start of a sequence: the rest comes at once or not at all.
      switch (tty_->wait(kEscapeWaitMs)) {
        case TtyEvent::Input: pendingBytes_ += tty_->read(); continue;
        case TtyEvent::Ended: ended_ = true; return std::nullopt;
        case TtyEvent::Resized:
          afterAction();
          draw();
          break;
        case TtyEvent::Timeout: break;
      }
      // With true the bytes are taken as complete, so an ESC with nothing after it becomes the
      // Escape key.
      key = ReadKey(pendingBytes_, true, &used);
    }
    if (key.kind != KeyKind::None) {
      // Only the bytes of this key go; keys typed ahead or pasted stay for the next calls.
      pendingBytes_.erase(0, used);
      return key;
    }
    std::int32_t timeout = -1;
    // The timer is held while a question stands, since firing it would change the page under the
    // question. If its time passes meanwhile, it fires at the first wait after the answer.
    if (timerDue_ && question_.empty()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*timerDue_ - Clock::now()).count();
      // A time already past becomes 0, which returns at once; a negative timeout would wait
      // without end.
      timeout = static_cast<std::int32_t>(std::max<long long>(left, 0));
    }
    switch (tty_->wait(timeout)) {
      case TtyEvent::Input:
        pendingBytes_ += tty_->read();
        // A hang-up found by read() brings no bytes and shows only as an ending signal.
        if (tty_->endingSignal() != 0) {
          ended_ = true;
          return std::nullopt;
        }
        break;
      case TtyEvent::Resized:
        afterAction();
        draw();
        break;
      case TtyEvent::Timeout:
        // The intro's timer: its page changes by itself.
        timerDue_.reset();
        platform_.fireTimer();
        afterAction();
        draw();
        break;
      case TtyEvent::Ended:
        ended_ = true;
        return std::nullopt;
    }
  }
}

void TerminalSession::play(Tty& tty) {
  tty_ = &tty;
  // start() flowed the page for the default size; this flows it for the real one before the first
  // draw.
  afterAction();
  while (platform_.windowExists() && !ended_) {
    draw();
    std::optional<Key> key = nextKey();
    if (!key) break;
    onKey(*key);
  }
  // The Tty belongs to the caller and may be gone by finish(), so it is let go here.
  tty_ = nullptr;
}

std::int32_t TerminalSession::finish() {
  // Still open when the terminal or a signal ended the run; after q it has normally been closed
  // already.
  if (platform_.windowExists()) platform_.closeWindow();
  StopReader(reader_);
  // What the close had to say (a state file that could not be written)
  // goes where the person still sees it.
  for (const HeadlessPlatform::Message& m : platform_.messages()) std::fprintf(stderr, "reader-runner: %s\n", m.text.c_str());
  return platform_.quitCode();
}

}  // namespace qv::runner
