/*
 * Checks how entry boxes, buttons, picture buttons and ready-made controls are added to a page on
 * the headless backend. An add call normally makes a platform control, fills a record in the entry
 * or button table, and appends a page item whose argument is the record's index. Ids follow that
 * index, from 4000 for entry boxes and from 5000 for buttons, unless the caller passes its own.
 * The later tests cover failed creation, full tables, ClearPage, and the keys an entry box hands
 * to its window.
 */
#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"

namespace qv::test {
namespace {

// These styles contain kVisible, yet entry boxes and labelled buttons are hidden once added, so
// the tests check the control's visible flag apart from its style.
constexpr std::uint32_t kEditStyle =
    style::kChild | style::kVisible | style::kBorder | style::kAutoHScroll | style::kNoHideSel;
constexpr std::uint32_t kPushStyle = style::kChild | style::kVisible | style::kDefPushButton;
constexpr std::uint32_t kOwnerDrawStyle = style::kChild | style::kVisible | style::kBorder | style::kOwnerDraw;

using PageControls = PageTest;

TEST_F(PageControls, EntryBoxSizeIdAndPlace) {
  r.fonts.cursorY = 37;
  EXPECT_EQ(AddEntryBox(r, 5), 4000);
  EXPECT_EQ(AddEntryBox(r, 2), 4001);
  ASSERT_EQ(r.page.entryCount, 2);
  const EntryBoxRecord& box = r.page.entries[0];
  EXPECT_EQ(box.width, 72);   // 2 x 5 x 7 + 2
  EXPECT_EQ(box.height, 24);  // 16 x 1.5
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.y, 37);
  EXPECT_EQ(box.maxLength, 5);

  const HeadlessPlatform::Control& c = ControlOf(box.control);
  EXPECT_EQ(c.spec.cls, ControlClass::Edit);
  EXPECT_EQ(c.spec.style, kEditStyle);
  EXPECT_EQ(c.spec.id, 4000);
  EXPECT_EQ(c.text, "");
  EXPECT_EQ(c.rect.left, 0);
  EXPECT_EQ(c.rect.top, 37);
  EXPECT_EQ(c.rect.width(), 72);
  EXPECT_EQ(c.rect.height(), 24);
  EXPECT_FALSE(c.visible);  // until the layout shows it
  EXPECT_EQ(c.limit, 5);

  ASSERT_EQ(r.page.itemCount, 2);
  EXPECT_EQ(r.page.items[1].kind, kEntryBox);
  EXPECT_EQ(r.page.items[1].argument, 1);
}

TEST_F(PageControls, EntryBoxIsNoWiderThanTheClientArea) {
  // Five characters ask for 72 pixels, but the area is only 60 wide, so record and control are
  // both cut to 60.
  r.view.textArea = {0, 0, 60, 300};
  AddEntryBox(r, 5);
  EXPECT_EQ(r.page.entries[0].width, 60);
  EXPECT_EQ(ControlOf(r.page.entries[0].control).rect.width(), 60);
}

TEST_F(PageControls, EntryBoxThatCannotBeMadeIsReportedAndStillRecorded) {
  // The second argument is the error code of the failed creation. The box keeps its record and
  // page item with control 0, so code that walks the entries must expect a null handle.
  platform.failControlCreations(1, 5);
  EXPECT_EQ(AddEntryBox(r, 5), 4000);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, "Null Edit Box");
  EXPECT_EQ(platform.messages()[0].caption, "Bad Edit Box");
  EXPECT_EQ(r.page.entryCount, 1);
  EXPECT_EQ(r.page.entries[0].control, 0);
  EXPECT_EQ(r.page.items[0].kind, kEntryBox);
  EXPECT_TRUE(LogWith("limit").empty());
  EXPECT_FALSE(window.destroyed);
}

