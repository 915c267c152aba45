/*
 * Walks the page's items in order and writes a token for each, with a space between them. Text is
 * read from the page buffer at the item's offset, a button's label from the record its argument
 * indexes.
 */
#include "tests/support/page_items.h"

#include "page/page.h"

namespace qv::test {

std::string DescribePageItems(const Page& page) {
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
        // A button with neither label nor bitmap prints an empty pair of quotes; # needs an empty
        // label and a bitmap.
        out += b.labelLength > 0 || b.bitmap == 0 ? '"' + std::string(b.label) + '"' : "#";
        break;
      }
      // A kind not listed shows up by its number instead of vanishing from the comparison.
      default: out += "?" + std::to_string(item.kind); break;
    }
  }
  return out;
}

}  // namespace qv::test
