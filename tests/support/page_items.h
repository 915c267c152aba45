// The page item list as one line of text, for comparing what a page build
// made.
#pragma once

#include <string>

namespace qv {
struct Page;
}

namespace qv::test {

// One token per item, separated by spaces: "text" for a text run,
// title"text", B and D for highlights, P U T for breaks and tabs,
// left/center/right, pic<id> or pic<id>+ (keeps the line), box<n>,
// button<n>"label", or button<n># for a picture button.
std::string DescribePageItems(const Page& page);

}  // namespace qv::test
