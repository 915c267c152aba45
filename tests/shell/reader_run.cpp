#include "tests/shell/reader_run.h"

#include <gtest/gtest.h>

#include "page/page.h"

namespace qv::test {

ReaderRun::ReaderRun(const Book& book, HeadlessOptions options)
    : platform_(std::make_unique<HeadlessPlatform>(book, options)),
      reader_(std::make_unique<Reader>(book, *platform_)),
      window_(std::make_unique<MainWindow>(*reader_)) {}

bool ReaderRun::start() { return StartReader(*reader_, *window_); }

std::int32_t ReaderRun::stop() {
  platform_->closeWindow();
  StopReader(*reader_);
  return platform_->quitCode();
}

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

std::string ReaderRun::items() const {
  const Page& page = reader_->page;
  std::string s;
  for (std::int16_t i = 0; i < page.itemCount; ++i) {
    const PageItem& item = page.items[i];
    switch (item.kind) {
      case kTextRun: s += "|" + std::string(page.buffer + item.text) + "|"; break;
      case kTitleRun: s += "[title|" + std::string(page.buffer + item.text) + "|]"; break;
      case kAlignLeft: s += "<left>"; break;
      case kAlignCenter: s += "<centre>"; break;
      case kAlignRight: s += "<right>"; break;
      case kHighlightOn: s += "<b>"; break;
      case kHighlightOff: s += "</b>"; break;
      case kParagraphBreak: s += "<P>"; break;
      case kLineBreak: s += "<U>"; break;
      case kTab: s += "<T>"; break;
      case kPicture: s += "<pic " + std::to_string(item.argument) + (item.keepOnLine ? " inline>" : ">"); break;
      case kEntryBox: s += "<entry " + std::to_string(page.entries[item.argument].maxLength) + ">"; break;
      case kButton: {
        const ButtonRecord& b = page.buttons[item.argument];
        s += "<button " + std::string(b.label) + ">";
        break;
      }
      default: s += "<?>"; break;
    }
  }
  return s;
}

}  // namespace qv::test
