// Nothing is allocated while a page is built or shown: every paragraph of
// the carried book and every built-in page, through the real moves, page
// rebuild, paint, scrolling, owner drawing, clicks and typed answers, on a
// platform stub that allocates nothing itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/data/carried_book.h"
#include "shell/builtin_pages.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/alloc/counting_new.h"
#include "tests/support/fixed_platform.h"

namespace qv::test {
namespace {

class PageShowing : public ::testing::TestWithParam<bool> {
 protected:
  PageShowing() : platform_(CarriedBook()), reader_(CarriedBook(), platform_), window_(reader_) {
    reader_.soundSwitch = 1;
    OpenMainWindow(reader_, window_);  // start-up may allocate; the pages after it may not
    if (GetParam()) {
      // Everything held, every value 1: the other side of the book's conditions.
      for (std::int16_t v = 0; v < reader_.variables.variableCount; ++v) {
        reader_.variables.valueBytes[2 * v] = 1;
        reader_.variables.valueBytes[2 * v + 1] = 1;
      }
    }
  }

  // A reader on the page: the buttons drawn, scrolled each way, a key.
  void readPage() {
    platform_.drawOwnerDrawnButtons();
    for (std::int32_t code : {scrollcode::kLineDown, scrollcode::kPageDown, scrollcode::kBottom, scrollcode::kLineUp,
                              scrollcode::kPageUp, scrollcode::kTop}) {
      window_.onVScroll(code);
      platform_.drawOwnerDrawnButtons();
    }
    window_.onKeyDown(vk::kNext);
    platform_.pump();
  }

  void goTo(std::int16_t paragraph) {
    reader_.nav.builtInPage = 0;
    GoToParagraph(reader_, paragraph, NavigationMode::MainStory);
  }

  // The paragraph shown and read, then each of its choices taken from a
  // fresh showing of it.
  void showAndChoose(std::int16_t paragraph) {
    goTo(paragraph);
    readPage();
    std::int16_t buttons = reader_.page.buttonCount;
    for (std::int16_t i = 0; i < buttons; ++i) {
      goTo(paragraph);
      if (i >= reader_.page.buttonCount) break;
      platform_.click(reader_.page.buttons[i].control);
      readPage();
    }
    std::int16_t boxes = reader_.page.entryCount;
    for (std::int16_t i = 0; i < boxes; ++i) {
      goTo(paragraph);
      if (i >= reader_.page.entryCount) break;
      ControlHandle box = reader_.page.entries[i].control;
      platform_.typeText(box, "answer");
      window_.onEntryKey(kEntryBoxIdBase + i, vk::kReturn);
      readPage();
    }
  }

  FixedPlatform platform_;
  Reader reader_;
  MainWindow window_;
};

TEST_P(PageShowing, EveryParagraphOfTheCarriedBook) {
  std::vector<std::string> allocating;
  for (std::int32_t p = 1; p <= reader_.book.paragraphCount; ++p) {  // 32 bits: no wrap at 32,767
    AllocationCount count;
    showAndChoose(static_cast<std::int16_t>(p));
    if (count.allocations() != 0)
      allocating.push_back(std::to_string(p) + " (" + std::to_string(count.allocations()) + ")");
  }
  EXPECT_TRUE(allocating.empty()) << "paragraphs that allocated (count): " << ::testing::PrintToString(allocating);
  EXPECT_GT(platform_.counts().paints, reader_.book.paragraphCount);  // the pages were painted
}

TEST_P(PageShowing, EveryBuiltInPage) {
  for (std::int32_t page : {kPresentsPage, kTitlePage, kCreditsPage, kHelpPage, kVersionPage, kSoundPage}) {
    SCOPED_TRACE(page);
    AllocationCount count;
    goTo(2);
    ShowBuiltInPage(reader_, page);
    readPage();
    EXPECT_EQ(count.allocations(), 0);
  }
  // The sound page's check box and Ok, and the character page's items.
  AllocationCount count;
  ShowBuiltInPage(reader_, kSoundPage);
  for (std::int16_t i = 0; i < reader_.page.buttonCount; ++i) platform_.click(reader_.page.buttons[i].control);
  showAndChoose(6);
  showAndChoose(7);
  EXPECT_EQ(count.allocations(), 0);
}

INSTANTIATE_TEST_SUITE_P(VariableStates, PageShowing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "AllHeld" : "Fresh"; });

}  // namespace
}  // namespace qv::test
