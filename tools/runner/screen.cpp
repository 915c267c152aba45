/*
 * Takes a snapshot of the reader's window and prints it in one of two forms. ReadScreen gathers
 * the last painted frame, the page's controls, the bar and the navigation state into a Screen, and
 * the print functions then work from that Screen alone, without asking the platform again. The
 * choices get their numbers while the snapshot is taken, so the printed page, the error lists and
 * a later click by number agree as long as the page stays the same. Texts and pictures come from
 * the drawings, while buttons and entry boxes come from the page's tables and their live controls.
 */
#include "tools/runner/screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"

namespace qv::runner {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The buffer holds the longest result: four 32-bit numbers of up to 11 characters, six fixed
// characters and the final null make 51 of the 64.
std::string At(Rect r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "at %d,%d %dx%d", r.left, r.top, r.width(), r.height());
  return buf;
}

// Centre is tested before right, the same order ReadText uses for x, so the printed name and the
// position agree even if both flags are set.
const char* AlignName(std::uint32_t flags) {
  if (flags & textflag::kCenter) return "centre";
  if (flags & textflag::kRight) return "right";
  return "left";
}

// The drawing gives only the rectangle and the flags, so the text is measured in its own font to
// find where the first character falls. The client width is needed to tell a title from body text
// that is centred in a narrower rectangle.
ScreenText ReadText(HeadlessPlatform& platform, const HeadlessPlatform::Drawing& d, std::int32_t clientWidth) {
  ScreenText t;
  t.text = d.text;
  const HeadlessPlatform::Font* font = platform.font(d.font);
  // 700 is the usual weight of a bold font; a handle with no font behind it counts as not bold.
  t.bold = font != nullptr && font->weight >= 700;
  Size size = platform.measureText(d.font, d.text.c_str(), static_cast<std::int32_t>(d.text.size()));
  t.width = size.cx;
  t.height = d.rect.height();
  t.y = d.rect.top;
  t.align = AlignName(d.flags);
  if (d.flags & textflag::kCenter) {
    // Half of the spare width goes on the left: a text 200 wide in a rectangle from 0 to 1000
    // starts at 400.
    t.x = d.rect.left + (d.rect.width() - size.cx) / 2;
  } else if (d.flags & textflag::kRight) {
    t.x = d.rect.right - size.cx;
  } else {
    t.x = d.rect.left;
  }
  // Titles are centred across the whole window and, unlike body text, not
  // centred vertically.
  t.title = (d.flags & textflag::kCenter) != 0 && (d.flags & textflag::kVCenter) == 0 && d.rect.left == 0 &&
            d.rect.right == clientWidth;
  return t;
}

// What every control of the page shows, whatever its kind.
Choice ChoiceFor(ControlHandle handle, const HeadlessPlatform::Control& c) {
  // The number stays 0 and the label empty here: the kind and its texts are the caller's part, and
  // the number is given once the whole list is known.
  Choice choice;
  choice.control = handle;
  choice.id = c.spec.id;
  choice.rect = c.rect;
  choice.shown = c.visible;
  choice.enabled = c.enabled;
  choice.checked = c.checked;
  return choice;
}

void ReadButtons(const HeadlessPlatform& platform, const Reader& reader, Screen& s) {
  for (std::int16_t i = 0; i < reader.page.buttonCount; ++i)
    if (std::optional<Choice> choice = ButtonChoice(platform, reader, i)) s.choices.push_back(*choice);
  for (std::int16_t i = 0; i < reader.page.entryCount; ++i)
    if (std::optional<Choice> choice = EntryChoice(platform, reader, i)) s.choices.push_back(*choice);
  // Numbers follow the finished list and not the table index, because entries without a control
  // were skipped. With three buttons, the second one gone, and one entry box, the third button is
  // number 2 and the entry box number 3.
  for (std::size_t i = 0; i < s.choices.size(); ++i) s.choices[i].number = static_cast<std::int32_t>(i + 1);
}

const char* KindName(ChoiceKind kind) {
  switch (kind) {
    case ChoiceKind::Button: return "button";
    case ChoiceKind::PictureButton: return "picture button";
    case ChoiceKind::PushButton: return "push button";
    case ChoiceKind::CheckBox: return "check box";
    case ChoiceKind::EntryBox: return "entry box";
  }
  // Reached only by a value outside the enumeration; with no default in the switch, a compiler can
  // still warn about a kind that was added and not handled.
  return "control";
}

