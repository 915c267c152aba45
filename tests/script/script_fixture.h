// A reader on the headless backend over a small fixture book, for driving
// the scanner and the commands with any text and reading what they made.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "shell/reader.h"
#include "tests/support/case_name.h"
#include "tests/support/fixture_book.h"

namespace qv::test {

class ScriptReader {
 public:
  // tables: extra book directives (variables, restart points).
  explicit ScriptReader(std::string_view tables = {}, HeadlessOptions options = {});
  explicit ScriptReader(std::unique_ptr<bookc::CompiledBook> book, HeadlessOptions options = {});

  Reader& r() { return *reader_; }
  HeadlessPlatform& platform() { return *platform_; }

  // Scans text as the current paragraph's assembled text, as a page build
  // of it does.
  void Scan(const std::string& text);
  // Assembles the book's paragraph and scans it, as a page build does.
  void ScanBookParagraph(std::int16_t paragraph);
  // Puts text in the command text as the scanner would, without running
  // it; the reader over it stands on the first argument.
  ArgumentReader SetCommand(const std::string& text);

  // The page item list, one token per item: "text" for a text run,
  // title"text", B and D for highlights, P U T for breaks and tabs,
  // left/center/right, pic<id> or pic<id>+ (keeps the line), box<n>,
  // button<n>"label", or button<n># for a picture button.
  std::string Items() const;
  // The texts of the message boxes shown since the last call.
  std::vector<std::string> TakeMessages();

 private:
  std::unique_ptr<bookc::CompiledBook> book_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Reader> reader_;
};

using Values = std::vector<std::pair<int, int>>;  // variable, value
void SetValues(Reader& r, const Values& values);

// Variables 0 to 9, text variables without value lists, for tests that set
// values directly and only read them back.
extern const char kPlainVariables[];

}  // namespace qv::test
