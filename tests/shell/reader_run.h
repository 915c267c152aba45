// One run of the whole reader on the headless backend, started the way the
// program starts, in the current directory (use a ScratchDirectory).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {

class ReaderRun {
 public:
  explicit ReaderRun(const Book& book, HeadlessOptions options = {});

  bool start();         // StartReader
  // A first run whose intro is cut short: the reader at paragraph in the
  // main story, as a run resumed there would be (fails the test when the
  // start fails).
  void startAt(std::int16_t paragraph);
  std::int32_t stop();  // closes the window as its close box does, saves the state; the exit code

  HeadlessPlatform& platform() { return *platform_; }
  Reader& reader() { return *reader_; }
  Navigation& nav() { return reader_->nav; }

  // The page's button whose label (or caption) is label; 0 when there is none.
  ControlHandle button(const std::string& label) const;
  void click(const std::string& label);  // fails the test when there is no such button
  void choose(std::int32_t menuId) { platform_->chooseMenu(menuId); }
  // The page item list as it was built (DescribePageItems).
  std::string items() const;

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace qv::test
