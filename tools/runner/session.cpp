/*
 * Carries out typed actions on the reader through the headless platform and prints what came of
 * them. start must come first and finish last; between them perform splits a line into a verb and
 * the rest and hands it to the method for that verb. Such a method looks up its target in the
 * current screen or a table, then either drives the platform and calls report, or calls fail and
 * leaves the reader as it was. report empties the platform's log after printing, so the events
 * shown belong to the latest action, and it remembers the printed screen to tell whether the next
 * one differs.
 */
#include "tools/runner/session.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "page/control_bar.h"
#include "shell/state_file.h"
#include "tools/runner/numbers.h"

namespace qv::runner {

HeadlessOptions PlatformOptions(const RunnerOptions& options) {
  HeadlessOptions h;
  h.screenWidth = options.screenWidth;
  h.screenHeight = options.screenHeight;
  h.tickCount = options.seed;
  return h;
}

namespace {

// The carriage return is in the set so that lines from a file with CRLF endings work. A line of
// blanks returns early, because substr would throw on the position npos.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which letters outside ASCII can have as plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A text written in double quotes keeps its spaces; the quotes go.
std::string Unquote(const std::string& s) {
  // The size test keeps a lone quote from counting as both the opening and the closing one.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A menu text as a person types it: no '&', any case, without the dots.
std::string MenuKey(const std::string& text) {
  // Both the menu's text and the typed one pass through here before they are compared: "Save
  // &As..." and "save as" both become "save as".
  std::string key;
  for (char c : text)
    if (c != '&') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!key.empty() && (key.back() == '.' || key.back() == ' ')) key.pop_back();
  return key;
}

// Unlike MenuKey, this keeps the capitals and the dots, as the list is for display.
std::string MenuList() {
  std::string list;
  for (std::int32_t i = 0; i < kMenuItemCount; ++i) {
    std::string text;
    for (const char* p = kMenuItems[i].text; *p != '\0'; ++p)
      if (*p != '&') text += *p;
    list += (i == 0 ? "\"" : ", \"") + text + "\"";
  }
  return list;
}

// Shared by the key table and the scroll table; the meaning of the number depends on the table.
// The names are in lower case because the lookups lower the typed word first.
struct KeyName {
  const char* name;
  std::int32_t key;
};
constexpr KeyName kKeys[] = {
    {"pageup", vk::kPrior}, {"pagedown", vk::kNext}, {"home", vk::kHome},   {"end", vk::kEnd},
    {"up", vk::kUp},        {"down", vk::kDown},     {"left", vk::kLeft},   {"right", vk::kRight},
};

// The scroll bar's codes as the scroll action names them.
constexpr KeyName kScrollCodes[] = {
    {"lineup", scrollcode::kLineUp},     {"up", scrollcode::kLineUp},     {"linedown", scrollcode::kLineDown},
    {"down", scrollcode::kLineDown},     {"pageup", scrollcode::kPageUp}, {"pagedown", scrollcode::kPageDown},
    {"top", scrollcode::kTop},           {"bottom", scrollcode::kBottom},
};

// A window's side, or a choice's number or id, is never larger.
constexpr std::int32_t kLargestNumber = 100000;

// The name must be the text of a button in kBarButtons, apart from case, or press will not find
// it. Note that "back" leads to Rtrn and not to Prev.
struct BarAlias {
  const char* alias;
  const char* name;
};
constexpr BarAlias kBarAliases[] = {
    {"help", "?"},    {"restart", "Rstrt"}, {"information", "Info"}, {"return", "Rtrn"},
    {"previous", "Prev"}, {"back", "Rtrn"},
};

bool IsEvent(const std::string& line) {
  static constexpr const char* kPrefixes[] = {"message ok", "message yes/no", "sound ", "timer ", "file ",
                                              "quit",       "bring running copy"};
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Log lines without one of these beginnings appear only in the display list.
  for (const char* p : kPrefixes)
    if (line.rfind(p, 0) == 0) return true;
  return false;
}

}  // namespace

// The reader is built from the platform and the window from the reader. Members are initialised in
// the order the class declares them, so that order must stay platform, reader, window.
Session::Session(const Book& book, const RunnerOptions& options, std::ostream& out)
    : options_(options), out_(out), platform_(book, PlatformOptions(options)), reader_(book, platform_),
      window_(reader_) {}

bool Session::start() {
  started_ = StartReader(reader_, window_);
  if (!started_) {
    // Kept for finish, which returns this code without stopping a reader that never started.
    exitCode_ = 1;
    report(false);
    out_ << "the reader did not start: exit code 1\n";
    return false;
  }
  out_ << "window: \"" << platform_.windowSpec().caption << "\" " << platform_.windowSpec().width << "x"
       << platform_.windowSpec().height << "\n";
  report(true);
  return true;
}

// showScreen false does not suppress the screen: it allows a one-line note in place of a screen
// equal to the last one printed, while true prints it in any case.
void Session::report(bool showScreen, const char* eventsHeading) {
  if (options_.displayList && !platform_.log().empty()) {
    out_ << "display list:\n";
    for (const std::string& line : platform_.log()) out_ << "  | " << line << "\n";
  }
  bool any = false;
  for (const std::string& line : platform_.log()) {
    if (!IsEvent(line)) continue;
    if (!any) out_ << eventsHeading << "\n";
    any = true;
    out_ << "  " << line << "\n";
  }
  // Reported, the records go: a long session keeps only the last action's.
  platform_.clearLog();
  platform_.clearMessages();
  platform_.clearSounds();
  // With the window gone there is no screen to read, but the events above have already been
  // printed.
  if (!platform_.windowExists()) return;
  // Printed into a string first, so that it can be compared with the last screen before anything
  // goes out.
  std::ostringstream printed;
  Screen s = screen();
  if (options_.view == View::Reading) {
    PrintReadingView(printed, s);
  } else {
    PrintScreen(printed, s);
  }
  if (!showScreen && printed.str() == lastScreen_) {
    out_ << "(the screen did not change)\n";
    return;
  }
  lastScreen_ = printed.str();
  out_ << lastScreen_;
}

void Session::fail(const std::string& action, const std::string& why) {
  out_ << "error: " << action << ": " << why << "\n";
}

void Session::perform(const std::string& raw) {
  std::string line = Trim(raw);
  if (line.empty()) return;
  // A leading # makes a comment, so "#3" alone does not click; the short form for choice 3 is a
  // plain "3". Comments are copied into a transcript but not to a terminal.
  if (line.front() == '#') {
    if (!options_.interactive) out_ << line << "\n";
    return;
  }
  if (!options_.interactive) out_ << "> " << line << "\n";
  // Checked for each action because the one before may have made the reader close its own window.
  if (closed()) {
    fail(line, "the window is closed");
    return;
  }
  // Without a space, find returns npos and the whole line becomes the verb.
  std::size_t space = line.find(' ');
  std::string verb = Lower(line.substr(0, space));
  // Only the verb is lowered: the rest keeps its case, which matters for typed text and for labels
  // that differ in case alone.
  std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
  try {
    // "3" becomes a click on "#3", but "3 4" has a rest and ends as an unknown action.
    if (AllDigits(verb) && rest.empty()) {
      click(line, "#" + verb);
    } else if (verb == "click") {
      click(line, rest);
    } else if (verb == "type") {
      type(line, rest);
    } else if (verb == "menu") {
      menu(line, rest);
    } else if (verb == "press") {
      press(line, rest);
    } else if (verb == "key") {
      key(line, rest, true);
    } else if (verb == "scroll") {
      scroll(line, rest);
    } else if (verb == "timer") {
      fireTimer(line);
    } else if (verb == "resize") {
      resize(line, rest);
    } else if (verb == "answer") {
      answer(line, rest);
    } else if (verb == "tick") {
      setSoundBox(line, true);
    } else if (verb == "clear" || verb == "untick") {
      setSoundBox(line, false);
    } else if (verb == "close") {
      close();
    } else if (verb == "show") {
      report(true);
    } else {
      fail(line,
           "unknown action; the actions are click, type, menu, press, key, scroll, timer, resize, answer, tick, "
           "clear, close and show");
    }
  } catch (const std::logic_error& e) {
    // A Yes/No box nobody answered: the command stopped at the box.
    platform_.clearLog();
    // The action was abandoned partway, so its events are dropped above and do not turn up under
    // the next action. The answer has to be queued before the action is given again.
    fail(line, std::string(e.what()) + "; give 'answer yes' or 'answer no' before it");
  }
}

// The target is tried as a number, then as an id, then as a label. Quotes are taken off first, so
// a label that itself looks like "#2" cannot be chosen by quoting it.
void Session::click(const std::string& action, const std::string& what) {
  Screen s = screen();
  // Points into s.choices, so the snapshot must stay alive and unchanged until the click is done.
  const Choice* found = nullptr;
  std::string target = Unquote(what);
  auto clickable = [](const Choice& c) { return c.kind != ChoiceKind::EntryBox; };
  std::int32_t n = 0;
  // A lone # has no digits and is treated as a label.
  if (target.size() > 1 && target.front() == '#' && AllDigits(target.substr(1))) {
    // A number too large for any choice names none.
    if (ReadWholeNumber(target.substr(1), kLargestNumber, &n))
      for (const Choice& c : s.choices)
        if (c.number == n && clickable(c)) found = &c;
  } else if (Lower(target).rfind("id ", 0) == 0 && AllDigits(Trim(target.substr(3)))) {
    if (ReadWholeNumber(Trim(target.substr(3)), kLargestNumber, &n))
      for (const Choice& c : s.choices)
        if (c.id == n && clickable(c) && found == nullptr) found = &c;
  } else {
    // The exact pass comes first so that labels differing only in case can be told apart: with
    // "Go" and "GO" on the page, "GO" picks the second, while "go" falls to the next pass and
    // picks the first.
    for (const Choice& c : s.choices)
      if (clickable(c) && c.label == target && found == nullptr) found = &c;
    for (const Choice& c : s.choices)
      if (clickable(c) && Lower(c.label) == Lower(target) && found == nullptr) found = &c;
  }
  if (found == nullptr) {
    fail(action, "no such button; the page offers " + DescribeChoices(s));
    return;
  }
  if (!found->shown) {
    fail(action, "the button is not shown (it lies below the text area: " + PageDownHint(s) + ")");
    return;
  }
  if (!found->enabled) {
    fail(action, "the button is disabled");
    return;
  }
  platform_.click(found->control);
  report(false);
}

void Session::type(const std::string& action, const std::string& what) {
  std::string text = what;
  std::int32_t confirm = vk::kReturn;
  // The ending is looked for before the quotes are removed, so "ab "<Tab> types ab with its space
  // and confirms with Tab, while a <Tab> inside the quotes is typed as text. With no ending, Enter
  // confirms.
  for (const auto& [suffix, key] : {std::pair<const char*, std::int32_t>{"<Tab>", vk::kTab}, {"<Enter>", vk::kReturn}}) {
    std::string s = suffix;
    if (text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
      text = Trim(text.substr(0, text.size() - s.size()));
      confirm = key;
    }
  }
  text = Unquote(text);
  Screen s = screen();
  const Choice* box = nullptr;
  // The first box is taken unless a later one has the focus: of three boxes with the focus on the
  // second, the second is used.
  for (const Choice& c : s.choices)
    if (c.kind == ChoiceKind::EntryBox && (box == nullptr || c.focus)) box = &c;
  if (box == nullptr) {
    fail(action, "the page has no entry box; it offers " + DescribeChoices(s));
    return;
  }
  if (!box->shown) {
    fail(action, "the entry box is not shown (it lies below the text area: " + PageDownHint(s) + ")");
    return;
  }
  platform_.typeText(box->control, text.c_str());
  // Text and confirming key go to the same control, and a single report covers both.
  platform_.pressEntryKey(box->control, confirm);
  report(false);
}

void Session::menu(const std::string& action, const std::string& what) {
  std::string wanted = MenuKey(Unquote(what));
  for (std::int32_t i = 0; i < kMenuItemCount; ++i) {
    if (MenuKey(kMenuItems[i].text) != wanted) continue;
    platform_.chooseMenu(kMenuItems[i].id);
    report(false);
    return;
  }
  fail(action, "no such menu item; the menu offers " + MenuList());
}

// Tries the bar buttons first and the keyboard keys second, so one verb serves both.
void Session::press(const std::string& action, const std::string& what) {
  std::string name = Lower(Unquote(what));
  // No alias leads to another alias, so going on through the table after a match changes nothing
  // more.
  for (const BarAlias& a : kBarAliases)
    if (name == a.alias) name = Lower(a.name);
  for (int i = 0; i < kBarButtonCount; ++i) {
    if (Lower(kBarButtons[i].text) != name) continue;
    const HeadlessPlatform::Control* c = platform_.control(reader_.bar.buttons[i]);
    if (c == nullptr) {
      fail(action, "the bar has no such button");
      return;
    }
    if (!c->enabled) {
      fail(action, std::string("the bar button ") + kBarButtons[i].text + " is disabled");
      return;
    }
    platform_.click(reader_.bar.buttons[i]);
    report(false);
    return;
  }
  // Unknown names are left unreported here so that just the combined message below is printed.
  if (key(action, what, false)) return;
  fail(action,
       "no such bar button or key; the bar has ?, Rstrt, Info, Rtrn, Prev and Next, the keys are PageUp, "
       "PageDown, Home, End, Up, Down, Left and Right (the page's own buttons take click)");
}

// Returns whether the name is a known key, not whether the reader reacted to it. On true the
// result has already been reported.
bool Session::key(const std::string& action, const std::string& what, bool reportUnknown) {
  std::string name = Lower(Unquote(what));
  for (const KeyName& k : kKeys) {
    if (name != k.name) continue;
    // The keys go where the focus is: on a page with an entry box, the box.
    if (focusInEntryBox()) {
      platform_.pressEntryKey(platform_.focus(), k.key);
    } else {
      platform_.pressKey(k.key);
    }
    report(false);
    return true;
  }
  if (reportUnknown)
    fail(action, "no such key; the keys are PageUp, PageDown, Home, End, Up, Down, Left and Right");
  return false;
}

void Session::scroll(const std::string& action, const std::string& what) {
  std::string name = Lower(Unquote(what));
  for (const KeyName& c : kScrollCodes) {
    if (name != c.name) continue;
    // Goes to the scroll bar directly, so it works the same whether or not an entry box has the
    // focus.
    platform_.useScrollBar(c.key);
    report(false);
    return;
  }
  fail(action, "no such scroll; scroll Up, Down, PageUp, PageDown, Top or Bottom as the scroll bar does");
}

// A focus of 0 means no control has it; without that test, a record whose handle is 0 would count
// as focused.
bool Session::focusInEntryBox() {
  ControlHandle focus = platform_.focus();
  for (std::int16_t i = 0; i < reader_.page.entryCount; ++i)
    if (focus != 0 && reader_.page.entries[i].control == focus) return true;
  return false;
}

void Session::fireTimer(const std::string& action) {
  // The platform's result tells whether a timer was pending, so no separate check is needed.
  if (!platform_.fireTimer()) {
    fail(action, "no timer is pending");
    return;
  }
  report(false);
}

void Session::resize(const std::string& action, const std::string& what) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!ReadSize(Trim(what), kLargestNumber, &width, &height)) {
    fail(action, "give the window's new outer size as WIDTHxHEIGHT, for example resize 400x500");
    return;
  }
  const MainWindowSpec& spec = platform_.windowSpec();
  // The upper left corner stays and the far corner is worked out from it: 400x500 at 10,20 gives
  // the rectangle 10,20 to 410,520.
  platform_.sizeWindow({spec.x, spec.y, spec.x + width, spec.y + height});
  report(false);
}

