// The hints page, shown for paragraph 7 when the book gives it no text.
#include "page/page.h"
#include "shell/builtin_pages.h"
#include "shell/reader.h"

namespace qv {

namespace {

// The product-family word, its third letter highlighted, then the ending
// and one space.
void AddFamilyWord(Reader& r, const char* rest) {
  AddText(r, "Qu");
  // The highlight covers what is added between its begin and end, so the word is added in three
  // pieces, none with a space before the ending.
  BeginHighlight(r);
  AddText(r, "o");
  EndHighlight(r);
  AddText(r, rest);
}

}  // namespace

// Runs inside a rebuild, after the page has been cleared, and adds its text in reading order.
// Neighbouring AddText calls continue the same paragraph, so the spaces between sentences must be
// part of the strings.
void BuildHintsPage(Reader& r) {
  SetAlignment(r, Alignment::Left);
  AddText(r, "The idea of an ");
  AddFamilyWord(r, "rvin ");
  AddText(r,
          " is that you decide how the story ends by the choices you make along the way.  You can run the story "
          "as many times as you like to try out different scenarios.");
  AddParagraphBreak(r);
  AddText(r, "You interact with the ");
  AddFamilyWord(r, "rvin ");
  AddText(r,
          "by using your stylus to select boxes on the screen containing a word (or words) or by pressing arrows "
          "in the icon bar at the bottom of the screen.  ");
  // Continues the paragraph above; the two spaces that end the previous string separate the
  // sentences.
  AddText(r,
          "To understand what these arrows mean, tap the help icon '?' in the bottom left hand corner of your "
          "screen.");
  AddParagraphBreak(r);
  AddText(r,
          "You may also collect items during the story which you can check any time by selecting inventory from "
          "the menu or the 'i' on the icon bar.  The inventory page lists the items you have collected together "
          "with their status.  Selecting an item shows you its details.  Some items may also allow you to make "
          "changes to them.  Checking your inventory often may give you clues to help you on your way.");
  AddParagraphBreak(r);
  AddText(r, "Some ");
  // The plural is why the ending is a parameter: the highlighted stem stays the same.
  AddFamilyWord(r, "rvins ");
  AddText(r,
          "may contain a random element at some points.  This means that even when you make identical choices "
          "the story may not go exactly the same way each time - just to make it more exciting for you!");
  AddParagraphBreak(r);
  AddText(r, "If you get totally stuck, you can always e-mail us at  ");
  // The contact text comes from the book's header, so it changes with the book and not with this
  // page.
  AddText(r, r.book.header.support);
  AddParagraphBreak(r);
}

}  // namespace qv
