// What the screen shows: the rebuild that the page cycle runs when the page
// is dirty (shell/page_cycle.h).
#pragma once

namespace qv {

struct Reader;

void PageRebuild(Reader& r);
void BuildPageContent(Reader& r);

}  // namespace qv