std::string BarLine(const Screen& s) {
  std::string line;
  for (const BarState& b : s.bar) {
    std::string name = b.name;
    // The transcript reports just these three buttons, although the snapshot holds the whole bar.
    if (name != "Rtrn" && name != "Prev" && name != "Next") continue;
    if (!line.empty()) line += ", ";
    line += name + (b.enabled ? " enabled" : " disabled");
  }
  return line;
}

// Meant for people to read: click compares with the plain label, so the tick mark added here is
// not part of what an action has to name.
std::string ChoiceLabel(const Choice& c) {
  if (c.kind == ChoiceKind::EntryBox) return "type up to " + std::to_string(c.maxLength) + " letters";
  if (c.kind == ChoiceKind::CheckBox) return std::string(c.checked ? "[x] " : "[ ] ") + c.label;
  return c.label;
}

}  // namespace

// The index is not checked, so the caller keeps it below the page's button count. The order of the
// tests decides the kind: check box style first, then a bitmap, then the id range.
std::optional<Choice> ButtonChoice(const HeadlessPlatform& platform, const Reader& reader, std::int16_t index) {
  const ButtonRecord& record = reader.page.buttons[index];
  const HeadlessPlatform::Control* c = platform.control(record.control);
  if (c == nullptr) return std::nullopt;
  Choice choice = ChoiceFor(record.control, *c);
  // The low four bits hold the button's type as one value, so they are compared whole; testing
  // single bits would also match other types.
  if ((c->spec.style & 0xF) == style::kAutoCheckBox) {
    choice.kind = ChoiceKind::CheckBox;
    choice.label = c->text;
  } else if (record.bitmap != 0) {
    choice.kind = ChoiceKind::PictureButton;
    choice.pictureId = platform.bitmapResource(record.bitmap);
    // The resource id stands in for a caption, so a picture with id 120 can be chosen with "click
    // picture 120".
    choice.label = "picture " + std::to_string(choice.pictureId);
  } else if (choice.id < kPageButtonIdBase) {
    choice.kind = ChoiceKind::PushButton;
    choice.label = c->text;
  } else {
    choice.kind = ChoiceKind::Button;
    choice.label = record.label;
  }
  return choice;
}

// The label stays empty, since an entry box is described by its typed text and its limit. Focus is
// filled in here and not for buttons, so a set focus flag in a Choice means an entry box has the
// keys.
std::optional<Choice> EntryChoice(const HeadlessPlatform& platform, const Reader& reader, std::int16_t index) {
  const EntryBoxRecord& record = reader.page.entries[index];
  const HeadlessPlatform::Control* c = platform.control(record.control);
  if (c == nullptr) return std::nullopt;
  Choice choice = ChoiceFor(record.control, *c);
  choice.kind = ChoiceKind::EntryBox;
  choice.typed = c->text;
  choice.maxLength = record.maxLength;
  choice.focus = platform.focus() == record.control;
  return choice;
}

Screen ReadScreen(HeadlessPlatform& platform, const Reader& reader) {
  Screen s;
  // A std::string must not be built from a null pointer, hence the test.
  s.caption = platform.windowSpec().caption == nullptr ? "" : platform.windowSpec().caption;
  Size client = platform.clientSize();
  s.clientWidth = client.cx;
  s.clientHeight = client.cy;
  s.textAreaBottom = reader.view.textArea.bottom;
  s.scroll = platform.scrollBar();
  std::int32_t order = 0;
  for (const HeadlessPlatform::Drawing& d : platform.lastFrame()) {
    // Drawings of every kind are counted, so the orders kept for texts and pictures may have gaps;
    // they serve only to be compared with one another.
    ++order;
    switch (d.kind) {
      case HeadlessPlatform::Drawing::Text:
        s.texts.push_back(ReadText(platform, d, client.cx));
        s.texts.back().order = order;
        break;
      case HeadlessPlatform::Drawing::Invert:
        // The band is matched by top and height among the titles read so far, so it marks a title
        // that was drawn before the inversion.
        for (ScreenText& t : s.texts)
          if (t.title && t.y == d.rect.top && t.height == d.rect.height()) t.inverted = true;
        break;
      case HeadlessPlatform::Drawing::Bitmap:
        s.pictures.push_back({order, d.resourceId, d.rect});
        break;
    }
  }
  ReadButtons(platform, reader, s);
  for (int i = 0; i < kBarButtonCount; ++i) {
    BarState b;
    b.name = kBarButtons[i].text;
    b.id = kBarButtons[i].id;
    // The reader's bar handles run parallel to kBarButtons, so one index serves both.
    b.control = reader.bar.buttons[i];
    const HeadlessPlatform::Control* c = platform.control(b.control);
    // A bar button whose control does not exist counts as disabled.
    b.enabled = c != nullptr && c->enabled;
    s.bar.push_back(b);
  }
  s.current = reader.nav.current;
  s.returnParagraph = reader.nav.returnParagraph;
  s.mainStory = reader.nav.mainStory;
  s.pendingPage = reader.nav.builtInPage;
  s.soundOn = reader.soundSwitch == 1;
  return s;
}

