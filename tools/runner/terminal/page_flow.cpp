#include "tools/runner/terminal/page_flow.h"

#include <algorithm>
#include <cctype>

#include "book/book.h"
#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"
#include "tools/runner/terminal/picture_art.h"

namespace qv::runner {

namespace {

constexpr const char* kBarKeys[kBarButtonCount] = {"h", "r", "i", "u", "p", "n"};
// An entry box shows as many places as it takes letters, up to this.
constexpr std::int32_t kWidestEntryBox = 20;

// The text the book gives for the picture shown by this bitmap, or nullptr.
const char* TextOfBitmap(const Book& book, std::int32_t resourceId) {
  for (std::int16_t p = 0; p < book.pictureCount; ++p)
    if (book.pictures[p].bitmapId == resourceId) return PictureText(book, p);
  return nullptr;
}

std::string PictureWords(const Book& book, std::int32_t resourceId) {
  const char* text = TextOfBitmap(book, resourceId);
  return text != nullptr && *text != '\0' ? std::string("picture: ") + text : "picture";
}

// The bar slot whose image this bitmap is (the help page shows them), or -1.
int BarSlotOfImage(std::int32_t resourceId) {
  for (int i = 0; i < kBarButtonCount; ++i)
    if (kBarButtons[i].image == resourceId || kBarButtons[i].disabledImage == resourceId) return i;
  return -1;
}

std::int32_t Width(const std::string& text) { return static_cast<std::int32_t>(text.size()); }

// A piece of the line being filled: a span one row high, or a drawn picture.
struct Piece {
  FlowSpan span;
  const PictureArt* art = nullptr;
  std::int32_t width() const { return art != nullptr ? art->columns : span.width; }
};

class Flow {
 public:
  Flow(const Reader& reader, const HeadlessPlatform& platform, PictureArtist& pictures, std::int32_t width)
      : reader_(reader), platform_(platform), pictures_(pictures), width_(std::max<std::int32_t>(width, 1)) {}

  PageFlow run();

 private:
  void text(const char* run);
  void character(char c, SpanStyle style);
  void placeWord();
  void token(std::vector<FlowSpan> spans);
  void picture(std::int32_t resourceId, bool keepOnLine);
  void title(const char* text);
  void control(std::int32_t kind, std::int16_t index);
  void tab();
  void endLine();  // a line break: the line ends even when empty
  void wrap();     // the line is full: what follows goes on the next
  void emit();
  std::int32_t lineWidth() const;
  SpanStyle textStyle() const { return bold_ ? SpanStyle::Bold : SpanStyle::Plain; }

