// What the screen shows: the rebuild that runs when the page is dirty.
#pragma once

namespace qv {

struct Reader;

void PageRebuild(Reader& r);
void BuildPageContent(Reader& r);

}  // namespace qv
