/*
 * Gives every book variable an item slot, starting at -1 for no button.
 */
#include <cstddef>

#include "book/book.h"
#include "shell/builtin_pages.h"

namespace qv {

PagesState::PagesState(const Book& book) : itemSlots(static_cast<std::size_t>(book.variableCount), -1) {}

}  // namespace qv
