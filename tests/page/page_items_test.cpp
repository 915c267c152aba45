/*
 * Checks how calls such as AddText, SetAlignment and AddPicture turn into the page's item list.
 * Text and title runs keep their characters in one shared page buffer, each run closed by a
 * terminator, and the page's used count includes those terminators. The tests build a page by a
 * series of calls, then compare item kinds, stored text and the count. They also pin down both
 * limits: a full buffer refuses a text with a message, while a full item list drops items
 * silently.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page_fixture.h"

namespace qv::test {
namespace {

using Op = std::function<void(Reader&)>;

// The Op holds only the pointer, so the string must outlive it; the string literals used here do.
Op Text(const char* t) {
  return [t](Reader& r) { AddText(r, t); };
}
Op Title(const char* t) {
  return [t](Reader& r) { AddTitleText(r, t); };
}
const Op kHighlightOnOp = [](Reader& r) { BeginHighlight(r); };

class PageItems : public PageTest {
 protected:
  std::vector<std::int32_t> Kinds() const {
    std::vector<std::int32_t> kinds;
    for (int i = 0; i < r.page.itemCount; ++i) kinds.push_back(r.page.items[i].kind);
    return kinds;
  }
  std::vector<std::string> TextsOfItems() const {
    std::vector<std::string> texts;
    for (int i = 0; i < r.page.itemCount; ++i) {
      const PageItem& item = r.page.items[i];
      if (item.kind == kTextRun || item.kind == kTitleRun) texts.push_back(PageText(item));
    }
    return texts;
  }
};

// A joined text continues the run before it and shares its terminator: "abc" and "def" use 6 + 1 =
// 7. Separate runs each pay for their own, so "a", a highlight and "b" use 2 + 2 = 4. An empty
// text adds nothing to a run it joins, but as the first item it still makes a run and uses 1.
TEST_F(PageItems, TextJoinsOnlyALastItemOfTheSameKind) {
  struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<std::int32_t> kinds;
    std::vector<std::string> texts;
    std::int16_t used;
  } cases[] = {
      {"text joins text", {Text("abc"), Text("def")}, {kTextRun}, {"abcdef"}, 7},
      {"highlight between", {Text("a"), kHighlightOnOp, Text("b")}, {kTextRun, kHighlightOn, kTextRun}, {"a", "b"}, 4},
      {"title between", {Text("a"), Title("b"), Text("c")}, {kTextRun, kTitleRun, kTextRun}, {"a", "b", "c"}, 6},
      {"title joins title", {Title("ab"), Title("cd")}, {kTitleRun}, {"abcd"}, 5},
      {"empty text after text", {Text("abc"), Text("")}, {kTextRun}, {"abc"}, 4},
      {"empty text first", {Text("")}, {kTextRun}, {""}, 1},
      {"three pieces", {Text("one "), Text("two "), Text("three")}, {kTextRun}, {"one two three"}, 14},
  };
  for (const Case& c : cases) {
    ClearPage(r);
    for (const Op& op : c.ops) op(r);
    EXPECT_EQ(Kinds(), c.kinds) << c.name;
    EXPECT_EQ(TextsOfItems(), c.texts) << c.name;
    EXPECT_EQ(r.page.used, c.used) << c.name;
  }
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PageItems, PageBufferTakesTextUpToItsLastCharacter) {
  // u characters used, then a text of length L: stored while u + L <= 2551.
  struct Case {
    std::int32_t used, length;
    bool joins, stored;
  } cases[] = {
      {2000, 551, false, true}, {2000, 552, false, false}, {2000, 551, true, true},
      {2000, 552, true, false}, {2551, 0, false, true},    {2552, 0, false, false},
  };
  // From 2000 used, 551 more characters just fit: used becomes 2551 when joined, or 2552 as a new
  // run with its own terminator. The limit is the same for both, so 552 is refused either way.
  for (const Case& c : cases) {
    ClearPage(r);
    platform.clearMessages();
    if (c.used == 2552) {
      std::string first(2550, 'x');
      AddText(r, first.c_str());
      AddTitleText(r, "");  // 2551 + 1 terminator
    } else {
      std::string first(static_cast<std::size_t>(c.used - 1), 'x');
      AddText(r, first.c_str());
    }
    ASSERT_EQ(r.page.used, c.used);
    // The highlight item in between keeps the next text from joining, and it is added before items
    // is counted.
    if (!c.joins) BeginHighlight(r);
    std::int16_t items = r.page.itemCount;
    std::string text(static_cast<std::size_t>(c.length), 'y');
    AddText(r, text.c_str());
    std::string what = std::to_string(c.used) + "+" + std::to_string(c.length) + (c.joins ? " joined" : "");
    if (c.stored) {
      EXPECT_TRUE(platform.messages().empty()) << what;
      EXPECT_EQ(r.page.used, c.used + c.length + (c.joins ? 0 : 1)) << what;
      EXPECT_EQ(r.page.itemCount, items + (c.joins ? 0 : 1)) << what;
      EXPECT_EQ(PageText(r.page.items[r.page.itemCount - 1]).size(),
                c.joins ? static_cast<std::size_t>(c.used - 1 + c.length) : text.size())
          << what;
    } else {
      // A text that does not fit is refused whole, not cut: neither the used count nor the item
      // list changes.
      ASSERT_EQ(platform.messages().size(), 1u) << what;
      EXPECT_EQ(platform.messages()[0].text, "Page buffer Overflow");
      EXPECT_EQ(platform.messages()[0].caption, "(default)");
      EXPECT_EQ(r.page.used, c.used) << what;
      EXPECT_EQ(r.page.itemCount, items) << what;
    }
    EXPECT_EQ(r.page.buffer[kPageBufferSize - 1], '\0') << what;
  }
}

TEST_F(PageItems, TextFromBufferEmptiesTheBuffer) {
  char buffer[16] = "hello";
  EXPECT_EQ(AddTextFromBuffer(r, buffer), 5);
  EXPECT_EQ(buffer[0], '\0');
  ASSERT_EQ(r.page.itemCount, 1);
  EXPECT_EQ(PageText(r.page.items[0]), "hello");
}

TEST_F(PageItems, SimpleItemsAndTheBuildHighlight) {
  SetAlignment(r, 0);
  SetAlignment(r, 1);
  SetAlignment(r, 2);
  SetAlignment(r, 3);   // no alignment: would read as a highlight
  SetAlignment(r, -1);
  AddLineBreak(r);
  AddParagraphBreak(r);
  AddTab(r);
  BeginHighlight(r);
  EXPECT_TRUE(r.page.buildHighlight);
  EndHighlight(r);
  EXPECT_FALSE(r.page.buildHighlight);
  EXPECT_EQ(Kinds(), (std::vector<std::int32_t>{kAlignLeft, kAlignCenter, kAlignRight, kLineBreak,
                                                kParagraphBreak, kTab, kHighlightOn, kHighlightOff}));
}

TEST_F(PageItems, PicturesCarryTheBitmapId) {
  AddPicture(r, 1, 0);
  AddBitmap(r, 1112);
  // An index outside the table still adds an item, with bitmap id 0, so the item count is 3.
  AddPicture(r, 99, 1);  // outside the picture table
  ASSERT_EQ(r.page.itemCount, 3);
  const PageItem* items = r.page.items;
  EXPECT_EQ(items[0].kind, kPicture);
  EXPECT_EQ(items[0].argument, 1703);
  EXPECT_EQ(items[0].keepOnLine, 0);
  EXPECT_EQ(items[1].argument, 1112);
  EXPECT_EQ(items[1].keepOnLine, 1);
  EXPECT_EQ(items[2].argument, 0);
}

TEST_F(PageItems, AFullItemListDropsWhatComesAfter) {
  AddText(r, "first");
  for (int i = 1; i < kPageItemCapacity; ++i) AddLineBreak(r);
  ASSERT_EQ(r.page.itemCount, kPageItemCapacity);
  std::int16_t used = r.page.used;
  std::size_t controls = platform.controls().size();

  // The last item is a line break, so "dropped" has nothing to join and needs a new item. The
  // unchanged used count and control count show that a full list stops each call before it stores
  // text or creates a control.
  AddParagraphBreak(r);
  AddText(r, "dropped");
  BeginHighlight(r);
  EXPECT_EQ(AddButton(r, "b"), 5000);  // its id names no control
  EXPECT_EQ(AddEntryBox(r, 3), 4000);
  EXPECT_EQ(AddPictureButton(r, 0), 5000);
  EXPECT_EQ(AddOwnControl(r, 77, 10, 10, 0, 0), -1);

  EXPECT_EQ(r.page.itemCount, kPageItemCapacity);
  EXPECT_EQ(r.page.items[kPageItemCapacity - 1].kind, kLineBreak);
  EXPECT_EQ(r.page.used, used);
  EXPECT_EQ(r.page.buttonCount, 0);
  EXPECT_EQ(r.page.entryCount, 0);
  EXPECT_EQ(platform.controls().size(), controls);
  EXPECT_TRUE(r.page.buildHighlight);  // the state changes even when its item is dropped
  EXPECT_TRUE(platform.messages().empty());
}

// Joining needs no new item, so text can still grow at capacity as long as the last item is a run
// of the same kind.
TEST_F(PageItems, AFullListStillJoinsItsLastText) {
  for (int i = 1; i < kPageItemCapacity; ++i) AddLineBreak(r);
  AddText(r, "ab");
  ASSERT_EQ(r.page.itemCount, kPageItemCapacity);
  AddText(r, "cd");
  EXPECT_EQ(PageText(r.page.items[kPageItemCapacity - 1]), "abcd");
}

}  // namespace
}  // namespace qv::test