  const Reader& reader_;
  const HeadlessPlatform& platform_;
  PictureArtist& pictures_;
  std::int32_t width_;
  PageFlow flow_;
  std::vector<Piece> line_;
  std::vector<FlowSpan> word_;  // the word being read, in spans of one style
  std::int32_t spaces_ = 0;     // spaces read since the last word
  bool wrapped_ = false;        // the line began by wrapping: its leading spaces go
  bool afterToken_ = false;     // the last thing placed was a choice or a key
  bool bold_ = false;
  std::int16_t alignment_ = 0;  // 0 left, 1 centre, 2 right
};

std::int32_t Flow::lineWidth() const {
  std::int32_t w = 0;
  for (const Piece& p : line_) w += p.width();
  return w;
}

PageFlow Flow::run() {
  const Page& page = reader_.page;
  for (std::int16_t i = 0; i < page.itemCount; ++i) {
    const PageItem& item = page.items[i];
    switch (item.kind) {
      case kTextRun: text(page.buffer + item.text); break;
      case kAlignLeft:
      case kAlignCenter:
      case kAlignRight:
        placeWord();
        alignment_ = static_cast<std::int16_t>(item.kind - kAlignLeft);
        break;
      case kHighlightOn: bold_ = true; break;
      case kHighlightOff: bold_ = false; break;
      case kLineBreak: endLine(); break;
      case kParagraphBreak:
        endLine();
        endLine();
        break;
      case kTab: tab(); break;
      case kTitleRun: title(page.buffer + item.text); break;
      case kPicture: picture(item.argument, item.keepOnLine != 0); break;
      case kEntryBox:
      case kButton: control(item.kind, item.argument); break;
      default: break;
    }
  }
  placeWord();
  if (!line_.empty()) emit();
  return std::move(flow_);
}

void Flow::text(const char* run) {
  for (const char* p = run; *p != '\0'; ++p) character(*p, textStyle());
}

void Flow::character(char c, SpanStyle style) {
  if (c == ' ') {
    placeWord();
    ++spaces_;
    return;
  }
  if (word_.empty() || word_.back().style != style) word_.push_back({"", 0, style});
  word_.back().text += c;
  ++word_.back().width;
}

void Flow::placeWord() {
  if (word_.empty()) return;
  std::int32_t wordWidth = 0;
  for (const FlowSpan& s : word_) wordWidth += s.width;
  // A word right after a choice stands apart from it, unless it is punctuation.
  if (afterToken_ && spaces_ == 0 && std::isalnum(static_cast<unsigned char>(word_.front().text.front()))) spaces_ = 1;
  afterToken_ = false;
  if (!line_.empty() && lineWidth() + spaces_ + wordWidth > width_) wrap();
  if (spaces_ > 0 && !(line_.empty() && wrapped_)) line_.push_back({{std::string(spaces_, ' '), spaces_}});
  spaces_ = 0;
  for (FlowSpan& s : word_) {
    // A word longer than the whole line is cut at its end.
    while (lineWidth() + s.width > width_) {
      std::int32_t room = width_ - lineWidth();
      if (room <= 0) {
        wrap();
        continue;
      }
      line_.push_back({{s.text.substr(0, static_cast<std::size_t>(room)), room, s.style}});
      s.text.erase(0, static_cast<std::size_t>(room));
      s.width -= room;
      wrap();
    }
    if (s.width > 0) line_.push_back({std::move(s)});
  }
  word_.clear();
}

// A choice or a key: one piece, apart from what stands beside it; one wider
// than the whole line is flowed as words.
void Flow::token(std::vector<FlowSpan> spans) {
  placeWord();
  std::int32_t w = 0;
  for (const FlowSpan& s : spans) w += s.width;
  if (w > width_) {
    if (!line_.empty() || spaces_ > 0) spaces_ = std::max<std::int32_t>(spaces_, 1);
    for (const FlowSpan& s : spans)
      for (char c : s.text) character(c, s.style);
    placeWord();
    afterToken_ = true;
    return;
  }
  std::int32_t gap = line_.empty() ? (wrapped_ ? 0 : spaces_) : std::max<std::int32_t>(spaces_, 1);
  if (!line_.empty() && lineWidth() + gap + w > width_) {
    wrap();
    gap = 0;
  }
  if (gap > 0) line_.push_back({{std::string(gap, ' '), gap}});
  spaces_ = 0;
  for (FlowSpan& s : spans) line_.push_back({std::move(s)});
  afterToken_ = true;
}

void Flow::picture(std::int32_t resourceId, bool keepOnLine) {
  const Book& book = reader_.book;
  int slot = BarSlotOfImage(resourceId);
  if (slot >= 0) {  // the help page's image of a bar button: the key that works it here
    token({{"[", 1}, {BarKey(slot), 1, SpanStyle::Key}, {"]", 1}});
    spaces_ = 1;
    return;
  }
  const PictureArt* art = pictures_.draw(resourceId, width_);
  if (art == nullptr) {
    std::string words = "[" + PictureWords(book, resourceId) + "]";
    token({{words, Width(words)}});
  } else {
    placeWord();
    if (!line_.empty() && lineWidth() + spaces_ + art->columns > width_) wrap();
    if (spaces_ > 0 && !line_.empty()) line_.push_back({{std::string(spaces_, ' '), spaces_}});
    spaces_ = 0;
    Piece p;
    p.art = art;
    line_.push_back(p);
    afterToken_ = true;
  }
  if (!keepOnLine) endLine();
}

void Flow::title(const char* text) {
  placeWord();
  if (!line_.empty()) emit();
  // The whole title, over as many centred lines as it needs.
  std::string rest = text;
  while (!rest.empty() && rest.back() == ' ') rest.pop_back();
  while (!rest.empty()) {
    std::size_t take = rest.size();
    if (Width(rest) > width_) {
      std::size_t space = rest.rfind(' ', static_cast<std::size_t>(width_));
      take = space == std::string::npos || space == 0 ? static_cast<std::size_t>(width_) : space;
    }
    FlowLine band;
    band.title = true;
    std::string piece = rest.substr(0, take);
    band.indent = (width_ - Width(piece)) / 2;
    band.spans.push_back({piece, Width(piece), SpanStyle::Bold});
    flow_.lines.push_back(std::move(band));
    rest.erase(0, take);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  wrapped_ = false;
  spaces_ = 0;
}

void Flow::control(std::int32_t kind, std::int16_t index) {
  std::optional<Choice> found = kind == kEntryBox ? EntryChoice(platform_, reader_, index)
                                                   : ButtonChoice(platform_, reader_, index);
  if (!found) return;
  Choice choice = *found;
  choice.number = static_cast<std::int32_t>(flow_.choices.size()) + 1;
  std::string label = choice.label;
  if (choice.kind == ChoiceKind::PictureButton) {
    const PictureArt* art = pictures_.draw(choice.pictureId, width_);
    const char* words = TextOfBitmap(reader_.book, choice.pictureId);
    if (art != nullptr) {
      picture(choice.pictureId, true);
      label = words != nullptr ? words : "picture";
    } else {
      label = PictureWords(reader_.book, choice.pictureId);
    }
  } else if (choice.kind == ChoiceKind::CheckBox) {
    label = std::string(choice.checked ? "[x] " : "[ ] ") + choice.label;
  } else if (choice.kind == ChoiceKind::EntryBox) {
    std::int32_t places = std::clamp<std::int32_t>(choice.maxLength, 1, kWidestEntryBox);
    label = choice.typed;
    if (Width(label) < places) label += std::string(static_cast<std::size_t>(places - Width(label)), '_');
  }
  std::string number = std::to_string(choice.number);
  SpanStyle style = choice.enabled ? SpanStyle::Plain : SpanStyle::Dim;
  token({{"[", 1, style},
         {number, Width(number), choice.enabled ? SpanStyle::Key : SpanStyle::Dim},
         {" " + label + "]", Width(label) + 2, style}});
  flow_.choices.push_back({choice, static_cast<std::int32_t>(flow_.lines.size())});
}

// Tab stops every two columns from the line's start; a tab that would reach
// the end of the line does nothing, as in the window.
void Flow::tab() {
  placeWord();
  std::int32_t x = lineWidth() + spaces_;
  std::int32_t step = 2 - x % 2;
  if (x + step >= width_) return;
  spaces_ += step;
}

void Flow::endLine() {
  placeWord();
  emit();
  wrapped_ = false;
  spaces_ = 0;
}

void Flow::wrap() {
  emit();
  wrapped_ = true;
  spaces_ = 0;
}

// The line as it stands, at its alignment; a line with a picture is as high
// as the picture, its text on the middle row, as the window centres it.
void Flow::emit() {
  while (!line_.empty() && line_.back().art == nullptr && line_.back().span.style == SpanStyle::Plain &&
         line_.back().span.text.find_first_not_of(' ') == std::string::npos)
    line_.pop_back();
  std::int32_t w = lineWidth();
  std::int32_t indent = alignment_ == 1 ? (width_ - w) / 2 : alignment_ == 2 ? width_ - w : 0;
  std::size_t height = 1;
  for (const Piece& p : line_)
    if (p.art != nullptr) height = std::max(height, p.art->rows.size());
  std::size_t middle = (height - 1) / 2;
  for (std::size_t row = 0; row < height; ++row) {
    FlowLine out;
    out.indent = std::max<std::int32_t>(indent, 0);
    for (const Piece& p : line_) {
      if (p.art != nullptr) {
        if (row < p.art->rows.size()) {
          out.spans.push_back({p.art->rows[row], p.art->columns, SpanStyle::Drawn});
        } else {
          out.spans.push_back({std::string(static_cast<std::size_t>(p.art->columns), ' '), p.art->columns});
        }
      } else if (row == middle) {
        out.spans.push_back(p.span);
      } else {
        out.spans.push_back({std::string(static_cast<std::size_t>(p.span.width), ' '), p.span.width});
      }
    }
    flow_.lines.push_back(std::move(out));
  }
  line_.clear();
  afterToken_ = false;
}

}  // namespace

std::string PageFlow::text() const {
  std::string all;
  for (const FlowLine& line : lines) {
    std::string row(static_cast<std::size_t>(line.indent), ' ');
    for (const FlowSpan& s : line.spans) row += s.style == SpanStyle::Drawn ? std::string("(drawn)") : s.text;
    while (!row.empty() && row.back() == ' ') row.pop_back();
    all += row + "\n";
  }
  return all;
}

const char* BarKey(int barSlot) { return barSlot >= 0 && barSlot < kBarButtonCount ? kBarKeys[barSlot] : "?"; }

PageFlow FlowPage(const Reader& reader, const HeadlessPlatform& platform, PictureArtist& pictures, std::int32_t width) {
  return Flow(reader, platform, pictures, width).run();
}

}  // namespace qv::runner
