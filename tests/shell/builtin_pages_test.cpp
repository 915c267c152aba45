// The reader's own pages, item by item as they are built, and the
// character page's items.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "script/variables.h"
#include "shell/builtin_pages.h"
#include "shell/commands.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "tests/shell/reader_run.h"
#include "tests/support/fixture_book.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

// The page k, built by itself from the intro's start.
std::string BuiltInPage(std::int32_t k, HeadlessOptions options = {}) {
  // The list's first entry is paragraph 1, so the one text here is paragraph 2. The start already
  // builds a page of its own, and ShowBuiltInPage then replaces it before the items are read.
  auto book = MakeBook({nullptr, "Start. <G>"});
  ScratchDirectory dir;
  ReaderRun run(book->book(), options);
  EXPECT_TRUE(run.start());
  ShowBuiltInPage(run.reader(), k);
  return run.items();
}

// Each page is compared as one string, so the order of the items and the changes of alignment and
// style count as much as the words.
TEST(BuiltInPages, TheIntroPages) {
  EXPECT_EQ(BuiltInPage(kPresentsPage), "center P pic1100 P center \"Presents\" U left");
  EXPECT_EQ(BuiltInPage(kTitlePage), "center pic1703 U B \"Test Book\" D U left");
  EXPECT_EQ(BuiltInPage(kCreditsPage),
            "center B \"Test Book\" U \"1.0\" D U left \" author: Test Author\" U \" contact: readers@example.org\" U "
            "\" support: support@example.org\" U \"copyright: 2026 Test Holder\" U \"A book for tests.\" U "
            "button0\"INSTRUCTIONS\"");
}

// The pictures read pic1112+ here, with a plus that the intro pages' pic1100 and pic1703 lack. The
// expected text takes nothing from the book's header.
TEST(BuiltInPages, TheHelpPageShowsTheBarsImagesInItsText) {
  EXPECT_EQ(BuiltInPage(kHelpPage),
            "\"The buttons below the Horizontal line at the bottom of the screen have the following actions. \" U U "
            "pic1112+ \"Displays this screen\" U "
            "pic1107+ \"Goes to the RESTART screen. \" U U "
            "\"The RESTART screen enables the reader to go back to an earlier screen. \" U U "
            "pic1108+ \"Goes to the Information Screen.\" U U "
            "pic1110+ \"Goes to the previous Screen.\" U "
            "pic1111+ \"Goes to the next Screen.\" U "
            "pic1109+ \"Returns to the screen in the main section.\" U U "
            "\"The above three buttons only appear if the function is available.\" U U "
            "\"Further information can be found on the hints page selected from the menu.\"");
}

TEST(BuiltInPages, TheVersionPageEndsWithTheSupportCode) {
  // This is a printf pattern with one %s, so a percent sign added to the expected text would have
  // to be doubled.
  const char* expected =
      "center pic1100 U B \"https://example.org/test\" U \"1.0\" D U left U "
      "\"For more information (FAQs) please visit our web site. If you have a query about \"Test Book\" email "
      "support@example.org giving the title and the following alphanumerical code\" U U U "
      "\"A 2.8.21; B 1121; C 3.50; O %s; P 1.09\"";
  // The O part of the code comes from the platform options: major 6 and minor 1 must show as "O
  // 6.1". BuiltInPage makes a new run for each pair.
  for (auto [major, minor, shown] : {std::tuple{10, 0, "10.0"}, std::tuple{6, 1, "6.1"}}) {
    HeadlessOptions options;
    options.osMajor = major;
    options.osMinor = minor;
    // snprintf cuts what does not fit, so a pattern grown past 599 characters would fail the
    // comparison rather than overrun the buffer.
    char want[600];
    std::snprintf(want, sizeof want, expected, shown);
    EXPECT_EQ(BuiltInPage(kVersionPage, options), want);
  }
}

