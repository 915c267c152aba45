#include "tests/script/script_fixture.h"

#include <algorithm>
#include <cstring>

#include "book/assembly.h"
#include "script/variables.h"

namespace qv::test {

const char kPlainVariables[] =
    "@variable 0 V0 text describe P1\n@variable 1 V1 text describe P1\n@variable 2 V2 text describe P1\n"
    "@variable 3 V3 text describe P1\n@variable 4 V4 text describe P1\n@variable 5 V5 text describe P1\n"
    "@variable 6 V6 text describe P1\n@variable 7 V7 text describe P1\n@variable 8 V8 text describe P1\n"
    "@variable 9 V9 text describe P1\n";

ScriptReader::ScriptReader(std::string_view tables, HeadlessOptions options)
    : ScriptReader(MakeBook({"<G>"}, tables), options) {}

ScriptReader::ScriptReader(std::unique_ptr<bookc::CompiledBook> book, HeadlessOptions options)
    : book_(std::move(book)),
      platform_(std::make_unique<HeadlessPlatform>(book_->book(), options)),
      reader_(std::make_unique<Reader>(book_->book(), *platform_)) {}

void SetValues(Reader& r, const Values& values) {
  for (auto [v, x] : values) SetVariableValue(r, v, x);
}

void ScriptReader::Scan(const std::string& text) { ScanParagraph(r(), text.c_str()); }

void ScriptReader::ScanBookParagraph(std::int16_t paragraph) {
  AssembleParagraph(book_->book(), *platform_, paragraph, r().text);
  ScanParagraph(r(), r().text.text);
}

void ScriptReader::SetCommand(const std::string& text) {
  Scanner& s = r().scanner;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(kCommandTextSize - 1));
  std::memcpy(s.command, text.data(), n);
  s.command[n] = '\0';
  s.argPosition = 1;
}

std::string ScriptReader::Items() const {
  const Page& page = reader_->page;
  std::string out;
  for (int i = 0; i < page.itemCount; ++i) {
    const PageItem& item = page.items[i];
    if (!out.empty()) out += ' ';
    switch (item.kind) {
      case kTextRun: out += '"' + std::string(page.buffer + item.text) + '"'; break;
      case kTitleRun: out += "title\"" + std::string(page.buffer + item.text) + '"'; break;
      case kAlignLeft: out += "left"; break;
      case kAlignCenter: out += "center"; break;
      case kAlignRight: out += "right"; break;
      case kHighlightOn: out += 'B'; break;
      case kHighlightOff: out += 'D'; break;
      case kParagraphBreak: out += 'P'; break;
      case kLineBreak: out += 'U'; break;
      case kTab: out += 'T'; break;
      case kPicture: out += "pic" + std::to_string(item.argument) + (item.keepOnLine ? "+" : ""); break;
      case kEntryBox: out += "box" + std::to_string(item.argument); break;
      case kButton: {
        const ButtonRecord& b = page.buttons[item.argument];
        out += "button" + std::to_string(item.argument);
        out += b.labelLength > 0 || b.bitmap == 0 ? '"' + std::string(b.label) + '"' : "#";
        break;
      }
      default: out += "?" + std::to_string(item.kind); break;
    }
  }
  return out;
}

std::vector<std::string> ScriptReader::TakeMessages() {
  std::vector<std::string> texts;
  for (const HeadlessPlatform::Message& m : platform_->messages()) texts.push_back(m.text);
  platform_->clearMessages();
  return texts;
}

}  // namespace qv::test