// The session compares this output with the last one to decide whether the screen changed, so
// whatever is printed here also counts as a change.
void PrintScreen(std::ostream& out, const Screen& s) {
  out << "screen: client " << s.clientWidth << "x" << s.clientHeight << ", scroll " << s.scroll.pos << " in "
      << s.scroll.min << "-" << s.scroll.max << " page " << s.scroll.page << "\n";
  out << "reader: paragraph " << s.current << ", " << (s.mainStory ? "main story" : "side trip") << ", return "
      << s.returnParagraph;
  if (s.pendingPage != 0) out << ", page " << s.pendingPage << " pending";
  out << ", sound " << (s.soundOn ? "on" : "off") << "\n";
  // Texts and pictures in the order they were drawn.
  std::size_t ti = 0;
  std::size_t pi = 0;
  // Merges two lists that are each already in drawing order: texts 1, 2 and 4 with a picture 3
  // come out as 1, 2, 3, 4. The test for the end of the texts stands before the comparison, which
  // would otherwise read past the end.
  while (ti < s.texts.size() || pi < s.pictures.size()) {
    if (pi < s.pictures.size() && (ti == s.texts.size() || s.pictures[pi].order < s.texts[ti].order)) {
      const ScreenPicture& p = s.pictures[pi++];
      out << "  picture " << p.resourceId << " " << At(p.rect) << "\n";
      continue;
    }
    const ScreenText& t = s.texts[ti++];
    if (t.title) {
      out << "  title  y " << t.y << "-" << t.y + t.height << " " << Quoted(t.text)
          << (t.inverted ? " inverted" : "") << "\n";
      continue;
    }
    out << "  text   " << t.x << "," << t.y << " " << (t.bold ? "bold" : "body");
    if (t.align != "left") out << " " << t.align;
    out << " " << Quoted(t.text) << "\n";
  }
  for (const Choice& c : s.choices) {
    out << "  #" << c.number << " " << KindName(c.kind) << " " << c.id << " ";
    if (c.kind == ChoiceKind::EntryBox) {
      out << Quoted(c.typed) << " max " << c.maxLength;
    } else {
      out << Quoted(c.label);
    }
    if (c.kind == ChoiceKind::CheckBox) out << (c.checked ? " ticked" : " clear");
    out << " " << At(c.rect) << (c.shown ? " shown" : " hidden");
    if (!c.enabled) out << " disabled";
    if (c.focus) out << " focus";
    out << "\n";
  }
  out << "  bar: " << BarLine(s) << "\n";
}