// The name is split into three texts, "Qu", "o" and "rvin", with the style switched on before the
// third letter and off after it. This must happen at every place the page names it, plurals
// included.
TEST(BuiltInPages, TheHintsPageHighlightsTheThirdLetterOfTheFamilyName) {
  auto book = MakeBook({nullptr, "Start. <G>"});
  ScratchDirectory dir;
  ReaderRun run(book->book());
  ASSERT_TRUE(run.start());
  run.choose(cmd::kHints);  // paragraph 7 has no text
  // The double spaces belong to the expected text. The address near the end comes from the header,
  // which is why the hints page needs a header room of its own.
  EXPECT_EQ(run.items(),
            "left \"The idea of an Qu\" B \"o\" D \"rvin  is that you decide how the story ends by the choices you "
            "make along the way.  You can run the story as many times as you like to try out different scenarios.\""
            " P \"You interact with the Qu\" B \"o\" D \"rvin by using your stylus to select boxes on the screen "
            "containing a word (or words) or by pressing arrows in the icon bar at the bottom of the screen.  To "
            "understand what these arrows mean, tap the help icon '?' in the bottom left hand corner of your "
            "screen.\" P \"You may also collect items during the story which you can check any time by selecting "
            "inventory from the menu or the 'i' on the icon bar.  The inventory page lists the items you have "
            "collected together with their status.  Selecting an item shows you its details.  Some items may also "
            "allow you to make changes to them.  Checking your inventory often may give you clues to help you on "
            "your way.\" P \"Some Qu\" B \"o\" D \"rvins may contain a random element at some points.  This means that "
            "even when you make identical choices the story may not go exactly the same way each time - just to "
            "make it more exciting for you!\" P \"If you get totally stuck, you can always e-mail us at  "
            "support@example.org\" P");
}

TEST(BuiltInPages, TheSoundPageShowsTheSwitch) {
  auto book = MakeBook({nullptr, "Start. <G>"});
  // The item string is the same for both switch values, so the tick has to be read from the
  // platform's control.
  for (std::uint8_t sound : {std::uint8_t{0}, std::uint8_t{1}}) {
    ScratchDirectory dir;
    ReaderRun run(book->book());
    ASSERT_TRUE(run.start());
    // Set before the page is chosen, because the box takes its tick from the switch while the page
    // is built.
    run.reader().soundSwitch = sound;
    run.choose(cmd::kSounds);
    EXPECT_EQ(run.items(), "U U U center button0\"\" U U U U U U button1\"Ok\" U left");
    ControlHandle box = run.platform().findControl(cmd::kSoundCheckBox);
    const HeadlessPlatform::Control* c = run.platform().control(box);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text, "Sound");
    EXPECT_EQ(c->checked, sound == 1);
    EXPECT_EQ(c->rect.width(), 14 * 7) << "14 average characters of the default font";
    EXPECT_TRUE(c->visible);
    // This agrees with button0 in the items; Ok follows as button1.
    EXPECT_EQ(run.reader().pages.soundCheckBox, 0);
  }
}

// The room bookc leaves the header on each page is the room the page has:
// full to the last character it builds whole, one more overflows.
TEST(BuiltInPages, HoldTheHeaderTextsBookcLetsThrough) {
  // The room is counted over the shown texts together, not for each one. Pointers to members let a
  // row name the header fields to fill.
  struct Case {
    const char* page;
    std::int32_t room;
    std::vector<const char* BookHeader::*> shown;  // the texts the page shows
    std::function<void(ReaderRun&)> show;
  };
  const Case cases[] = {
      {"credits", kCreditsPageHeaderRoom,
       {&BookHeader::title, &BookHeader::author, &BookHeader::contact, &BookHeader::support, &BookHeader::copyright,
        &BookHeader::blurb},
       [](ReaderRun& run) { ShowBuiltInPage(run.reader(), kCreditsPage); }},
      {"version", kVersionPageHeaderRoom, {&BookHeader::web, &BookHeader::title, &BookHeader::support},
       [](ReaderRun& run) { ShowBuiltInPage(run.reader(), kVersionPage); }},
      {"hints", kHintsPageHeaderRoom, {&BookHeader::support}, [](ReaderRun& run) { run.choose(cmd::kHints); }},
  };
  auto compiled = MakeBook({nullptr, "Start. <G>"});
  for (const Case& c : cases) {
    for (std::int32_t extra : {0, 1}) {
      SCOPED_TRACE(std::string(c.page) + (extra == 0 ? ", full" : ", one more"));
      // The first text takes what the others leave.
      std::vector<std::string> texts(c.shown.size(), "s");
      // The other texts are one character each, so the sum is exactly room + extra. With the six
      // credits texts the first gets room + extra - 5. The room must be at least the number of
      // other texts, or the unsigned subtraction wraps.
      texts[0] = std::string(static_cast<std::size_t>(c.room + extra) - (c.shown.size() - 1), 'x');
      Book book = compiled->book();
      // The header keeps bare pointers into texts, so texts must outlive the run and stay
      // unchanged while it lasts. Writing to the copy leaves the compiled book's header as it was
      // for the next pass.
      for (std::size_t i = 0; i < c.shown.size(); ++i) book.header.*c.shown[i] = texts[i].c_str();
      ScratchDirectory dir;
      ReaderRun run(book);
      ASSERT_TRUE(run.start());
      // Cleared after the start, so that the count below covers nothing but the page under test.
      run.platform().clearMessages();
      c.show(run);
      // A page that fits reports nothing, and one character too many reports exactly one message.
      EXPECT_EQ(run.platform().messages().size(), static_cast<std::size_t>(extra));
      if (extra == 1) {
        EXPECT_EQ(run.platform().messages()[0].text, "Page buffer Overflow");
      }
    }
  }
}

