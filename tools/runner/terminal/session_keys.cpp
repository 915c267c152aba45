// What each key does at the terminal, in the page, the menu and the keys.
#include <algorithm>

#include "page/control_bar.h"
#include "tools/runner/terminal/frame.h"
#include "tools/runner/terminal/terminal_session.h"

namespace qv::runner {

namespace {

// Written by hand, unlike the menu, which is built from kMenuItems: a key added to onKey() shows
// here only if its line is added too.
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

// The menu's letter: the one after '&' in its text.
char MenuLetter(const char* text) {
  // Letters A to Z are lowered so that onMenuKey() can compare without regard to case: "&Sounds"
  // gives 's'. A text with no '&' before another character gives 0.
  for (const char* p = text; *p != '\0'; ++p)
    if (p[0] == '&' && p[1] != '\0') return static_cast<char>(p[1] >= 'A' && p[1] <= 'Z' ? p[1] - 'A' + 'a' : p[1]);
  return 0;
}

std::string MenuText(const char* text) {
  std::string out;
  // Drops the '&' marks, then the dots and spaces at the end, so "&Hints..." reads "Hints". The
  // empty test comes first because a text of dots alone is eaten whole.
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != '&') out += *p;
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace

std::vector<std::string> KeysHelp() { return {std::begin(kKeysHelp), std::end(kKeysHelp)}; }

std::vector<std::string> MenuLines() {
  std::vector<std::string> lines = {"Menu", ""};
  // The letter comes from MenuLetter(), which onMenuKey() also matches against, so the letter
  // shown is the letter that works.
  for (std::int32_t i = 0; i < kMenuItemCount; ++i)
    lines.push_back(std::string("  ") + MenuLetter(kMenuItems[i].text) + "  " + MenuText(kMenuItems[i].text));
  lines.push_back("");
  lines.push_back("  Esc  back to the page");
  return lines;
}

// The order of the tests decides who gets the key: a waiting notice, then an overlay, then a
// half-typed number, then the page. With two notices waiting, the first two keys go to them,
// whatever they are, and the third is the first to act.
void TerminalSession::onKey(const Key& key) {
  // Cleared before anything else, so a hint lasts for one key and the code below can set a new
  // one.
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
  // One row less than the page shows, so the last line read stays in view: 20 rows scroll by 19.
  // The floor of 1 keeps the key moving when there is only one row.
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
      // Cleared before choosing because statusLine() ranks digits_ above hint_: a number left here
      // would hide the hint that chooseNumber() may set.
      digits_.clear();
      chooseNumber(number);
      return;
    }
    if (key.kind == KeyKind::Backspace) {
      // Once the last digit is gone the number is no longer pending, and the next Backspace
      // presses Return on the bar.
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
    // Asks for more than can be scrolled and lets scrollBy() stop at the last full screen: 100
    // lines with 20 rows end at top_ 80.
    case KeyKind::End: scrollBy(static_cast<std::int32_t>(flow_.lines.size())); return;
    case KeyKind::Right: pressBar(kBarNext); return;
    case KeyKind::Left: pressBar(kBarPrev); return;
    case KeyKind::Backspace: pressBar(kBarReturn); return;
    case KeyKind::Enter:
      if (timerDue_) {
        // Reset before firing, since afterAction() sets a new due time if the page reached starts
        // the timer again.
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
      // Raw mode turns off the terminal's own signal keys, so Ctrl+C comes here as a key and
      // closes the window like q does.
      if (key.character == 'c' || key.character == 'd') platform_.closeWindow();
      if (key.character == 'z' && tty_ != nullptr) {
        // Returns only when the shell continues the program. The size may have changed meanwhile,
        // so the page is flowed again.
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
  // Reached only by characters the switch above did not take, so a letter used there wins over a
  // bar button with the same one.
  for (int slot = 0; slot < kBarButtonCount; ++slot)
    if (key.character == BarKey(slot)[0]) return pressBar(slot);
  hint_ = std::string("The key ") + key.character + " does nothing here: ? shows the keys";
}

void TerminalSession::onMenuKey(const Key& key) {
  // Closed first, whatever the key: a Yes/No box asked during chooseMenu() redraws the screen, and
  // the menu would still cover the page. Esc or a letter that fits no item therefore just goes
  // back.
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
void TerminalSession::onDigit(char digit) {
  // No choice number starts with 0, so a leading one is dropped; a 0 after another digit counts,
  // as in 10.
  if (digits_.empty() && digit == '0') return;
  digits_ += digit;
  std::int32_t number = std::stoi(digits_);
  std::int32_t count = static_cast<std::int32_t>(flow_.choices.size());
  // With 12 choices, 1 waits because 10 is still possible, while 2 chooses at once because 20 is
  // too many. 1 then 3 makes 13, which goes on to chooseNumber() and ends in its hint.
  if (number > count || number * 10 > count) {
    digits_.clear();
    chooseNumber(number);
  }
}

void TerminalSession::chooseNumber(std::int32_t number) {
  // Returns straight from the loop because choose() can lead to afterAction(), which replaces
  // flow_ and with it the list being walked.
  for (const FlowChoice& c : flow_.choices)
    if (c.choice.number == number) return choose(c);
  hint_ = flow_.choices.empty() ? "This page offers no choices"
                                : "There is no choice " + std::to_string(number) + " on this page";
}

void TerminalSession::choose(const FlowChoice& c) {
  if (!c.choice.enabled) {
    hint_ = "Choice " + std::to_string(c.choice.number) + " cannot be chosen now";
    return;
  }
  if (c.choice.kind == ChoiceKind::EntryBox) {
    std::optional<std::string> answer = askLine("Your answer", c.choice.maxLength);
    // No value means Esc or the end of the run, and the page is left as it was. An empty line
    // given with Enter is still an answer.
    if (!answer) return;
    platform_.typeText(c.choice.control, answer->c_str());
    platform_.pressEntryKey(c.choice.control, vk::kReturn);
  } else {
    platform_.click(c.choice.control);
  }
  afterAction();
}

void TerminalSession::pressBar(int slot) {
  // The slot indexes both the reader's buttons and kBarButtons. A missing or disabled button gets
  // a hint instead of a click; keysLine() makes the same test, so it lists just the buttons that
  // work here.
  const HeadlessPlatform::Control* c = platform_.control(reader_.bar.buttons[slot]);
  if (c == nullptr || !c->enabled) {
    hint_ = std::string("There is no ") + kBarButtons[slot].text + " from this page";
    return;
  }
  platform_.click(reader_.bar.buttons[slot]);
  afterAction();
}

}  // namespace qv::runner