// Collects what can be seen as pieces with a position, sorts them from top to bottom and left to
// right, and joins pieces with the same top into one printed line.
void PrintReadingView(std::ostream& out, const Screen& s) {
  constexpr std::int32_t kColumn = 10;  // pixels per character column, near the body font's width
  // A strip at least this high between two lines is an empty line of the page
  // (a paragraph break, two line breaks), about half the window font's line.
  constexpr std::int32_t kBlankLineGap = 8;
  struct Piece {
    std::int32_t y, x, height;
    std::string text;
  };
  std::vector<Piece> pieces;
  bool moreBelow = false;  // something of the page lies below the text area
  // Calling this also records whether something lies below. With the text area ending at 600, an
  // item from 590 to 610 is shown and still sets moreBelow; one scrolled off the top is dropped
  // without setting it.
  auto visible = [&](std::int32_t top, std::int32_t height) {
    if (top + height > s.textAreaBottom) moreBelow = true;
    return top < s.textAreaBottom && top + height > 0;
  };
  for (const ScreenText& t : s.texts) {
    if (!visible(t.y, t.height)) continue;
    if (t.title) {
      // The line loop below recognises a title by this opening mark, so the two must change
      // together.
      pieces.push_back({t.y, 0, t.height, "== " + t.text + " =="});
    } else {
      pieces.push_back({t.y, t.x, t.height, t.text});
    }
  }
  for (const ScreenPicture& p : s.pictures)
    if (visible(p.rect.top, p.rect.height()))
      pieces.push_back({p.rect.top, p.rect.left, p.rect.height(), "[picture " + std::to_string(p.resourceId) + "]"});
  for (const Choice& c : s.choices) {
    // The layout hides a control only when it would reach the bar.
    if (!c.shown) {
      moreBelow = true;
      continue;
    }
    if (!visible(c.rect.top, c.rect.height())) continue;
    pieces.push_back({c.rect.top, c.rect.left, c.rect.height(),
                      "[" + std::to_string(c.number) + " " + ChoiceLabel(c) + "]"});
  }
  // The sort is stable, so pieces at the same spot keep the order they were collected in: texts,
  // pictures, choices.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });

  out << "+-- " << s.caption << "\n";
  std::int32_t lineY = 0;
  std::int32_t lineBottom = 0;
  bool open = false;
  bool printed = false;
  std::string line;
  // Does nothing when no line is open, so it can be called without a check, also after the last
  // piece or on an empty page.
  auto endLine = [&]() {
    if (open) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out << "| " << line << "\n";
      printed = true;
    }
    line.clear();
    open = false;
  };
  for (const Piece& p : pieces) {
    // Only an equal top keeps a piece on the line; a difference of one pixel starts a new one.
    if (open && p.y != lineY) endLine();
    if (!open) {
      // After a line ending at 120, a piece at 128 gets an empty line before it and one at 127
      // does not. Nothing is put before the first line.
      if (printed && p.y - lineBottom >= kBlankLineGap) out << "|\n";
      lineBottom = p.y;
      // The first 24 pixels count as margin: x 124 gives (124 - 24) / 10 = 10 spaces.
      std::int32_t indent = p.x > 24 ? (p.x - 24) / kColumn : 0;
      if (p.text.rfind("== ", 0) == 0) {
        // In a window 800 wide, a title of 20 characters with its marks is indented (80 - 20) / 2
        // = 30. The size is cast to a signed type so that a title longer than the line gives a
        // negative number, which becomes 0, and not a huge one.
        indent = (s.clientWidth / kColumn - static_cast<std::int32_t>(p.text.size())) / 2;
        if (indent < 0) indent = 0;
      }
      line.assign(static_cast<std::size_t>(indent), ' ');
      lineY = p.y;
      open = true;
    } else if (!line.empty() && line.back() != ' ' && (p.text.front() == '[' || line.back() == ']')) {
      // Brackets are set off from their neighbours, while two plain texts are joined as they are,
      // so a word drawn in two pieces stays whole.
      line += ' ';
    }
    line += p.text;
    // The tallest piece sets the line's bottom, from which the gap to the next line is measured.
    lineBottom = std::max(lineBottom, p.y + p.height);
  }
  // A line is otherwise closed only by the piece that follows it, so the last one is closed here.
  endLine();
  // The scroll range is rounded up to whole pages, so the page itself tells
  // whether anything lies below; with an entry box taking the keys only the
  // scroll bar reaches it in one step.
  if (moreBelow) out << "|   (more below: " << PageDownHint(s) << ")\n";
  std::string bar;
  for (const BarState& b : s.bar)
    if (b.enabled) bar += std::string(bar.empty() ? "" : " ") + "[" + b.name + "]";
  out << "+-- bar: " << bar << "\n";
}

// Both results are complete action lines that the session accepts as written. The choice between
// them matches Session::key, which sends keys to a focused entry box.
std::string PageDownHint(const Screen& s) {
  for (const Choice& c : s.choices)
    if (c.kind == ChoiceKind::EntryBox && c.focus) return "scroll PageDown";
  return "key PageDown";
}

// Hidden choices are listed too and marked as such, for example: #2 "Go on" (button 210, hidden).
std::string DescribeChoices(const Screen& s) {
  std::string text;
  for (const Choice& c : s.choices) {
    if (!text.empty()) text += ", ";
    text += "#" + std::to_string(c.number) + " " + Quoted(ChoiceLabel(c)) + " (" + KindName(c.kind) + " " +
            std::to_string(c.id) + (c.shown ? "" : ", hidden") + ")";
  }
  return text.empty() ? "no buttons or entry boxes" : text;
}

}  // namespace qv::runner