// Width is the character count times the font's character width, plus 12; height is the font's
// height plus 4. "Ok" in bold gives 2 x 11 + 12 = 34 by 21 + 4 = 25, and in the body font 2 x 10 +
// 12 = 32. The tiny font, 4 high, gives a height of 8.
TEST_F(PageControls, ButtonSizesFontsAndKinds) {
  FontHandle tiny = platform.createFont(300, -4);  // 2 pixels a character, under the 3 of the floor
  std::string longLabel(250, 'L');
  struct Case {
    const char* name;
    std::string label;
    std::int32_t id;
    bool highlight, tinyFont;
    std::int32_t expectId, width, height;
    std::uint32_t style;
    std::string windowText;
    std::int16_t labelLength;
  } cases[] = {
      // The reader's own buttons: measured in bold (11 a character), drawn by the system.
      {"own button", "Ok", 519, false, false, 519, 34, 25, kPushStyle, "Ok", 2},
      // Owner-drawn: body font (10) unless highlighted.
      {"hotword", "Ok", kNoControlId, false, false, 5001, 32, 25, kOwnerDrawStyle, "", 2},
      {"highlighted hotword", "Ok", kNoControlId, true, false, 5002, 34, 25, kOwnerDrawStyle, "", 2},
      {"empty label", "", kNoControlId, false, false, 5003, 12, 25, kOwnerDrawStyle, "", 0},
      {"label cut to 199", longLabel, kNoControlId, false, false, 5004, 199 * 10 + 12, 25, kOwnerDrawStyle, "", 199},
      {"three pixels a character at least", "abcd", kNoControlId, false, true, 5005, 12 + 12, 8, kOwnerDrawStyle, "", 4},
  };
  r.fonts.cursorY = 50;
  std::int16_t n = 0;
  // All cases build on one page, so n is both the case number and the button's slot. The first
  // hotword expects 5001 because the button with its own id 519 already took slot 0.
  for (const Case& c : cases) {
    r.page.buildHighlight = c.highlight;
    FontHandle body = r.fonts.body;
    if (c.tinyFont) r.fonts.body = tiny;
    EXPECT_EQ(AddButton(r, c.label.c_str(), c.id), c.expectId) << c.name;
    r.fonts.body = body;
    const ButtonRecord& b = r.page.buttons[n];
    EXPECT_EQ(b.width, c.width) << c.name;
    EXPECT_EQ(b.height, c.height) << c.name;
    EXPECT_EQ(b.labelLength, c.labelLength) << c.name;
    // The 250-character label keeps its first 199, and the width of 199 x 10 + 12 = 2002 is not
    // held to the client area as an entry box's is.
    EXPECT_EQ(std::string(b.label), c.label.substr(0, 199)) << c.name;
    EXPECT_EQ(b.highlight, c.highlight ? 1 : 0) << c.name;
    EXPECT_EQ(b.bitmap, 0) << c.name;
    EXPECT_EQ(b.x, 0) << c.name;
    EXPECT_EQ(b.y, 50) << c.name;
    const HeadlessPlatform::Control& control = ControlOf(b.control);
    EXPECT_EQ(control.spec.style, c.style) << c.name;
    EXPECT_EQ(control.spec.id, c.expectId) << c.name;
    EXPECT_EQ(control.text, c.windowText) << c.name;
    EXPECT_EQ(control.rect.width(), c.width) << c.name;
    EXPECT_EQ(control.rect.top, 50) << c.name;
    EXPECT_FALSE(control.visible) << c.name;
    EXPECT_EQ(r.page.items[n].kind, kButton) << c.name;
    EXPECT_EQ(r.page.items[n].argument, n) << c.name;
    ++n;
  }
  EXPECT_EQ(r.page.buttonCount, n);
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(PageControls, ButtonThatCannotBeMadeClosesTheReader) {
  platform.failControlCreations(1, 0x2a);
  EXPECT_EQ(AddButton(r, "Go"), 5000);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, "Could not create button");
  EXPECT_EQ(platform.messages()[0].caption, " Error 2a");
  EXPECT_EQ(r.page.buttonCount, 1);
  EXPECT_EQ(r.page.items[0].kind, kButton);
  EXPECT_FALSE(window.destroyed);  // posted: once the current message is handled
  platform.pump();
  EXPECT_TRUE(window.destroyed);
}

TEST_F(PageControls, PictureButtonTakesItsBitmapsSizeAndIsNotHidden) {
  BeginHighlight(r);
  EXPECT_EQ(AddPictureButton(r, 1), 5000);
  const ButtonRecord& b = r.page.buttons[0];
  EXPECT_EQ(b.width, 100);
  EXPECT_EQ(b.height, 50);
  EXPECT_EQ(b.labelLength, 0);
  EXPECT_EQ(b.highlight, 1);
  EXPECT_NE(b.bitmap, 0);
  const HeadlessPlatform::Control& c = ControlOf(b.control);
  EXPECT_EQ(c.spec.style, style::kChild | style::kVisible | style::kOwnerDraw);
  EXPECT_EQ(c.spec.id, 5000);
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(r.page.items[1].kind, kButton);
}

TEST_F(PageControls, PictureButtonWithoutBitmapSpansTheMargins) {
  // Picture 7 maps to id 1709, for which the book has no bitmap. The button then takes the 400
  // pixel client width less 24, and the base line height of 16.
  AddPictureButton(r, 7);
  EXPECT_EQ(r.page.buttons[0].bitmap, 0);
  EXPECT_EQ(r.page.buttons[0].width, 400 - 24);
  EXPECT_EQ(r.page.buttons[0].height, 16);
}

TEST_F(PageControls, PictureButtonFailureIsSilent) {
  platform.failControlCreations(1, 5);
  EXPECT_EQ(AddPictureButton(r, 1), 5000);
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_EQ(r.page.buttonCount, 1);
  // A close is posted rather than done at once, so the queue must be pumped before destroyed can
  // show that none was asked for.
  platform.pump();
  EXPECT_FALSE(window.destroyed);
}

