#include "tools/runner/terminal/terminal_reader.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>

#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tools/runner/session.h"
#include "tools/runner/terminal/frame.h"
#include "tools/runner/terminal/keys.h"
#include "tools/runner/terminal/page_flow.h"
#include "tools/runner/terminal/picture_art.h"
#include "tools/runner/terminal/tty.h"

namespace qv::runner {

namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr std::int32_t kEscapeWaitMs = 40;

const char* const kKeysHelp[] = {
    "Keys",
    "",
    "  1, 2, ...         choose that choice (Enter after the number when",
    "                    there are ten or more)",
    "  Enter             type the answer on a page that asks for one;",
    "                    in the intro: the next page at once",
    "  Page Down, Space  the next screenful of the page",
    "  Page Up, b        the one before",
    "  Down, Up, j, k    a line further down or up",
    "  End, Home         the end or the top of the page",
    "  n or Right        Next page         p or Left       Previous page",
    "  u or Backspace    Return to the story (after a side trip)",
    "  r                 the Restart page  i               Information",
    "  h                 the reader's help page (what the bar does)",
    "  m                 the menu: the beginning, objective, sounds, hints,",
    "                    about, credits",
    "  ?                 these keys        q               quit (your place is kept)",
    "",
    "Any key goes back to the page.",
};

struct BarKeyName {
  int slot;
  const char* name;
};
// In the order the keys line shows them.
constexpr BarKeyName kBarKeyNames[] = {{kBarPrev, "Prev"},    {kBarNext, "Next"}, {kBarReturn, "Return"},
                                       {kBarRestart, "Restart"}, {kBarInfo, "Info"}, {kBarHelp, "Help"}};

// The menu's letter: the one after '&' in its text.
char MenuLetter(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (p[0] == '&' && p[1] != '\0') return static_cast<char>(p[1] >= 'A' && p[1] <= 'Z' ? p[1] - 'A' + 'a' : p[1]);
  return 0;
}

std::string MenuText(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != '&') out += *p;
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

class TerminalReader {
 public:
  TerminalReader(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal)
      : platform_(book, PlatformOptions(options)), reader_(book, platform_), window_(reader_),
        pictures_(book, terminal.bookDirectory, terminal.drawPictures ? DetectArtStyle() : ArtStyle{}) {
    platform_.setYesNoAsker([this](const std::string& text, const std::string& caption) { return askYesNo(text, caption); });
  }

  // The real start-up; false, with why on standard error, when the reader
  // ended at once.
  bool start();
  // The keys until the reader quits or the terminal goes.
  void play(Tty& tty);
  // Closes the window if it is open and saves the place; the exit code.
  std::int32_t finish();

 private:
  enum class Overlay : std::uint8_t { None, Keys, Menu };

  void afterAction();
  void draw();
  std::string statusLine() const;
  std::string keysLine() const;
  void onKey(const Key& key);
  void onMenuKey(const Key& key);
  void onDigit(char digit);
  void chooseNumber(std::int32_t number);
  void choose(const FlowChoice& choice);
  void pressBar(int slot);
  void scrollBy(std::int32_t lines);
  std::optional<Key> nextKey();
  MessageBoxAnswer askYesNo(const std::string& text, const std::string& caption);
  std::optional<std::string> askLine(const std::string& prompt, std::int32_t maxLength);
  bool hasEntryBox() const;

