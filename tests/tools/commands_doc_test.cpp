// docs/commands.md, the language reference, against the command table and
// the reader: one section for each letter the table lists (and none for
// another), under its family, with the forms the table's argument shape
// reads; and each section's example, built as a page by the real reader,
// shows what the section says it shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/assembly.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"
#include "tests/support/file_bytes.h"
#include "tools/bookc/bookc.h"
#include "tools/lint/command_syntax.h"

namespace qv::test {
namespace {

constexpr std::int16_t kExampleParagraph = 8;

struct Section {
  char letter = 0;
  std::string family;            // the heading it stands under
  std::vector<std::string> syntax;  // the code spans of its **Syntax:** line
  std::string example;           // its ```book block
  std::string shows;             // its ```shows block
  int line = 0;
};

struct Reference {
  std::vector<Section> sections;
  std::string tables;  // the ```tables block: what every example's book holds
};

std::vector<std::string> CodeSpans(const std::string& line) {
  std::vector<std::string> spans;
  for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
    std::size_t close = line.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(line.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return spans;
}

Reference ReadReference() {
  Reference ref;
  std::string doc = ReadFileBytes(QV_SOURCE_DIR "/docs/commands.md");
  std::string family;
  std::string* block = nullptr;  // inside a fence: where its lines go
  int number = 0;
  std::size_t start = 0;
  while (start < doc.size()) {
    std::size_t end = doc.find('\n', start);
    if (end == std::string::npos) end = doc.size();
    std::string line = doc.substr(start, end - start);
    start = end + 1;
    ++number;
    if (block != nullptr) {
      if (line == "```")
        block = nullptr;
      else
        *block += line + "\n";
      continue;
    }
    Section* section = ref.sections.empty() ? nullptr : &ref.sections.back();
    if (line.rfind("## ", 0) == 0) {
      family = line.substr(3);
    } else if (line.rfind("### `", 0) == 0 && line.size() > 6 && line[6] == '`') {
      Section s;
      s.letter = line[5];
      s.family = family;
      s.line = number;
      ref.sections.push_back(s);
    } else if (line.rfind("**Syntax:**", 0) == 0 && section != nullptr) {
      section->syntax = CodeSpans(line);
    } else if (line == "```tables") {
      block = &ref.tables;
    } else if (line == "```book" && section != nullptr) {
      block = &section->example;
    } else if (line == "```shows" && section != nullptr) {
      block = &section->shows;
    } else if (line.rfind("```", 0) == 0) {
      static std::string ignored;
      ignored.clear();
      block = &ignored;
    }
  }
  return ref;
}

TEST(CommandsDoc, HasASectionForEachLetterOfTheTableWithTheFormsItReads) {
  Reference ref = ReadReference();
  std::map<char, int> seen;
  for (const Section& s : ref.sections) {
    ++seen[s.letter];
    const CommandSpec* spec = FindCommand(s.letter);
    if (spec == nullptr) {
      ADD_FAILURE() << "line " << s.line << ": a section for '" << s.letter << "', which the command table lacks";
      continue;
    }
    EXPECT_EQ(s.family, lint::FamilyName(spec->family)) << "line " << s.line << ": " << s.letter;
    EXPECT_EQ(s.syntax, lint::CommandSyntax(*spec)) << "line " << s.line << ": " << s.letter;
    EXPECT_FALSE(s.example.empty()) << "line " << s.line << ": " << s.letter << " has no example";
  }
  for (const CommandSpec& spec : kCommandTable) EXPECT_EQ(seen[spec.letter], 1) << spec.letter;
}

// What a page shows, as the reference writes it: the text with **bold**
// for a highlight, # for the title, a blank line for <P> and a line end for
// <U>, [...] for a picture, a button or an entry box; then what each choice
// does, the bar's Next and Prev, the sounds and the message boxes.
class ShownPage {
 public:
  ShownPage(const Book& book, const Reader& r, const HeadlessPlatform& platform)
      : book_(book), r_(r), platform_(platform) {}

  std::string text() const {
    std::string out = page() + choices();
    if (r_.targets.next.kind == TargetKind::Paragraph)
      out += "Next leads to paragraph " + Paragraph(r_.targets.next.value) + "\n";
    if (r_.targets.prev.kind == TargetKind::Paragraph)
      out += "Prev leads to paragraph " + Paragraph(r_.targets.prev.value) + "\n";
    for (const std::string& s : platform_.sounds()) out += (s == "stop" ? "stops the sound" : "plays " + s.substr(5)) + "\n";
    for (const HeadlessPlatform::Message& m : platform_.messages()) out += "message: " + m.text + "\n";
    return out;
  }

 private:
  static std::string Paragraph(std::int64_t written) { return std::to_string(ParagraphOfWritten(written)); }

  std::string picture(std::int16_t bitmap) const {
    for (std::int16_t i = 0; i < book_.pictureCount; ++i)
      if (book_.pictures[i].bitmapId == static_cast<std::uint16_t>(bitmap)) return "[picture " + std::to_string(i) + "]";
    return "[bitmap " + std::to_string(bitmap) + "]";
  }
  std::string button(std::int16_t index) const {
    const ButtonRecord& b = r_.page.buttons[index];
    return b.labelLength > 0 || b.bitmap == 0 ? "[" + std::string(b.label) + "]" : "[picture button]";
  }
  std::string box(std::int16_t index) const {
    return "[" + std::string(static_cast<std::size_t>(r_.page.entries[index].maxLength), '_') + "]";
  }

  std::string page() const {
    std::string out;
    const Page& p = r_.page;
    for (int i = 0; i < p.itemCount; ++i) {
      const PageItem& item = p.items[i];
      switch (item.kind) {
        case kTextRun: out += p.buffer + item.text; break;
        case kTitleRun: out += "# " + std::string(p.buffer + item.text) + "\n"; break;
        case kHighlightOn:
        case kHighlightOff: out += "**"; break;
        case kParagraphBreak: out += "\n\n"; break;
        case kLineBreak: out += "\n"; break;
        case kTab: out += "[tab]"; break;
        case kAlignLeft: out += "[left]"; break;
        case kAlignCenter: out += "[centre]"; break;
        case kAlignRight: out += "[right]"; break;
        case kPicture: out += picture(item.argument) + (item.keepOnLine ? "" : "\n"); break;
        case kEntryBox: out += box(item.argument); break;
        case kButton: out += button(item.argument); break;
        default: out += "[?]"; break;
      }
    }
    // Lines as they read: no spaces at their ends, no blank lines at the end.
    std::string lines;
    std::size_t start = 0;
    while (start <= out.size()) {
      std::size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      std::string line = out.substr(start, end - start);
      line.erase(line.find_last_not_of(' ') + 1);
      lines += line + "\n";
      start = end + 1;
    }
    while (lines.size() > 1 && lines.substr(lines.size() - 2) == "\n\n") lines.pop_back();
    return lines == "\n" ? std::string() : lines;
  }

  std::string control(const HotwordEntry& h) const {
    if (h.controlId >= 5000) return button(static_cast<std::int16_t>(h.controlId - 5000));
    return box(static_cast<std::int16_t>(h.controlId - 4000));
  }

  std::string choices() const {
    std::string out;
    for (std::int16_t i = 0; i < r_.scanner.hotwordCount; ++i) {
      const HotwordEntry& h = r_.hotwords.entries[i];
      std::string to = " paragraph " + Paragraph(h.firstTarget);
      std::string v = "%" + std::to_string(h.number);
      out += control(h) + " ";
      switch (h.kind) {
        case 'M': out += "leads to" + to; break;
        case 'm': out += "leads to" + to + " (main story)"; break;
        case 'g': out += "leads to" + to + " (side trip)"; break;
        case 'N': out += "marks " + v + " held and leads to" + to; break;
        case 'Q': out += "marks " + v + " not held and leads to" + to; break;
        case 'R': out += "sets " + v + " to " + std::to_string(h.value) + " and leads to" + to; break;
        case 'u':
          out += "goes back to restart point *" + std::to_string(h.number) + ", paragraph " +
                 Paragraph(RestartParagraph(r_, h.number)) + " (main story)";
          break;
        case 'L':
        case 'd': out += dice(h); break;
        case 'S': out += answers(h); break;
        default: out += "?"; break;
      }
      out += "\n";
    }
    return out;
  }

  static std::string Rolls(int from, int to) {
    return from == to ? std::to_string(from) : std::to_string(from) + "-" + std::to_string(to);
  }
  static std::string dice(const HotwordEntry& h) {
    int sides = h.kind == 'L' ? 20 : 100;
    std::string out = "rolls 1 to " + std::to_string(sides) + ":";
    std::int16_t targets[] = {h.firstTarget, h.secondTarget, h.thirdTarget};
    int thresholds[] = {static_cast<std::int8_t>(h.value), h.secondThreshold, h.thirdThreshold};
    int bands = h.kind == 'L' ? 1 : 3;
    int low = 1;
    for (int i = 0; i < bands; ++i) {
      int high = thresholds[i] > sides ? sides : thresholds[i];
      if (high < low) continue;
      out += " " + Rolls(low, high) + " to paragraph " + Paragraph(targets[i]) + ",";
      low = high + 1;
    }
    if (low <= sides) out += " " + Rolls(low, sides) + " to paragraph " + Paragraph(h.failureTarget);
    if (out.back() == ',') out.pop_back();
    return out;
  }
  static std::string answers(const HotwordEntry& h) {
    std::string out = "takes";
    std::int16_t targets[] = {h.firstTarget, h.secondTarget, h.thirdTarget};
    for (int i = 0; i < 3; ++i)
      if (h.answers[i][0] != '\0')
        out += std::string(" \"") + h.answers[i] + "\" to paragraph " + Paragraph(targets[i]) + ",";
    return out + " any other answer to paragraph " + Paragraph(h.failureTarget);
  }

  const Book& book_;
  const Reader& r_;
  const HeadlessPlatform& platform_;
};

// The example as paragraph 8 of the reference's book (its files found
// beside docs/commands.md), built once by the reader as it builds a page,
// sounds on.
std::string Shown(const std::string& tables, const std::string& example, std::string* problem) {
  std::string source = tables + "@paragraph " + std::to_string(kExampleParagraph) + "\n" + example;
  std::vector<bookc::Diagnostic> diagnostics;
  auto book = bookc::CompileBook(source, QV_SOURCE_DIR "/docs/commands.book", diagnostics);
  if (book == nullptr) {
    for (const bookc::Diagnostic& d : diagnostics) *problem += d.text() + "\n";
    return std::string();
  }
  HeadlessPlatform platform(book->book(), {});
  auto r = std::make_unique<Reader>(book->book(), platform);
  r->soundSwitch = 1;
  r->nav.current = kExampleParagraph;
  r->paragraph = kExampleParagraph;
  AssembleParagraph(book->book(), platform, kExampleParagraph, r->text);
  ScanParagraph(*r, r->text.text);
  return ShownPage(book->book(), *r, platform).text();
}

TEST(CommandsDoc, EachExampleShowsWhatTheReaderShows) {
  Reference ref = ReadReference();
  ASSERT_FALSE(ref.tables.empty()) << "docs/commands.md has no ```tables block";
  for (const Section& s : ref.sections) {
    if (s.example.empty()) continue;
    std::string problem;
    std::string shown = Shown(ref.tables, s.example, &problem);
    EXPECT_EQ(problem, "") << "the example of " << s.letter << " (line " << s.line << ") does not compile";
    EXPECT_TRUE(shown == s.shows) << "the example of " << s.letter << " (line " << s.line << ") shows\n"
                                  << shown << "and not, as the reference says,\n" << s.shows;
  }
}

}  // namespace
}  // namespace qv::test