TEST_F(PageControls, OwnControlBecomesTheNextButton) {
  AddButton(r, "first");
  ControlSpec spec;
  spec.style = style::kChild | style::kVisible | style::kAutoCheckBox;
  spec.id = 518;
  ControlHandle box = platform.createControl(spec);
  // The result is the index in the button table, not a control id.
  EXPECT_EQ(AddOwnControl(r, box, 100, 20, 24, 60), 1);
  const ButtonRecord& b = r.page.buttons[1];
  EXPECT_EQ(b.control, box);
  EXPECT_EQ(b.width, 100);
  EXPECT_EQ(b.height, 20);
  EXPECT_EQ(b.x, 24);
  EXPECT_EQ(b.y, 60);
  EXPECT_EQ(b.labelLength, 0);
  EXPECT_EQ(b.bitmap, 0);
  EXPECT_EQ(r.page.items[1].kind, kButton);
  EXPECT_EQ(r.page.items[1].argument, 1);
  // Once added, the control belongs to the page: ClearPage destroys it although the caller created
  // it.
  ClearPage(r);
  EXPECT_EQ(platform.control(box), nullptr);
}

TEST_F(PageControls, TablesStopAtTheirCapacity) {
  // The item list must have room for both full tables, since a full list refuses controls too and
  // the ids would stop counting up.
  for (int i = 0; i < kButtonCapacity; ++i) ASSERT_EQ(AddButton(r, "b"), 5000 + i);
  for (int i = 0; i < kEntryBoxCapacity; ++i) ASSERT_EQ(AddEntryBox(r, 1), 4000 + i);
  std::size_t controls = platform.controls().size();
  std::int16_t items = r.page.itemCount;

  // A refused add still returns an id, either the one the next slot would have had or the caller's
  // own 519, so an id does not prove that a control exists. AddOwnControl reports the refusal with
  // -1.
  EXPECT_EQ(AddButton(r, "b"), 5100);
  EXPECT_EQ(AddButton(r, "Ok", 519), 519);
  EXPECT_EQ(AddPictureButton(r, 1), 5100);
  EXPECT_EQ(AddOwnControl(r, 77, 10, 10, 0, 0), -1);
  EXPECT_EQ(AddEntryBox(r, 1), 4100);

  EXPECT_EQ(r.page.buttonCount, kButtonCapacity);
  EXPECT_EQ(r.page.entryCount, kEntryBoxCapacity);
  EXPECT_EQ(r.page.itemCount, items);
  EXPECT_EQ(platform.controls().size(), controls);  // nothing made that no record would free
}

TEST_F(PageControls, ClearPageDestroysEveryControlAndFreesPictures) {
  AddText(r, "text");
  AddButton(r, "Go");
  AddPictureButton(r, 1);
  AddEntryBox(r, 4);
  BeginHighlight(r);
  ControlHandle go = r.page.buttons[0].control, picture = r.page.buttons[1].control,
                box = r.page.entries[0].control;
  BitmapHandle bitmap = r.page.buttons[1].bitmap;

  ClearPage(r);
  EXPECT_EQ(platform.control(go), nullptr);
  EXPECT_EQ(platform.control(picture), nullptr);
  EXPECT_EQ(platform.control(box), nullptr);
  Size size;
  EXPECT_FALSE(platform.bitmapSize(bitmap, &size));
  EXPECT_EQ(r.page.itemCount, 0);
  EXPECT_EQ(r.page.used, 0);
  EXPECT_EQ(r.page.buttonCount, 0);
  EXPECT_EQ(r.page.entryCount, 0);
  EXPECT_TRUE(r.page.buildHighlight);  // survives rebuilds

  EXPECT_EQ(AddButton(r, "again"), 5000);  // the next page counts from 0
}

TEST_F(PageControls, EntryBoxKeysConfirmOrScroll) {
  // With two boxes, a confirm has to carry 4001, the id of the box that got the key, and not
  // merely the first id.
  AddEntryBox(r, 5);
  AddEntryBox(r, 5);
  ControlHandle box = r.page.entries[1].control;
  struct Case {
    std::int32_t key;
    bool consumed, confirms;
    std::int32_t scroll;  // -1: none
  } cases[] = {
      {vk::kTab, true, true, -1},         {vk::kReturn, true, true, -1},
      {vk::kUp, true, false, scrollcode::kLineUp}, {vk::kDown, true, false, scrollcode::kLineDown},
      {vk::kLeft, false, false, -1},      {'A', false, false, -1},
  };
  // Tab and Return are consumed and send kEntryConfirm; Up and Down are consumed and scroll by a
  // line. Left and a letter are not consumed, which leaves them to the edit control.
  for (const Case& c : cases) {
    window.commands.clear();
    window.scrolls.clear();
    EXPECT_EQ(platform.pressEntryKey(box, c.key), c.consumed) << c.key;
    if (c.confirms) {
      ASSERT_EQ(window.commands.size(), 1u) << c.key;
      EXPECT_EQ(window.commands[0].id, 4001);
      EXPECT_EQ(window.commands[0].notification, kEntryConfirm);
    } else {
      EXPECT_TRUE(window.commands.empty()) << c.key;
    }
    EXPECT_EQ(window.scrolls, c.scroll < 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.scroll})
        << c.key;
  }
}

}  // namespace
}  // namespace qv::test