// Only queues the reply for a later box. Nothing happens in the reader yet, so a note is printed
// and no report.
void Session::answer(const std::string& action, const std::string& what) {
  std::string a = Lower(Unquote(what));
  if (a == "yes") {
    platform_.queueAnswer(MessageBoxAnswer::Yes);
  } else if (a == "no") {
    platform_.queueAnswer(MessageBoxAnswer::No);
  } else {
    fail(action, "answer yes or answer no");
    return;
  }
  out_ << "(the next Yes/No box will be answered " << (a == "yes" ? "Yes" : "No") << ")\n";
}

void Session::setSoundBox(const std::string& action, bool ticked) {
  Screen s = screen();
  for (const Choice& c : s.choices) {
    if (c.kind != ChoiceKind::CheckBox) continue;
    // A click flips the box, so it is sent only when the state differs; ticking a ticked box
    // leaves it ticked. The first check box on the page is the one used.
    if (c.checked != ticked) platform_.click(c.control);
    report(false);
    return;
  }
  fail(action, "the page has no check box; it offers " + DescribeChoices(s));
}

// What the close shows is reported with the shutdown that follows it.
void Session::close() {
  platform_.closeWindow();
  // Set here as well, so that closed() holds from now on whatever the platform says about its
  // window.
  closed_ = true;
}

// The reader is stopped before the report, so whatever closing and saving put in the log still
// appears under "at exit:".
std::int32_t Session::finish() {
  if (!started_) return exitCode_;
  if (!closed()) {
    if (!options_.interactive) out_ << "> close (end of input)\n";
    close();
  }
  bool saved = StopReader(reader_);
  report(false, "at exit:");
  // A failed save overrides the reader's own quit code with 1.
  exitCode_ = saved ? platform_.quitCode() : 1;
  out_ << "exit code " << exitCode_ << "\n";
  return exitCode_;
}

}  // namespace qv::runner
