/*
 * Runs a reader on a headless platform for the tests, from the start through clicks on labelled
 * buttons to the exit code, and gives the page back as text to compare.
 */
#include "tests/shell/reader_run.h"

#include <gtest/gtest.h>

#include "page/page.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "tests/support/page_items.h"

namespace qv::test {

// The reader holds on to the platform and the window to the reader, so they must be created in
// this order.
ReaderRun::ReaderRun(const Book& book, HeadlessOptions options)
    : platform_(std::make_unique<HeadlessPlatform>(book, options)),
      reader_(std::make_unique<Reader>(book, *platform_)),
      window_(std::make_unique<MainWindow>(*reader_)) {}

bool ReaderRun::start() { return StartReader(*reader_, *window_); }

// Drops the pending intro page first, or it would be shown instead of the paragraph. A failed
// ASSERT ends this function, not the calling test.
void ReaderRun::startAt(std::int16_t paragraph) {
  ASSERT_TRUE(start());
  reader_->nav.builtInPage = 0;
  platform_->killTimer(kIntroTimer);
  GoToParagraph(*reader_, paragraph, NavigationMode::MainStory);
  ASSERT_EQ(reader_->nav.current, paragraph);
}

std::int32_t ReaderRun::stop() {
  platform_->closeWindow();
  if (!StopReader(*reader_)) return 1;
  return platform_->quitCode();
}

// The first button whose page label or control text matches wins; 0 means none.
ControlHandle ReaderRun::button(const std::string& label) const {
  const Page& page = reader_->page;
  for (std::int16_t i = 0; i < page.buttonCount; ++i) {
    const HeadlessPlatform::Control* c = platform_->control(page.buttons[i].control);
    if (c == nullptr) continue;
    if (label == page.buttons[i].label || label == c->text) return page.buttons[i].control;
  }
  return 0;
}

void ReaderRun::click(const std::string& label) {
  ControlHandle control = button(label);
  ASSERT_NE(control, 0) << "no button \"" << label << "\" on the page: " << items();
  platform_->click(control);
}

std::string ReaderRun::items() const { return DescribePageItems(reader_->page); }

}  // namespace qv::test
