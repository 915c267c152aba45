// The one error report: a modal OK box owned by no window, at most 99 characters.
#include "book/message.h"

#include <gtest/gtest.h>

#include <string>

#include "book/book.h"
#include "platform/headless/headless_platform.h"

namespace qv {
namespace {

TEST(ShowMessage, ShowsAtMostThe99FirstCharacters) {
  Book book;
  HeadlessPlatform platform(book);
  std::string exact(99, 'x');
  std::string longer = std::string(99, 'y') + "TAIL";
  ShowMessage(platform, "Page buffer Overflow");
  ShowMessage(platform, exact.c_str());
  ShowMessage(platform, longer.c_str());
  ShowMessage(platform, "");
  ASSERT_EQ(platform.messages().size(), 4u);
  EXPECT_EQ(platform.messages()[0].text, "Page buffer Overflow");
  EXPECT_EQ(platform.messages()[1].text, exact);
  EXPECT_EQ(platform.messages()[2].text, std::string(99, 'y'));
  EXPECT_EQ(platform.messages()[3].text, "");
  for (const auto& m : platform.messages()) {
    EXPECT_EQ(m.caption, "(default)");
    EXPECT_EQ(m.style, MessageBoxStyle::Ok);
  }
  ASSERT_FALSE(platform.log().empty());
  EXPECT_EQ(platform.log().back().find(" owned"), std::string::npos);  // owned by no window
}

}  // namespace
}  // namespace qv