  HeadlessPlatform platform_;
  Reader reader_;
  MainWindow window_;
  PictureArtist pictures_;
  Tty* tty_ = nullptr;
  bool ended_ = false;  // the terminal went or a signal asked to end
  TtySize size_;
  PageFlow flow_;
  std::string flowText_;  // as last flowed: a new page starts at its top
  std::int32_t top_ = 0;
  std::string digits_;             // a choice's number being typed
  std::deque<std::string> notices_;  // the message boxes not yet read
  std::string hint_;               // said once, until the next key
  Overlay overlay_ = Overlay::None;
  std::optional<Clock::time_point> timerDue_;
  std::string question_;  // a Yes/No box or a typed answer being asked
  std::string answer_;    // what is typed, or the keys that answer
  bool typing_ = false;
  std::string pendingBytes_;
};

bool TerminalReader::start() {
  if (!StartReader(reader_, window_)) {
    for (const HeadlessPlatform::Message& m : platform_.messages()) std::fprintf(stderr, "reader-runner: %s\n", m.text.c_str());
    for (const std::string& line : platform_.log())
      if (line.rfind("file open", 0) == 0 && line.find("failed") != std::string::npos)
        std::fprintf(stderr, "reader-runner: %s\n", line.c_str());
    return false;
  }
  afterAction();
  return true;
}

// What an action left: the boxes to read, the intro's timer, the page.
void TerminalReader::afterAction() {
  for (const HeadlessPlatform::Message& m : platform_.messages())
    if (m.style == MessageBoxStyle::Ok)
      notices_.push_back((m.caption == "(default)" ? std::string("Error") : m.caption) + ": " + m.text);
  platform_.clearMessages();
  for (const std::string& line : platform_.log()) {
    if (line.rfind("timer set 1 ", 0) == 0) {
      timerDue_ = Clock::now() + std::chrono::milliseconds(platform_.timerMilliseconds(kIntroTimer));
    } else if (line == "timer kill 1") {
      timerDue_.reset();
    }
  }
  platform_.clearLog();
  if (platform_.timerMilliseconds(kIntroTimer) == 0) timerDue_.reset();
  if (!platform_.windowExists()) return;
  size_ = tty_ != nullptr ? tty_->size() : TtySize{};
  flow_ = FlowPage(reader_, platform_, pictures_, PageColumns(size_));
  std::string text = flow_.text();
  if (text != flowText_) top_ = 0;
  flowText_ = std::move(text);
  scrollBy(0);
}

std::string TerminalReader::keysLine() const {
  std::string keys;
  for (const BarKeyName& b : kBarKeyNames) {
    const HeadlessPlatform::Control* c = platform_.control(reader_.bar.buttons[b.slot]);
    if (c == nullptr || !c->enabled) continue;
    keys += std::string(BarKey(b.slot)) + " " + b.name + "  ";
  }
  return keys + "m Menu  ? Keys  q Quit";
}

std::string TerminalReader::statusLine() const {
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
  if (timerDue_) status += status.empty() ? "The next page comes by itself (Enter: at once)" : "";
  if (top_ + PageRows(size_) < static_cast<std::int32_t>(flow_.lines.size()))
    status += status.empty() ? "More below: Page Down or Space" : "  (more below: Page Down)";
  return status.empty() ? "? for the keys" : status;
}

void TerminalReader::draw() {
  if (tty_ == nullptr) return;
  Frame frame;
  frame.caption = platform_.windowSpec().caption == nullptr ? "" : platform_.windowSpec().caption;
  frame.flow = &flow_;
  frame.top = top_;
  if (overlay_ == Overlay::Keys) {
    frame.overlay.assign(std::begin(kKeysHelp), std::end(kKeysHelp));
  } else if (overlay_ == Overlay::Menu) {
    frame.overlay = {"Menu", ""};
    for (std::int32_t i = 0; i < kMenuItemCount; ++i)
      frame.overlay.push_back(std::string("  ") + MenuLetter(kMenuItems[i].text) + "  " + MenuText(kMenuItems[i].text));
  }
  frame.keys = keysLine();
  frame.status = statusLine();
  if (!question_.empty()) frame.statusEnd = answer_;
  frame.statusStands = !question_.empty() || !notices_.empty();
  frame.cursor = typing_;
  tty_->write(DrawFrame(frame, size_));
}

bool TerminalReader::hasEntryBox() const {
  for (const FlowChoice& c : flow_.choices)
    if (c.choice.kind == ChoiceKind::EntryBox && c.choice.enabled) return true;
  return false;
}

void TerminalReader::scrollBy(std::int32_t lines) {
  std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(flow_.lines.size()) - PageRows(size_));
  top_ = std::clamp(top_ + lines, 0, last);
}