// Values count from 0, so Lamp's value 1 is "lit". Key has no value list, and Character is not the
// first variable, so its place at the top of the page cannot come from the table order.
constexpr const char* kItemTables =
    "@variable 0 Lamp text describe P8 values unlit lit\n"
    "@variable 1 Character text describe P9 values \"a knight\" \"a thief\"\n"
    "@variable 2 Key text describe P10\n"
    "@variable 3 Rope text describe P11 values short long\n";

// Entry k of the list is paragraph k + 1, which puts the lamp at 8 and the rope at 11, as the
// tables' P8 to P11 expect. Paragraph 6 has no text, so Information shows the character page
// instead. Inserting a paragraph shifts these numbers.
std::unique_ptr<bookc::CompiledBook> ItemBook(const char* tables = kItemTables) {
  return MakeBook({nullptr, "Start. <G>", "<G>", "<G>", "<G>", nullptr, nullptr, "The lamp. <G>", "Who. <G>",
                   "The key. <G>", "The rope. <G>", "Twelve. <G>"},
                  tables);
}

struct CharacterCase {
  const char* name;
  const char* tables;
  std::vector<std::pair<int, int>> held;  // variable, value
  const char* items;
};

TEST(CharacterPage, ListsWhoTheReaderIsAndTheHeldItems) {
  // In the third row Lamp's 1 picks "lit", Key shows its name alone and Rope's 0 picks "short".
  // The character appears as "a knight", its value 0, without being held, and takes button0, so
  // the items start at button1. Lamp's 5 in the last row lies past its two values.
  const CharacterCase cases[] = {
      {"nothing held, no character", "@variable 0 Lamp text describe P8 values unlit lit\n", {},
       "\"You have the following items\""},
      {"the character first, whatever its place", kItemTables, {},
       "\"You are : \" button0\"a knight\" U \"You have the following items\""},
      {"items with and without a value list", kItemTables, {{0, 1}, {2, 0}, {3, 0}},
       "\"You are : \" button0\"a knight\" U \"You have the following items\" U button1\"Lamp\" \" : lit\" "
       "U button2\"Key\" U button3\"Rope\" \" : short\""},
      {"a held character is not listed again", kItemTables, {{1, 1}},
       "\"You are : \" button0\"a thief\" U \"You have the following items\""},
      {"a value outside the list shows the name alone", kItemTables, {{0, 5}},
       "\"You are : \" button0\"a knight\" U \"You have the following items\" U button1\"Lamp\""},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Compiled anew in each pass because the tables differ from case to case.
    auto book = ItemBook(c.tables);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    ASSERT_TRUE(run.start());
    // The flags and values must be in place before Information is chosen, since the page is built
    // from them at that moment.
    for (auto [v, value] : c.held) {
      SetHeldFlag(run.reader(), v, 1);
      SetVariableValue(run.reader(), v, value);
    }
    run.choose(cmd::kInformation);
    EXPECT_TRUE(run.reader().pages.characterPage);
    EXPECT_EQ(run.items(), c.items);
  }
}

TEST(CharacterPage, AnItemLeadsToItsDescriptionAsASideTrip) {
  auto book = ItemBook();
  struct Case {
    const char* button;
    std::int16_t description;
  };
  // The lamp and the key are held below; the character is not, yet its button must lead to its
  // description too.
  for (Case c : {Case{"Lamp", 8}, Case{"a knight", 9}, Case{"Key", 10}}) {
    SCOPED_TRACE(c.button);
    ScratchDirectory dir;
    ReaderRun run(book->book());
    // Paragraph 12 is none of the descriptions, so ending there can come only from the return
    // paragraph.
    run.startAt(12);
    SetHeldFlag(run.reader(), 0, 1);
    SetHeldFlag(run.reader(), 2, 1);
    run.choose(cmd::kInformation);
    run.click(c.button);
    EXPECT_EQ(run.nav().current, c.description);
    EXPECT_FALSE(run.nav().mainStory);
    EXPECT_FALSE(run.reader().pages.characterPage);
    run.platform().sendMessage(WindowMessage::Command, cmd::kReturn);
    EXPECT_EQ(run.nav().current, 12) << "Rtrn leads to the return paragraph, not the character page";
  }
}

}  // namespace
}  // namespace qv::test
