// Any text as a page: built, painted, scrolled, and every choice it offers
// taken, on the headless backend with its record off.
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/paragraph_book.h"

namespace qv::fuzz {

namespace {

// The first byte of an input chooses how the rest is read.
struct Settings {
  bool raw = false;          // the bytes as they are; else mapped to the space to '}'
  std::int32_t screenWidth = 1024;
  std::int32_t screenHeight = 768;
  std::int32_t confirmKey = vk::kReturn;
};

// The window follows the screen's height: 8000 x 6000 makes lines longer
// than the layout's line store, 200 x 100 the smallest window.
Settings SettingsFrom(std::uint8_t flags) {
  static constexpr std::int32_t kScreens[8][2] = {{1024, 768}, {640, 480},  {1920, 1200}, {200, 100},
                                                  {8000, 6000}, {1024, 330}, {320, 4000}, {3000, 2000}};
  Settings s;
  s.raw = (flags & 1) != 0;
  s.screenWidth = kScreens[(flags >> 1) & 7][0];
  s.screenHeight = kScreens[(flags >> 1) & 7][1];
  s.confirmKey = (flags & 16) != 0 ? vk::kTab : vk::kReturn;
  return s;
}

// All a book's text can hold: the printable characters from the space to
// '}'. Those stay as they are, so that a seed is readable text.
char Sanitised(std::uint8_t byte) {
  if (byte >= ' ' && byte <= '}') return static_cast<char>(byte);
  return static_cast<char>(' ' + byte % ('}' - ' ' + 1));
}

std::string Text(const std::uint8_t* data, std::size_t size, bool raw) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!raw)
    for (char& c : text) c = Sanitised(static_cast<std::uint8_t>(c));
  return text;
}

// Words as the book compiler splits them: at spaces (and, raw, at the NULs
// a word cannot hold).
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ' && text[i] != '\0') continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

class PageRun {
 public:
  PageRun(const Book& book, const Settings& settings) : settings_(settings), platform_(book, Options(settings)),
                                                        reader_(book, platform_), window_(reader_) {
    reader_.soundSwitch = 1;
    reader_.nav.builtInPage = 0;  // straight to paragraph 2, no intro
    OpenMainWindow(reader_, window_);
  }

  void scroll() {
    for (std::int32_t key : {vk::kNext, vk::kEnd, vk::kUp, vk::kPrior, vk::kDown, vk::kHome}) platform_.pressKey(key);
    window_.onVScroll(scrollcode::kThumbTrack);
  }

  // Every button of paragraph 2's page, each from a fresh build of it.
  void clickEveryButton() {
    for (std::int16_t i = 0; i < kButtonCapacity; ++i) {
      backToPage();
      if (i >= reader_.page.buttonCount) return;
      ControlHandle control = reader_.page.buttons[i].control;
      if (control != 0) platform_.click(control);
    }
  }

  void confirmEveryEntryBox(const std::string& typed) {
    for (std::int16_t i = 0; i < kEntryBoxCapacity; ++i) {
      backToPage();
      if (i >= reader_.page.entryCount) return;
      ControlHandle control = reader_.page.entries[i].control;
      if (control == 0) continue;
      platform_.typeText(control, typed.c_str());
      platform_.pressEntryKey(control, vk::kDown);  // the box's keys scroll the page
      platform_.pressEntryKey(control, vk::kUp);
      platform_.pressEntryKey(control, settings_.confirmKey);
    }
  }

  // Dragged narrower and lower than the window may be, then wider: the page
  // laid out again at each size.
  void resize() {
    backToPage();
    platform_.sizeWindow({0, 0, 50, 50});
    platform_.sizeWindow({0, 0, 5000, 5000});
  }

  void close() { platform_.closeWindow(); }

 private:
  static HeadlessOptions Options(const Settings& s) {
    HeadlessOptions o;
    o.screenWidth = s.screenWidth;
    o.screenHeight = s.screenHeight;
    o.record = false;
    return o;
  }

  void backToPage() {
    reader_.nav.builtInPage = 0;
    GoToParagraph(reader_, 2, NavigationMode::MainStory);
  }

  Settings settings_;
  HeadlessPlatform platform_;
  Reader reader_;
  MainWindow window_;
};

}  // namespace

void PlayParagraph(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  Settings settings = SettingsFrom(data[0]);
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // The paragraph, then after the first line end what the entry boxes are given.
  std::size_t end = rest.find('\n');
  std::string_view paragraph = rest.substr(0, end);
  std::string_view typed = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

  std::string text = Text(reinterpret_cast<const std::uint8_t*>(paragraph.data()), paragraph.size(), settings.raw);
  std::string answer = Text(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size(), settings.raw);
  answer = answer.substr(0, answer.find('\0'));
  ParagraphBook book(Words(text));
  PageRun run(book.book(), settings);
  run.scroll();
  run.clickEveryButton();
  run.confirmEveryEntryBox(answer);
  run.resize();
  run.close();
}

}  // namespace qv::fuzz