// The next key, or nothing when the terminal or a signal ended the run.
// While waiting the terminal may change its size: the page is flowed again.
std::optional<Key> TerminalReader::nextKey() {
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
      key = ReadKey(pendingBytes_, true, &used);
    }
    if (key.kind != KeyKind::None) {
      pendingBytes_.erase(0, used);
      return key;
    }
    std::int32_t timeout = -1;
    if (timerDue_ && question_.empty()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*timerDue_ - Clock::now()).count();
      timeout = static_cast<std::int32_t>(std::max<long long>(left, 0));
    }
    switch (tty_->wait(timeout)) {
      case TtyEvent::Input:
        pendingBytes_ += tty_->read();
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

void TerminalReader::play(Tty& tty) {
  tty_ = &tty;
  afterAction();
  while (platform_.windowExists() && !ended_) {
    draw();
    std::optional<Key> key = nextKey();
    if (!key) break;
    onKey(*key);
  }
  tty_ = nullptr;
}

void TerminalReader::onKey(const Key& key) {
  hint_.clear();
  if (!notices_.empty()) {
    notices_.pop_front();
    return;
  }
  if (overlay_ == Overlay::Keys) {
    overlay_ = Overlay::None;
    return;
  }
  if (overlay_ == Overlay::Menu) {
    onMenuKey(key);
    return;
  }
  std::int32_t page = std::max(1, PageRows(size_) - 1);
  if (key.kind == KeyKind::Character && key.character >= '0' && key.character <= '9') {
    onDigit(key.character);
    return;
  }
  if (!digits_.empty()) {
    // Enter chooses the number typed, Backspace takes a digit back; any
    // other key leaves the number and does what it does.
    if (key.kind == KeyKind::Enter) {
      std::int32_t number = std::stoi(digits_);
      digits_.clear();
      chooseNumber(number);
      return;
    }
    if (key.kind == KeyKind::Backspace) {
      digits_.pop_back();
      return;
    }
    digits_.clear();
    if (key.kind == KeyKind::Escape) return;
  }
  switch (key.kind) {
    case KeyKind::PageDown: scrollBy(page); return;
    case KeyKind::PageUp: scrollBy(-page); return;
    case KeyKind::Down: scrollBy(1); return;
    case KeyKind::Up: scrollBy(-1); return;
    case KeyKind::Home: top_ = 0; return;
    case KeyKind::End: scrollBy(static_cast<std::int32_t>(flow_.lines.size())); return;
    case KeyKind::Right: pressBar(kBarNext); return;
    case KeyKind::Left: pressBar(kBarPrev); return;
    case KeyKind::Backspace: pressBar(kBarReturn); return;
    case KeyKind::Enter:
      if (timerDue_) {
        timerDue_.reset();
        platform_.fireTimer();
        afterAction();
      } else if (hasEntryBox()) {
        for (const FlowChoice& c : flow_.choices)
          if (c.choice.kind == ChoiceKind::EntryBox && c.choice.enabled) return choose(c);
      } else {
        hint_ = flow_.choices.empty() ? "Nothing to choose on this page: ? shows the keys"
                                      : "Type the number of a choice";
      }
      return;
    case KeyKind::Control:
      if (key.character == 'c' || key.character == 'd') platform_.closeWindow();
      if (key.character == 'z' && tty_ != nullptr) {
        tty_->suspend();
        afterAction();
      }
      return;  // Ctrl+L and the rest: the screen is drawn again
    case KeyKind::Character: break;
    default: return;
  }
  switch (key.character) {
    case ' ': scrollBy(page); return;
    case 'b': scrollBy(-page); return;
    case 'j': scrollBy(1); return;
    case 'k': scrollBy(-1); return;
    case 'g': top_ = 0; return;
    case 'G': scrollBy(static_cast<std::int32_t>(flow_.lines.size())); return;
    case 'm': overlay_ = Overlay::Menu; return;
    case '?': overlay_ = Overlay::Keys; return;
    case 'q':
    case 'Q': platform_.closeWindow(); return;
    default: break;
  }
  for (int slot = 0; slot < kBarButtonCount; ++slot)
    if (key.character == BarKey(slot)[0]) return pressBar(slot);
  hint_ = std::string("The key ") + key.character + " does nothing here: ? shows the keys";
}

void TerminalReader::onMenuKey(const Key& key) {
  overlay_ = Overlay::None;
  if (key.kind != KeyKind::Character) return;
  char letter = key.character >= 'A' && key.character <= 'Z' ? static_cast<char>(key.character - 'A' + 'a') : key.character;
  for (std::int32_t i = 0; i < kMenuItemCount; ++i) {
    if (MenuLetter(kMenuItems[i].text) != letter) continue;
    platform_.chooseMenu(kMenuItems[i].id);
    afterAction();
    return;
  }
}

// A number chooses at once when no longer one starts with it.
void TerminalReader::onDigit(char digit) {
  if (digits_.empty() && digit == '0') return;
  digits_ += digit;
  std::int32_t number = std::stoi(digits_);
  std::int32_t count = static_cast<std::int32_t>(flow_.choices.size());
  if (number > count || number * 10 > count) {
    digits_.clear();
    chooseNumber(number);
  }
}

void TerminalReader::chooseNumber(std::int32_t number) {
  for (const FlowChoice& c : flow_.choices)
    if (c.choice.number == number) return choose(c);
  hint_ = flow_.choices.empty() ? "This page offers no choices"
                                : "There is no choice " + std::to_string(number) + " on this page";
}

void TerminalReader::choose(const FlowChoice& c) {
  if (!c.choice.enabled) {
    hint_ = "Choice " + std::to_string(c.choice.number) + " cannot be chosen now";
    return;
  }
  if (c.choice.kind == ChoiceKind::EntryBox) {
    std::optional<std::string> answer = askLine("Your answer", c.choice.maxLength);
    if (!answer) return;
    platform_.typeText(c.choice.control, answer->c_str());
    platform_.pressEntryKey(c.choice.control, vk::kReturn);
  } else {
    platform_.click(c.choice.control);
  }
  afterAction();
}

void TerminalReader::pressBar(int slot) {
  const HeadlessPlatform::Control* c = platform_.control(reader_.bar.buttons[slot]);
  if (c == nullptr || !c->enabled) {
    hint_ = std::string("There is no ") + kBarButtons[slot].text + " from this page";
    return;
  }
  platform_.click(reader_.bar.buttons[slot]);
  afterAction();
}

// A Yes/No box, asked on the bottom line while the page stays on show.
MessageBoxAnswer TerminalReader::askYesNo(const std::string& text, const std::string& caption) {
  if (tty_ == nullptr) return MessageBoxAnswer::No;
  question_ = (caption == "(default)" ? std::string() : caption + ": ") + text;
  answer_ = "  (y/n)";
  MessageBoxAnswer answer = MessageBoxAnswer::No;
  for (;;) {
    draw();
    std::optional<Key> key = nextKey();
    if (!key || key->kind == KeyKind::Escape || key->kind == KeyKind::Control) break;
    if (key->kind == KeyKind::Character && (key->character == 'y' || key->character == 'Y')) {
      answer = MessageBoxAnswer::Yes;
      break;
    }
    if (key->kind == KeyKind::Character && (key->character == 'n' || key->character == 'N')) break;
  }
  question_.clear();
  answer_.clear();
  return answer;
}

// A line typed on the bottom line: printable characters up to maxLength,
// Backspace, Enter to give it, Esc to take it back.
std::optional<std::string> TerminalReader::askLine(const std::string& prompt, std::int32_t maxLength) {
  std::string typed;
  std::optional<std::string> result;
  question_ = prompt + " (up to " + std::to_string(maxLength) + " letters, Esc to leave it): ";
  typing_ = true;
  for (;;) {
    answer_ = typed;
    draw();
    std::optional<Key> key = nextKey();
    if (!key || key->kind == KeyKind::Escape) break;
    if (key->kind == KeyKind::Enter || key->kind == KeyKind::Tab) {
      result = typed;
      break;
    }
    if (key->kind == KeyKind::Backspace && !typed.empty()) typed.pop_back();
    if (key->kind == KeyKind::Control && key->character == 'u') typed.clear();
    if (key->kind == KeyKind::Character && key->character <= '}' &&
        static_cast<std::int32_t>(typed.size()) < maxLength)
      typed += key->character;
  }
  question_.clear();
  answer_.clear();
  typing_ = false;
  return result;
}

std::int32_t TerminalReader::finish() {
  if (platform_.windowExists()) platform_.closeWindow();
  StopReader(reader_);
  // What the close had to say (a state file that could not be written)
  // goes where the person still sees it.
  for (const HeadlessPlatform::Message& m : platform_.messages()) std::fprintf(stderr, "reader-runner: %s\n", m.text.c_str());
  return platform_.quitCode();
}

}  // namespace

std::int32_t RunTerminalReader(const Book& book, const RunnerOptions& options, const TerminalOptions& terminal) {
  auto reader = std::make_unique<TerminalReader>(book, options, terminal);
  if (!reader->start()) return 1;
  int signal = 0;
  {
    Tty tty(STDIN_FILENO, STDOUT_FILENO);
    if (!tty.ok()) {
      std::fprintf(stderr, "reader-runner: the terminal cannot be read key by key\n");
    } else {
      reader->play(tty);
      signal = tty.endingSignal();
    }
  }
  std::int32_t code = reader->finish();
  if (signal != 0) {
    // Ended by a signal: the place is saved; the signal's own end follows.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return code;
}

}  // namespace qv::runner
