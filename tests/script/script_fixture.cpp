/*
 * Builds a small book, a headless platform over it and a reader over both, then feeds the scanner.
 * Scan takes text directly, while ScanBookParagraph assembles it from the book first; both leave
 * their results in the reader's page, which Items turns into text. SetCommand only fills the
 * command buffer, so the caller has to run the command.
 */
#include "tests/script/script_fixture.h"

#include <algorithm>
#include <cstring>

#include "book/assembly.h"
#include "script/variables.h"
#include "tests/support/page_items.h"

namespace qv::test {

const char kPlainVariables[] =
    "@variable 0 V0 text describe P1\n@variable 1 V1 text describe P1\n@variable 2 V2 text describe P1\n"
    "@variable 3 V3 text describe P1\n@variable 4 V4 text describe P1\n@variable 5 V5 text describe P1\n"
    "@variable 6 V6 text describe P1\n@variable 7 V7 text describe P1\n@variable 8 V8 text describe P1\n"
    "@variable 9 V9 text describe P1\n";

ScriptReader::ScriptReader(std::string_view tables, HeadlessOptions options)
    : ScriptReader(MakeBook({"<G>"}, tables), options) {}

// The order matters: the platform is built over the book, and the reader over both.
ScriptReader::ScriptReader(std::unique_ptr<bookc::CompiledBook> book, HeadlessOptions options)
    : book_(std::move(book)),
      platform_(std::make_unique<HeadlessPlatform>(book_->book(), options)),
      reader_(std::make_unique<Reader>(book_->book(), *platform_)) {}

void SetValues(Reader& r, const Values& values) {
  for (auto [v, x] : values) SetVariableValue(r, v, x);
}

void ScriptReader::Scan(const std::string& text) {
  r().paragraph = r().nav.current;
  ScanParagraph(r(), text.c_str());
}

void ScriptReader::ScanBookParagraph(std::int16_t paragraph) {
  AssembleParagraph(book_->book(), *platform_, paragraph, r().text);
  r().paragraph = r().nav.current;
  ScanParagraph(r(), r().text.text);
}

ArgumentReader ScriptReader::SetCommand(const std::string& text) {
  Scanner& s = r().scanner;
  // One place is kept for the terminating zero, so longer text is cut.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(kCommandTextSize - 1));
  std::memcpy(s.command, text.data(), n);
  s.command[n] = '\0';
  s.commandLength = static_cast<std::int16_t>(n);
  return ArgumentReader(s.command, s.commandLength);
}

std::string ScriptReader::Items() const { return DescribePageItems(reader_->page); }

std::vector<std::string> ScriptReader::TakeMessages() {
  std::vector<std::string> texts;
  for (const HeadlessPlatform::Message& m : platform_->messages()) texts.push_back(m.text);
  // Clearing here makes each call return only newer messages.
  platform_->clearMessages();
  return texts;
}

}  // namespace qv::test
