/*
 * Builds the reader's parts from one book and one platform.
 */
#include "shell/reader.h"

namespace qv {

Reader::Reader(const Book& b, Platform& p) : PageBuild(b, p), state(b), pages(b) {}

}  // namespace qv
